#include "addins/quenta/Texts.h"

#include "Platform/Format.h"

#include <QFileInfo>

namespace Quenta {

void Ci18n_IDSFile::SetPath(const QString& folder, bool load) {
    Init("IDS", "Data/IDS/AddIn_Quenta_German.ids", folder);
    if (load)
        Load();
}

bool Ci18n_IDSFile::Load() {
    if (QFileInfo::exists(getFile()))
        return true;
    const QString format = BTL::GetBTLStringDef(BTL::kBTL_IDSFileMissing, "IDS File \n'%s'\n is missing.");
    Platform::MessageBox(Platform::Sprintf(format, getFile()), {}, kMB_Ok | kMB_IconError);
    return false;
}

QString Ci18n_IDSFile::GetText(EIDS id) const {
    const QString text = GetString(id);
    return text.isEmpty() ? QString("Missing String") : text;
}

Ci18n_IDSFile& Texts() {
    static Ci18n_IDSFile texts;
    return texts;
}

} // namespace Quenta
