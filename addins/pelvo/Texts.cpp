#include "addins/pelvo/Texts.h"

#include "AddIn/Framework/AddIn.h"

#include <QFile>

namespace Instr {
namespace {

const QString kModule = "AddIn_Pelvo";

bool gMissingFileShown = false;

} // namespace

Ci18n::Ci18n() : Gi18nCardo(kModule) {
    const QString folder = AW::AAddIn::GetAddInPath() + "Data/IDS/";
    const QString fileName = kModule + "_German.ids";
    if (QFile::exists(folder + fileName)) {
        Init("IDS", fileName, folder);
    } else if (!std::exchange(gMissingFileShown, true)) {
        AW::AAddIn::MessageBox2("Instruction - AddIn could not find the language file.\nIt will not run properly "
                                "before the right language file\nis present in the same directory as the addIn file.",
                                AW::AAddIn::GetAppTitle(), kMB_Ok | kMB_IconError);
    }
}

QString Text(EIDS id) {
    const QString text = Ci18n().GetText(id);
    return text.isEmpty() ? "Missing String" : text;
}

} // namespace Instr
