#include "tests/tools/dorvik/Fixture.h"

#include "BTL/Folders.h"
#include "DB/LoginData.h"
#include "Platform/CommandLine.h"
#include "Platform/Shortcut.h"
#include "tools/dorvik/Commander.h"
#include "tools/dorvik/Forms/DLG_Main.h"
#include "tools/dorvik/Settings.h"

#include "BTL/Controls/CTL_Label.h"
#include "BTL/Controls/ProgressDLG.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

class MainWindow : public DorvikTest {
protected:
    Form Open() {
        fForm = Platform::Create<TDLG_Main>();
        EXPECT_TRUE(fForm->LoadFirebirdClient());
        fForm->Show();
        return *fForm;
    }

    std::string Status() const { return fForm->statusBar()->currentMessage().toStdString(); }

    Platform::GOwned<TDLG_Main> fForm;
};

TEST_F(MainWindow, BacksUpAndRestores) {
    Form window = Open();
    ChooseNextFile({});
    window.Menu("Bearbeiten > Backup");
    EXPECT_THAT(Status(), HasSubstr("nicht gesichert"));

    window.Type("fEd_DB", fDatabase.Login.Database);
    window.Press("Verbinden");
    window.Page("Backup");
    window.Press("fBtn_Backup");
    EXPECT_EQ(Status(), "Die Datenbank wurde gesichert.");
    window.Screenshot("DorvikBackup");

    AddReports(1);
    window.Page("Restore");
    AnswerNext(kMR_Yes);
    window.Press("fBtn_Restore");
    EXPECT_EQ(Status(), "Die Datenbank wurde wiederhergestellt.");
    EXPECT_EQ(CountReports(), 2000);
    window.Screenshot("DorvikRestore");

    Platform::WriteFile(fBackup, "kaputt");
    AnswerNext(kMR_Yes);
    window.Press("fBtn_Restore");
    EXPECT_THAT(Status(), HasSubstr("nicht wiederhergestellt"));
    EXPECT_THAT(Messages(),
                ElementsAre(HasSubstr("ersetzt"), HasSubstr("ersetzt"), HasSubstr("nicht wiederhergestellt")));
}

/// The attachments of the database other than this one's: the engine's service makes one for a backup.
int OtherAttachments(TUDAC_Database& database) {
    database.Connect();
    const int count = database
                          .SelectValue("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 and "
                                       "MON$ATTACHMENT_ID <> current_connection")
                          .ToInt();
    database.Disconnect();
    return count;
}

/// Clicks "Abbrechen" in the progress window once it names the table of the reports, and keeps what it named.
class CCancellingUser {
public:
    explicit CCancellingUser(const QString& screenshot = {}) {
        fTimer.callOnTimeout([this, screenshot] {
            for (QWidget* form : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TProgressDLG*>(form); progress && progress->isVisible() &&
                                                                        Step.isEmpty() &&
                                                                        progress->Label1().text().contains("REPORT")) {
                    Step = progress->Label1().text();
                    Clicked.start();
                    EXPECT_TRUE(progress->isModal());
                    if (!screenshot.isEmpty())
                        Form(progress).Screenshot(screenshot);
                    progress->findChild<QPushButton*>("fBtn_Cancel")->click();
                }
        });
        fTimer.start(5);
    }

    QString Step;
    QElapsedTimer Clicked;

private:
    QTimer fTimer;
};

TEST_F(MainWindow, ABackupCancelledInItsWindowStopsAndLeavesTheFileOfItsName) {
    AddReports(400'000);
    const QString target = fFolder + "Notizen.txt";
    Platform::WriteFile(target, "bleibt");
    const QString link = fFolder + "Verweis.fbk";
    QFile::link(target, link);
    Form window = Open();
    window.Type("fEd_DB", fDatabase.Login.Database);
    window.Page("Backup");
    QElapsedTimer whole;
    whole.start();
    window.Press("fBtn_Backup");
    const qint64 uncancelled = whole.elapsed();
    ASSERT_EQ(Status(), "Die Datenbank wurde gesichert.");
    const QByteArray earlier = Platform::ReadFile(fBackup);

    for (const QString& backup : {fBackup, link, fFolder + "Neu.fbk"}) {
        window.Type("fEd_Backup", backup);
        const CCancellingUser user(backup == fBackup ? "DorvikBackupProgress" : "");
        window.Press("fBtn_Backup");
        EXPECT_EQ(user.Step, "Die Tabelle REPORT wird gesichert ...");
        // A service that is only detached goes on to the end of its backup.
        EXPECT_LT(user.Clicked.elapsed(), uncancelled / 3) << "the engine has stopped the backup";
        EXPECT_EQ(OtherAttachments(fDatabase), 0);
        EXPECT_THAT(Status(), HasSubstr("abgebrochen"));
    }
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Platform::ReadFile(fBackup) == earlier);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Platform::ReadFile(target), "bleibt");
    EXPECT_THAT(Files(), ElementsAre("Notizen.txt", "Prüf DB.fdb", "Prüf_DB.fbk", "Verweis.fbk"));
}

