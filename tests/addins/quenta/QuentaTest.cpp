#include "AddIn/Host/Service.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Files.h"
#include "RO/Transfer/Export.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>

namespace {

constexpr char kChangeTestKind[] = "Art der Prüfung aller Prüfberichte ändern";
constexpr char kPair[] = "VDE 0701-0702";
constexpr char kSingle[] = "VDE 0702";

/// Saves a picture of every message box before the test's user answers it.
class CMessageBoxPictures : public QObject {
public:
    explicit CMessageBoxPictures(QString prefix) : fPrefix(std::move(prefix)) { qApp->installEventFilter(this); }
    ~CMessageBoxPictures() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (auto* box = qobject_cast<QMessageBox*>(watched); box && event->type() == QEvent::Show)
            QTimer::singleShot(0, box, [this, box] { Form(box).Screenshot(fPrefix + QString::number(++fCount)); });
        return false;
    }

private:
    QString fPrefix;
    int fCount = 0;
};

/// The add-in in the running program. Reports that name a pair come with a device from an export file; one such
/// report is there before the start, and so counts as old.
class Quenta : public CProgramTest {
protected:
    void SetUp() override {
        UseAddIn("Quenta");
        const DB::TID device = GivenDevice("D1");
        for (int i = 1; i <= 3; ++i)
            GivenReport(device, QDate(2025, 3, i), {{"F_TEST_KIND", kPair}, {"REPORT_NO", "P" + QString::number(i)}});
        GivenReport(device, QDate(2025, 3, 9), {{"F_TEST_KIND", kSingle}, {"REPORT_NO", "S"}});
        ASSERT_EQ(RO::CIE_StdExport(fFile, {}, Database).Execute(VXRO::kDevice), RO::kIE_Ok);
        Connection.Execute("delete from TEST_REPORT");
        fOld = GivenReport(device, QDate(2024, 1, 5), {{"F_TEST_KIND", kPair}, {"REPORT_NO", "ALT"}});
        ASSERT_TRUE(StartProgram());
    }

    static VX::ADeviceModule& Module() { return VX::AService::GetService()->DeviceModule(); }

    /// Imports the file in the device list and closes it; the question that follows is answered with Yes, and
    /// `inReports` runs in the test-report list that then shows, and announces the answers to its closing.
    void ImportAndSeparate(const std::function<void(Form&)>& inReports) {
        InNextDialog([this, inReports](Form& devices) {
            InNextDialog([this](Form& import) {
                import.Type("fEd_File", fFile);
                import.Press("fBtn_Ok");
            });
            devices.Menu("Daten > Import > Standard");
            AnswerNext(kMR_Yes);
            InNextDialog([inReports](Form& reports) {
                inReports(reports);
                AnswerNext(kMR_No); // No further import.
                reports.Close();
            });
            devices.Close();
        });
        Module().ExecDialog(VX::kMD_Devices, nullptr);
    }

    /// Imports the file in the device list and closes it, and gives the answers to the questions that follow.
    void Import(const std::vector<EModalResult>& answers) {
        InNextDialog([this, answers](Form& devices) {
            InNextDialog([this](Form& import) {
                import.Type("fEd_File", fFile);
                import.Press("fBtn_Ok");
            });
            devices.Menu("Daten > Import > Standard");
            for (const EModalResult answer : answers)
                AnswerNext(answer);
            devices.Close();
        });
        Module().ExecDialog(VX::kMD_Devices, nullptr);
    }

    static QStringList NumbersShown(Form& reports) {
        TDataSet* rows = reports.Find<TCTL_DBGrid>("FDBGrid")->DataSet();
        QStringList numbers;
        for (int row = 0; row < rows->FetchRows(1000); ++row)
            numbers << rows->ValueAt(row, *rows->FieldByName("REPORT_NO")).ToString();
        numbers.sort();
        return numbers;
    }

