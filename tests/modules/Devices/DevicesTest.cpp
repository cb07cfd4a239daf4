#include "BTL/Controls/ProgressDLG.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Options/Options.h"
#include "Base/Services/FormService.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "Model/FirstStart.h"
#include "Model/TestStep.h"
#include "RO/Database.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <map>

namespace {

/// A user who may look at devices and test reports, and change or test nothing.
class CLookingOnly : public UR::AUserRights {
public:
    explicit CLookingOnly(const RO::ADatabaseDef& def) : AUserRights(def) {
        for (const int table : {VXRO::kDevice, VXRO::kTestReport})
            fStored[table] = UR::CPrivilegeFlags().set(UR::kTP_Visible);
        MakeCurrent();
    }
};

class Devices : public CProgramTest {
protected:
    static VX::ADeviceModule& Module() { return VX::AService::GetService()->DeviceModule(); }

    static void InList(int dialog, const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            script(list);
            list.Close();
        });
        Module().ExecDialog(dialog, nullptr);
    }

    /// The device has no test specification, so the overall verdict is the only step.
    static void PassNextTest(const QString& date) {
        InNextDialog([date](Form& dialog) {
            dialog.Type("Prüfer", "Erika Muster");
            dialog.Type("Prüfdatum", date);
            dialog.Choose("fStep1", "Ja");
            dialog.Press("Speichern");
        });
    }

    void Pass(const QString& date, const QString& taskKind = {}) {
        ASSERT_TRUE(Module().LocateDevice(fDevice));
        PassNextTest(date);
        EXPECT_TRUE(Module().ExecuteTestDLG(taskKind, nullptr));
    }

    QString NextOf(const QString& no) { return Value("NEXT_SAFETY_TEST from DEVICE where DEV_NO = ?", no).ToString(); }

    void GivenTask(const QString& kind, int months) {
        const DB::TID kindId = Given("TD_TASK_KIND", {{"F_DSGN", kind}});
        const DB::TID task = Given(
            "TD_TASK", {{"K_KIND_ID", kindId}, {"F_DSGN", kind}, {"F_INTERVAL_0", months}, {"F_INTERVAL_UNIT_0", 2}});
        Given("TD_TASK_LIST", {{"K_DEV_TYPE_ID", fType}, {"K_TASK_ID", task}});
    }

    const DB::TID fType = GivenType("Bohrer", 12);
    const DB::TID fDevice = GivenDevice("D1", {{"TYPE_ID", fType}});
};

/// The program started on a data database that an earlier version has made.
class DevicesOfAnOlderDatabase : public Devices, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        Connection.Disconnect();
        InstallOldDatabase(GetParam(), VX::GetDefaultDataLogin().Database);
        Connection.Connect();
        ASSERT_TRUE(StartProgram());
    }
};

INSTANTIATE_TEST_SUITE_P(States, DevicesOfAnOlderDatabase,
                         testing::Values("data-before-test-spec-item-view", "data-before-unit-column"));

} // namespace

