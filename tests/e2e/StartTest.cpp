#include "tests/probe/Driver.h"
#include "tests/support/Database.h"
#include "tests/support/Program.h"
#include "tests/support/Test.h"

#include "BTL/Ini.h"
#include "Model/FirstStart.h"
#include "Platform/Files.h"
#include "Platform/Secrets.h"
#include "RO/Transfer/Export.h"
#include "Rights/Passwords.h"

#include <QElapsedTimer>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

int ExitCodeOf(const QStringList& arguments) {
    return RunProgram("VX", arguments).ExitCode;
}

void GivenUser(CDatabases& databases, int id, const QString& name, const QString& password) {
    databases.Admin().Connection().Execute(
        "insert into TU_USER (K_ID, K_USER_GROUP_ID, F_USER_NAME, F_PASSWORD) values (?, null, ?, ?)", id, name,
        UR::EncryptPassword(password));
}

int StoredBranchNo() {
    return BTL::AIni(InstallationPath("UserData/Ini/VX.ini"), "DB-InterBase").ReadInt("BranchNo", 0);
}

/// Root would get past what stops an ordinary user, so it runs a real copy as somebody else.
TEST(Start, CreatesBothDatabasesForAnOrdinaryUserWithoutADisplay) {
    const QTemporaryDir home("/tmp/vx-user-XXXXXX");
    const auto copy = home.filePath("PRAXIMO");
    ASSERT_EQ(QProcess::execute("cp", {"-r", InstallationPath(), copy}), 0);
    QStringList command{"-i", "HOME=" + home.path(), "XDG_RUNTIME_DIR=" + home.path()};
    // A sanitizer build keeps its settings.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (qEnvironmentVariableIsSet(name))
            command << QString("%1=%2").arg(name, qEnvironmentVariable(name));
    if (geteuid() == 0) {
        ASSERT_EQ(QProcess::execute("chown", {"-R", "65534:65534", home.path()}), 0);
        command << "/usr/bin/setpriv"
                << "--reuid=65534"
                << "--regid=65534"
                << "--clear-groups";
    }
    const auto start = [&](const QString& installation) {
        return RunProgram("/usr/bin/env", QStringList(command) << installation + "/Bin/VX"
                                                               << "-Exit");
    };
    const auto first = start(copy);
    ASSERT_EQ(first.ExitCode, 0) << first.Errors;
    EXPECT_TRUE(QFile::exists(copy + "/UserData/DB/ADMIN_DB.FDB"));
    EXPECT_TRUE(QFile::exists(copy + "/UserData/DB/VXDB_11_GER.FDB"));
    EXPECT_EQ(BTL::AIni(copy + "/UserData/Ini/VX.ini", "DB-InterBase").ReadString("Path"), "DB/VXDB_11_GER.FDB");

    // Moved, it keeps its own databases, and those of the old place are not looked for.
    const auto moved = home.filePath("Moved");
    ASSERT_TRUE(QDir().rename(copy, moved));
    const auto second = start(moved);
    EXPECT_EQ(second.ExitCode, 0) << second.Errors;
    EXPECT_FALSE(QFile::exists(copy));
}

TEST(Start, ShowsTheMainWindowAndAnswersLaterInstances) {
    InstallDatabases();
    LeaveOutAddIns();
    EXPECT_EQ(ExitCodeOf({"-IsReady"}), 0);
    const CDisplay display;
    CProgram program("VX", {}, &display);
    display.WaitForWindow("PRAXIMO");
    ASSERT_TRUE(WaitFor([] { return ExitCodeOf({"-IsReady"}) == 1; }));

    EXPECT_EQ(ExitCodeOf({"-1", "-Exit"}), 0);
    EXPECT_EQ(ExitCodeOf({"-IsReady"}), 1) << "a later instance's line runs no start command";
    ExitCodeOf({"-1", "-CMD( -TerminateApp )"});
    EXPECT_EQ(program.Wait().ExitCode, 0);
}

