#include "tools/lumet/PathListing.h"

#include "BTL/ApplicationIni.h"
#include "BTL/Folders.h"

#include <span>

using namespace BTL;

namespace {

using CEntries = QList<std::pair<QString, QString>>;

constexpr char kDefinition[] = "VXRO";

struct CShellFolder {
    const char* Name;
    int Number;
};

// clang-format off
constexpr CShellFolder kUserDataLocations[] = {
    {"APPDATA", 26}, {"LOCAL_APPDATA", 28}, {"COMMON_DOCUMENTS", 46}, {"COMMON_APPDATA", 35},
};

constexpr CShellFolder kShellFolders[] = {
    {"DESKTOP", 0}, {"INTERNET", 1}, {"PROGRAMS", 2}, {"CONTROLS", 3}, {"PRINTERS", 4}, {"PERSONAL", 5},
    {"FAVORITES", 6}, {"STARTUP", 7}, {"RECENT", 8}, {"SENDTO", 9}, {"BITBUCKET", 10}, {"STARTMENU", 11},
    {"MYDOCUMENTS", 5}, {"MYMUSIC", 13}, {"MYVIDEO", 14}, {"DESKTOPDIRECTORY", 16}, {"DRIVES", 17}, {"NETWORK", 18},
    {"NETHOOD", 19}, {"FONTS", 20}, {"TEMPLATES", 21}, {"COMMON_STARTMENU", 22}, {"COMMON_PROGRAMS", 23},
    {"COMMON_STARTUP", 24}, {"COMMON_DESKTOPDIRECTORY", 25}, {"APPDATA", 26}, {"PRINTHOOD", 27},
    {"LOCAL_APPDATA", 28}, {"ALTSTARTUP", 29}, {"COMMON_ALTSTARTUP", 30}, {"COMMON_FAVORITES", 31},
    {"INTERNET_CACHE", 32}, {"COOKIES", 33}, {"HISTORY", 34}, {"COMMON_APPDATA", 35}, {"WINDOWS", 36}, {"SYSTEM", 37},
    {"PROGRAM_FILES", 38}, {"MYPICTURES", 39}, {"PROFILE", 40}, {"SYSTEMX86", 41}, {"PROGRAM_FILESX86", 42},
    {"PROGRAM_FILES_COMMON", 43}, {"PROGRAM_FILES_COMMONX86", 44}, {"COMMON_TEMPLATES", 45}, {"COMMON_DOCUMENTS", 46},
    {"COMMON_ADMINTOOLS", 47}, {"ADMINTOOLS", 48}, {"CONNECTIONS", 49}, {"COMMON_MUSIC", 53}, {"COMMON_PICTURES", 54},
    {"COMMON_VIDEO", 55}, {"RESOURCES", 56}, {"RESOURCES_LOCALIZED", 57}, {"COMMON_OEM_LINKS", 58},
    {"CDBURN_AREA", 59},
};
// clang-format on

CEntries ShellEntries(std::span<const CShellFolder> folders) {
    CEntries entries;
    for (const CShellFolder& folder : folders)
        entries.append({QString("CSIDL_") + folder.Name, GetShellPath(folder.Number)});
    return entries;
}

QString Group(const QString& heading, const CEntries& entries) {
    QString text = heading + '\n';
    for (const auto& [label, value] : entries)
        text += "  " + label + " = " + value + '\n';
    return text;
}

QString ProgramPaths() {
    return Group("Prorgam paths:", {{"RootPath", GetRootPath()},
                                    {"BinPath", GetBinPath()},
                                    {"ApplicationPath", GetApplicationPath()},
                                    {"HelpPath", GetHelpPath()},
                                    {"AddInsPath", GetAddInsPath()},
                                    {"PluginsPath", GetPluginsPath()}}) +
           Group("Prorgam data paths:", {{"ProgramDataPath", GetProgramDataPath()},
                                         {"ProductPath", GetProductPath()},
                                         {"ProgramIDSPath", GetProgramIDSPath()},
                                         {"ProgramIniPath", GetProgramIniPath()},
                                         {"ProgramDBDefPath", GetProgramDBDefPath(kDefinition)}}) +
           Group("Test data paths:", {{"TestDataPath", GetTestDataPath()}});
}

QString UserPaths() {
    const CUserDataCandidates candidates = GetUserDataCandidates();
    return Group("User data searching paths:", {{"1. UserDataPath (APP-INI)", candidates.Configured},
                                                {"2. UserDataPath", candidates.InShellFolder},
                                                {"3. UserDataPath", candidates.InInstallation}}) +
           Group("User data paths:", {{"UserDataPath", GetUserDataPath()},
                                      {"UserIniPath", GetUserIniPath()},
                                      {"UserFRPath", GetUserFRPath()},
                                      {"UserI18NPath", GetUserI18NPath()},
                                      {"UserFilterPath", GetUserFilterPath()},
                                      {"UserFormIniPath", GetUserFormIniPath()},
                                      {"UserDBGridPath", GetUserDBGridPath()}}) +
           Group("Database paths:", {{"UserDBPath", GetUserDBPath()},
                                     {"CustomDBDefPath", GetCustomDBDefPath(kDefinition)},
                                     {"CustomFormDefPath", GetCustomFormDefPath(kDefinition)},
                                     {"DBSchemaCacheDir", GetDBSchemaCacheDir(kDefinition)}}) +
           Group("Temp paths:", {{"TempPath", GetTempPathW()},
                                 {"LogPath", GetLogPath()},
                                 {"ExportPath", GetExportPath()},
                                 {"TempUnitTestPath", GetTempUnitTestPath()},
                                 {"ReplicationTempPath", GetReplicationTempPath()},
                                 {"GetReplicationPath", GetReplicationPath()}});
}

QString Settings() {
    const CApplicationIni& info = CApplicationIni::Get();
    return Group("Application ini:", {{"HelpFile", info.HelpFile},
                                      {"HelpFileEx", info.getHelpFileEx()},
                                      {"IB_ErrorHelpFile", info.IB_ErrorHelpFile},
                                      {"IB_ErrorHelpFileEx", info.getIB_ErrorHelpFile()},
                                      {"DefaultDBFile", info.DefaultDBFile},
                                      {"DefaultDBFileEx", info.getDefaultDBFileEx()},
                                      {"UserDataPath", info.UserDataPath},
                                      {"UserDataLocation", QString::number(info.UserDataLocation)},
                                      {"UserDataSubPath", info.UserDataSubPath}});
}

} // namespace

QString PathListing() {
    const CNoFolderCreation onlyLooking;
    return ProgramPaths() + UserPaths() + Settings() + Group("System paths 1:", ShellEntries(kUserDataLocations)) +
           Group("System paths 2:", ShellEntries(kShellFolders));
}