TEST_P(DevicesOfAnOlderDatabase, OpenEveryListAndTakeATestThroughTheDialog) {
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("auf den Stand dieses Programms gebracht")));
    for (int dialog = 1000; dialog <= 1020; dialog += dialog == 1000 ? 2 : 1)
        InList(dialog, [](Form&) {});
    ASSERT_TRUE(Module().LocateDevice(2003));
    PassNextTest("3.3.26");
    EXPECT_TRUE(Module().ExecuteTestDLG({}, nullptr));
    EXPECT_EQ(Count("TEST_REPORT where DEV_ID = 2003 and TEST_DATE = '2026-03-03'"), 1);
    EXPECT_EQ(Count("TEST_REPORT where DEV_ID = 2003"), 2);

    // Its steps are listed from a view that the earlier versions lacked.
    InNextDialog([](Form& dialog) {
        dialog.Type("Name", "Alt und neu");
        dialog.Press("OK");
    });
    TBase_DB::Of(VXRO::kTestSpec)->DLG_InsertRecord();
    EXPECT_EQ(Count("TEST_SPEC where NAME = 'Alt und neu'"), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Devices, EveryDialogNumberOpensAList) {
    EXPECT_EQ(Module().GetLSTForm(1001), nullptr);
    for (int dialog = 1000; dialog <= 1020; dialog += dialog == 1000 ? 2 : 1) {
        InList(dialog, [](Form&) {});
        EXPECT_EQ(Module().GetLSTForm(dialog)->ModuleDialogNo(), dialog);
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Devices, AnIncompleteTestIsRefusedAndKeepsItsInput) {
    InNextDialog([](Form& dialog) {
        dialog.Type("Prüfer", "");
        dialog.Press("Speichern");
        dialog.Type("Prüfer", "Erika Muster");
        dialog.Press("Speichern");
        dialog.Choose("fStep1", "Ja");
        dialog.Type("Prüfdatum", "31.02.2024");
        dialog.Press("Speichern");
        EXPECT_THAT(TakeMessages(),
                    ElementsAre(HasSubstr("Prüfers"), HasSubstr("kein Ergebnis"), HasSubstr("gültiges Prüfdatum")));
        AnswerNext(kMR_No);
        dialog.Press("Abbrechen");
        EXPECT_EQ(dialog.Text("fStep1"), "Ja");
        AnswerNext(kMR_Yes);
        dialog.Press("Abbrechen");
    });
    EXPECT_FALSE(Module().ExecuteTestDLG({}, nullptr));
    EXPECT_EQ(Count("TEST_REPORT"), 0);

    InNextDialog([](Form& dialog) {
        EXPECT_EQ(dialog.Text("Prüfdatum"), Variant(QDate::currentDate()).ToString());
        EXPECT_EQ(dialog.Text("fL_Result"), "Offen");
        dialog.Press("Abbrechen");
    });
    Module().ExecuteTestDLG({}, nullptr);
}

TEST_F(Devices, NoTestStartsWhereACancelCouldUndoIt) {
    InNextDialog([](Form& dialog) {
        EXPECT_FALSE(Module().ExecuteTestDLG({}, nullptr));
        dialog.Press("Abbrechen");
    });
    TBase_DB::Of(VXRO::kDevice)->DLG_EditRecord();
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("kann nicht geprüft werden")));
}

TEST_F(Devices, TheReportListTestsDeletesAndProtects) {
    Pass("10.01.2023");
    InList(VX::kMD_TestReports, [&](Form& list) {
        InNextDialog([](Form& chooser) {
            PassNextTest("15.03.2024");
            chooser.DoubleClickRow("D1");
        });
        list.Menu("FMenuInsert");
        EXPECT_EQ(NextOf("D1"), "15.03.2025");
        list.Screenshot("ReportList");
        AnswerNext(kMR_Yes);
        list.Menu("FMenuDelete");
        EXPECT_EQ(NextOf("D1"), "10.01.2024");

        InNextDialog([](Form& dialog) {
            EXPECT_THAT(dialog.Rows("fResults"),
                        ElementsAre(QStringList{"1", "Gesamtbeurteilung\nIst das Arbeitsmittel sicher und ohne Mängel?",
                                                "Ja", "Ja", "Bestanden"}));
            dialog.Check("Geschützt");
            dialog.Screenshot("ReportDialog");
            AnswerNext(kMR_Yes);
            dialog.Press("OK");
        });
        list.Menu("FMenuEdit");
        TakeMessages();
        list.Menu("FMenuDelete");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("geschützt")));
    });
    EXPECT_EQ(Count("TEST_REPORT where F_PROTECTED = 1"), 1);

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    Module().GetLSTForm(VX::kMD_TestReports)->ReportManager()->ExportReport("Prüfprotokoll", pdf);
    EXPECT_TRUE(pdf.data().startsWith("%PDF"));
}

