#include "Report/Environment.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Platform/Files.h"

#include <QFile>

namespace FR {

namespace {

/// The size of the dictionary's key column.
constexpr int kMaxKeyLength = 250;

TVariableProvider gVariableProvider;

BTL::AIni Settings() {
    return BTL::AIni(BTL::GetUserIniPath() + "Reports.ini", "Options");
}

} // namespace

CDictionary::AImplementation CDictionary::smImp;
int CBusyScope::smDepth = 0;

void SetVariableProvider(TVariableProvider provider) {
    gVariableProvider = std::move(provider);
}

QString GetForeignVariable(const QString& name, std::int64_t id) {
    return gVariableProvider ? gVariableProvider(name, id) : QString();
}

void CDictionary::Init(AImplementation implementation) {
    smImp = std::move(implementation);
}

QStringList CDictionary::GetLanguages() {
    return smImp.GetLanguages ? smImp.GetLanguages() : QStringList();
}

void CDictionary::ExecuteDialog() {
    if (smImp.ExecuteDialog)
        smImp.ExecuteDialog();
}

int CDictionary::Language() {
    return Settings().ReadInt("Language", 0);
}

void CDictionary::SetLanguage(int language) {
    Settings().WriteInt("Language", language);
}

QString CDictionary::Translate(const QString& key, int language) {
    if (language <= 0 || !smImp.Translate || key.isEmpty() || key.size() > kMaxKeyLength)
        return key;
    QString text;
    return smImp.Translate(text, language, key, true) && !text.isEmpty() ? text : key;
}

QString ShippedReportFolder() {
    return BTL::GetProgramDataPath() + "Reports/";
}

QString UserReportFolder() {
    return BTL::GetUserFRPath();
}

QString ReadSharedTemplate(const QString& name) {
    const QString file = "Shared/" + QFileInfo(name).fileName() + ".html";
    return Platform::ReadTextFile(
        (QFile::exists(UserReportFolder() + file) ? UserReportFolder() : ShippedReportFolder()) + file);
}

QString LogoFile() {
    return UserReportFolder() + "Logo.png";
}

} // namespace FR
