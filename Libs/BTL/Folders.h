#pragma once

#include <QString>

/// The folders of the installation. All follow from the running program's place, and all end with "/".
namespace BTL {

/// Appends "/" unless the text is empty or already ends with a delimiter.
QString AddPathDelimiter(const QString& path);
QString DelPathDelimiter(const QString& path);
/// The absolute form of a name that has a folder part; any other name unchanged.
QString GetFullPath(const QString& fileName);
/// The absolute folder part of a name; empty when it has none.
QString ExtractFilePath(const QString& fileName);
/// Creates a folder with its parents; true when it exists afterwards.
bool ForceDirectories(const QString& folder);
/// Whether a name may stand as a file name on every system the program runs on: no control characters, no
/// delimiters and none of < > : " |. The wildcards ? and * count as valid only when asked.
bool HasValidFileNameChars(const QString& name, bool wildcardsValid);

// What the installation supplies.
QString GetApplicationPath();
QString GetBinPath();
QString GetRootPath();
QString GetHelpPath();
QString GetAddInsPath();
QString GetPluginsPath();
QString GetTestDataPath();
QString GetProgramDataPath();
QString GetProductPath();
QString GetProgramIDSPath();
QString GetProgramIniPath();
QString GetProgramDBDefPath(const QString& definition);

/// Where the system writes: the first of `GetUserDataCandidates` that exists, else the last. Decided once.
QString GetUserDataPath();

/// The places where the user data is looked for, in this order.
struct CUserDataCandidates {
    QString Configured;
    QString InShellFolder;
    QString InInstallation;
};
CUserDataCandidates GetUserDataCandidates();

// Below the user data, and created when asked for. A failure to do so shows when the folder is used.
QString GetUserIniPath();
QString GetUserFRPath();
QString GetUserI18NPath();
QString GetUserFilterPath();
QString GetUserFormIniPath();
QString GetUserDBGridPath();
QString GetUserAddInDataPath();
QString GetUserDBPath();
QString GetCustomDBDefPath(const QString& definition);
QString GetCustomFormDefPath(const QString& definition);
QString GetDBSchemaCacheDir(const QString& definition);
QString GetTempPathW();
QString GetLogPath();
QString GetExportPath();
QString GetTempUnitTestPath();
QString GetReplicationTempPath();
QString GetReplicationPath();

/// While it lives, the functions above only name their folders and create none.
class CNoFolderCreation {
public:
    CNoFolderCreation();
    CNoFolderCreation(const CNoFolderCreation&) = delete;
    ~CNoFolderCreation();
};

/// The numbers by which Application.ini names a folder of the desktop.
enum EShellFolder {
    kCSIDL_DESKTOP = 0,
    kCSIDL_PROGRAMS = 2,
    kCSIDL_PERSONAL = 5,
    kCSIDL_STARTUP = 7,
    kCSIDL_STARTMENU = 11,
    kCSIDL_MYMUSIC = 13,
    kCSIDL_MYVIDEO = 14,
    kCSIDL_DESKTOPDIRECTORY = 16,
    kCSIDL_FONTS = 20,
    kCSIDL_TEMPLATES = 21,
    kCSIDL_COMMON_STARTMENU = 22,
    kCSIDL_COMMON_PROGRAMS = 23,
    kCSIDL_APPDATA = 26,
    kCSIDL_LOCAL_APPDATA = 28,
    kCSIDL_INTERNET_CACHE = 32,
    kCSIDL_COMMON_APPDATA = 35,
    kCSIDL_MYPICTURES = 39,
    kCSIDL_PROFILE = 40,
    kCSIDL_COMMON_DOCUMENTS = 46,
};

/// The folder of that number; empty when this desktop has nothing like it.
QString GetShellPath(int number);
/// A folder of the user's by its name, such as "Desktop" or "Personal", without the closing "/"; empty when unknown.
QString GetUserShellFolder(const QString& name);

} // namespace BTL