TEST_F(Devices, TheReportListOpensOnItsNewestReport) {
    for (const auto& [number, date] : {std::pair("R-2023", QDate(2023, 5, 1)), std::pair("R-2025", QDate(2025, 5, 1)),
                                       std::pair("R-2024", QDate(2024, 5, 1))})
        GivenReport(fDevice, date, {{"REPORT_NO", number}});
    const auto expectNewest = [&](const QString& number) {
        InList(VX::kMD_TestReports, [&](Form&) {
            TDataSet& rows = *Module().GetLSTForm(VX::kMD_TestReports)->getDataSet();
            EXPECT_EQ(rows.FieldByName("REPORT_NO")->AsString(), number);
            EXPECT_EQ(rows.RowIndex(), 0);
        });
    };
    expectNewest("R-2025");
    // A test stored since then comes first, and the list opens on it.
    Pass("10.01.2026");
    expectNewest(Value("REPORT_NO from TEST_REPORT where TEST_DATE = '2026-01-10'").ToString());
}

TEST_F(Devices, UpdatingAllDatesLooksEachDeviceUpThroughItsOwnKey) {
    GivenTask("Wartung", 3);
    for (int device = 2; device <= 4; ++device) {
        const DB::TID id = GivenDevice("D" + QString::number(device), {{"TYPE_ID", fType}});
        GivenReport(id, QDate(2024, 3, device));
        GivenReport(id, QDate(2025, 3, device));
    }
    GivenReport(fDevice, QDate(2025, 1, 1));
    CPlanWatch watch(TUDAC_Database::Named("_VX"));
    Module().UpdateAllDevDueDates(false);
    // Nor the reports or due dates of all devices, nor an index of all of them in its order: only the device's own.
    EXPECT_GT(watch.ExpectPlansByKey({"TEST_REPORT", "TD_DUE_DATE", "DEVICE"}), 3);
}

TEST_F(Devices, DeletingAReportBringsBackTheDatesThatTheDeviceHadBeforeIt) {
    for (const bool snapshot : {true, false}) {
        SCOPED_TRACE(snapshot ? "with snapshot" : "without snapshot");
        VX::COptions::Values.SaveSnapshotDefault = snapshot;
        // Typed by hand, then moved by a test that the user deletes again.
        Connection.Execute("update DEVICE set LAST_SAFETY_TEST = '03.03.2025', NEXT_SAFETY_TEST = '03.03.2026' "
                           "where DEV_ID = ?",
                           fDevice);
        Pass("10.11.2025");
        EXPECT_EQ(NextOf("D1"), "10.11.2026");
        InList(VX::kMD_TestReports, [&](Form& list) {
            AnswerNext(kMR_Yes);
            list.Menu("FMenuDelete");
        });
        EXPECT_EQ(Count("TEST_REPORT"), 0);
        EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", fDevice).ToString(), "03.03.2025");
        EXPECT_EQ(NextOf("D1"), "03.03.2026");
    }
}

TEST_F(Devices, TheTestDialogShowsTheNextDateThatTheDeviceWillHaveAndTheReportKeepsIt) {
    const QDate today = QDate::currentDate();
    Connection.Execute("update DEVICE set LAST_SAFETY_TEST = ?, NEXT_SAFETY_TEST = ? where DEV_ID = ?", today,
                       today.addYears(1), fDevice);
    const QString older = Variant(today.addMonths(-6)).ToString(), later = Variant(today.addYears(1)).ToString();
    struct CCase {
        const char* Answer;
        QString Date, Shown;
    };
    const CCase cases[] = {
        {"Ja", older, later + " (die Prüfung vom " + Variant(today).ToString() + " ist neuer)"},
        {"Nein", Variant(today).ToString(), Variant(today).ToString() + " (sofort fällig, da nicht bestanden)"},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Answer);
        ASSERT_TRUE(Module().LocateDevice(fDevice));
        InNextDialog([&](Form& dialog) {
            dialog.Type("Prüfer", "Erika Muster");
            dialog.Type("Prüfdatum", c.Date);
            dialog.Choose("fStep1", c.Answer);
            EXPECT_EQ(dialog.Text("fL_NextDate"), c.Shown);
            dialog.Screenshot(QString("TestDialogNext") + c.Answer);
            dialog.Press("Speichern");
        });
        EXPECT_TRUE(Module().ExecuteTestDLG({}, nullptr));
        EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where TEST_DATE = ?", Variant(c.Date).ToDate()).ToString(),
                  c.Shown.left(10));
    }
    EXPECT_EQ(NextOf("D1"), Variant(today).ToString());
}