TEST_F(MainWindow, ABackupOfTheCommandLineCancelledInItsWindowEndsAsFailed) {
    AddReports(400'000);
    Platform::WriteFile(fBackup, "die frühere Sicherung");
    const CCancellingUser user("DorvikCommandLineProgress");
    EXPECT_EQ(DVK::RunCommandLineEntry(Platform::JoinCommandLine({"-DB", fDatabase.Login.Database, "-Backup"})),
              DVK::kEC_BackupFailed);
    EXPECT_EQ(user.Step, "Die Tabelle REPORT wird gesichert ...");
    EXPECT_TRUE(Messages().empty()) << "the user knows";
    EXPECT_EQ(OtherAttachments(fDatabase), 0);
    EXPECT_EQ(Platform::ReadFile(fBackup), "die frühere Sicherung");
    EXPECT_THAT(Files(), ElementsAre("Prüf DB.fdb", "Prüf_DB.fbk"));
}

TEST_F(MainWindow, ShowsTheDatabaseHandedOverAndKeepsTheStoredOne) {
    DVK::CCardo stored;
    stored.Connection.Database = fFolder + "Andere.fdb";
    stored.Connection.Password = "gespeichert";
    stored.Backup = fFolder + "Andere.fbk";
    stored.Restore = stored.Backup;
    stored.Save();
    qputenv(DB::kHandedPasswordVariable, "über geben");

    Form window = Open();
    // The line that the administration tool's arguments make.
    fForm->ShowHandedConnection(Platform::JoinCommandLine({"-DB", fDatabase.Login.Database, "-Username", "SYSDBA"}));
    window.Menu("Erweiterte Ansicht");
    window.Screenshot("DorvikHandedOver");
    EXPECT_EQ(window.Text("fEd_DB"), fDatabase.Login.Database);
    EXPECT_EQ(window.Text("fEd_Password"), "über geben");
    EXPECT_TRUE(qEnvironmentVariableIsEmpty(DB::kHandedPasswordVariable)) << "no program started later inherits it";
    window.Page("Backup");
    EXPECT_EQ(window.Text("fEd_Backup"), fBackup) << "the stored files belong to the stored database";
    window.Press("fBtn_Backup");
    EXPECT_EQ(Status(), "Die Datenbank wurde gesichert.");

    AddReports(1);
    window.Page("Restore");
    EXPECT_EQ(window.Text("fEd_Restore"), fBackup);
    AnswerNext(kMR_No);
    window.Press("fBtn_Restore");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr(("Die Datenbank „Prüf DB.fdb“ (" + fDatabase.Login.Database +
                                                       ") wird durch die Sicherung „" + fBackup + "“ ersetzt.")
                                                          .toStdString())));
    EXPECT_EQ(CountReports(), 2001) << "declined";
    AnswerNext(kMR_Yes);
    window.Press("fBtn_Restore");
    EXPECT_EQ(Status(), "Die Datenbank wurde wiederhergestellt.");
    EXPECT_EQ(CountReports(), 2000);

    window.Menu("Beenden");
    DVK::CCardo saved;
    saved.Load();
    EXPECT_EQ(saved.Connection.Database, stored.Connection.Database);
    EXPECT_EQ(saved.Connection.Password, "gespeichert");
    EXPECT_EQ(saved.Restore, stored.Restore);
}

TEST_F(MainWindow, WithConfirmationsAsksForTheFilesAndShowsTheOutput) {
    Form window = Open();
    InNextDialog([](Form& options) {
        options.Check("Benutzerbestätigungen");
        options.Screenshot("DorvikOptions");
        options.Press("Ok");
    });
    window.Menu("Einstellungen");
    ChooseNextFile(fDatabase.Login.Database);
    ChooseNextFile(fBackup);
    window.Menu("Bearbeiten > Backup");
    EXPECT_EQ(Status(), "Die Datenbank wurde gesichert.");
    const Form memo = Form::Named("DLG_Memo");
    EXPECT_THAT(memo.Text("fMemo").toStdString(), HasSubstr("2000 records written"));
    memo.Screenshot("DorvikMemo");
}

