#include "BTL/Folders.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "Platform/Files.h"
#include "Rights/Privileges.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QTabWidget>
#include <QTextEdit>

namespace {

constexpr char kCommand[] = "Sichtprüfung...";
constexpr char kStepMemo[] = "Auf Risse und Brandspuren achten.";

/// A device with an open and a protected report, and the demo's visual specification with two steps.
class VisualInspection : public CProgramTest {
protected:
    void SetUp() override {
        GivenSettings();
        const DB::TID spec = Given("TEST_SPEC", {{"NAME", "Sichtprüfung"}});
        int position = 0;
        for (const auto& [name, step, question, answer, memo] :
             {std::tuple{"GEHAEUSE", "Gehäuse prüfen", "Ist das Gehäuse unbeschädigt?", 1, kStepMemo},
              {"LEITUNG", "Leitung prüfen", "Ist die Leitung beschädigt?", 0, ""}}) {
            const DB::TID function =
                Given("FUNC_VISUAL_TEST", {{"FUNC_NAME", name}, {"QUESTION", question}, {"ANSWER", answer}});
            TValues values{{"K_FUNC_ID", function}, {"WS_DSCR", step}};
            if (*memo)
                values.push_back({"MEMO", memo});
            const DB::TID ws = Given("WS_VISUAL_TEST", values);
            const DB::TID evaluation = Given("EVAL_VISUAL_TEST", {{"WS_ID", ws}});
            Given("TEST_SPEC_ITEM", {{"TEST_SPEC_ID", spec}, {"ITEM_NO", ++position}, {"EVAL_ID", evaluation}});
        }
        fDevice = GivenDevice("G1");
        fOpen = GivenReport(fDevice, QDate(2025, 3, 1), {{"REPORT_NO", "P-1"}});
        fProtected = GivenReport(fDevice, QDate(2024, 3, 1), {{"REPORT_NO", "P-0"}, {"F_PROTECTED", 1}});
        UseAddIn("Mivor");
        ASSERT_TRUE(StartProgram());
    }

    /// Written before the program starts, since the add-in reads its settings once.
    virtual void GivenSettings() {}

    /// Opens the visual inspection of G1 from the device list, runs the script in it and closes the list.
    static void InInspection(const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            InNextDialog(script);
            list.SelectRow("G1");
            list.Menu(kCommand);
            list.Close();
        });
        VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    }

    DB::TID fDevice = 0, fOpen = 0, fProtected = 0;
};