TEST_F(Devices, TheTestDialogTakesTheDayAsGermansTypeItAndRefusesWhatIsNoDayOfATest) {
    const QLocale before;
    const QString tomorrow = Variant(QDate::currentDate().addDays(1)).ToString();
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const QString& typed : QStringList{"03.03.2025", "3.3.25", "030325", " 03.03.2025 ", "31.02.2025",
                                                "29.2.25", "3.3.25 07:05", "", tomorrow}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + typed.toStdString());
            const bool isDay = typed.contains("3.2025") || typed == "3.3.25" || typed == "030325";
            Connection.Execute("delete from TEST_REPORT");
            TakeMessages();
            ASSERT_TRUE(Module().LocateDevice(fDevice));
            InNextDialog([&](Form& dialog) {
                dialog.Type("Prüfer", "Erika Muster");
                dialog.Type("Prüfdatum", typed);
                dialog.Choose("fStep1", "Ja");
                dialog.Press("Speichern");
                if (isDay)
                    return;
                EXPECT_TRUE(dialog.Window()->isVisible());
                EXPECT_THAT(TakeMessages(),
                            ElementsAre(AnyOf(HasSubstr("gültiges Prüfdatum"), HasSubstr("kein gültiges Datum"),
                                              HasSubstr("nicht in der Zukunft"))));
                AnswerNext(kMR_Yes);
                dialog.Press("Abbrechen");
            });
            EXPECT_EQ(Module().ExecuteTestDLG({}, nullptr), isDay);
            EXPECT_EQ(Value("TEST_DATE from TEST_REPORT").ToDate(), isDay ? QDate(2025, 3, 3) : QDate());
        }
    }
    QLocale::setDefault(before);
}

TEST_F(Devices, TheDeviceDialogTakesItsDatesAsGermansTypeThemAndRefusesWhatIsNoDate) {
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const auto& [label, column] :
             {std::pair{"Letzte Prüfung", "LAST_SAFETY_TEST"}, std::pair{"Nächste Prüfung", "NEXT_SAFETY_TEST"}}) {
            for (const QString typed : {"03.03.2025", "3.3.25", "030325"}) {
                SCOPED_TRACE(locale.name().toStdString() + " " + label + " " + typed.toStdString());
                Connection.Execute("update DEVICE set LAST_SAFETY_TEST = null, NEXT_SAFETY_TEST = null");
                InNextDialog([&](Form& dialog) {
                    dialog.Type(label, typed);
                    dialog.Press("OK");
                });
                EXPECT_TRUE(TBase_DB::Of(VXRO::kDevice)->DLG_EditRecordWithID(fDevice));
                EXPECT_EQ(Value(QString("%1 from DEVICE").arg(column)).ToDate(), QDate(2025, 3, 3));
            }
            SCOPED_TRACE(locale.name().toStdString() + " " + label + " 31.02.2025");
            Connection.Execute("update DEVICE set LAST_SAFETY_TEST = '2024-01-01', NEXT_SAFETY_TEST = '2025-01-01'");
            TakeMessages();
            InNextDialog([&](Form& dialog) {
                dialog.Type(label, "31.02.2025");
                dialog.Press("OK");
                EXPECT_TRUE(dialog.Window()->isVisible());
                if (locale.language() == QLocale::English && std::string_view(column) == "LAST_SAFETY_TEST")
                    dialog.Screenshot("DeviceDialogRefusesADate_en_GB");
                AnswerNext(kMR_Yes);
                dialog.Press("Abbrechen");
            });
            EXPECT_FALSE(TBase_DB::Of(VXRO::kDevice)->DLG_EditRecordWithID(fDevice));
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("31.02.2025"), HasSubstr("Trotzdem abbrechen")));
            EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE").ToDate(), QDate(2024, 1, 1));
            EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE").ToDate(), QDate(2025, 1, 1));
        }
    }
    QLocale::setDefault(before);
}

