#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include "Base/Options/ApplicationIni.h"
#include "Base/Options/DBOptions.h"
#include "Base/Services/Service.h"
#include "Model/FirstStart.h"
#include "Platform/Files.h"
#include "RO/SchemaUpdater.h"
#include "Rights/Passwords.h"
#include "vx/Shell/VX_Start.h"
#include "vx/Startup/Program.h"
#include "vx/Startup/Splash.h"
#include "vx/Startup/VX_ADB.h"
#include "vx/Startup/VX_DB.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QToolButton>

namespace {

class Startup : public CProgramTest {
protected:
    void SetUp() override {}

    /// Shown or not.
    static int CountOfMainWindows() {
        return int(
            std::ranges::count_if(Platform::Forms(), [](TForm* form) { return qobject_cast<TVX_Start*>(form); }));
    }

    void GivenAnna() {
        Admin().Connection().Execute(
            "insert into TU_USER (K_ID, F_USER_NAME, F_PASSWORD, F_USER_NO) values (7, 'ANNA', ?, 3)",
            UR::EncryptPassword("a (b)"));
    }
};

TEST_F(Startup, DrawsNumbersBesideTheUsersTransactionAndCountsOnWhenThatFails) {
    ASSERT_TRUE(StartProgram());
    EXPECT_TRUE(MainWindow().IsOpen());
    EXPECT_EQ(CountOfMainWindows(), 1);
    // After the start, which would make it anew.
    Connection.Execute("drop procedure SP_GEN_MACHINE_NO");
    VX_DB->FDatabase.StartTransaction();
    EXPECT_EQ(VX_DB->GenDevNo(-1), 1);
    VX_DB->FDatabase.Rollback();
    EXPECT_EQ(VX_DB->GenDevNo(-1), 2);
    EXPECT_EQ(Value("DEV_NO_GEN from CUSTOMER_GEN where CUST_ID = -1").ToInt(), 2);
    EXPECT_EQ(VX_DB->GenMachineNo(-1), 1);
    EXPECT_EQ(VX_DB->GenMachineNo(-1), 2);

    EXPECT_EQ(VX_DB->GetYesNo(1) + VX_DB->GetYesNo(3) + VX_DB->GetShortTestResult(0), "Ja ");
    EXPECT_FALSE(VX_DB->getLU_List_TestKind().contains(99));
    Connection.Execute("insert into LU_TEST_KIND (LU_NO, TEXT) values (99, 'Neu')");
    VX_DB->UpdateDevTestKinds();
    EXPECT_EQ(VX_DB->getLU_List_TestKind().value(99), "Neu");

    InNextDialog([](Form& about) {
        about.Screenshot("About");
        about.Press("OK");
    });
    OpenSplash();
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Startup, GivesADatabaseMadeBeforeThemTheIndexesAddedSince) {
    const QString index = "select count(*) from RDB$INDICES where RDB$INDEX_NAME = 'IX_TEST_REPORT_INSERTED'";
    Connection.Execute("drop index IX_TEST_REPORT_INSERTED");
    Connection.Disconnect();
    ASSERT_TRUE(StartProgram());
    Connection.Connect();
    EXPECT_EQ(Connection.SelectValue(index).ToInt(), 1);
    // Reports without an insert stamp are found through it, not by reading every report.
    EXPECT_THAT(Connection.Plan("select count(*) from C_TEST_REPORT where RA_INSERT_TIMESTAMP is null").toStdString(),
                HasSubstr("IX_TEST_REPORT_INSERTED"));
}

TEST_F(Startup, ReadsTheTextsOfTheLookupsOnlyWhenFirstAskedFor) {
    const CStatementLog statements;
    ASSERT_TRUE(StartProgram("-SQLMonitor"));
    ASSERT_THAT(statements.With("T_DB_INFO"), Not(IsEmpty())); // The log works.
    EXPECT_THAT(statements.With(" from LU_"), IsEmpty());

    EXPECT_EQ(VX_DB->GetYesNo(1) + VX_DB->GetYesNo(3) + VX_DB->GetShortTestResult(0), "Ja ");
    EXPECT_EQ(VX_DB->getLU_List_FinalResult(), VX::AService::GetService()->getLU_List_FinalResult());
    for (const auto* table : {"LU_YES_NO_NA", "LU_TEST_RSLT", "LU_FINAL_TEST_RSLT"})
        EXPECT_EQ(statements.With(" from " + QString(table)).size(), 1) << table;
    EXPECT_THAT(statements.With(" from LU_EVAL_CONDITION"), IsEmpty());
}

TEST_F(Startup, OffersTheDatabaseDialogUntilADatabaseOpens) {
    const auto missing = TempPath("missing.fdb");
    InNextDialog([&](Form& dialog) {
        dialog.Screenshot("DatabaseLogin");
        EXPECT_EQ(dialog.Text("Datenbank"), missing);
        dialog.Type("Datenbank", VX::GetDefaultAdminLogin().Database);
        dialog.Press("OK");
    });
    InNextDialog([](Form& dialog) {
        dialog.Type("Datenbank", VX::GetDefaultDataLogin().Database);
        dialog.Press("Teste Datenbankverbindung");
        dialog.Press("OK");
    });
    ASSERT_TRUE(StartProgram("-BranchNo \"-3\" -Database \"" + missing + '"'));
    EXPECT_THAT(Messages(),
                ElementsAre(HasSubstr("nicht öffnen"), HasSubstr("erwarteten Art"), HasSubstr("hergestellt")));
    EXPECT_FALSE(QFile::exists(missing));
    VX::CDBOptions saved;
    saved.Load();
    EXPECT_EQ(saved.LoginData.Database, VX::GetDefaultDataLogin().Database);
    EXPECT_EQ(saved.BranchNo, 0);
}

/// The data database is opened while the user logs in; what stands in its way is told once the user has logged in,
/// before the database dialog.
TEST_F(Startup, TellsWhyTheDataDatabaseDoesNotOpenAfterTheUsersLogin) {
    GivenAnna();
    const auto foreign = VX::GetDefaultAdminLogin().Database;
    InNextDialog([](Form& login) {
        EXPECT_THAT(Messages(), IsEmpty());
        login.Type("Benutzername", "anna");
        login.Type("Kennwort", "a (b)");
        login.Press("OK");
    });
    InNextDialog([&](Form& dialog) {
        EXPECT_THAT(Messages(), ElementsAre(HasSubstr("erwarteten Art")));
        EXPECT_EQ(dialog.Text("Datenbank"), foreign);
        dialog.Press("Abbrechen");
    });
    EXPECT_FALSE(StartProgram("-Database \"" + foreign + '"'));
    EXPECT_FALSE(VX_DB->FDatabase.IsConnected());
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("erwarteten Art")));
    // The main window, made while the databases opened, has gone with the start.
    EXPECT_EQ(CountOfMainWindows(), 0);
}

