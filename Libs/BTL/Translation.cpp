#include "BTL/Translation.h"

#include "BTL/Folders.h"
#include "BTL/Strings.h"
#include "Platform/Exception.h"

namespace BTL {
namespace {

constexpr char kSection[] = "IDS";

const AIDSFile& OwnTexts() {
    static const AIDSFile texts(AIDSFile::kIDSFolder, "BTL_German.ids",
                                {100000100, 100000101, 100000200, 100000210, 100000330, 100000340, 100000350, 100000360,
                                 100000400, 100000410, 100000900, 100000901, 100001000, 100001001, 100001500, 100001510,
                                 100002000, 100003000, 100004000, 100004010, 100005000, 200000000, 200000001, 200000002,
                                 200000003, 200000004, 200000005, 200000006, 200000007, 200000008, 200000009, 200000010,
                                 200000011, 200000012, 200011000, 200011010, 200011020, 200011060, 200020000});
    return texts;
}

struct CLanguage {
    ELanguage Language;
    const char* Name;
    const char* Acronym;
};

constexpr CLanguage kLanguages[] = {
    {kLNG_German, "German", "ger"},   {kLNG_English, "English", "eng"}, {kLNG_Dutch, "Dutch", "nld"},
    {kLNG_French, "French", "fre"},   {kLNG_Italian, "Italian", "ita"}, {kLNG_Spanish, "Spanish", "spa"},
    {kLNG_Klingon, "Klingon", "tlh"},
};

} // namespace

QString AID_Strings::GetStringDef(int id, const QString& defaultText) const {
    const QString text = GetString(id);
    return text.isEmpty() ? defaultText : text;
}

void AIDSIni::Init(const QString& section, const QString& fileName, const QString& folder, const QString& keyFormat) {
    AIni::Init(section, fileName, folder);
    fKeyFormat = keyFormat;
}

QString AIDSIni::KeyOf(int id) const {
    return FormatInt(fKeyFormat.isEmpty() ? "000000000" : fKeyFormat, id);
}

QString AIDSIni::GetString(int id) const {
    return ReadEscSeqString(KeyOf(id));
}

QString AIDSIni::GetStringOrNotice(int id) const {
    const QString text = GetString(id);
    if (!text.isEmpty() || ReadSection(getSection()).contains(KeyOf(id)))
        return text;
    const QString format = GetBTLStringDef(kBTL_IDSKeyMissing, "IDS-Key '%s' is missing in File \n'%s'.");
    return Platform::Sprintf(format, KeyOf(id), getFileName());
}

Ci18nCardo::Ci18nCardo(const QString& moduleName, const QString& keyFormat) {
    Init(kSection, moduleName + "_German.ids", GetProgramIDSPath(), keyFormat);
}

AIDSFile::AIDSFile(EFolder folder, const QString& fileName, std::vector<int> ids)
    : fFolder(folder), fFileName(fileName), fIds(std::move(ids)) {}

AIDSIni AIDSFile::Open() const {
    QString folder;
    if (fFolder == kIDSFolder)
        folder = GetProgramIDSPath();
    else if (fFolder == kBinFolder)
        folder = GetBinPath();
    AIDSIni file;
    file.Init(kSection, fFileName, folder);
    return file;
}

void AIDSFile::CheckIndex(int index) const {
    if (index < 0 || index >= std::ssize(fIds))
        throw EListError(QString("Der Listenindex %1 liegt außerhalb des gültigen Bereichs.").arg(index));
}

QString AIDSFile::GetString(int index) const {
    CheckIndex(index);
    const std::scoped_lock lock(fMutex);
    if (fTexts.isEmpty()) {
        const AIDSIni file = Open();
        for (const int id : fIds)
            fTexts.append(file.GetStringOrNotice(id));
    }
    return fTexts[index];
}

QString AIDSFile::GetStringDef(int index, const QString& defaultText) const {
    CheckIndex(index);
    return Open().GetStringDef(fIds[index], defaultText);
}

void AIDSFile::Unload() {
    const std::scoped_lock lock(fMutex);
    fTexts.clear();
}

QString GetBTLString(int index) {
    return OwnTexts().GetString(index);
}

QString GetBTLStringDef(int index, const QString& defaultText) {
    return OwnTexts().GetStringDef(index, defaultText);
}

ELanguage GetLanguage(const QString& name) {
    for (const CLanguage& entry : kLanguages) {
        if (name.compare(entry.Name, Qt::CaseInsensitive) == 0)
            return entry.Language;
    }
    return kLNG_None;
}

QString GetLanguageA3Acronym(ELanguage language) {
    const auto* entry = std::ranges::find(kLanguages, language, &CLanguage::Language);
    return entry == std::end(kLanguages) ? QString() : entry->Acronym;
}

} // namespace BTL