TEST_F(Devices, ListCommandsFollowTheRightsAndTheCurrentRow) {
    const auto enabled = [](Form& list, const std::vector<const char*>& names) {
        std::vector<std::string> found;
        for (const char* name : names)
            if (list.MenuItem(name)->isEnabled())
                found.emplace_back(name);
        return found;
    };
    const std::vector<const char*> deviceCommands{
        "fMenu_Test",    "fMenu_ShowReport", "fMenu_ReportToPdf", "fMenu_UpdateDueDates", "fMenu_UpdateAllDueDates",
        "fMenu_FindTag", "fMenu_EditTag",    "FMenuInsert"};
    InList(VX::kMD_Devices,
           [&](Form& list) { EXPECT_THAT(enabled(list, deviceCommands), testing::SizeIs(deviceCommands.size())); });
    InList(VX::kMD_TestReports, [&](Form& list) {
        EXPECT_THAT(enabled(list, {"fMenu_ShowReport", "fMenu_ReportToPdf"}), IsEmpty()) << "no report yet";
    });
    Pass("15.03.2024");
    InList(VX::kMD_TestReports, [&](Form& list) {
        EXPECT_THAT(enabled(list, {"fMenu_ShowReport", "fMenu_ReportToPdf"}), testing::SizeIs(2));
    });

    GivenTask("Wartung", 3);
    Module().UpdateAllDevDueDates(false);
    const CLookingOnly rights(Database.Def());
    InList(VX::kMD_Devices, [&](Form& list) {
        EXPECT_THAT(enabled(list, deviceCommands),
                    ElementsAre("fMenu_ShowReport", "fMenu_ReportToPdf", "fMenu_FindTag"));
        list.Screenshot("DeviceListLookingOnly");
    });
    InList(VX::kMD_DueDates, [&](Form& list) {
        EXPECT_THAT(enabled(list, {"fMenu_Test", "fMenu_EditDevice", "fMenu_UpdateAllDueDates"}),
                    ElementsAre("fMenu_EditDevice"));
    });
}

TEST_F(Devices, TasksGetDueDatesThatAreTestedOneByOne) {
    GivenTask("Wartung", 3);
    GivenTask("Messung", 24);
    Module().UpdateAllDevDueDates(false);
    Pass("15.03.2024", "Messung");
    EXPECT_EQ(NextOf("D1"), "15.03.2026");

    InList(VX::kMD_DueDates, [&](Form& list) {
        list.SelectRow("Wartung");
        PassNextTest("30.11.2024");
        list.Menu("fMenu_Test");
        EXPECT_EQ(NextOf("D1"), "28.02.2025");
        list.Screenshot("DueDateList");

        InNextDialog([](Form& dialog) {
            for (const QString page : {"Termine", "Prüfvorschriften", "Prüfberichte"}) {
                dialog.Page(page);
                dialog.Screenshot("DeviceDialog" + page);
            }
            EXPECT_EQ(dialog.Rows("fGrid_Reports").size(), 2);
            dialog.Press("Abbrechen");
        });
        list.Menu("fMenu_EditDevice");

        AnswerNext(kMR_Yes);
        list.Menu("FMenuDelete");
        EXPECT_EQ(NextOf("D1"), "15.03.2026");
    });
}

