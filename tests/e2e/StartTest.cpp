#include "tests/support/Database.h"
#include "tests/support/Program.h"
#include "tests/support/Test.h"

#include "BTL/Ini.h"
#include "Model/FirstStart.h"
#include "Platform/Files.h"
#include "RO/Transfer/Export.h"
#include "Rights/Passwords.h"

#include <csignal>

#include <unistd.h>

namespace {

int ExitCodeOf(const QStringList& arguments) {
    return RunProgram("VX", arguments).ExitCode;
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

TEST(Start, EndsInOrderWhenTheSystemOrTheTerminalAsks) {
    InstallDatabases();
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
    const std::pair<QStringList, const char*> cases[] = {
        {{"-AutoImportFile", text}, "Zeile 1"},
        {{"-AutoAdminImportFile", text}, "Zeile 1"},
        {{"-Database", text}, "andere Datenbank"},
        // Without an admin database named for data on a server: not the local one, which has no users.
        {{"-Database", "127.0.0.1/1:/vx.fdb"}, "nennt keine Admin-Datenbank"},
        // Named, and so stored for the cases below.
        {{"-Database", "127.0.0.1/1:/vx.fdb", "-AdminDatabase", VX::GetDefaultAdminLogin().Database},
         "andere Datenbank"},
        {{"-AdminDatabase", TempPath("missing.fdb")}, "Admin-Datenbank"},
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

} // namespace
