#include "BTL/ApplicationIni.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Platform/Application.h"
#include "Platform/Process.h"

#include <QDir>
#include <QProcess>

#include <map>
#include <mutex>

namespace BTL {
namespace {

/// A name that is already absolute stays as it is.
QString InFolder(const QString& folder, const QString& fileName) {
    return fileName.isEmpty() ? QString() : QDir(folder).filePath(fileName);
}

} // namespace

const CApplicationIni& CApplicationIni::Get() {
    static std::mutex mutex;
    static std::map<QString, CApplicationIni> recordByProgram;
    const std::scoped_lock lock(mutex);
    const auto [entry, isNew] = recordByProgram.try_emplace(Platform::ExeName());
    if (isNew)
        entry->second.Read();
    return entry->second;
}

void CApplicationIni::Read() {
    const AIni ini(GetProductPath() + "Application.ini", "Application");
    const std::pair<const char*, QString&> texts[] = {
        {"KernelName", KernelName},
        {"Vendor", Vendor},
        {"VendorEx", VendorEx},
        {"VendorURL", VendorURL},
        {"AppName", AppName},
        {"AppName_VerNo", AppName_VerNo},
        {"AppFileName", AppFileName},
        {"AppAttributes", AppAttributes},
        {"Title", Title},
        {"HelpFile", HelpFile},
        {"IB_ErrorHelpFile", IB_ErrorHelpFile},
        {"IconFile", IconFile},
        {"DefaultDBFile", DefaultDBFile},
        {"UserDataPath", UserDataPath},
        {"UserDataSubPath", UserDataSubPath},
        {"HomePageURL", HomePageURL},
        {"NewsURL", NewsURL},
        {"ForumURL", ForumURL},
        {"SupportURL", SupportURL},
        {"Extra", Extra},
        {"ExtraURL", ExtraURL},
        {"AutoURL", AutoURL},
        {"ChangeInfoURL", ChangeInfoURL},
        {"RemoteControlExe", RemoteControlExe},
        {"RemoteControlCaption", RemoteControlCaption},
        {"ExternalAppInstallPath", ExternalAppInstallPath},
        {"ExternalAppExe", ExternalAppExe},
        {"ExternalAppParams", ExternalAppParams},
        {"ExternalAppCaption", ExternalAppCaption},
    };
    for (const auto& [key, field] : texts)
        field = ini.ReadString(key, field);

    VendorNo = ini.ReadInt("VendorNo", VendorNo);
    AppVersion = ini.ReadInt("AppVersion", AppVersion);
    AppNo = ini.ReadInt("AppNo", AppNo);
    MainFormOnTaskBar = ini.ReadInt("MainFormOnTaskBar", MainFormOnTaskBar);
    UserDataLocation = static_cast<int>(ini.ReadHex("UserDataLocation", 0));
    if (ExternalAppInstallPath.isEmpty())
        ExternalAppInstallPath = ExtractFilePath(ExternalAppExe);
}

QString CApplicationIni::getTitle() const {
    return Title.isEmpty() ? AppName : Title;
}

QString CApplicationIni::getHelpFileEx() const {
    return InFolder(GetHelpPath(), HelpFile);
}

QString CApplicationIni::getIB_ErrorHelpFile() const {
    return InFolder(GetHelpPath(), IB_ErrorHelpFile);
}

QString CApplicationIni::getDefaultDBFileEx() const {
    return InFolder(GetUserDBPath(), DefaultDBFile);
}

void CApplicationIni::AssignToCurrApplication() const {
    TApplication* application = TApplication::Get();
    if (!application)
        return;
    application->Title = getTitle();
    application->HelpFile = getHelpFileEx();
    if (const QString icon = InFolder(GetProductPath(), IconFile); QFile::exists(icon))
        TApplication::setWindowIcon(QIcon(icon));
}

void CApplicationIni::OpenExternalApp() const {
    Platform::StartProgram(ExternalAppExe, QProcess::splitCommand(ExternalAppParams), ExternalAppInstallPath);
}

} // namespace BTL