TEST_F(Devices, ANewDeviceIsNumberedForItsCustomerAndDueByItsType) {
    const DB::TID customer = GivenCustomer("ACME", {{"DEV_NO_FORMAT", "\"A-\"000"}});
    InNextDialog([](Form& dialog) {
        dialog.Type("Letzte Prüfung", "01.04.2024");
        dialog.Press("OK");
    });
    EXPECT_TRUE(Module().ExecuteInsertDLG(customer, fType, {}, "S1", "ab12"));
    EXPECT_EQ(NextOf("A-001"), "01.04.2025");
    EXPECT_EQ(Module().GetCurrTagNo(), "AB12");

    // The copy has not been tested; a typed date goes before the interval's.
    InNextDialog([](Form& dialog) { dialog.Press("OK"); });
    TBase_DB::Of(VXRO::kDevice)->DLG_DupRecord();
    EXPECT_EQ(Count("DEVICE where DEV_NO = 'A-002' and coalesce(LAST_SAFETY_TEST, NEXT_SAFETY_TEST) is null"), 1);
    InNextDialog([](Form& dialog) {
        dialog.Type("Letzte Prüfung", "01.04.2024");
        dialog.Type("Nächste Prüfung", "01.10.2024");
        dialog.Press("OK");
    });
    TBase_DB::Of(VXRO::kDevice)->DLG_EditRecord();
    EXPECT_EQ(NextOf("A-002"), "01.10.2024");

    EXPECT_FALSE(Module().SetTagNo("Ab12", false));
    EXPECT_TRUE(Module().SetTagNo("Ab12", true));
    EXPECT_EQ(Module().LocateTagNo("ab12"), Value("DEV_ID from DEVICE where DEV_NO = 'A-002'").ToInt64());
    EXPECT_TRUE(Module().SetTagNo("", true));
    EXPECT_EQ(Count("DEVICE where F_TAG_NO is not null"), 0);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Devices, EveryChangeOfADeviceCarriesWhoMadeItWhenAndWhere) {
    const DB::TID other = GivenDevice("D2", {{"F_TAG_NO", "T1"}});
    const auto stamps = [&](DB::TID device) {
        auto row = Connection.Select("select RA_UPDATE_USER_NO, RL_UPD_USER, RL_UPD_COMPUTER, RA_UPDATE_TIMESTAMP "
                                     "from DEVICE where DEV_ID = ?",
                                     device);
        row.Next();
        QStringList values;
        for (int column = 0; column < 3; ++column)
            values << (row[column].IsNull() ? "leer" : row[column].ToString());
        values << (row[3].IsNull() ? "leer" : "gestempelt");
        return values;
    };
    const auto unstamp = [&] {
        Connection.Execute("update DEVICE set RA_UPDATE_USER_NO = null, RL_UPD_USER = null, RL_UPD_COMPUTER = null, "
                           "RA_UPDATE_TIMESTAMP = null");
    };
    // What the device dialog's own save writes.
    unstamp();
    ASSERT_TRUE(Module().LocateDevice(fDevice));
    InNextDialog([](Form& dialog) {
        dialog.Type("Serien-Nr.", "S-1");
        dialog.Press("OK");
    });
    TBase_DB::Of(VXRO::kDevice)->DLG_EditRecord();
    const QStringList saved = stamps(fDevice);
    ASSERT_THAT(saved, Not(Contains("leer")));

    const std::pair<const char*, std::function<DB::TID()>> changes[] = {
        {"a tag taken over from another device",
         [&] {
             EXPECT_TRUE(Module().SetTagNo("T1", true));
             return other;
         }},
        {"a test stored",
         [&] {
             Pass("10.01.2025");
             EXPECT_EQ(NextOf("D1"), "10.01.2026");
             return fDevice;
         }},
        {"a next date typed by hand",
         [&] {
             InNextDialog([](Form& dialog) {
                 dialog.Type("Nächste Prüfung", "01.10.2030");
                 dialog.Press("OK");
             });
             TBase_DB::Of(VXRO::kDevice)->DLG_EditRecord();
             EXPECT_EQ(NextOf("D1"), "01.10.2030");
             return fDevice;
         }},
    };
    for (const auto& [change, make] : changes) {
        ASSERT_TRUE(Module().LocateDevice(fDevice));
        unstamp();
        const DB::TID changed = make();
        EXPECT_EQ(stamps(changed), saved) << change;
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Devices, LabelsAndTheLastReportOpenAsAPreview) {
    Pass("15.03.2024");
    InList(VX::kMD_Devices, [](Form& list) {
        for (const char* item : {"fMenu_AllLabels > Etikettenbogen 70 x 36 mm", "fMenu_ShowReport"}) {
            InNextDialog([](Form& preview) { preview.Close(); });
            list.Menu(item);
        }
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Devices, AnAddInsPageIsStoredAndCancelledWithTheDevice) {
    TBase_DbDLG* dialog = TBase_DB::Of(VXRO::kDevice)->GetDLGForm();
    QWidget* page = dialog->AddTabSheet("Zusatz");
    ASSERT_NE(page, nullptr);
    // What an add-in writes from its page while the dialog is open.
    const auto addInWrites = [this](Form& device) {
        device.Page("Zusatz");
        VX::AFormService::Get().GetRoDB()->Connection().Execute(
            "insert into T_REPAIR (K_DEVICE_ID, F_ORDER_NO) values (?, 'R-1')", fDevice);
    };
    for (const bool ok : {false, true}) {
        InNextDialog([&](Form& device) {
            addInWrites(device);
            device.Press(ok ? "OK" : "Abbrechen");
        });
        EXPECT_EQ(TBase_DB::Of(VXRO::kDevice)->DLG_EditRecordWithID(fDevice), ok);
        EXPECT_EQ(Count("T_REPAIR where K_DEVICE_ID = ?", fDevice), ok ? 1 : 0);
    }
    EXPECT_TRUE(dialog->DeleteTabSheet(page));
}

TEST_F(Devices, UpdatingAllDueDatesCanBeCancelledInItsProgressWindow) {
    for (const QString no : {"D2", "D3"})
        GivenDevice(no, {{"TYPE_ID", fType}, {"LAST_SAFETY_TEST", QDate(2024, 3, 15)}});
    // The progress window is no dialog of its own, so the user's click comes while it is shown.
    auto* user = new QTimer(qApp);
    user->callOnTimeout([user] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<TProgressDLG*>(window); progress && progress->isVisible()) {
                progress->findChild<QPushButton*>("fBtn_Cancel")->click();
                user->deleteLater();
            }
    });
    user->start(0);
    AnswerNext(kMR_Yes);
    InList(VX::kMD_Devices, [](Form& list) { list.Menu("fMenu_UpdateAllDueDates"); });
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("neu berechnet"), HasSubstr("Kein Termin wurde geändert")));
    EXPECT_EQ(Count("DEVICE where NEXT_SAFETY_TEST is not null"), 0);

    AnswerNext(kMR_Yes);
    InList(VX::kMD_Devices, [](Form& list) { list.Menu("fMenu_UpdateAllDueDates"); });
    EXPECT_EQ(NextOf("D2"), "15.03.2025");
    EXPECT_EQ(NextOf("D3"), "15.03.2025");
}

