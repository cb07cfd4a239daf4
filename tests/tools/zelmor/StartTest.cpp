#include "tests/tools/zelmor/Fixture.h"

#include "tests/support/Firebird.h"

#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Model/FirstStart.h"
#include "Platform/Files.h"
#include "Rights/AdminSettings.h"
#include "tools/zelmor/CommandLine.h"
#include "tools/zelmor/DataSet_LST.h"
#include "tools/zelmor/ZLM_Start.h"

namespace {

class Start : public ZelmorTest {
protected:
    Form Open() {
        fStart = Platform::Create<TZLM_Start>();
        fStart->Show();
        return *fStart;
    }

    /// A program of the installation that writes its arguments, one a line, to the file `Arguments` reads, which is
    /// there only once it is whole.
    static void FakeProgram(const QString& name) {
        const auto path = InstallationPath("Bin/" + name);
        QFile::remove(path);
        Platform::WriteFile(path, "#!/bin/sh\nprintf %s \"${VX_HANDED_PASSWORD-(keines)}\" > \"$0.secret\"\n"
                                  "for a in \"$@\"; do echo \"$a\"; done > \"$0.part\"\nmv \"$0.part\" \"$0.args\"\n");
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    static QStringList Arguments(const QString& name) {
        const auto file = InstallationPath("Bin/" + name + ".args");
        EXPECT_TRUE(WaitFor([&] { return QFile::exists(file); }));
        auto lines = QString::fromUtf8(Platform::ReadFile(file)).split('\n');
        lines.removeLast();
        QFile::remove(file);
        return lines;
    }
    /// The password that the program found in its environment, as `Arguments` has waited for it.
    static QString HandedPassword(const QString& name) {
        return QString::fromUtf8(Platform::ReadFile(InstallationPath("Bin/" + name + ".secret")));
    }

    Platform::GOwned<TZLM_Start> fStart;
};

TEST(ZelmorCommandLine, StoresTheAdminLoginAndEndsOnExit) {
    const auto admin = TempPath("Verwaltung (alt).fdb");
    const auto stored = [] { return ADB::CDBIni().Login.Database; };
    EXPECT_FALSE(ZLM::ParseAdminCommandLine(R"(-AdminDatabase "" -CMD( -Exit ) -LANG "-Exit")"));
    EXPECT_EQ(stored(), VX::GetDefaultAdminLogin().Database);

    EXPECT_TRUE(ZLM::ParseAdminCommandLine(QString(R"(-AdminDatabase "%1" -ExitAfterwards)").arg(admin)));
    EXPECT_EQ(stored(), admin);
    EXPECT_TRUE(ZLM::ParseAdminCommandLine("-Exit"));
}

/// A workstation whose VX keeps the server's administrator login: the tool proposes the user but takes no stored
/// password, and keeps none of its own.
TEST_F(Start, OnAServerAsksForThePasswordThatTheWorkstationStores) {
    CFirebirdServer server;
    QFile::copy(VX::GetDefaultDataLogin().Database, server.Login("Data.fdb").Database);
    QFile::copy(VX::GetDefaultAdminLogin().Database, server.Login("Admin.fdb").Database);
    {
        BTL::AIni vx(BTL::GetUserIniPath() + "VX.ini");
        server.Login("Data.fdb").WriteTo(vx, "DB-InterBase");
        ADB::CDBIni admin;
        admin.Login = server.Login("Admin.fdb");
        admin.Save();
    }
    Form start = Open();
    for (const char* button : {"Login Datenbank", "Login Admin-DB"}) {
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Text("Benutzername"), "SYSDBA");
            EXPECT_EQ(dialog.Text("Kennwort"), "");
            dialog.Press("OK");
            dialog.Press("Abbrechen");
        });
        start.Press(button);
    }
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("abgelehnt"), HasSubstr("abgelehnt")));
    EXPECT_FALSE(start.IsEnabled("Daten") || start.IsEnabled("SQL") || start.IsEnabled("Benutzerverwaltung"));

    AnswerLogin(server.Login().Password);
    start.Press("Login Datenbank");
    EXPECT_TRUE(start.IsEnabled("Daten") && start.IsEnabled("SQL"));
    EXPECT_EQ(gVX_ZLM_DB->fIB_Database.Login.getDatabaseURL(), server.Login("Data.fdb").getDatabaseURL());
    EXPECT_EQ(ZLM::CDBIni().Login.Password, "");
    EXPECT_FALSE(BTL::AIni(BTL::GetUserIniPath() + "Zelmor.ini", "DB-InterBase").ValueExists("Password"));
}

