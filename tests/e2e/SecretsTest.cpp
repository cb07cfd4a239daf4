#include "client/VX_Client.h"
#include "tests/client/Bus.h"
#include "tests/probe/Driver.h"
#include "tests/support/Database.h"
#include "tests/support/Navigator.h"
#include "tests/support/Test.h"

#include "AddIn/Host/AddInManager.h"
#include "BTL/Folders.h"
#include "Base/Forms/Base_Form.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Model/FirstStart.h"
#include "Platform/Files.h"
#include "Platform/Secrets.h"
#include "Platform/Shortcut.h"
#include "RO/Transfer/Export.h"
#include "tools/dorvik/Forms/DLG_Main.h"
#include "tools/zelmor/Databases.h"
#include "tools/zelmor/UserRights_DM.h"

#include <QDirIterator>

namespace {

/// Each secret has a name of its own, so that a finding says where it came from.
const std::pair<const char*, QString> kSecrets[] = {
    {"administrator", "Chefin-Ub3*Dk6ä"},
    {"user", "Nutzer-Qx7!Kw9ü"},
    {"group", "Gruppe-Zr4#Vm2ö"},
    {"login", "Anmeldung-Jh2%Tp"},
    {"backup", "Sicherung-Lf9&Yc"},
    {"database", "Datenbank-Wn5$Hb"},
    {"admin database", "Verwaltung-Rc8+Gs"},
    {"imported user", "Eingelesen-Ty6@Nf"},
};

QString Secret(const char* name) {
    for (const auto& [key, secret] : kSecrets)
        if (qstrcmp(key, name) == 0)
            return secret;
    throw std::logic_error(name);
}

/// What the programs have printed, which a desktop session keeps in its journal.
std::map<QString, QByteArray> gOutputs;

CProgramResult Run(const QString& program, const QStringList& arguments) {
    const auto result = RunProgram(program, arguments);
    const QString name = QString("what %1 has printed, run %2").arg(program).arg(gOutputs.size() + 1);
    gOutputs[name] = QByteArray::fromStdString(result.Output + result.Errors);
    return result;
}

/// What must appear in any Base64 text that holds these bytes, at each of the three offsets they may stand at.
QList<QByteArray> Base64Cores(const QByteArray& bytes) {
    QList<QByteArray> cores;
    for (int offset = 0; offset < 3; ++offset) {
        const QByteArray text = (QByteArray(offset, '\0') + bytes).toBase64(QByteArray::OmitTrailingEquals);
        // Only the groups of four that stand for three of these bytes each; the others mix in their neighbours.
        const qsizetype begin = offset == 0 ? 0 : 4;
        const qsizetype end = (offset + bytes.size()) / 3 * 4;
        if (end - begin >= 8)
            cores << text.mid(begin, end - begin);
    }
    return cores;
}

/// The forms in which a password could stand in a file: as UTF-8, UTF-16 of either order, and those in Base64.
QList<std::pair<QString, QByteArray>> FormsOf(const QString& secret) {
    QByteArray little, big;
    for (const QChar c : secret) {
        little.append(char(c.unicode() & 0xff)).append(char(c.unicode() >> 8));
        big.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    }
    QList<std::pair<QString, QByteArray>> forms{
        {"UTF-8", secret.toUtf8()}, {"Latin-1", secret.toLatin1()}, {"UTF-16LE", little}, {"UTF-16BE", big}};
    for (const auto& [name, bytes] : QList(forms))
        for (const QByteArray& core : Base64Cores(bytes))
            forms.append({"Base64 of " + name, core});
    return forms;
}

/// Every regular file below the folders, and what each archive among them holds.
std::map<QString, QByteArray> Contents(const QStringList& folders) {
    std::map<QString, QByteArray> contents;
    for (const QString& folder : folders)
        for (QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
             files.hasNext();) {
            const QString path = files.next();
            if (!files.fileInfo().isFile() || files.fileInfo().isSymLink())
                continue;
            const QByteArray bytes = Platform::ReadFile(path);
            contents[path] = bytes;
            if (bytes.startsWith("PK\x03\x04")) {
                QProcess unzip;
                unzip.start("unzip", {"-p", path});
                EXPECT_TRUE(unzip.waitForFinished() && unzip.exitCode() == 0) << path.toStdString();
                contents[path + " (inside)"] = unzip.readAllStandardOutput();
            }
        }
    return contents;
}

void AnswerDatabaseLogin(const QString& password) {
    InNextDialog([password](Form& login) {
        login.Type("Kennwort", password);
        login.Press("OK");
    });
}

/// A user and a group with their passwords, set in the user administration, and a remembered database login.
void SetUpUsersInZelmor() {
    AnswerDatabaseLogin(Secret("login"));
    ASSERT_TRUE(gVX_ZLM_AdminDB->ExecuteLogin());
    InNextDialog([](Form& dialog) {
        dialog.Page("Gruppen");
        InsertThrough(dialog, "fN_Goups", {{"F_USER_GROUP_NAME", "Prüfer"}, {"F_FB_PASSWORD", Secret("group")}});
        dialog.Page("Benutzer");
        InsertThrough(dialog, "fN_Users",
                      {{"F_USER_NAME", "meier"}, {"F_PASSWORD", Secret("user")}, {"F_LAST_NAME", "Meier"}});
        TDataSet* users = dialog.Find<TCTL_DBGrid>("fG_Users")->DataSet();
        ASSERT_TRUE(users->Locate("F_USER_NAME", "MEIER"));
        users->Edit();
        users->FieldByName("K_USER_GROUP_ID")
            ->SetValue(dialog.Find<TCTL_DBGrid>("fG_Goups")->DataSet()->Lookup("F_USER_GROUP_NAME", "Prüfer", "K_ID"));
        users->Post();
        ASSERT_TRUE(users->Locate("K_ID", -1));
        users->Edit();
        users->FieldByName("F_PASSWORD")->SetText(Secret("administrator"));
        users->Post();
        dialog.Press("OK");
    });
    ASSERT_TRUE(OpenUserAdministration(*gVX_ZLM_UserRights_DM));
    gVX_ZLM_UserRights_DM.FreeForm();
    gVX_ZLM_AdminDB.FreeForm();

    AnswerDatabaseLogin(Secret("login"));
    ASSERT_TRUE(gVX_ZLM_DB->ExecuteLogin());
    gVX_ZLM_DB.FreeForm();
}

/// Settings with the password, and a backup shortcut with it, which the real Dorvik then runs.
void SaveABackupShortcutInDorvik(const QString& database, const QString& backup) {
    {
        auto window = Platform::Create<TDLG_Main>();
        ASSERT_TRUE(window->LoadFirebirdClient());
        window->Show();
        Form form = *window;
        form.Menu("Erweiterte Ansicht");
        form.Type("fEd_DB", database);
        form.Type("fEd_Password", Secret("backup"));
        form.Press("Verbinden");
        form.Press("Trennen");
        form.Page("Verknüpfung");
        form.Type("fEd_SCBackup", backup);
        form.Type("fEd_SCPassword", Secret("backup"));
        form.Check("fCB_AddDate", false);
        form.Press("Verknüpfung speichern");
        form.Menu("Beenden");
    }
    const auto shortcut = Platform::ReadShortcut(BTL::GetShellPath(BTL::kCSIDL_STARTUP), "Backup");
    ASSERT_TRUE(shortcut);
    const auto run = Run("Dorvik", shortcut->Arguments);
    EXPECT_EQ(run.ExitCode, 5) << run.Errors;
    EXPECT_TRUE(QFile::exists(backup));
    // A server that is not there: the failure is told on the standard error.
    EXPECT_EQ(Run("Dorvik", {"-DB", "127.0.0.1/1:/praximo.fdb", "-Username", "sysdba", "-Password", Secret("backup"),
                             "-Backup", TempPath("Fern.fbk"), "-Quiet"})
                  .ExitCode,
              2);
}

/// The users exported and imported again by VX, started with its logins on the command line, which it remembers. It
/// prints the statements that it runs.
void ImportTheUsersInVX(ADB::CDatabase& admin) {
    const QString file = TempPath("Benutzer.xml");
    ASSERT_EQ(RO::CIE_StdExportMulti(admin, file).Execute({{ADB::kU_UserGroup, {}}, {ADB::kU_User, {}}}), RO::kIE_Ok);
    // A user added by hand, with a password as typed.
    QString users = Platform::ReadTextFile(file);
    const QString row =
        QString(R"(  <Row K_ID="3" F_USER_NAME="LEHMANN" F_PASSWORD="%1"/>)").arg(Secret("imported user"));
    users.replace("\n </Table>\n</PRAXIMO>", "\n" + row + "\n </Table>\n</PRAXIMO>");
    Platform::WriteTextFile(file, users);
    const auto run = Run("VX", {"-Username", "sysdba", "-Password", Secret("administrator"), "-Database",
                                VX::GetDefaultDataLogin().Database, "-DBPassword", Secret("database"), "-AdminDatabase",
                                VX::GetDefaultAdminLogin().Database, "-AdminDBPassword", Secret("admin database"),
                                "-AutoAdminImportFile", file, "-AutoAdminImportLogFile",
                                BTL::GetLogPath() + "Benutzer.log", "-SQLMonitor", "-Exit"});
    EXPECT_EQ(run.ExitCode, 0) << run.Errors;
    // The file is the administrator's own; what VX has made of it is what counts.
    QFile::remove(file);
    EXPECT_EQ(Run("VX", {"-Username", "lehmann", "-Password", Secret("imported user"), "-Exit"}).ExitCode, 0);
    // A refused login names what went wrong, and no more.
    EXPECT_EQ(Run("VX", {"-Username", "niemand", "-Password", Secret("user"), "-Exit"}).ExitCode, 255);
}

/// The real VX, started over the bus by the client library with the user's login.
void CallVXThroughTheClient() {
    CSessionBus bus;
    ASSERT_EQ(REGSERVER(InstallationPath("Bin/VX").toUtf8()), 0);
    const QByteArray password = Secret("user").toUtf8();
    EXPECT_EQ(START_VX("meier", password.constData(), 0, 0), 1);
    EXPECT_EQ(DO_COMMAND_LINE("-Probe=5"), 5);
    // A command line that carries a login, as callers hand it on.
    DO_COMMAND_LINE(("-Username meier -Password \"" + password + "\" -Probe=3").constData());
    // And one for an add-in, which takes its value behind the sign.
    DO_COMMAND_LINE(("-Probe.Password=" + password).constData());
    EXPECT_EQ(START_VX("meier", "falsch", 0, 0), -1);
    EXPECT_EQ(RELEASE_VX(), 1);
    gOutputs["what the bus and the VX that it started have printed"] = bus.Output();
}

/// A database that cannot be reached. The command line's database is remembered even so, which is why this comes last.
void FailToReachTheDatabase() {
    EXPECT_EQ(Run("VX", {"-Username", "sysdba", "-Password", Secret("administrator"), "-Database",
                         "127.0.0.1/1:/praximo.fdb", "-DBPassword", Secret("database"), "-Exit"})
                  .ExitCode,
              255);
}

/// The package that an add-in's support command makes, with the logs and settings of the user data.
void BuildTheSupportPackage() {
    const QString opener = TempPath("bin/xdg-open");
    Platform::MakeFolder(QFileInfo(opener).path());
    Platform::WriteTextFile(opener, "#!/bin/sh\nexit 0\n");
    QFile::setPermissions(opener, QFile::ReadOwner | QFile::ExeOwner);
    qputenv("PATH", TempPath("bin:").toUtf8() + qgetenv("PATH"));

    LoadProbes({"Probe"});
    RunScenario("SaveSettings");
    QStringList files;
    for (QDirIterator found(InstallationPath("UserData"), {"*.ini", "*.log", "*.txt"}, QDir::Files,
                            QDirIterator::Subdirectories);
         found.hasNext();)
        files << found.next();
    RunScenario("BuildSupportPackage", {{"files", files}});
    KW::CAddInManager::FreeAddIns();
    TakeMessages();
}

TEST(Secrets, NoPasswordStandsInTheClearAfterUsersALoginABackupShortcutAndAClientCall) {
    CDatabases databases;
    InstallProbes();
    SetUpUsersInZelmor();
    ImportTheUsersInVX(databases.Admin());
    const QString data = VX::GetDefaultDataLogin().Database;
    SaveABackupShortcutInDorvik(data, TempPath("Sicherung.fbk"));
    CallVXThroughTheClient();
    FailToReachTheDatabase();
    BuildTheSupportPackage();

    const QString config = Platform::UserFolder(Platform::EUserFolder::Config);
    const QString package = Platform::UserFolder(Platform::EUserFolder::Desktop) + "/AddIn_Probe.kpx";
    // The embedded engine's own folder holds its log.
    auto contents = Contents({InstallationPath("UserData"), qEnvironmentVariable("HOME"), config, TempPath(),
                              qEnvironmentVariable("XDG_RUNTIME_DIR"), qEnvironmentVariable("FIREBIRD")});
    contents.merge(gOutputs);
    // Each stage has left its files, so that the search below is not made in vain.
    for (const QString& file :
         {BTL::GetUserIniPath() + "Zelmor.ini", BTL::GetUserIniPath() + "DVK.ini", BTL::GetUserIniPath() + "VX.ini",
          BTL::GetLogPath() + "Benutzer.log", BTL::GetShellPath(BTL::kCSIDL_STARTUP) + "Backup.desktop",
          TempPath("VX_Client.log"), package + " (inside)"})
        EXPECT_TRUE(contents.contains(file)) << file.toStdString();
    // The logins were remembered, enciphered, and not left out.
    for (const char* file : {"Zelmor.ini", "VX.ini", "AdminDB.ini", "DVK.ini"})
        EXPECT_THAT(contents[BTL::GetUserIniPath() + file].toStdString(), HasSubstr("Password=")) << file;
    EXPECT_THAT(Platform::ReadFile(TempPath("VX_Client.log")).toStdString(), HasSubstr("Password:***"));

    // What deciphers the remembered logins is the user's alone.
    for (const QString& key : {Platform::DefaultKeyFile(), BTL::GetUserIniPath() + "AdminDB.key"})
        EXPECT_EQ(QFile::permissions(key) &
                      ~(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser),
                  QFile::Permissions())
            << key.toStdString();
    std::vector<std::string> findings;
    for (const auto& [name, secret] : kSecrets)
        for (const auto& [form, bytes] : FormsOf(secret))
            for (const auto& [file, content] : contents)
                if (content.contains(bytes))
                    findings.push_back(QString("%1: %2 password as %3").arg(file, name, form).toStdString());
    EXPECT_THAT(findings, IsEmpty()) << contents.size() << " files searched";
}

} // namespace