    /// Chooses the label, confirms, and starts the change in the list. A test kind longer than the column is refused.
    static void ChangeAll(Form& reports, const QString& label) {
        InNextDialog([label](Form& dialog) {
            EXPECT_EQ(dialog.Items("Art der Prüfung auswählen"), QStringList({"DIN EN 50678", "DIN EN 50699"}));
            dialog.Type("Art der Prüfung auswählen", QString(51, 'x'));
            dialog.Press("Ok");
            EXPECT_THAT(Messages().back(), HasSubstr("höchstens 50 Zeichen"));
            dialog.Choose("Art der Prüfung auswählen", label);
            dialog.Screenshot("QuentaTestKind");
            dialog.Press("Ok");
        });
        AnswerNext(kMR_Yes);
        reports.Menu(kChangeTestKind);
    }

    QStringList Kinds() {
        QStringList kinds;
        for (const QString no : {"P1", "P2", "P3", "S", "ALT"})
            kinds << no + ' ' + Value("F_TEST_KIND from TEST_REPORT where REPORT_NO = ?", no).ToString();
        return kinds;
    }

    const QString fFile = TempPath("Reports.xml");
    DB::TID fOld = 0;
};

} // namespace

TEST_F(Quenta, RelabelsOnlyTheImportedReportsThatNameBothStandards) {
    const CMessageBoxPictures pictures("QuentaQuestion");
    ImportAndSeparate([](Form& reports) {
        EXPECT_THAT(NumbersShown(reports), ElementsAre("P1", "P2", "P3"));
        EXPECT_TRUE(reports.IsVisible(kChangeTestKind));
        reports.Screenshot("QuentaNarrowedList");
        QMenu* extras = reports.MenuItem("Extras")->menu();
        extras->popup(reports.Window()->mapToGlobal(QPoint(400, 20)));
        Form(extras).Screenshot("QuentaChangeItem");
        extras->hide();
        CPlanWatch watch(TUDAC_Database::Named("_VX"));
        ChangeAll(reports, "DIN EN 50699");
        // Each report through its key, whatever the number of reports.
        EXPECT_GT(watch.ExpectPlansByKey({"TEST_REPORT", "DEVICE"}), 0);
        EXPECT_THAT(NumbersShown(reports), IsEmpty()); // None names both standards any more.
    });
    EXPECT_THAT(Kinds(), ElementsAre("P1 DIN EN 50699", "P2 DIN EN 50699", "P3 DIN EN 50699", "S VDE 0702",
                                     "ALT VDE 0701-0702"));
    EXPECT_EQ(Count("TEST_REPORT where RL_UPD_USER is not null and F_TEST_KIND = 'DIN EN 50699'"), 3);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Import ist abgeschlossen"), HasSubstr("jetzt nach Norm getrennt"),
                                        HasSubstr("höchstens 50 Zeichen"), HasSubstr("fortfahren"),
                                        HasSubstr("weitere Prüfberichte importieren")));
}

TEST_F(Quenta, ALabelIsStoredAsTypedThoughALongerOneIsKnown) {
    ImportAndSeparate([](Form& reports) {
        InNextDialog([](Form& dialog) {
            dialog.Type("Art der Prüfung auswählen", "DIN EN 5067");
            EXPECT_EQ(dialog.Text("Art der Prüfung auswählen"), "DIN EN 5067");
            dialog.Press("Ok");
        });
        AnswerNext(kMR_Yes);
        reports.Menu(kChangeTestKind);
    });
    EXPECT_THAT(Kinds(),
                ElementsAre("P1 DIN EN 5067", "P2 DIN EN 5067", "P3 DIN EN 5067", "S VDE 0702", "ALT VDE 0701-0702"));
}