TEST_F(VisualInspection, AnsweredStepsAreStoredWithTheReportAndComeBackWhenItIsReopened) {
    InNextDialog([](Form& list) {
        EXPECT_EQ(list.MenuItem(kCommand)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    VX::COptions::Values.TesterName = "Max Prüfer";
    InInspection([&](Form& device) {
        EXPECT_EQ(device.Text("Norm"), "DIN VDE 0701-0702");
        EXPECT_EQ(device.Text("fE_DevNo"), "G1");
        EXPECT_TRUE(device.Title().startsWith("Sichtprüfung [")) << device.Title().toStdString();
        device.SelectRow("P-0");
        EXPECT_FALSE(device.IsEnabled("Sichtprüfung"));
        device.Screenshot("MivorDeviceForAReader");
        // Had it opened, the dialog would be left open without a script.
        device.Key("Insert");
        device.Screenshot("MivorDevice");

        device.SelectRow("P-1");
        ASSERT_TRUE(device.IsEnabled("Sichtprüfung"));
        InNextDialog([](Form& report) {
            EXPECT_EQ(report.Title(), "Prüfbericht");
            // A report without a tester is given the current one.
            EXPECT_EQ(report.Text("Name des Prüfers"), "Max Prüfer");
            EXPECT_EQ(report.Rows("fGrid"),
                      QList<QStringList>({{"Gehäuse prüfen", "Ist das Gehäuse unbeschädigt?", "Ja"},
                                          {"Leitung prüfen", "Ist die Leitung beschädigt?", "Nein"}}));
            report.Screenshot("MivorReportItems");
            InNextDialog([](Form& step) {
                EXPECT_EQ(step.Text("Arbeitsschritt"), "Gehäuse prüfen");
                step.Screenshot("MivorVisualTest");
                step.Choose("Antwort", "Nein");
                InNextDialog([](Form& second) {
                    EXPECT_EQ(second.Text("Frage"), "Ist die Leitung beschädigt?");
                    second.Choose("Antwort", "Entfällt");
                    second.Press("OK");
                });
                step.Press("OK");
            });
            report.Press("Start");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Screenshot("MivorReport");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Value("TESTER_NAME from TEST_REPORT where REPORT_ID = ?", fOpen).ToString(), "Erika Muster");
    // Not as expected gives 3; a step that does not apply gives 1.
    EXPECT_EQ(Count("TEST_REPORT_ITEM I join TEST_RSLT R on R.REPORT_ID = I.REPORT_ID and R.REPORT_ITEM_NO = "
                    "I.ITEM_NO where I.REPORT_ID = ? and I.FUNC_NAME = 'GEHAEUSE' and R.RSLT_VALUE = 0 and "
                    "R.LIMIT_MAX = 1 and R.TEST_RSLT = 3 and R.VALUE_TYPE = 2",
                    fOpen),
              1);
    EXPECT_EQ(Count("TEST_RSLT where REPORT_ID = ? and RSLT_VALUE = 2 and LIMIT_MAX = 0 and TEST_RSLT = 1", fOpen), 1);
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fProtected), 0);

    // Reopened, the report shows the stored answers; saving again updates them in place.
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            EXPECT_EQ(report.Text("Name des Prüfers"), "Erika Muster");
            EXPECT_EQ(report.Rows("fGrid"),
                      QList<QStringList>({{"Gehäuse prüfen", "Ist das Gehäuse unbeschädigt?", "Nein"},
                                          {"Leitung prüfen", "Ist die Leitung beschädigt?", "Entfällt"}}));
            report.Press("Alles OK");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 2);
    EXPECT_EQ(Count("TEST_RSLT where REPORT_ID = ? and TEST_RSLT = 2", fOpen), 2);
}

TEST_F(VisualInspection, ARefusedSaveKeepsNothingShowsWhyAndLeavesTheDialogOpen) {
    Connection.Execute("alter table TEST_RSLT add constraint C_NO_VISUAL check (VALUE_TYPE <> 2)");
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            report.Press("Alles OK");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("C_NO_VISUAL")));
            EXPECT_TRUE(report.IsOpen());
            EXPECT_EQ(report.Text("Name des Prüfers"), "Erika Muster");
            report.Press("Abbrechen");
        });
        device.Press("Sichtprüfung");
        // What was refused is not shown as if it were stored.
        EXPECT_THAT(device.Rows("fDBGrid"), testing::Each(Not(Contains(QString("Erika Muster")))));
        device.Press("Schließen");
    });
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 0);
    EXPECT_TRUE(Value("TESTER_NAME from TEST_REPORT where REPORT_ID = ?", fOpen).IsNull());
}

TEST_F(VisualInspection, AUserWhoMayOnlySeeTestReportsIsToldSoAndAnswersNothing) {
    const DB::TID group = GivenAdminRecord(ADB::kU_UserGroup, {{"F_USER_GROUP_NAME", "Leser"}});
    for (const int classNo : {VXRO::kDevice, VXRO::kTestReport})
        GivenAdminRecord(ADB::kUR_Table,
                         {{"K_CLASS_ID", classNo}, {"K_USER_GROUP_ID", group}, {"F_PRIVILEGE_VISIBLE", 1}});
    ADB_UR::CUserRights rights(Admin(), Database.Def());
    rights.SetUserId(GivenAdminRecord(ADB::kU_User, {{"F_USER_NAME", "ANNA"}, {"K_USER_GROUP_ID", group}}));
    rights.MakeCurrent();
    ASSERT_FALSE(VX::HasPrivilege(VXRO::kTestReport, UR::kTP_Update));

    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        EXPECT_FALSE(device.IsEnabled("Sichtprüfung"));
        device.Screenshot("MivorDeviceForAReader");
        // The key of the list still reaches the command, which opens no report.
        device.Focus("fDBGrid");
        device.Key("F2");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Prüfbericht")));
        device.Press("Schließen");
    });
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 0);
}

