#include "BTL/Ini.h"
#include "DB/Dialogs.h"
#include "DB/LongWork.h"
#include "DB/Query.h"
#include "Platform/Files.h"
#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

#include <csignal>

#include <sys/resource.h>

namespace {

std::string ConnectError(const DB::CDbLoginData& login) {
    return ErrorOf([&] { login.CheckConnectionValues(); });
}

TEST(Embedded, CreatesAPrivateFileAndNeverOverwritesOne) {
    TUDAC_Database database;
    database.Login.Database = TempPath("Prüfung 1.fdb");
    database.Create();
    database.ExecuteScript("create table T (A varchar(9)); insert into T values ('Z'); insert into T values ('Ä');");
    EXPECT_EQ(QFile::permissions(database.Login.Database).toInt() & 0x777, 0x600);

    EXPECT_THAT(ErrorOf([&] { database.Create(); }), HasSubstr("nicht angelegt"));
    database.Connect();
    EXPECT_THAT(ColumnOf(database, "select A from T order by A"), ElementsAre("Ä", "Z"));
}

// A backup of an older workstation is restored with its texts read as Latin-1, which the engine loads as a module.
// The program's first connection may be made aside while its own thread draws the splash, which reads the
// environment of the process at every font it loads: that must not change under it.
TEST(Embedded, AFirstConnectionAsideLeavesTheEnvironmentAsItWas) {
    TUDAC_Database database;
    database.Login.Database = TempPath("fehlt.fdb");
    char** environment = nullptr;
    {
        DB::CWorkWithConnection aside(database, [&] { database.Connect(); });
        environment = environ;
    }
    EXPECT_EQ(environ, environment);
    EXPECT_FALSE(qEnvironmentVariableIsEmpty("FIREBIRD"));
}

TEST(Embedded, KnowsTheCharacterSetsBeyondThoseBuiltIn) {
    CTempDatabase database("create table T (A varchar(9) character set ISO8859_1, B varchar(9) character set WIN1252);"
                           "insert into T values ('Prüfgerät', 'Größe');");
    EXPECT_EQ(database.SelectValue("select A || B from T").ToString(), "PrüfgerätGröße");
}

TEST(Embedded, SaysWhyItCannotConnect) {
    Platform::WriteFile(TempPath("short.fdb"), "text");
    Platform::WriteFile(TempPath("long.fdb"), QByteArray(100'000, 'x'));
    EXPECT_THAT(ConnectError({.Database = TempPath("missing.fdb")}), HasSubstr("nicht gefunden"));
    EXPECT_THAT(ConnectError({.Database = TempPath("short.fdb")}), HasSubstr("keine Datenbank"));
    EXPECT_THAT(ConnectError({.Database = TempPath("long.fdb")}), HasSubstr("keine Datenbank"));
    EXPECT_THAT(ConnectError({.Dialect = DB::kSD_SqlServer, .Database = "VX"}), HasSubstr("nicht unterstützt"));
    EXPECT_THAT(ConnectError({.Protocol = DB::kPR_Novell, .Database = "VX"}), HasSubstr("nicht unterstützt"));
}

TEST(Embedded, SharesAFileOnlyWithProcessesThatShareItsLocks) {
    CTempDatabase database("create table T (ID integer); insert into T values (1);");
    qunsetenv("FIREBIRD");
    const auto locks = qgetenv("FIREBIRD_LOCK");
    qunsetenv("FIREBIRD_LOCK");
    EXPECT_EQ(RunProgram(VX_VISITOR, {database.Login.Database}).Output, "2\n");

    Platform::MakeFolder(TempPath("locks"));
    qputenv("FIREBIRD_LOCK", TempPath("locks").toUtf8());
    EXPECT_THAT(RunProgram(VX_VISITOR, {database.Login.Database}).Output, HasSubstr("eines anderen Benutzers"));
    qputenv("FIREBIRD_LOCK", locks);
    EXPECT_EQ(database.SelectValue("select count(*) from T").ToInt(), 2);
}

TEST(Embedded, SaysWhatToDoWhenTheDiskIsFullAndKeepsWhatWasStored) {
    CTempDatabase database("create table T (TEXT varchar(8000)); insert into T values ('A');");
    // No file may grow beyond the database's present size: to the engine, a full disk.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit before = limit;
    limit.rlim_cur = rlim_t(QFileInfo(database.Login.Database).size());
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto error = ErrorOf([&] {
        DB::CTransaction transaction(database);
        database.Execute("execute block as declare N int = 5000; begin while (N > 0) do begin "
                         "insert into T values (lpad('', 8000, 'x')); N = N - 1; end end");
        transaction.Commit();
    });
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_THAT(error, HasSubstr("kein Platz mehr frei. Bitte schaffen Sie dort Platz"));
    EXPECT_THAT(ColumnOf(database, "select TEXT from T"), ElementsAre("A"));
}

TEST(Embedded, WorksForAUserWhoIsNotRoot) {
    const auto output = RunProgram(VX_VISITOR).Output;
    EXPECT_THAT(output, testing::StartsWith("1\n"));
    EXPECT_THAT(output, HasSubstr("Zugriffsrechte der Datei"));
}

TEST(Server, SaysWhyItCannotConnect) {
    CFirebirdServer server;
    TUDAC_Database database;
    database.Login = server.Login();
    database.Create();

    auto wrong = server.Login();
    wrong.Password = "falsch";
    EXPECT_THAT(ConnectError(wrong), HasSubstr("Benutzername und Kennwort"));
    EXPECT_THAT(ConnectError(server.Login("missing.fdb")), HasSubstr("Pfad"));
    EXPECT_THAT(ConnectError({.Database = server.Login().Database}), HasSubstr("gesperrt"));
    server.Stop();
    EXPECT_THAT(ConnectError(server.Login()), HasSubstr("nicht erreichbar"));
}

TEST(Server, ALostConnectionFailsItsTransactionAndIsMadeAgainAfterIt) {
    CFirebirdServer server;
    TUDAC_Database database;
    database.Login = server.Login();
    database.Create();
    database.Execute("create table T (ID integer, MEMO blob sub_type text)");
    database.Execute("insert into T values (1, ?)", "bleibt");
    auto rows = database.Select("select 1 from RDB$TYPES A, RDB$TYPES B, RDB$TYPES C");
    {
        DB::CTransaction transaction(database);
        database.Execute("insert into T (ID) values (2)");
        const DB::CTransaction savepoint(database);
        server.Stop();
        EXPECT_THAT(ErrorOf([&] { database.Execute("insert into T (ID) values (3)"); }), HasSubstr("unterbrochen"));
        server.Start();
        EXPECT_THROW(database.Execute("insert into T (ID) values (4)"), DB::XDatabase);
        EXPECT_THROW(transaction.Commit(), DB::XDatabase);
    }
    EXPECT_THAT(ColumnOf(database, "select MEMO from T"), ElementsAre("bleibt"));
    EXPECT_THROW(while (rows.Next()){}, DB::XDatabase);
}

TEST(Server, AfterARestartTheNextWorkGoesThroughAndAnOpenListReadsOn) {
    CFirebirdServer server;
    TUDAC_Database database;
    database.Login = server.Login();
    database.Create();
    database.ExecuteScript("create table T (ID bigint primary key); commit; set term ^; execute block as "
                           "declare I integer = 0; begin while (I < 500) do begin I = I + 1; "
                           "insert into T values (:I); end end^");
    for (const auto mode : {TCTL_Query::kFM_Buffered, TCTL_Query::kFM_ByKey}) {
        TCTL_Query list(nullptr, &database);
        list.FetchMode = mode;
        list.setSQL_Table("T");
        list.setSQL_Sorting("ID");
        list.setSQL_Sorted(true);
        list.KeyField = "ID";
        list.Open();
        server.Stop();
        server.Start();
        WaitFor([] { return false; }, 200); // The user looks before acting.
        EXPECT_EQ(database.SelectValue("select count(*) from T").ToInt(), 500);
        list.Last();
        EXPECT_EQ(list.FieldByName("ID")->AsInteger(), 500);
        EXPECT_EQ(list.RecordCount(), 500);
    }
    DB::CTransaction transaction(database);
    database.Execute("insert into T values (501)");
    transaction.Commit();
}

TEST(Server, TheLoginDialogStaysUntilItConnects) {
    const CFirebirdServer server;
    TUDAC_Database database;
    database.Login = server.Login();
    database.Create();
    database.Disconnect();
    database.Login.Password.clear();

    InNextDialog([&](Form& dialog) {
        dialog.Type("Kennwort", "falsch");
        dialog.Screenshot("DatabaseLogin");
        dialog.Press("OK");
        dialog.Type("Kennwort", server.Login().Password);
        dialog.Press("OK");
    });
    EXPECT_TRUE(UDAC::OpenLoginDialog(database, true));
    EXPECT_TRUE(database.IsConnected());
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("abgelehnt")));

    // What the user types replaces a stored password that no longer holds.
    database.Disconnect();
    database.Login.Password = "veraltet";
    InNextDialog([&](Form& dialog) {
        for (const QChar character : server.Login().Password)
            dialog.Key(character);
        dialog.Press("OK");
    });
    EXPECT_TRUE(UDAC::OpenLoginDialog(database, true));
    EXPECT_EQ(database.Login.Password, server.Login().Password);
}

TEST(LoginData, TellsServersFromPaths) {
    for (const auto& [url, server] : {std::pair{"/data/a:b.fdb", ""},
                                      {"C:\\VX.fdb", ""},
                                      {"db-1.local:/data/VX.fdb", "db-1.local"},
                                      {"host/3051:C:\\VX.fdb", "host"}}) {
        DB::CDbLoginData login;
        login.setDatabaseURL(url);
        EXPECT_EQ(login.Server, server);
        EXPECT_EQ(login.IsEmbedded(), login.Server.isEmpty());
        EXPECT_EQ(login.getDatabaseURL(), url);
    }
}

TEST(LoginData, ComesFromTheCommandLineAndKeepsItsPasswordEnciphered) {
    DB::CDbLoginData login, read;
    login.AssignVXCommandline(
        R"(-AdminDatabase "x" -Database "host/3051:/a b.fdb" -DBPassword "ge (heim" -AdminDBRole A -DBRole VX_USER)");
    BTL::AIni ini(TempPath("VX.ini"));
    login.WriteTo(ini, "DB");
    read.ReadFrom(ini, "DB");
    EXPECT_EQ(read.getDatabaseURL(), "host/3051:/a b.fdb");
    EXPECT_EQ(read.Password, "ge (heim");
    EXPECT_EQ(read.Role, "VX_USER");
    DB::CDbLoginData admin;
    admin.AssignAdminCommandline("-DBRole VX_USER -DBUsername WS01");
    EXPECT_EQ(admin.Role, "VX_USER");
    admin.AssignAdminCommandline("-DBRole VX_USER -AdminDBRole VERWALTUNG");
    EXPECT_EQ(admin.Role, "VERWALTUNG");
    EXPECT_EQ(admin.UserName, "WS01");
    EXPECT_FALSE(Platform::ReadFile(ini.getFile()).contains("heim"));

    login.Remember = false;
    login.WriteTo(ini, "DB");
    read.ReadFrom(ini, "DB");
    EXPECT_EQ(read.Password, "");
}

} // namespace