TEST_F(Quenta, AFilterThatTheUserSetsInTheNarrowedListIsNarrowedAgain) {
    ImportAndSeparate([](Form& reports) {
        DB::CFilterManager& filter =
            *KW::AService::GetService()->GetDB(KW::kTD_TestReport)->GetLSTForm()->getFilterManager();
        filter.AddExpression({.FieldName = "REPORT_NO", .Compare = "<>", .Type = DB::kFE_Value, .Value = "P2"});
        filter.ApplyFilter();
        EXPECT_THAT(NumbersShown(reports), ElementsAre("P1", "P3"));
        // The narrowing was put under the user's filter again.
        const QString log = Platform::ReadTextFile(InstallationPath("UserData/Log/AddIn_Quenta.log"));
        EXPECT_THAT(log.toStdString(), testing::ContainsRegex("ChangeFilter: .*RA_INSERT_TIMESTAMP.*'P2'"));
        AnswerNext(kMR_Yes); // The reports left stay as they are.
    });
    EXPECT_THAT(Kinds(), ElementsAre("P1 VDE 0701-0702", "P2 VDE 0701-0702", "P3 VDE 0701-0702", "S VDE 0702",
                                     "ALT VDE 0701-0702"));
}

TEST_F(Quenta, ACancelledChangeLeavesEveryReportAsItWas) {
    // The user cancels as soon as the progress shows, after the first report has been saved.
    QObject canceller;
    const auto pressCancel = [&] {
        QWidget* progress = qApp->activeWindow();
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "DLG_PROGBAR" && window->isVisible())
                progress = window;
        Form(progress).Screenshot("QuentaProgress");
        Form(progress).Press("Abbrechen");
    };
    ImportAndSeparate([&](Form& reports) {
        auto* watcher = new QTimer(&canceller);
        watcher->callOnTimeout([&, watcher] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (window->objectName() == "DLG_PROGBAR" && window->isVisible()) {
                    watcher->stop();
                    pressCancel();
                }
        });
        watcher->start(0);
        ChangeAll(reports, "DIN EN 50678");
        watcher->stop();
        EXPECT_THAT(Kinds(), ElementsAre("P1 VDE 0701-0702", "P2 VDE 0701-0702", "P3 VDE 0701-0702", "S VDE 0702",
                                         "ALT VDE 0701-0702"));
        EXPECT_EQ(Count("TEST_REPORT where RL_UPD_USER is not null or RA_UPDATE_TIMESTAMP is not null"), 0);
        EXPECT_THAT(NumbersShown(reports), ElementsAre("P1", "P2", "P3"));
        AnswerNext(kMR_Yes); // The reports left stay as they are, and count as old from now on.
    });
    EXPECT_THAT(Kinds(), ElementsAre("P1 VDE 0701-0702", "P2 VDE 0701-0702", "P3 VDE 0701-0702", "S VDE 0702",
                                     "ALT VDE 0701-0702"));
    EXPECT_EQ(Count("TEST_REPORT where RL_UPD_USER is not null"), 0);
    EXPECT_THAT(Messages(),
                ElementsAre(HasSubstr("Import ist abgeschlossen"), HasSubstr("jetzt nach Norm getrennt"),
                            HasSubstr("höchstens 50 Zeichen"), HasSubstr("fortfahren"), HasSubstr("abgebrochen"),
                            HasSubstr("noch Prüfberichte"), HasSubstr("weitere Prüfberichte importieren")));
}