TEST_F(VisualInspection, TheReportsDatesAreTakenAsGermansTypeThemAndWhatIsNoDateIsRefused) {
    const std::pair<const char*, const char*> fields[] = {{"fE_Date", "TEST_DATE"},
                                                          {"fE_NextDate", "F_NEXT_TEST_DATE"}};
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const auto& [field, column] : fields) {
            const QString stored = QString("%1 from TEST_REPORT where REPORT_ID = ?").arg(column);
            for (const QString typed : {"03.03.2025", "3.3.25", "030325", "31.02.2025"}) {
                SCOPED_TRACE(locale.name().toStdString() + " " + field + " " + typed.toStdString());
                const bool isDay = typed != "31.02.2025";
                Connection.Execute(QString("update TEST_REPORT set %1 = '2025-03-01' where REPORT_ID = ?").arg(column),
                                   fOpen);
                TakeMessages();
                InInspection([&](Form& device) {
                    device.SelectRow("P-1");
                    InNextDialog([&](Form& report) {
                        report.Press("Alles OK");
                        report.Page("Bericht");
                        report.Type(field, typed);
                        report.Type("Name des Prüfers", "Erika Muster");
                        report.Press("OK");
                        if (isDay)
                            return;
                        EXPECT_THAT(TakeMessages(), Contains(HasSubstr("31.02.2025")));
                        EXPECT_TRUE(report.IsOpen());
                        if (locale.language() == QLocale::English && std::string_view(column) == "TEST_DATE")
                            report.Screenshot("MivorRefusesADate_en_GB");
                        report.Press("Abbrechen");
                    });
                    device.Press("Sichtprüfung");
                    device.Press("Schließen");
                });
                EXPECT_EQ(Value(stored, fOpen).ToDate(), isDay ? QDate(2025, 3, 3) : QDate(2025, 3, 1));
                if (!isDay) {
                    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 0);
                }
                Connection.Execute("delete from TEST_REPORT_ITEM where REPORT_ID = ?", fOpen);
                Connection.Execute("update TEST_REPORT set TESTER_NAME = null where REPORT_ID = ?", fOpen);
            }
        }
    }
    QLocale::setDefault(before);
}

TEST_F(VisualInspection, ASaveRefusedOnceStoresEachAnswerOnceWhenItIsConfirmedAgain) {
    Connection.Execute("alter table TEST_RSLT add constraint C_NO_VISUAL check (VALUE_TYPE <> 2)");
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([&](Form& report) {
            report.Press("Alles OK");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("C_NO_VISUAL")));
            Connection.Execute("alter table TEST_RSLT drop constraint C_NO_VISUAL");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Value("TESTER_NAME from TEST_REPORT where REPORT_ID = ?", fOpen).ToString(), "Erika Muster");
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 2);
    EXPECT_EQ(Count("TEST_RSLT where REPORT_ID = ? and TEST_RSLT = 2", fOpen), 2);
}

QString CurrentPage(Form& report) {
    const auto* pages = report.Window()->findChild<QTabWidget*>("fPageControl");
    return pages ? pages->tabText(pages->currentIndex()) : QString();
}

TEST_F(VisualInspection, CancellingAStepKeepsTheAnswersBeforeItDropsItsOwnAndStaysOnTheSteps) {
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            InNextDialog([](Form& first) {
                first.Choose("Antwort", "Nein");
                InNextDialog([](Form& second) {
                    second.Choose("Antwort", "Ja");
                    second.Press("Abbrechen");
                });
                first.Press("OK");
            });
            report.Press("Start");
            EXPECT_EQ(CurrentPage(report), "S&ichtprüfung");
            EXPECT_EQ(report.Rows("fGrid"),
                      QList<QStringList>({{"Gehäuse prüfen", "Ist das Gehäuse unbeschädigt?", "Nein"},
                                          {"Leitung prüfen", "Ist die Leitung beschädigt?", "Nein"}}));
            report.Page("Bericht");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    // The first answer as given, the cancelled one as expected.
    EXPECT_EQ(Count("TEST_REPORT_ITEM I join TEST_RSLT R on R.REPORT_ID = I.REPORT_ID and R.REPORT_ITEM_NO = "
                    "I.ITEM_NO where I.REPORT_ID = ? and ((I.FUNC_NAME = 'GEHAEUSE' and R.RSLT_VALUE = 0) or "
                    "(I.FUNC_NAME = 'LEITUNG' and R.RSLT_VALUE = 0 and R.TEST_RSLT = 2))",
                    fOpen),
              2);
}