TEST_F(Devices, TheOptionsDecideTheTesterTheDayAndWhatIsKeptOfAReport) {
    VX::COptions& options = VX::COptions::Values;
    options.TesterName = "Katrin Wendland";
    options.AutoSetTesterName = true;
    options.DefaultReportProtection = true;
    options.SaveSnapshotDefault = true;
    options.CalcTestDatesAfterTestInTr = true;
    ASSERT_TRUE(Module().LocateDevice(fDevice));
    InNextDialog([](Form& dialog) {
        EXPECT_EQ(dialog.Text("Prüfer"), "Katrin Wendland");
        EXPECT_TRUE(dialog.Find<QLineEdit>("fEd_Date")->isReadOnly()); // The day of storing counts.
        dialog.Choose("fStep1", "Ja");
        dialog.Press("Speichern");
    });
    EXPECT_TRUE(Module().ExecuteTestDLG({}, nullptr));
    EXPECT_EQ(Count("TEST_REPORT where TESTER_NAME = 'Katrin Wendland' and F_PROTECTED = 1 and TEST_DATE = ?",
                    QDate::currentDate()),
              1);
    EXPECT_EQ(Count("SNAPSHOT_DEVICE where DEV_NO = 'D1'"), 1);
    EXPECT_EQ(NextOf("D1"), Variant(QDate::currentDate().addMonths(12)).ToString());
}