TEST_F(Quenta, AReportStoredAfterATestTakesTheLabelThatTheUserChooses) {
    Given("LU_TEST_KIND", {{"LU_NO", 7}, {"TEXT", kPair}});
    Given("LU_TEST_KIND", {{"LU_NO", 8}, {"TEXT", kSingle}});
    const CMessageBoxPictures pictures("QuentaAfterTest");
    const auto test = [this](const QString& kind, const std::function<void(Form&)>& inSettings) -> QString {
        InNextDialog([&](Form& dialog) {
            dialog.Type("Prüfer", "Erika Muster");
            dialog.Choose("fCB_TestKind", kind);
            dialog.Choose("fStep1", "Ja");
            if (inSettings)
                InNextDialog(inSettings);
            dialog.Press("Speichern");
        });
        EXPECT_TRUE(Module().LocateDevice(Value("DEV_ID from DEVICE where DEV_NO = 'D1'").ToInt64()));
        EXPECT_TRUE(Module().ExecuteTestDLG({}, nullptr));
        return Value("F_TEST_KIND from TEST_REPORT order by REPORT_ID desc rows 1").ToString();
    };
    EXPECT_EQ(test(kPair,
                   [](Form& settings) {
                       EXPECT_FALSE(settings.IsVisible("fCB_Active"));
                       settings.Screenshot("QuentaSettingsAfterTest");
                       settings.Choose("fRB_Repair", "Es werden nur Reparaturprüfungen durchgeführt");
                       settings.Press("Ok");
                   }),
              "DIN EN 50678");
    EXPECT_EQ(test(kPair, [](Form& settings) { settings.Press("Abbrechen"); }), kPair);
    EXPECT_EQ(test(kSingle, {}), kSingle);
    EXPECT_THAT(Messages(), IsEmpty());

    // The full list never offers to relabel all its reports.
    InNextDialog([](Form& reports) {
        EXPECT_EQ(reports.Rows().size(), 4);
        EXPECT_FALSE(reports.IsVisible(kChangeTestKind));
        reports.Close();
    });
    Module().ExecDialog(VX::kMD_TestReports, nullptr);
}

TEST_F(Quenta, SettingsAreKeptInTheirOwnSection) {
    InNextDialog([](Form& settings) {
        settings.Screenshot("QuentaSettings");
        EXPECT_TRUE(settings.IsEnabled("Bezeichnung der Wiederholungsprüfung"));
        EXPECT_FALSE(settings.IsEnabled("Bezeichnung der Reparaturprüfung"));
        settings.Choose("fRB_Repair", "Es werden nur Reparaturprüfungen durchgeführt");
        EXPECT_FALSE(settings.IsEnabled("Bezeichnung der Wiederholungsprüfung"));
        settings.Type("Bezeichnung der Reparaturprüfung", "EN 50678 (Reparatur)");
        settings.Check("Prüfberichte auch ohne Art der Prüfung anzeigen");
        settings.Press("Ok");
    });
    MainWindow().Menu("Quenta - Einstellungen");
    const BTL::AIni ini(BTL::GetUserIniPath() + "AddIn_Quenta.ini", "SPECIFIC");
    EXPECT_EQ(ini.ReadInt("Repair or repeat test", -1), 1);
    EXPECT_EQ(ini.ReadString("Repair test"), "EN 50678 (Reparatur)");
    EXPECT_EQ(ini.ReadString("Repeat test"), "DIN EN 50699");
    EXPECT_TRUE(ini.ReadBool("filter test-report without test kind", false));
    EXPECT_TRUE(ini.ReadBool("AddIn is activ", false));
}

TEST_F(Quenta, ReportsLeftAsTheyAreCountAsOldFromThenOn) {
    // Not now, but the import stays open for another pass.
    Import({kMR_No, kMR_Yes});
    EXPECT_THAT(TakeMessages(),
                ElementsAre(HasSubstr("Import ist abgeschlossen"), HasSubstr("jetzt nach Norm getrennt"),
                            HasSubstr("weitere Prüfberichte importieren")));
    // Leaving the device list for another window would ask again about reports that still counted as imported.
    InNextDialog([](Form& reports) {
        EXPECT_EQ(reports.Rows().size(), 5);
        reports.Close();
    });
    Module().ExecDialog(VX::kMD_TestReports, nullptr);
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Kinds(), ElementsAre("P1 VDE 0701-0702", "P2 VDE 0701-0702", "P3 VDE 0701-0702", "S VDE 0702",
                                     "ALT VDE 0701-0702"));
}