TEST_F(VisualInspection, ARepairOrderIsShownByItsNumberAndClearedFromTheReport) {
    const DB::TID repair = Given("T_REPAIR", {{"K_DEVICE_ID", fDevice}, {"F_ORDER_NO", "R-7"}});
    Connection.Execute("update TEST_REPORT set K_REPAIR_ID = ?, FINAL_RSLT = null where REPORT_ID = ?", repair, fOpen);
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            report.Page("Bericht");
            // The repair order's controls are kept out of sight, as the visual inspection does not change it.
            EXPECT_FALSE(report.IsVisible("fBtn_ClearMaintenance"));
            EXPECT_EQ(report.Text("fCB_l_maintenance"), "R-7");
            report.Find<QAbstractButton>("fBtn_ClearMaintenance")->click();
            report.Type("Name des Prüfers", "Erika Muster");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    // What was empty stays empty: a final result of 0 would say that the device passed.
    EXPECT_EQ(Count("TEST_REPORT where REPORT_ID = ? and K_REPAIR_ID is null and TESTER_NAME = 'Erika Muster' and "
                    "FINAL_RSLT is null and EVAL_VALUE is null and F_NEXT_TEST_DATE is null and MEMO is null",
                    fOpen),
              1);
    EXPECT_EQ(Count("T_REPAIR where K_ID = ?", repair), 1);
}

TEST_F(VisualInspection, AReportSavedAsProtectedKeepsItsAnswersAndCannotBeOpenedAgain) {
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            report.Press("Alles OK");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Check("Als geschützter Prüfbericht speichern");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");
        device.SelectRow("P-1");
        EXPECT_FALSE(device.IsEnabled("Sichtprüfung"));
        device.Screenshot("MivorDeviceForAReader");
        device.Key("Insert");
        device.Key("F2");
        device.Press("Schließen");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Count("TEST_REPORT where REPORT_ID = ? and F_PROTECTED = 1", fOpen), 1);
    EXPECT_EQ(Count("TEST_RSLT where REPORT_ID = ? and TEST_RSLT = 2", fOpen), 2);
    // A new run reads the report as protected.
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        EXPECT_FALSE(device.IsEnabled("Sichtprüfung"));
        device.Screenshot("MivorDeviceForAReader");
        device.DoubleClickRow("P-1");
        device.Press("Schließen");
    });
}

/// Clicks a button of the device's own navigator, which the report navigator shares its tool tips with.
void NavigateDevices(Form& device, const QString& tip) {
    auto* navigator = device.Window()->findChild<QWidget*>("DBNavigator1");
    ASSERT_TRUE(navigator);
    for (QAbstractButton* button : navigator->findChildren<QAbstractButton*>())
        if (button->toolTip() == tip)
            return button->click();
    FAIL() << "no button " << tip.toStdString();
}

bool HasMemoPage(Form& step) {
    const auto* pages = step.Window()->findChild<QTabWidget*>("fPageControl");
    return pages && pages->isTabVisible(1);
}

TEST_F(VisualInspection, CancelForgetsAnswersTesterAndCommentAndTheReportOpensAsStored) {
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            InNextDialog([](Form& step) {
                step.Choose("Antwort", "Nein");
                step.Press("OK");
            });
            report.DoubleClickRow("Gehäuse prüfen");
            report.Page("Bericht");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Page("Ergebniskommentar");
            report.Type("fMemo", "Nicht gespeichert");
            report.Press("Abbrechen");
        });
        device.Press("Sichtprüfung");
        EXPECT_THAT(device.Rows("fDBGrid"), testing::Each(Not(Contains(QString("Erika Muster")))));
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            EXPECT_EQ(report.Rows("fGrid"),
                      QList<QStringList>({{"Gehäuse prüfen", "Ist das Gehäuse unbeschädigt?", "Ja"},
                                          {"Leitung prüfen", "Ist die Leitung beschädigt?", "Nein"}}));
            EXPECT_NE(report.Text("Name des Prüfers"), "Erika Muster");
            report.Page("Ergebniskommentar");
            EXPECT_EQ(report.Text("fMemo"), "");
            report.Press("Abbrechen");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 0);
    EXPECT_EQ(Count("TEST_REPORT where REPORT_ID = ? and TESTER_NAME is null and MEMO is null", fOpen), 1);
}