/// Through the dialog, after a wrong password: the main window comes once, for that user and database.
TEST_F(Startup, ShowsTheMainWindowOnceForTheUserWhoLoggedInThroughTheDialog) {
    GivenAnna();
    Admin().Connection().Execute("update TU_USER set F_FIRST_NAME = 'Anna', F_LAST_NAME = 'Berg' where K_ID = 7");
    InNextDialog([](Form& login) {
        login.Type("Benutzername", "anna");
        login.Type("Kennwort", "a (c)");
        login.Press("OK");
        EXPECT_THAT(Messages(), ElementsAre(HasSubstr("stimmt nicht")));
        EXPECT_EQ(CountOfMainWindows(), 1) << "made meanwhile, but not shown";
        login.Type("Kennwort", "a (b)");
        login.Press("OK");
    });
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(CountOfMainWindows(), 1);
    const Form main = MainWindow();
    main.Screenshot("StartAfterLogin");
    EXPECT_TRUE(main.IsOpen());
    EXPECT_EQ(main.Text("fL_User"), "Benutzer: Anna Berg");
    EXPECT_EQ(main.Text("fL_Database"), "Datenbank: " + QFileInfo(VX::GetDefaultDataLogin().Database).fileName());
    EXPECT_TRUE(main.IsVisible("fMenu_ChangeUser"));
}

/// Logged in by the command line, with no dialog that would lay the window out meanwhile, as a user whose name needs a
/// taller line than the font's: the window's height limit is still the height that it needs, captions included.
TEST_F(Startup, LimitsTheMainWindowsHeightToThatOfItsCaptions) {
    GivenAnna();
    Admin().Connection().Execute(
        "update TU_USER set F_FIRST_NAME = 'Anna', F_LAST_NAME = 'Srisuk ศรีสุข' where K_ID = 7");
    ASSERT_TRUE(StartProgram(R"x(-Username "anna" -Password "a (b)")x"));
    EXPECT_EQ(MainWindow().Text("fL_User"), "Benutzer: Anna Srisuk ศรีสุข");
    EXPECT_EQ(VX_Start->maximumHeight(), VX_Start->sizeHint().height());
    EXPECT_EQ(VX_Start->height(), VX_Start->maximumHeight());
}