TEST_F(Quenta, SwitchedOffInItsSettingsItLeavesTheNextImportAlone) {
    InNextDialog([](Form& settings) {
        settings.Check("Die Umsetzung der Quenta ist aktiviert", false);
        settings.Press("Ok");
    });
    MainWindow().Menu("Quenta - Einstellungen");
    Import({});
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Import ist abgeschlossen")));
    EXPECT_EQ(Count("TEST_REPORT where F_TEST_KIND = 'VDE 0701-0702'"), 4);
}

TEST_F(Quenta, ItsHelpMenuOffersOnlyTheDocumentsThatAreInstalled) {
    // The installation has a read-me of the add-in, but neither its manual nor its help.
    QMenu* menu = MainWindow().MenuItem("? > AddIns > Quenta")->menu();
    ASSERT_TRUE(menu);
    menu->popup(MainWindow().Window()->mapToGlobal(QPoint(200, 20)));
    Settle();
    Form(menu).Screenshot("QuentaHelpMenu");
    EXPECT_FALSE(MainWindow().IsEnabled("? > AddIns > Quenta > Handbuch"));
    EXPECT_FALSE(MainWindow().IsEnabled("? > AddIns > Quenta > Hilfe"));
    menu->hide();
    InNextDialog([](Form& info) {
        info.Screenshot("QuentaInfo");
        info.Close();
    });
    MainWindow().Menu("? > AddIns > Quenta > Info");
}

namespace {

class QuentaLog : public CProgramTest {
protected:
    void SetUp() override { UseAddIn("Quenta"); }
};

/// The add-in's start, which marks the reports that are there as old.
class QuentaStart : public CProgramTest {
protected:
    void SetUp() override {
        UseAddIn("Quenta");
        const DB::TID device = GivenDevice("D1");
        fPair = GivenReport(device, QDate(2025, 3, 1), {{"F_TEST_KIND", kPair}});
        fSingle = GivenReport(device, QDate(2025, 3, 2), {{"F_TEST_KIND", kSingle}});
        Connection.Execute("update TEST_REPORT set RA_INSERT_TIMESTAMP = null");
    }

    QString StampOf(DB::TID report) {
        return Value("RA_INSERT_TIMESTAMP from TEST_REPORT where REPORT_ID = ?", report).ToString();
    }

    DB::TID fPair = 0, fSingle = 0;
};

TEST_F(QuentaStart, StampsTheReportsWithoutStampThatNameAPair) {
    const CStatementLog statements;
    ASSERT_TRUE(StartProgram("-SQLMonitor"));
    EXPECT_FALSE(StampOf(fPair).isEmpty());
    EXPECT_TRUE(StampOf(fSingle).isEmpty());
    EXPECT_EQ(statements.With("F_TEST_KIND LIKE").size(), 2) << "counted, and stamped";
}

TEST_F(QuentaStart, WhereEveryReportHasItsStampComparesNoText) {
    Connection.Execute("update TEST_REPORT set RA_INSERT_TIMESTAMP = '2025-03-03 10:00:00'");
    const CStatementLog statements;
    ASSERT_TRUE(StartProgram("-SQLMonitor"));
    ASSERT_THAT(statements.With("RA_INSERT_TIMESTAMP IS NULL"), Not(IsEmpty()));
    // Comparing a text would make the engine set up its collation, which costs the start more than all the rest.
    EXPECT_THAT(statements.With(" LIKE "), IsEmpty());
    EXPECT_THAT(StampOf(fPair).toStdString(), HasSubstr("03.03.2025"));
}

TEST_F(QuentaLog, IsNeverWrittenThroughALink) {
    const QString log = InstallationPath("UserData/Log/AddIn_Quenta.log");
    const QString target = TempPath("Datenbank.fdb");
    Platform::MakeFolder(QFileInfo(log).path());
    Platform::WriteFile(target, "wertvoll");
    ASSERT_TRUE(QFile::link(target, log));
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(Platform::ReadFile(target), "wertvoll");
    EXPECT_TRUE(QFileInfo(log).isSymLink()) << "the log is skipped";
}

} // namespace