/// Whether the report navigator offers to open the current report.
bool OffersEdit(Form& device) {
    auto* navigator = device.Window()->findChild<QWidget*>("fNavigator");
    for (const QAbstractButton* button : navigator->findChildren<QAbstractButton*>())
        if (button->toolTip() == "Datensatz bearbeiten")
            return button->isVisibleTo(navigator);
    return false;
}

TEST_F(VisualInspection, TheNextDeviceShowsItsOwnReportsAndTheAnswersGoToItsReport) {
    const DB::TID second = GivenDevice("G2", {{"CUST_ID", GivenCustomer("ACME")}});
    const DB::TID other = GivenReport(second, QDate(2025, 4, 1), {{"REPORT_NO", "Q-1"}});
    GivenDevice("G3");
    InInspection([&](Form& device) {
        EXPECT_TRUE(OffersEdit(device));
        NavigateDevices(device, "Nächster Datensatz");
        EXPECT_EQ(device.Text("fE_DevNo"), "G2");
        EXPECT_EQ(device.Title(), "Sichtprüfung [ACME]");
        const QList<QStringList> rows = device.Rows("fDBGrid");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0].value(0), "Q-1");
        InNextDialog([](Form& report) {
            report.Press("Alles OK");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");

        // A device without reports offers nothing to open.
        NavigateDevices(device, "Nächster Datensatz");
        EXPECT_EQ(device.Text("fE_DevNo"), "G3");
        EXPECT_THAT(device.Rows("fDBGrid"), IsEmpty());
        EXPECT_FALSE(device.IsEnabled("Sichtprüfung"));
        device.Screenshot("MivorDeviceForAReader");
        EXPECT_FALSE(OffersEdit(device));
        device.Focus("fDBGrid");
        device.Key("Insert");

        NavigateDevices(device, "Erster Datensatz");
        EXPECT_EQ(device.Text("fE_DevNo"), "G1");
        EXPECT_EQ(device.Rows("fDBGrid").size(), 2);
        device.Key("Esc");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Value("TESTER_NAME from TEST_REPORT where REPORT_ID = ?", other).ToString(), "Erika Muster");
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", other), 2);
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 0);
    EXPECT_TRUE(Value("TESTER_NAME from TEST_REPORT where REPORT_ID = ?", fOpen).IsNull());
}

TEST_F(VisualInspection, AReportDeletedWhileItsDialogIsOpenIsNotWrittenAgainAndTheUserIsTold) {
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([&](Form& report) {
            Connection.Execute("delete from TEST_REPORT where REPORT_ID = " + QString::number(fOpen));
            report.Press("Alles OK");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("inzwischen gelöscht")));
            EXPECT_TRUE(report.IsOpen());
            report.Press("Abbrechen");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_EQ(Count("TEST_REPORT where REPORT_ID = ?", fOpen), 0);
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 0);
    EXPECT_EQ(Count("TEST_RSLT where REPORT_ID = ?", fOpen), 0);
}

TEST_F(VisualInspection, AStepsMemoIsShownReadOnlyAndTheResultCommentIsStoredWithTheReport) {
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            EXPECT_TRUE(report.IsEnabled("Memo"));
            InNextDialog([](Form& memo) {
                EXPECT_EQ(memo.Title(), "Memo");
                EXPECT_EQ(memo.Text("fMemo"), kStepMemo);
                EXPECT_TRUE(memo.Window()->findChild<QTextEdit*>("fMemo")->isReadOnly());
                memo.Screenshot("MivorMemo");
                memo.Key("Esc");
            });
            report.Press("Memo");
            report.SelectRow("Leitung prüfen");
            EXPECT_FALSE(report.IsEnabled("Memo"));
            // The step dialog shows the memo page only for a step that has one.
            InNextDialog([](Form& step) {
                EXPECT_TRUE(HasMemoPage(step));
                step.Page("Memo");
                EXPECT_EQ(step.Text("fMemo"), kStepMemo);
                step.Screenshot("MivorVisualTestMemo");
                step.Press("OK");
                InNextDialog([](Form& second) {
                    EXPECT_FALSE(HasMemoPage(second));
                    second.Press("OK");
                });
            });
            report.SelectRow("Gehäuse prüfen");
            report.Press("Start");
            report.Page("Ergebniskommentar");
            report.Type("fMemo", "Gehäuse leicht verkratzt");
            report.Screenshot("MivorReportMemo");
            report.Page("Bericht");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            report.Page("Ergebniskommentar");
            EXPECT_EQ(report.Text("fMemo"), "Gehäuse leicht verkratzt");
            report.Press("Abbrechen");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_THAT(Value("MEMO from TEST_REPORT where REPORT_ID = ?", fOpen).ToString().toStdString(),
                HasSubstr("Gehäuse leicht verkratzt"));
}

