#include "BTL/Folders.h"

#include "BTL/ApplicationIni.h"
#include "Platform/Application.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <mutex>

namespace BTL {
namespace {

thread_local int noCreationScopes = 0;

bool EndsWithDelimiter(const QString& path) {
    return path.endsWith('/') || path.endsWith('\\');
}

QString UserFolder(const QString& name) {
    const QString folder = GetUserDataPath() + name + '/';
    if (noCreationScopes == 0)
        ForceDirectories(folder);
    return folder;
}

QString FindUserDataPath() {
    const CUserDataCandidates candidates = GetUserDataCandidates();
    for (const QString& folder : {candidates.Configured, candidates.InShellFolder}) {
        if (QFileInfo(folder).isDir())
            return AddPathDelimiter(QDir(folder).absolutePath());
    }
    return candidates.InInstallation;
}

QString ShellFolder(int number) {
    using Paths = QStandardPaths;
    switch (number) {
    case kCSIDL_DESKTOP:
    case kCSIDL_DESKTOPDIRECTORY:
        return Paths::writableLocation(Paths::DesktopLocation);
    case kCSIDL_PROGRAMS:
    case kCSIDL_STARTMENU:
        return Paths::writableLocation(Paths::ApplicationsLocation);
    case kCSIDL_PERSONAL:
        return Paths::writableLocation(Paths::DocumentsLocation);
    case kCSIDL_STARTUP:
        return Paths::writableLocation(Paths::GenericConfigLocation) + "/autostart";
    case kCSIDL_MYMUSIC:
        return Paths::writableLocation(Paths::MusicLocation);
    case kCSIDL_MYVIDEO:
        return Paths::writableLocation(Paths::MoviesLocation);
    case kCSIDL_FONTS:
        return Paths::writableLocation(Paths::FontsLocation);
    case kCSIDL_TEMPLATES:
        return Paths::writableLocation(Paths::TemplatesLocation);
    case kCSIDL_COMMON_STARTMENU:
    case kCSIDL_COMMON_PROGRAMS:
        return Paths::standardLocations(Paths::ApplicationsLocation).constLast();
    case kCSIDL_APPDATA:
        return Paths::writableLocation(Paths::GenericConfigLocation);
    case kCSIDL_LOCAL_APPDATA:
        return Paths::writableLocation(Paths::GenericDataLocation);
    case kCSIDL_INTERNET_CACHE:
        return Paths::writableLocation(Paths::GenericCacheLocation);
    case kCSIDL_COMMON_APPDATA:
        return Paths::standardLocations(Paths::GenericDataLocation).constLast();
    case kCSIDL_MYPICTURES:
        return Paths::writableLocation(Paths::PicturesLocation);
    case kCSIDL_PROFILE:
        return QDir::homePath();
    case kCSIDL_COMMON_DOCUMENTS:
        return Paths::writableLocation(Paths::PublicShareLocation);
    default:
        return {};
    }
}

} // namespace

QString AddPathDelimiter(const QString& path) {
    return path.isEmpty() || EndsWithDelimiter(path) ? path : path + '/';
}

QString DelPathDelimiter(const QString& path) {
    return EndsWithDelimiter(path) ? path.chopped(1) : path;
}

QString GetFullPath(const QString& fileName) {
    if (!fileName.contains('/'))
        return fileName;
    const QString path = QDir::cleanPath(QDir::isAbsolutePath(fileName) ? fileName : QDir().absoluteFilePath(fileName));
    return fileName.endsWith('/') ? AddPathDelimiter(path) : path;
}

QString ExtractFilePath(const QString& fileName) {
    return GetFullPath(fileName.left(fileName.lastIndexOf('/') + 1));
}

bool ForceDirectories(const QString& folder) {
    return QDir().mkpath(folder);
}

bool HasValidFileNameChars(const QString& name, bool wildcardsValid) {
    return std::ranges::none_of(name, [wildcardsValid](QChar c) {
        return c.unicode() < 32 || QStringView(u"<>:\"/\\|").contains(c) || (!wildcardsValid && (c == '?' || c == '*'));
    });
}

QString GetApplicationPath() {
    return ExtractFilePath(Platform::ExeName());
}

QString GetBinPath() {
    return GetApplicationPath();
}

QString GetRootPath() {
    return ExtractFilePath(DelPathDelimiter(GetBinPath()));
}

// clang-format off
QString GetHelpPath() { return GetRootPath() + "Help/"; }
QString GetAddInsPath() { return GetRootPath() + "AddIns/"; }
QString GetPluginsPath() { return GetRootPath() + "Plugins/"; }
QString GetTestDataPath() { return GetRootPath() + "TestData/"; }
QString GetProgramDataPath() { return GetRootPath() + "ProgramData/"; }
QString GetProductPath() { return GetProgramDataPath() + "Product/"; }
QString GetProgramIDSPath() { return GetProgramDataPath() + "IDS/"; }
QString GetProgramIniPath() { return GetProgramDataPath() + "Ini/"; }
QString GetProgramDBDefPath(const QString& definition) { return GetProgramDataPath() + "DBDef/" + definition + '/'; }

QString GetUserIniPath() { return UserFolder("Ini"); }
QString GetUserFRPath() { return UserFolder("Reports"); }
QString GetUserI18NPath() { return UserFolder("I18N"); }
QString GetUserFilterPath() { return UserFolder("Filter"); }
QString GetUserFormIniPath() { return UserFolder("Ini/FormIni"); }
QString GetUserDBGridPath() { return UserFolder("Ini/DBGrid"); }
QString GetUserAddInDataPath() { return UserFolder("AddIns"); }
QString GetUserDBPath() { return UserFolder("DB"); }
QString GetCustomDBDefPath(const QString& definition) { return UserFolder("DBDef/" + definition); }
QString GetCustomFormDefPath(const QString& definition) { return UserFolder("FormDef/" + definition); }
QString GetDBSchemaCacheDir(const QString& definition) { return UserFolder("Temp/DBSchema/" + definition); }
QString GetTempPathW() { return UserFolder("Temp"); }
QString GetLogPath() { return UserFolder("Log"); }
QString GetExportPath() { return UserFolder("Export"); }
QString GetTempUnitTestPath() { return UserFolder("Temp/UnitTest"); }
QString GetReplicationTempPath() { return UserFolder("Temp/Replication"); }
QString GetReplicationPath() { return UserFolder("Replication"); }
// clang-format on

CUserDataCandidates GetUserDataCandidates() {
    const CApplicationIni& info = CApplicationIni::Get();
    const QString root = GetRootPath();
    QString subPath = QString(info.UserDataSubPath).replace('\\', '/');
    if (subPath.isEmpty())
        subPath = "HOLVEN/" + QFileInfo(DelPathDelimiter(root)).fileName();
    const int location = info.UserDataLocation != 0 ? info.UserDataLocation : kCSIDL_COMMON_DOCUMENTS;
    return {info.UserDataPath, AddPathDelimiter(GetShellPath(location) + subPath), root + "UserData/"};
}

QString GetUserDataPath() {
    static std::mutex mutex;
    static QHash<QString, QString> pathByProgram;
    const std::scoped_lock lock(mutex);
    QString& path = pathByProgram[Platform::ExeName()];
    if (path.isEmpty())
        path = FindUserDataPath();
    return path;
}

CNoFolderCreation::CNoFolderCreation() {
    ++noCreationScopes;
}

CNoFolderCreation::~CNoFolderCreation() {
    --noCreationScopes;
}

QString GetShellPath(int number) {
    return AddPathDelimiter(ShellFolder(number));
}

QString GetUserShellFolder(const QString& name) {
    static const QHash<QString, int> kNumbers = {
        {"AppData", kCSIDL_APPDATA},   {"Cache", kCSIDL_INTERNET_CACHE},
        {"Desktop", kCSIDL_DESKTOP},   {"Local AppData", kCSIDL_LOCAL_APPDATA},
        {"My Music", kCSIDL_MYMUSIC},  {"My Pictures", kCSIDL_MYPICTURES},
        {"My Video", kCSIDL_MYVIDEO},  {"Personal", kCSIDL_PERSONAL},
        {"Programs", kCSIDL_PROGRAMS}, {"Start Menu", kCSIDL_STARTMENU},
        {"Startup", kCSIDL_STARTUP},   {"Templates", kCSIDL_TEMPLATES},
    };
    return ShellFolder(kNumbers.value(name, -1));
}

} // namespace BTL