TEST_F(MainWindow, SetsTheWriteModeAndSavesItsSettingsOnlyOnExit) {
    Form window = Open();
    EXPECT_FALSE(window.IsVisible("fEd_Password"));
    window.Screenshot("DorvikNormalView");
    window.Menu("Erweiterte Ansicht");
    window.Type("fEd_DB", fDatabase.Login.Database);
    window.Type("fEd_Password", "geheim-42");
    window.Press("Verbinden");
    for (const bool forced : {!window.IsChecked("fCB_ForceWrites"), window.IsChecked("fCB_ForceWrites")}) {
        window.Check("fCB_ForceWrites", forced);
        window.Press("Trennen");
        window.Press("Verbinden");
        EXPECT_EQ(window.IsChecked("fCB_ForceWrites"), forced);
    }
    window.Screenshot("DorvikDatabase");

    const QString settings = BTL::GetUserIniPath() + "DVK.ini";
    EXPECT_FALSE(QFile::exists(settings));
    window.Menu("Beenden");
    EXPECT_FALSE(Platform::ReadFile(settings).contains("geheim"));
    EXPECT_EQ(Open().Text("fEd_Password"), "geheim-42");
}

TEST_F(MainWindow, AShortcutRunsItsBackupAndReadsBack) {
    Form window = Open();
    window.Menu("Erweiterte Ansicht");
    window.Type("fEd_DB", fDatabase.Login.Database);
    window.Page("Verknüpfung");
    const QString backup = fFolder + R"(a"b\$HOME`100%.fbk)";
    window.Type("fEd_SCBackup", backup);
    window.Type("fEd_SCPassword", "geheim-42");
    window.Check("fCB_AddDate", false);
    window.Check("Strg");
    window.Type("fEd_HotKey", "F5");
    window.Choose("fCmB_ShowCmd", "Minimiert");
    window.Press("Verknüpfung speichern");

    const QString folder = BTL::GetShellPath(BTL::kCSIDL_STARTUP);
    EXPECT_FALSE(Platform::ReadFile(folder + "Backup.desktop").contains("geheim"));
    EXPECT_EQ(RunProgram("Dorvik", Platform::ReadShortcut(folder, "Backup").value().Arguments).ExitCode, 5);
    EXPECT_TRUE(QFile::exists(backup));

    window.Type("fEd_ShortcutName", "../Backup");
    window.Press("Verknüpfung speichern");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("konnte nicht erstellt werden")));

    window = Open();
    window.Menu("Erweiterte Ansicht");
    window.Page("Verknüpfung");
    window.SelectRow("Backup");
    EXPECT_EQ(window.Text("fEd_SCBackup"), backup);
    window.Type("fEd_SCBackup", "anders.fbk");
    window.SelectRow("Backup");
    EXPECT_EQ(window.Text("fEd_SCBackup"), backup) << "a click reads it again";
    EXPECT_EQ(window.Text("fEd_SCPassword"), "geheim-42");
    EXPECT_EQ(window.Text("fEd_HotKey"), "F5");
    EXPECT_EQ(window.Text("fCmB_ShowCmd"), "Minimiert");
    EXPECT_TRUE(window.IsChecked("Strg"));
    window.Screenshot("DorvikShortcuts");
    window.Press("Verknüpfung löschen");
    EXPECT_THAT(Platform::ShortcutNames(folder), IsEmpty());
}

TEST_F(MainWindow, StartedWithADatabaseBacksUpThatOne) {
    DVK::CCardo stored;
    stored.Connection.Database = fFolder + "Andere.fdb";
    stored.Save();
    qputenv(DB::kHandedPasswordVariable, "über geben");
    const CDisplay display;
    // As the administration tool starts it.
    CProgram dorvik("Dorvik", {"-DB", fDatabase.Login.Database, "-Username", "SYSDBA"}, &display);
    const QString window = display.WaitForWindow("^Dorvik$");
    // Taken over, the password is gone from what the system shows of the running program.
    const qint64 process = dorvik.Process().processId();
    for (const char* shown : {"environ", "cmdline"})
        EXPECT_FALSE(Platform::ReadFile(QString("/proc/%1/%2").arg(process).arg(shown)).contains("über geben"))
            << shown;
    display.XDoTool({"windowactivate", "--sync", window});
    // The tool bar's "Backup".
    display.XDoTool({"mousemove", "--window", window, "40", "41", "click", "1"});
    EXPECT_TRUE(WaitFor([&] { return QFile::exists(fBackup); })) << "the backup of the database handed over";
    EXPECT_FALSE(QFile::exists(fFolder + "Andere.fbk"));
}

TEST_F(MainWindow, ShowsItsVersion) {
    Platform::SetExeName(InstallationPath("Bin/Dorvik"));
    InNextDialog([](Form& info) {
        EXPECT_EQ(info.Title(), "Info über Dorvik");
        EXPECT_FALSE(info.IsVisible("fBtn_Web")) << "the installation names no web address";
        // It floats above every window, so it places itself.
        const QWidget* window = info.Window();
        EXPECT_LE((window->geometry().center() - window->screen()->availableGeometry().center()).manhattanLength(), 20);
        info.Screenshot("DorvikInfo");
        info.Key("Esc");
    });
    Open().Menu("Info");
}

} // namespace