struct StandardCase {
    /// The user's LAST_STANDARD, and the standards of the program's file (none when empty).
    const char* Last;
    const char* Standards;
    const char* Shown;
    /// The steps the report shows, or -1 when it does not open.
    int Rows;
    const char* Saved;
};

class ChosenStandard : public VisualInspection, public testing::WithParamInterface<StandardCase> {
protected:
    void GivenSettings() override {
        Platform::WriteTextFile(BTL::GetUserIniPath() + "mv_German.ini",
                                QString("[OPTIONS]\nLAST_STANDARD=%1\n").arg(GetParam().Last));
        Platform::WriteTextFile(BTL::GetProgramIniPath() + "mv_German.ini",
                                QString("[MAIN]\nVERSION=1\nMAIN_MENU=Sichtprüfung...\n[STANDARDS]\n%1\n"
                                        "[TEST_SPEC_NAMES]\nA=Sichtprüfung\nB=Andere\n[LU_RESULTS]\n0=Nein\n1=Ja\n")
                                    .arg(GetParam().Standards));
    }
};

TEST_P(ChosenStandard, AnUnknownLastStandardFallsBackToTheFirstAndNoStandardAsksNoStep) {
    InInspection([&](Form& device) {
        EXPECT_EQ(device.Text("Norm"), GetParam().Shown);
        device.SelectRow("P-1");
        // Without a standard nothing opens.
        if (GetParam().Rows >= 0)
            InNextDialog([&](Form& report) {
                EXPECT_EQ(report.Rows("fGrid").size(), GetParam().Rows);
                // Without steps to ask, "Start" goes straight to the report.
                if (GetParam().Rows == 0) {
                    report.Press("Start");
                    EXPECT_EQ(CurrentPage(report), "&Bericht");
                }
                report.Press("Abbrechen");
            });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 0);
    EXPECT_THAT(Platform::ReadTextFile(BTL::GetUserIniPath() + "mv_German.ini").toStdString(),
                HasSubstr(std::string("LAST_STANDARD=") + GetParam().Saved));
}

INSTANTIATE_TEST_SUITE_P(Cases, ChosenStandard,
                         testing::Values(StandardCase{"0", "A=Sicht\nB=Andere Norm", "Sicht", 2, "0"},
                                         StandardCase{"1", "A=Sicht\nB=Andere Norm", "Andere Norm", 0, "1"},
                                         StandardCase{"9", "A=Sicht\nB=Andere Norm", "Sicht", 2, "0"},
                                         StandardCase{"-1", "A=Sicht\nB=Andere Norm", "", -1, "-1"},
                                         StandardCase{"0", "", "", -1, "-1"}));

class WithoutVersion : public VisualInspection {
protected:
    void GivenSettings() override {
        Platform::WriteTextFile(BTL::GetProgramIniPath() + "mv_German.ini",
                                "[MAIN]\nVERSION=0\nMAIN_MENU=Sichtprüfung...\n[STANDARDS]\nA=Sicht\n");
    }
};

TEST_F(WithoutVersion, TheDeviceListOffersNoVisualInspection) {
    InNextDialog([](Form& list) {
        QStringList texts;
        for (const QWidget* window : QApplication::topLevelWidgets())
            for (const QAction* action : window->findChildren<QAction*>())
                texts << action->text();
        EXPECT_THAT(texts, Not(Contains("Sichtprüfung..."))) << texts.join('|').toStdString();
        EXPECT_TRUE(texts.join('|').contains("&Funktionen")) << texts.join('|').toStdString();
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
}

} // namespace