TEST_F(Startup, FitsTheMainWindowsHeightToTheCaptionsOfTheUserWhoTakesOver) {
    GivenAnna();
    Admin().Connection().Execute("insert into TU_USER (K_ID, F_USER_NAME, F_PASSWORD, F_USER_NO, F_FIRST_NAME, "
                                 "F_LAST_NAME) values (8, 'SOMCHAI', ?, 4, 'Somchai', 'Srisuk ศรีสุข')",
                                 UR::EncryptPassword("c (d)"));
    ASSERT_TRUE(StartProgram(R"x(-Username "anna" -Password "a (b)")x"));
    const int annasHeight = VX_Start->maximumHeight();
    InNextDialog([](Form& login) {
        login.Type("Benutzername", "somchai");
        login.Type("Kennwort", "c (d)");
        login.Press("OK");
    });
    MainWindow().Menu("fMenu_ChangeUser");
    EXPECT_EQ(MainWindow().Text("fL_User"), "Benutzer: Somchai Srisuk ศรีสุข");
    EXPECT_GT(VX_Start->sizeHint().height(), annasHeight) << "the line of the Thai name is taller";
    EXPECT_EQ(VX_Start->maximumHeight(), VX_Start->sizeHint().height());
    EXPECT_EQ(VX_Start->height(), VX_Start->maximumHeight());
}

/// A user whose rights name a login of the data database of their own works under it, whichever login the start
/// knew before.
TEST_F(Startup, ConnectsTheDataDatabaseWithTheLoginThatTheUsersRightsName) {
    GivenAnna();
    Admin().Connection().Execute("update TU_USER set F_FB_USER_NAME = 'ANNA_DB' where K_ID = 7");
    ASSERT_TRUE(Database.GrantAllToUser("ANNA_DB"));
    ASSERT_TRUE(StartProgram(R"x(-Username "anna" -Password "a (b)")x"));
    EXPECT_EQ(VX_DB->FDatabase.SelectValue("select trim(current_user) from RDB$DATABASE").ToString(), "ANNA_DB");
    EXPECT_THAT(Messages(), IsEmpty());
}

/// Whether the administration database holds database passwords is read while it opens; the warning comes where it
/// always came, and only where a password is kept.
TEST_F(Startup, WarnsOfTheMissingKeyFileWhereAGroupKeepsADatabasePassword) {
    QFile::remove(InstallationPath("UserData/Ini/AdminDB.key"));
    Admin().Connection().Execute(
        "insert into TU_USER_GROUP (K_ID, F_USER_GROUP_NAME, F_SQL_PASSWORD) values (50, 'Außendienst', 'x')");
    // Found up to date, so that the start takes what was read beside it.
    Admin().CheckAndUpdateSchema();
    Admin().Connection().Disconnect();
    ASSERT_TRUE(StartProgram());
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("AdminDB.key")));
}

TEST_F(Startup, DoesNotMissTheKeyFileWhereNoDatabasePasswordIsKept) {
    QFile::remove(InstallationPath("UserData/Ini/AdminDB.key"));
    Admin().CheckAndUpdateSchema();
    Admin().Connection().Disconnect();
    ASSERT_TRUE(StartProgram());
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Startup, OffersTheDatabaseDialogForTheRecordedDatabaseWhenItIsGoneAndMakesNoNewOne) {
    const auto data = VX::GetDefaultDataLogin().Database;
    VX::CDBOptions recorded;
    recorded.Load();
    recorded.Save();
    Connection.Disconnect();
    ASSERT_TRUE(QFile::remove(data));
    InNextDialog([&](Form& dialog) {
        dialog.Screenshot("DatabaseGone");
        EXPECT_EQ(dialog.Text("Datenbank"), data);
        dialog.Press("Abbrechen");
    });
    EXPECT_FALSE(StartProgram());
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr(data.toStdString() + "\" wurde nicht gefunden. Ist ihr Ordner")));
    EXPECT_FALSE(QFile::exists(data));
}

TEST_F(Startup, TheDatabaseDialogStoresThePathAsTypedThoughALongerOneIsKnown) {
    ASSERT_TRUE(StartProgram());
    const QString typed = TempPath("a.fdb");
    // Known: a longer path, and one that differs only in case, which is another file.
    const QString known = typed + "2," + TempPath("A.fdb") + "," + TempPath("b.fdb");
    // Taken with OK, with Enter while the field still has the keyboard, and after Tab has left the field.
    for (const char* way : {"OK", "Return", "Tab"}) {
        SCOPED_TRACE(way);
        VX::CDBOptions options;
        options.Load();
        options.RecentPaths = known;
        options.Save();
        InNextDialog([&](Form& dialog) {
            dialog.Type("Datenbank", typed);
            EXPECT_EQ(dialog.Text("Datenbank"), typed);
            if (way != std::string_view("OK"))
                dialog.Key(way);
            if (way != std::string_view("Return"))
                dialog.Press("OK");
        });
        EXPECT_TRUE(VX::CDBOptions::Values.Execute());
        options.Load();
        EXPECT_EQ(options.LoginData.Database, typed);
        EXPECT_EQ(options.RecentPaths, known) << "held in a longer one already";
    }
}