TEST_F(Devices, ANewDatabaseBringsTheRepeatTestsOfTheThreeProtectionClasses) {
    struct CCase {
        const char* Spec;
        int ProtectionClass;
        QStringList Steps;
    };
    const CCase cases[] = {
        {"Wiederholungsprüfung Schutzklasse I",
         1,
         {"Gehäuse", "Anschlussleitung und Stecker", "Schutzleiterwiderstand ≤ 0,3 Ω",
          "Isolationswiderstand, Schutzklasse I ≥ 1 MΩ", "Schutzleiterstrom ≤ 3,5 mA"}},
        {"Wiederholungsprüfung Schutzklasse II",
         2,
         {"Gehäuse", "Anschlussleitung und Stecker", "Isolationswiderstand, Schutzklasse II ≥ 2 MΩ",
          "Berührungsstrom ≤ 0,5 mA"}},
        {"Wiederholungsprüfung Schutzklasse III",
         3,
         {"Gehäuse", "Anschlussleitung und Stecker", "Isolationswiderstand, Schutzklasse III ≥ 0,25 MΩ"}},
    };
    for (const CCase& test : cases) {
        SCOPED_TRACE(test.Spec);
        auto spec = Connection.Select("select TEST_SPEC_ID, CLASS_EQUIP, TEST_KIND from TEST_SPEC where NAME = ?",
                                      QString(test.Spec));
        ASSERT_TRUE(spec.Next());
        EXPECT_EQ(spec[1].ToInt(), test.ProtectionClass);
        EXPECT_EQ(spec[2].ToInt(), 2); // A repeat test.
        QStringList steps;
        for (const VXRO::CTestStep& step : VXRO::CTestPlan::OfSpec(Database, spec[0].ToInt64()).Steps)
            steps << (step.Description + ' ' + VXRO::GetLimitsText(step.Min, step.Max, step.Unit)).trimmed();
        EXPECT_EQ(steps, test.Steps);
    }
    // The step dialog offers them, and new keys do not run into them.
    InList(VX::kMD_TestSpecs, [](Form& list) {
        InNextDialog([](Form& dialog) {
            dialog.Type("Name", "Eigene");
            dialog.Page("Prüfschritte");
            InNextDialog([](Form& step) {
                EXPECT_THAT(step.Rows("fTV_WorkSteps"), Contains(Contains(QString("Aufschriften"))));
                step.SelectRow("Isolationswiderstand, Schutzklasse III");
                step.Type("Untergrenze", "0,5");
                step.Press("OK");
            });
            dialog.Press("Neu");
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
    });
    EXPECT_EQ(Count("EVAL_ELEC_SAFETY where LIMIT_1 = 0.5 and EVAL_ID >= 1000"), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Devices, EveryFieldOfARecordDialogIsReachedByItsOwnAccessKey) {
    InList(VX::kMD_DevKinds, [](Form& list) {
        InNextDialog([](Form& dialog) {
            std::map<QWidget*, QString> keys;
            for (const QLabel* label : dialog.Window()->findChildren<QLabel*>()) {
                if (!label->buddy())
                    continue;
                const QString text = label->text();
                const qsizetype at = text.indexOf('&');
                ASSERT_TRUE(at >= 0 && at + 1 < text.size()) << text.toStdString();
                const QString key = text.at(at + 1).toLower();
                EXPECT_FALSE(keys[label->parentWidget()].contains(key)) << text.toStdString();
                keys[label->parentWidget()] += key;
            }
            EXPECT_FALSE(keys.empty());
            dialog.Screenshot("DevKindDialog");
            dialog.Press("Abbrechen");
        });
        list.Menu("FMenuInsert");
    });
    EXPECT_THAT(Messages(), IsEmpty());
}