TEST_F(Start, ButtonsFollowTheConnectionsAndTheProgramsGetTheLogin) {
    FakeProgram("Dorvik");
    Form start = Open();
    // As large as its buttons, also when the repair button comes.
    const auto fits = [this] { return fStart->size() == fStart->centralWidget()->size(); };
    EXPECT_TRUE(fits());
    const int height = fStart->height();
    EXPECT_FALSE(start.IsVisible("Datenbank reparieren"));
    EXPECT_FALSE(start.IsEnabled("Tabellenmanager") || start.IsEnabled("Benutzerverwaltung"));
    start.Screenshot("ZelmorStart");

    start.Press("Backup / Restore");
    EXPECT_THAT(Arguments("Dorvik"), IsEmpty());
    EXPECT_EQ(HandedPassword("Dorvik"), "(keines)");

    AnswerLogin("pass wort \"1\"");
    start.Press("Login Datenbank");
    EXPECT_TRUE(start.IsEnabled("Tabellenmanager") && start.IsEnabled("Daten") && start.IsEnabled("SQL"));
    AnswerLogin();
    start.Press("Login Admin-DB");
    EXPECT_TRUE(start.IsEnabled("Benutzerverwaltung"));

    auto& data = gVX_ZLM_DB->fIB_Database;
    data.StartTransaction();
    data.Execute("update CUSTOMER set F_ACRONYM = 'Offen' where CUST_ID = -1");
    start.Press("Backup / Restore");
    const auto database = VX::GetDefaultDataLogin().Database;
    EXPECT_THAT(Arguments("Dorvik"), ElementsAre("-DB", database, "-Username", "SYSDBA"));
    EXPECT_EQ(HandedPassword("Dorvik"), "pass wort \"1\"") << "in its environment, which the process list hides";
    EXPECT_FALSE(data.IsConnected() || start.IsEnabled("SQL"));
    EXPECT_EQ(Value("F_ACRONYM from CUSTOMER where CUST_ID = -1"), Variant("Offen"));

    FakeProgram("Hestro");
    fStart->UpdateButtons();
    AnswerLogin("pass wort \"1\"");
    start.Press("Login Datenbank");
    EXPECT_TRUE(fits());
    EXPECT_GT(fStart->height(), height);
    start.Press("Datenbank reparieren");
    EXPECT_THAT(Arguments("Hestro"),
                ElementsAre("-DB", database, "-Username", "SYSDBA", "-Password", "pass wort \"1\""));
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Start, ALoginToAForeignDatabaseIsRefusedAndClosed) {
    InNextDialog([this](Form& dialog) {
        dialog.Screenshot("ZelmorLogin");
        dialog.Type("Datenbank", Admin().Connection().Login.Database);
        dialog.Press("OK");
    });
    Form start = Open();
    start.Press("Login Datenbank");
    EXPECT_FALSE(start.IsEnabled("Daten"));
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("erwarteten Art")));
}

TEST_F(Start, AnOlderDatabaseIsBroughtUpToDateAtItsLogin) {
    const auto old = TempPath("Alt.fdb");
    InstallOldDatabase("data-before-test-spec-item-view", old);
    InNextDialog([&](Form& dialog) {
        dialog.Type("Datenbank", old);
        dialog.Press("OK");
    });
    Form start = Open();
    start.Press("Login Datenbank");
    EXPECT_TRUE(start.IsEnabled("Daten"));
    EXPECT_THAT(Messages(),
                ElementsAre(HasSubstr("Eine Sicherung des alten Stands liegt in " + TempPath().toStdString())));
    EXPECT_THAT(UpgradeBackupsOf(old), testing::SizeIs(1));
    EXPECT_EQ(gVX_ZLM_DB->getRoDB()->Connection().SelectValue("select count(*) from V_TEST_SPEC_ITEM"), 0);
}