TEST_F(Startup, UsesTheCommandLinesLoginOnlyOnce) {
    GivenAnna();
    ASSERT_TRUE(StartProgram(R"x(-Username "anna" -Password "a (b)")x"));
    EXPECT_TRUE(VX_DB->getHasUserRights());
    EXPECT_EQ(VX_DB->getRoDB().AuditInfo.UserNo.ToInt(), 3);

    InNextDialog([](Form& dialog) { dialog.Press("Abbrechen"); });
    VX_DB->ChangeUser();
    EXPECT_EQ(VX_DB->getUserName(), "ANNA");
    InNextDialog([](Form& dialog) {
        dialog.Type("Benutzername", "sysdba");
        dialog.Press("OK");
    });
    VX_DB->ChangeUser();
    EXPECT_EQ(VX_DB->getRoDB().AuditInfo.UserName, "SYSDBA");
}

TEST_F(Startup, OpensNoDataUntilAnAutomationClientHasLoggedIn) {
    GivenAnna();
    const CStatementLog statements;
    VX::PrepareApplication("/Automation -Embedding -SQLMonitor");
    EXPECT_TRUE(IsStartedByCOM());
    TVX_ADB::Init("ANNA", "falsch");
    EXPECT_FALSE(VX::StartApplication(false));
    EXPECT_FALSE(VX_DB->FDatabase.IsConnected() || IsStartupComplete());
    EXPECT_THAT(statements.With("T_DB_INFO"), IsEmpty()) << "the data database has not even been read";
    EXPECT_EQ(CountOfMainWindows(), 0);
    TVX_ADB::Init("ANNA", "a (b)");
    EXPECT_TRUE(VX::StartApplication(false));
    EXPECT_TRUE(VX_DB->FDatabase.IsConnected() && IsStartupComplete());
    EXPECT_THAT(statements.With("T_DB_INFO"), Not(IsEmpty()));
    EXPECT_EQ(CountOfMainWindows(), 1);
    EXPECT_EQ(MainWindow().Text("fL_User"), "Benutzer: ANNA");
    EXPECT_TRUE(VX::StartApplication(false)) << "a second client's login";
    EXPECT_EQ(CountOfMainWindows(), 1);
}

/// A client of the bus that names no password has the user log in through the dialog, which may be cancelled first.
TEST_F(Startup, ShowsTheMainWindowOnceWhenAClientsLoginThroughTheDialogFollowsACancelledOne) {
    GivenAnna();
    VX::PrepareApplication("/Automation -Embedding");
    InNextDialog([](Form& login) { login.Press("Abbrechen"); });
    EXPECT_FALSE(VX::StartApplication(true));
    EXPECT_EQ(CountOfMainWindows(), 0);
    InNextDialog([](Form& login) {
        login.Type("Benutzername", "anna");
        login.Type("Kennwort", "a (b)");
        login.Press("OK");
    });
    EXPECT_TRUE(VX::StartApplication(true));
    EXPECT_EQ(CountOfMainWindows(), 1);
    EXPECT_EQ(MainWindow().Text("fL_User"), "Benutzer: ANNA");
    EXPECT_THAT(Messages(), IsEmpty());
}

/// A program's caption that the installation names is shown whole: its button widens, and the window with it.
TEST_F(Startup, ShowsTheWholeCaptionOfTheExternalProgramsButton) {
    auto& product = const_cast<VXB::CApplicationIni&>(VXB::CApplicationIni::Get());
    const auto restore = qScopeGuard([&, before = product] { product = before; });
    product.ExternalAppExe = "/bin/true";
    product.ExternalAppCaption = "Messprogramm Extra";
    ASSERT_TRUE(StartProgram());
    MainWindow().Screenshot("MainWindowWithExternalProgram");
    const auto* button = MainWindow().Find<QToolButton>("fBtn_ExtraApp");
    ASSERT_TRUE(button->isVisible());
    EXPECT_EQ(button->text(), "Messprogramm Extra");
    EXPECT_GE(button->width(), button->sizeHint().width()) << "the caption would be cut";
}

} // namespace