TEST(Start, AnswersLaterInstancesAtOnceAndEndsOnRequestWhileTheLoginIsOpen) {
    CDatabases databases;
    GivenUser(databases, 7, "ANNA", "a");
    InstallProbes();
    const CDisplay display;
    CProgram program("VX", {}, &display);
    display.WaitForWindow("Anmeldung");
    const QStringList lines[] = {{"-IsReady"}, {"-1", "-Exit"}, {"-1", "-Probe=5"}};
    for (const QStringList& line : lines) {
        QElapsedTimer answered;
        answered.start();
        EXPECT_EQ(ExitCodeOf(line), 0) << line.join(' ').toStdString();
        // Starting the later instance takes most of it, some 50 ms.
        EXPECT_LT(answered.elapsed(), 1000) << line.join(' ').toStdString();
    }
    ::kill(pid_t(program.Process().processId()), SIGTERM);
    const auto result = program.Wait(20'000);
    EXPECT_EQ(result.ExitCode, 255) << "the start was cancelled, and the program ended in order";
}

TEST(Start, HandsAnAddInItsSwitchAsTyped) {
    InstallDatabases();
    InstallProbes();
    CProgram program("VX");
    ASSERT_TRUE(WaitFor([] { return ExitCodeOf({"-IsReady"}) == 1; }));
    EXPECT_EQ(ExitCodeOf({"-1", "-Probe=5"}), 5);
    EXPECT_EQ(ExitCodeOf({"-1", "-HideMainForm", "-Probe=6"}), 6);
    ExitCodeOf({"-1", "-CMD( -TerminateApp )"});
    EXPECT_EQ(program.Wait().ExitCode, 0);
}

TEST(Start, StoresTheCommandLinesBranchOnlyWithItsDatabaseAndTheRight) {
    CDatabases databases;
    const QString database = databases.Connection.Login.Database;
    EXPECT_EQ(ExitCodeOf({"-BranchNo", "2", "-Exit"}), 0);
    EXPECT_EQ(StoredBranchNo(), 0) << "a run's branch";
    EXPECT_EQ(ExitCodeOf({"-Database", database, "-BranchNo", "3", "-Exit"}), 0);
    EXPECT_EQ(StoredBranchNo(), 3) << "the administrator's, with the database";

    GivenUser(databases, 8, "LESER", "l");
    const auto asReader =
        RunProgram("VX", {"-Username", "LESER", "-Password", "l", "-Database", database, "-BranchNo", "5", "-Exit"});
    EXPECT_EQ(asReader.ExitCode, 0) << asReader.Errors;
    EXPECT_EQ(StoredBranchNo(), 3) << "a user without the right to change it";
}

TEST(Start, EndsInOrderWhenTheSystemOrTheTerminalAsks) {
    InstallDatabases();
    LeaveOutAddIns();
    {
        // Also while a message box shows, here the warning of conflicts before the main window.
        CDatabases databases;
        databases.Given("T_CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", 4711}});
        const CDisplay display;
        CProgram program("VX", {}, &display);
        display.WaitForWindow("PRAXIMO");
        EXPECT_EQ(ExitCodeOf({"-IsReady"}), 0) << "the main window is still to come";
        ::kill(pid_t(program.Process().processId()), SIGTERM);
        const auto result = program.Wait(20'000);
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    }
    for (const int signal : {SIGTERM, SIGINT}) {
        CProgram program("VX");
        ASSERT_TRUE(WaitFor([] { return ExitCodeOf({"-IsReady"}) == 1; }));
        ::kill(pid_t(program.Process().processId()), signal);
        const auto result = program.Wait(20'000);
        EXPECT_EQ(result.ExitCode, 0) << signal << result.Errors;
    }
}

TEST(Start, FailsWithAMessageWhenADatabaseOrAnImportDoes) {
    InstallDatabases();
    // Named from the folder where the program is started, which is not its own.
    const QString text = "a (1)-Exit.txt";
    Platform::WriteFile(TempPath(text), "Keine Datenbank");
    // Nobody writes into it: opened to be read, it would wait for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(TempPath("pipe.xml")), 0600), 0);
    const std::pair<QStringList, const char*> cases[] = {
        {{"-AutoImportFile", "pipe.xml"}, "keine gewöhnliche Datei"},
        {{"-AutoAdminImportFile", "pipe.xml"}, "keine gewöhnliche Datei"},
        {{"-AutoImportFile", text, "-AutoImportLogFile", "pipe.xml"}, "Protokoll"},
        {{"-AutoImportFile", text}, "Zeile 1"},
        {{"-AutoAdminImportFile", text}, "Zeile 1"},
        {{"-Database", text}, "andere Datenbank"},
        // Without an admin database named for data on a server: not the local one, which has no users.
        {{"-Database", "127.0.0.1/1:/vx.fdb"}, "nennt keine Admin-Datenbank"},
        // Named, and so stored for the cases below.
        {{"-Database", "127.0.0.1/1:/vx.fdb", "-AdminDatabase", VX::GetDefaultAdminLogin().Database},
         "andere Datenbank"},
        {{"-AdminDatabase", TempPath("missing.fdb")}, "Admin-Datenbank"},
        {{"-AdminDatabase", VX::GetDefaultDataLogin().Database}, "erwarteten Art"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = RunProgram("VX", arguments + QStringList("-Exit"));
        EXPECT_EQ(result.ExitCode, 255) << arguments.join(' ').toStdString();
        EXPECT_THAT(result.Errors, HasSubstr(message));
    }
    EXPECT_EQ(RunProgram("VX", {"-Exit"}).ExitCode, 0) << "a database that could not be opened stays the user's";
}

TEST(Start, LetsNobodyInOrImportUsersWithoutTheRightLogin) {
    CDatabases databases;
    auto& admin = databases.Admin();
    admin.Connection().Execute("insert into TU_USER (K_ID, K_USER_GROUP_ID, F_USER_NAME) values (8, -1, 'EVE')");
    const auto file = TempPath("users.xml");
    ASSERT_EQ(RO::CIE_StdExport(file, {}, admin).Execute(ADB::kU_User), RO::kIE_Ok);
    admin.Connection().Execute("update TU_USER set F_USER_NAME = 'ANNA', K_USER_GROUP_ID = null where K_ID = 8");
    admin.Connection().Execute("update TU_USER set F_PASSWORD = ?", UR::EncryptPassword("-x (1)"));

    const auto import = [&](const QStringList& login) {
        return ExitCodeOf(login + QStringList{"-AutoAdminImportFile", file, "-Exit"});
    };
    EXPECT_THAT(RunProgram("VX", {"-Exit"}).Errors, HasSubstr("-Username und -Password"));
    EXPECT_EQ(import({}), 255);
    EXPECT_EQ(import({"-Username", "EVE"}), 255);
    EXPECT_EQ(import({"-Username", "SYSDBA", "-Password", "-x"}), 255);
    EXPECT_EQ(import({"-Username", "ANNA", "-Password", "-x (1)"}), 255);
    EXPECT_EQ(admin.GetRecordCount(ADB::kU_User), 2);
    EXPECT_EQ(import({"-Username", "SYSDBA", "-Password", "-x (1)"}), 0);
    EXPECT_EQ(admin.GetRecordCount(ADB::kU_User), 3);
}

/// A file of users, in the format of an export.
void WriteUsers(const QString& file, const QString& rows) {
    Platform::WriteTextFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                  "<PRAXIMO format=\"1\" database=\"10500\">\n<Table name=\"TU_USER\">\n" +
                                      rows + "</Table>\n</PRAXIMO>\n");
}

TEST(Start, AnAdminImportSetsTheAdministratorsPasswordAndSaysWhatItLeaves) {
    CDatabases databases;
    auto& admin = databases.Admin();
    const auto file = TempPath("users.xml");
    const auto log = TempPath("users.log");
    const auto administrator = [&](const QString& column) {
        return admin.Connection().SelectValue("select " + column + " from TU_USER where K_ID = -1");
    };
    const auto import = [&](const QStringList& login) {
        return RunProgram("VX",
                          login + QStringList{"-AutoAdminImportFile", file, "-AutoAdminImportLogFile", log, "-Exit"});
    };

    // With its key, and without, found by its name as the login finds it, whatever its case; its name and group stay.
    const std::pair<const char*, const char*> rows[] = {
        {R"(<Row K_ID="-1" F_USER_NAME="SYSDBA" F_PASSWORD="geheim"/>)", "geheim"},
        {R"(<Row F_USER_NAME="SYSDBA" F_PASSWORD="neu"/>)", "neu"},
        {R"(<Row F_USER_NAME="sysdba" F_PASSWORD="klein"/>)", "klein"},
        {R"(<Row F_USER_NAME=" SysDba " F_PASSWORD="blank"/>)", "blank"},
    };
    QString password;
    for (const auto& [row, typed] : rows) {
        SCOPED_TRACE(row);
        WriteUsers(file, QString(R"(<Row K_ID="5" F_USER_NAME="ANNA" F_PASSWORD="a"/>)") + "\n" + row + "\n");
        // Without users the import comes before the login, which it makes needed; else after it.
        const auto result = import({"-Username", "SYSDBA", "-Password", password.isEmpty() ? typed : password});
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        EXPECT_TRUE(Platform::VerifyPassword(typed, administrator("F_PASSWORD").ToString()));
        EXPECT_EQ(administrator("F_USER_NAME").ToString(), "SYSDBA");
        EXPECT_EQ(administrator("K_USER_GROUP_ID").ToInt(), -1);
        EXPECT_EQ(admin.GetRecordCount(ADB::kU_User), 2) << "no second administrator beside the first";
        EXPECT_EQ(RunProgram("VX", {"-Username", "SYSDBA", "-Exit"}).ExitCode, 255) << "without its password";
        EXPECT_EQ(RunProgram("VX", {"-Username", "SYSDBA", "-Password", typed, "-Exit"}).ExitCode, 0);
        password = typed;
    }

    // The same file again: a password that the stored one already is changes nothing.
    QFile::remove(log);
    EXPECT_EQ(import({"-Username", "SYSDBA", "-Password", password}).ExitCode, 0);
    EXPECT_THAT(Platform::ReadTextFile(log).toStdString(), HasSubstr("0 geändert, 2 unverändert"));

    // A name of its own is not taken, and the log and the summary say so.
    WriteUsers(file, R"(<Row K_ID="-1" F_USER_NAME="CHEF"/>)"
                     "\n");
    EXPECT_EQ(import({"-Username", "SYSDBA", "-Password", password}).ExitCode, 0);
    EXPECT_EQ(administrator("F_USER_NAME").ToString(), "SYSDBA");
    const std::string written = Platform::ReadTextFile(log).toStdString();
    EXPECT_THAT(written, HasSubstr("Benutzername bleibt"));
    EXPECT_THAT(written, HasSubstr("Nicht übernommen, weil der Standardeintrag sie festlegt: 1"));
}

TEST(Start, SaysOnceThatAnImportHasLeftTheAdministratorWithoutAPassword) {
    InstallDatabases();
    const auto file = TempPath("users.xml");
    WriteUsers(file, R"(<Row K_ID="5" F_USER_NAME="ANNA" F_PASSWORD="a"/>)"
                     "\n");
    const auto first = RunProgram("VX", {"-Username", "SYSDBA", "-AutoAdminImportFile", file, "-Exit"});
    EXPECT_EQ(first.ExitCode, 0) << first.Errors;
    EXPECT_THAT(first.Errors, HasSubstr("hat kein Kennwort"));
    const auto second = RunProgram("VX", {"-Username", "SYSDBA", "-AutoAdminImportFile", file, "-Exit"});
    EXPECT_EQ(second.ExitCode, 0) << second.Errors;
    EXPECT_THAT(second.Errors, Not(HasSubstr("hat kein Kennwort"))) << "it was so before";
}

} // namespace