TEST_F(Start, AnAdminDatabaseOfTheFirstDefinitionIsBroughtUpToDateAtItsLoginOnce) {
    InstallOldDatabase("admin-1000", VX::GetDefaultAdminLogin().Database);
    Form start = Open();
    for (int login = 0; login < 2; ++login) {
        AnswerLogin();
        start.Press("Login Admin-DB");
        EXPECT_TRUE(start.IsEnabled("Benutzerverwaltung"));
        gVX_ZLM_AdminDB.FreeForm();
    }
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Eine Sicherung des alten Stands liegt in")));
    EXPECT_THAT(UpgradeBackupsOf(VX::GetDefaultAdminLogin().Database), testing::SizeIs(1));
    auto& admin = Admin().Connection();
    EXPECT_EQ(admin.SelectValue("select F_DEF_NO || '/' || F_CUSTOM_DEF_NO from TU_DB_INFO"), "10500/1");
    EXPECT_EQ(admin.SelectValue("select F_FIRST_NAME || L_USER_GROUP_NAME from VU_USER where K_ID = -1"),
              "SystemAdministratoren");
}

TEST_F(Start, ANewerOrAMissingDatabaseIsRefusedAtItsLoginAndLeftAsItWas) {
    const auto newer = TempPath("Neu.fdb");
    InstallOldDatabase("data-before-test-spec-item-view", newer);
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Login.Database = newer;
    connection.Connect();
    connection.Execute("update T_DB_INFO set F_DEF_NO = 11002");
    const auto columns = [&] { return connection.SelectValue("select count(*) from RDB$RELATION_FIELDS").ToInt(); };
    const auto columnsBefore = columns();
    connection.Disconnect();

    const auto missing = TempPath("Ausgehängt/VX.fdb");
    // The dialog stays open for another path when the database is not there.
    for (const auto& [file, message, staysOpen] :
         {std::tuple(newer, "die Definitionsnummer 11002", false), std::tuple(missing, "wurde nicht gefunden", true)}) {
        SCOPED_TRACE(file.toStdString());
        InNextDialog([&](Form& dialog) {
            dialog.Type("Datenbank", file);
            dialog.Press("OK");
            if (staysOpen)
                dialog.Press("Abbrechen");
        });
        Form start = Open();
        start.Press("Login Datenbank");
        EXPECT_FALSE(start.IsEnabled("Daten"));
        EXPECT_THAT(TakeMessages(), Contains(HasSubstr(message)));
        EXPECT_THAT(UpgradeBackupsOf(file), IsEmpty());
        fStart.reset();
    }
    connection.Connect();
    EXPECT_EQ(connection.SelectValue("select F_DEF_NO from T_DB_INFO").ToInt(), 11002);
    EXPECT_EQ(columns(), columnsBefore);
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(missing).path()));
}

TEST_F(Start, CtrlF11OpensTheTranslationsOfTheReports) {
    Form start = Open();
    // Only the hot key itself: neither F11 alone nor with Shift.
    start.Key("F11");
    start.Key("Ctrl+Shift+F11");
    EXPECT_THAT(Messages(), IsEmpty());
    start.Key("Ctrl+F11");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Login Datenbank")));

    Given("T_DICTIONARY", {{"F_KEY", "Prüfbericht"}, {"F_TEXT_02", "Test report"}});
    AnswerLogin();
    start.Press("Login Datenbank");
    InNextDialog([](Form& list) {
        EXPECT_THAT(list.Rows(), Contains(Contains("Test report")));
        list.Screenshot("ZelmorTranslation");
        list.Close();
    });
    start.Key("Ctrl+F11");
    EXPECT_TRUE(fStart->isVisible());
    EXPECT_THAT(Messages(), IsEmpty());
    gTZLM_DataSet_LST.FreeForm();
}

} // namespace
