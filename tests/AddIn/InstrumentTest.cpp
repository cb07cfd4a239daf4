#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Link.h"
#include "AddIn/Host/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"
#include "Data/DataSet.h"
#include "Report/BarcodeJob.h"
#include "Report/Environment.h"
#include "Report/Manager.h"
#include "Rights/Catalogue.h"
#include "Rights/UserRights.h"
#include "tests/probe/Driver.h"
#include "tests/support/Dialogs.h"

#include "tests/support/Installation.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"
#include <QMenu>
#include <QTabWidget>
#include <QTableWidget>
#include <QWindow>

namespace {

/// The probe add-in as a test instrument in the running program.
class AddInInstrument : public CProgramTest {
protected:
    void SetUp() override {
        InstallProbes();
        ASSERT_TRUE(StartProgram());
        TakeProbeEvents();
        fCustomer = GivenCustomer("ACME");
        fType = GivenType("Bohrmaschine", 12);
        fDevice = GivenDevice("G1", {{"CUST_ID", fCustomer}, {"TYPE_ID", fType}, {"SERIAL_NO", "SN-4711"}});
        GivenSteps();
    }

    /// A visual test and a measurement, which the device's type asks for.
    void GivenSteps() {
        const DB::TID look = Given("FUNC_VISUAL_TEST", {{"FUNC_NAME", "SONDE_V"}, {"QUESTION", "Gehäuse heil?"}});
        const DB::TID lookStep = Given("WS_VISUAL_TEST", {{"K_FUNC_ID", look}, {"WS_DSCR", "Gehäuse"}});
        const DB::TID lookEval = Given("EVAL_VISUAL_TEST", {{"WS_ID", lookStep}});
        const DB::TID measure = Given("FUNC_ELEC_SAFETY", {{"FUNC_NAME", "SONDE_RPE"}});
        const DB::TID measureStep =
            Given("WS_ELEC_SAFETY", {{"K_FUNC_ID", measure}, {"WS_DSCR", "Schutzleiter"}, {"DURATION", 5}});
        const DB::TID measureEval = Given("EVAL_ELEC_SAFETY", {{"WS_ID", measureStep}, {"LIMIT_2", 0.3}});
        const DB::TID spec = Given("TEST_SPEC", {{"NAME", "Sondenprüfung"}});
        Given("TEST_SPEC_ITEM", {{"TEST_SPEC_ID", spec}, {"ITEM_NO", 1}, {"EVAL_ID", lookEval}});
        Given("TEST_SPEC_ITEM",
              {{"TEST_SPEC_ID", spec}, {"ITEM_NO", 2}, {"EVAL_ID", measureEval}, {"STOP_POINT", "X"}});
        Given("DEV_TYPE_TEST_SPEC", {{"TYPE_ID", fType}, {"ITEM_NO", 1}, {"TEST_SPEC_ID", spec}});
    }

    DB::TID fCustomer = 0, fType = 0, fDevice = 0;
};

TEST_F(AddInInstrument, ReadsADeviceWithItsStepsAndStoresAReportThatMovesTheDueDate) {
    // The instrument is found without the list being shown, and offered in the main window.
    EXPECT_EQ(KW::AService::GetService()->ExecuteTesterDetection(false), 3);
    EXPECT_TRUE(MainWindow().MenuItem("Multimeter > PX 1 [COM1]")->isEnabled());
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("DetectTester", "SetPCMode 0"));

    const QDate today = QDate::currentDate();
    const QVariantMap found =
        RunScenario("TestADeviceAsAnInstrument", {{"device", "G1"}, {"date", today.toString(Qt::ISODate)}});
    EXPECT_EQ(found["serial"], "SN-4711");
    EXPECT_EQ(found["type"], "Bohrmaschine");
    EXPECT_EQ(found["customer"], "ACME");
    EXPECT_EQ(found["spec"], "Sondenprüfung");
    EXPECT_THAT(found["steps"].toStringList(),
                ElementsAre("Sicht SONDE_V Gehäuse", "Messung SONDE_RPE Schutzleiter Halt"));

    const DB::TID report = found["report"].toLongLong();
    ASSERT_NE(report, 0) << found["error"].toString().toStdString();
    EXPECT_EQ(Value("DEV_ID from TEST_REPORT where REPORT_ID = ?", report), Variant(fDevice));
    EXPECT_FALSE(Value("REPORT_NO from TEST_REPORT where REPORT_ID = ?", report).ToString().isEmpty());
    EXPECT_EQ(Value("F_TEST_KIND from TEST_REPORT where REPORT_ID = ?", report), Variant("Wiederholungsprüfung"));
    EXPECT_EQ(Value("F_TE_SERIAL_NO_1 from TEST_REPORT where REPORT_ID = ?", report), Variant("0815"));
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ? and EVAL_ID = -1", report), 2);
    EXPECT_EQ(Value("WS_DSCR from TEST_REPORT_ITEM where REPORT_ID = ? and ITEM_NO = 2", report),
              Variant("Schutzleiter"));
    EXPECT_EQ(Value("RSLT_VALUE from TEST_RSLT where REPORT_ID = ? and REPORT_ITEM_NO = 2 and ITEM_NO = 1", report),
              Variant(0.12));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", fDevice).ToDate(), today);
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", fDevice).ToDate(), today.addMonths(12));

    // The instrument has the report printed into a file.
    const QString file = TempPath("Bericht.pdf");
    // Two windows of the program: the add-in names the one that is not in front.
    TForm window;
    TForm active;
    for (TForm* form : {&window, &active})
        form->Show();
    InNextDialog([&](Form& dialog) {
        EXPECT_EQ(dialog.Window()->windowHandle()->transientParent(), window.windowHandle());
        dialog.Key("Esc");
    });
    const QVariantMap exported = RunScenario(
        "ExportTheReport", {{"report", qint64{report}}, {"file", file}, {"window", reinterpret_cast<qint64>(&window)}});
    EXPECT_EQ(exported["files"], file);
    EXPECT_EQ(exported["writtenFlag"], true);
    EXPECT_EQ(exported["declined"], 0);
    EXPECT_EQ(exported["declinedFlag"], false);
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

TEST_F(AddInInstrument, OpensTheHostsTablesBySelectionAndReadsTheMasterRecordsOfADevice) {
    const DB::TID other = GivenCustomer("ZETA", {{"CUST_NO", "K'1"}});
    const DB::TID location = Given("LOCATION", {{"LOCATION_NAME", "Halle 3"}});
    const DB::TID costCentre = Given("COST_CENTRE", {{"COST_CENTRE_NAME", "Wartung"}});
    const DB::TID second = GivenDevice(
        "G'2", {{"CUST_ID", other}, {"TYPE_ID", fType}, {"LOCATION_ID", location}, {"COST_CENTRE_ID", costCentre}});

    // The host's list of devices stands on the second device, then shows the first alone.
    TBase_DB* dataModule = KW::GetDB(KW::kTD_Device);
    ASSERT_NE(dataModule, nullptr);
    TDataSet* list = dataModule->GetLST_DataSet();
    if (!list->IsActive())
        list->Open();
    ASSERT_TRUE(list->Locate("DEV_ID", Variant(second)));
    const QVariantMap current = RunScenario("OpenTheHostsTables", {{"customer", qint64{other}}});
    EXPECT_THAT(current["current"].toStringList(), ElementsAre("G'2"));
    TCTL_Query::Get(list)->setSQL_PrimaryFilter1("DEV_NO = 'G1'");
    list->Close();
    list->Open();

    const QVariantMap read = RunScenario("OpenTheHostsTables", {{"customer", qint64{other}}});
    EXPECT_THAT(read["current"].toStringList(), ElementsAre("G1"));
    EXPECT_THAT(read["filtered"].toStringList(), ElementsAre("G1"));
    EXPECT_THAT(read["all"].toStringList(), testing::UnorderedElementsAre("G1", "G'2"));
    EXPECT_THAT(read["ofCustomer"].toStringList(), ElementsAre("G'2"));
    EXPECT_EQ(read["location"], "Halle 3");
    EXPECT_EQ(read["costCentre"], "Wartung");
    EXPECT_EQ(read["type"], "Bohrmaschine");
    EXPECT_EQ(read["customerOfG1"], "ACME");
    EXPECT_EQ(read["customerByNumber"], "ZETA");
}

TEST_F(AddInInstrument, StoresEachReportAsANewRowByTheRulesOfItsFieldsAndANewDeviceWithItsDefaults) {
    Connection.Execute("update DEV_TYPE set NOMINAL_POWER = 2, F_NOMINAL_POWER_UNIT = 1 where TYPE_ID = ?", fType);
    const QVariantMap saved =
        RunScenario("SaveByTheRecordsRules",
                    {{"device", qint64{fDevice}}, {"customer", qint64{fCustomer}}, {"type", qint64{fType}}});

    // A code as text stands for the kind, any other text is its name; the next date needs version 1.
    const QVariantList reports = saved["reports"].toList();
    ASSERT_EQ(reports.size(), 4);
    struct CExpected {
        Variant Kind, KindText, NextDate;
    };
    const CExpected expected[] = {{Variant(2), Variant(nullptr), Variant(nullptr)},
                                  {Variant(3), Variant("VDE 0701"), Variant(nullptr)},
                                  {Variant(nullptr), Variant(nullptr), Variant(nullptr)},
                                  {Variant(nullptr), Variant("Sichtprüfung"), Variant(QDate(2030, 1, 31))}};
    QSet<qint64> keys;
    for (int i = 0; i < 4; ++i) {
        const qint64 report = reports[i].toLongLong();
        ASSERT_NE(report, 0) << i;
        EXPECT_NE(report, 77) << i;
        keys << report;
        EXPECT_EQ(Value("TEST_KIND from TEST_REPORT where REPORT_ID = ?", report), expected[i].Kind) << i;
        EXPECT_EQ(Value("F_TEST_KIND from TEST_REPORT where REPORT_ID = ?", report), expected[i].KindText) << i;
        EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", report).ToDate(),
                  expected[i].NextDate.ToDate())
            << i;
        auto rows = Connection.Select("select REPORT_ITEM_NO, ITEM_NO, DSCR, PREFIX, RSLT_VALUE from TEST_RSLT "
                                      "where REPORT_ID = ? order by REPORT_ITEM_NO, ITEM_NO",
                                      report);
        QStringList results;
        while (rows.Next())
            results << QString("%1 %2 %3 %4 %5")
                           .arg(rows[0].ToInt())
                           .arg(rows[1].ToInt())
                           .arg(rows[2].ToString(), rows[3].IsNull() ? "-" : rows[3].ToString())
                           .arg(rows[4].ToDouble());
        EXPECT_THAT(results, ElementsAre("1 1 1.1 m 1.5", "1 2 1.2 - 1.5", "2 1 2.1 m 1.5", "2 2 2.2 - 1.5")) << i;
        EXPECT_EQ(Value("FUNC_NAME from TEST_REPORT_ITEM where REPORT_ID = ? and ITEM_NO = 2", report), Variant("F2"));
    }
    EXPECT_EQ(keys.size(), 4);

    // A new device gets the customer's next number and starts in use.
    const qint64 added = saved["added"].toLongLong();
    ASSERT_NE(added, 0);
    EXPECT_FALSE(Value("DEV_NO from DEVICE where DEV_ID = ?", added).ToString().isEmpty());
    EXPECT_EQ(Value("STATUS from DEVICE where DEV_ID = ?", added), Variant(0));
    EXPECT_EQ(Value("USER_STATUS from DEVICE where DEV_ID = ?", added), Variant("A"));
    EXPECT_EQ(Value("SERIAL_NO from DEVICE where DEV_ID = ?", added), Variant("?"));
    EXPECT_TRUE(Value("LOCATION_ID from DEVICE where DEV_ID = ?", added).IsNull());

    // A power in kilowatts reads and stores as watts.
    EXPECT_EQ(saved["power"].toDouble(), 2000.0);
    EXPECT_EQ(saved["typeSaved"].toLongLong(), fType);
    EXPECT_EQ(Value("NOMINAL_POWER from DEV_TYPE where TYPE_ID = ?", fType), Variant(2000.0));
    EXPECT_EQ(Value("F_NOMINAL_POWER_UNIT from DEV_TYPE where TYPE_ID = ?", fType), Variant(0));
}

TEST_F(AddInInstrument, PrintsLabelsAListsReportsAndTemplatesOfItsOwn) {
    const QVariantMap used = RunScenario("UseTheReportManagers");
    EXPECT_GT(used["listTemplates"].toInt(), 0);
    EXPECT_EQ(used["sqlTemplates"], 0);
    EXPECT_TRUE(QDir(FR::UserReportFolder()).exists("FR_AddIns/Sonde"));

    TDataSet* labels = FR::CBarcodeJob::GetOrCreateManager().Jobs().front()->DataSet();
    ASSERT_NE(labels, nullptr);
    QStringList codes;
    for (labels->First(); !labels->Eof(); labels->Next())
        codes << labels->FieldByName("CODE")->AsString();
    EXPECT_THAT(codes, ElementsAre("1", "G1", "G2"));
}

} // namespace

namespace {

TEST_F(AddInInstrument, SavesRecordsWithTheHostsRulesAndStoresAFailedReportNotAtAll) {
    const QString longNumber(40, 'N');
    Connection.Execute("update DEVICE set DEV_NO = ? where DEV_ID = ?", longNumber, fDevice);
    const QVariantMap saved = RunScenario("SaveInterfaceRecords", {{"device", longNumber}, {"missing", 999999}});

    // Customers without a number each get their own.
    const DB::TID first = saved["first"].toLongLong(), second = saved["second"].toLongLong();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Value("CUST_NO from CUSTOMER where CUST_ID = ?", second).ToString(), "#" + QString::number(second));
    EXPECT_EQ(Value("STATUS from CUSTOMER where CUST_ID = ?", first), Variant(0));
    EXPECT_EQ(Value("F_ACRONYM from CUSTOMER where CUST_ID = ?", first), Variant("O'HNE1"));
    EXPECT_FALSE(saved["missingError"].toString().isEmpty());

    EXPECT_EQ(Value("SERIAL_NO from DEVICE where DEV_ID = ?", fDevice), Variant("NEU', 'X"));
    EXPECT_EQ(Value("DEV_NO from DEVICE where DEV_ID = ?", fDevice), Variant(longNumber));
    EXPECT_TRUE(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", fDevice).IsNull());

    EXPECT_FALSE(saved["reportError"].toString().isEmpty());
    EXPECT_EQ(Count("TEST_REPORT where DEV_ID = ?", fDevice), 0);
    EXPECT_EQ(Count("TEST_REPORT_ITEM"), 0);
}

} // namespace

namespace {

/// The probe as a module of test equipment, from the main window.
class AddInTesters : public CProgramTest {
protected:
    void SetUp() override {
        InstallProbes({"Probe", "Probe2"});
        ASSERT_TRUE(StartProgram());
        TakeProbeEvents();
        TakeProbeEvents("Probe2");
    }
};

TEST_F(AddInTesters, TheDetectionListsWhatTheModulesFindAndTheMenuOffersEachInstrument) {
    Form window = MainWindow();
    QAction* multimeters = window.MenuItem("Multimeter");
    const auto offered = [&] {
        QStringList items;
        for (const QAction* item : multimeters->menu()->actions())
            items << item->text();
        return items;
    };
    EXPECT_FALSE(multimeters->isEnabled());
    InNextDialog([](Form& list) {
        EXPECT_THAT(list.Rows("fG_Tester"),
                    ElementsAre(ElementsAre("PX 1", "L1", "1.0", "COM1"), ElementsAre("Zähler", "", "2.0", "USB"),
                                ElementsAre("PX 2", "L2", "1.1", "")));
        list.Screenshot("Testers");
        list.SelectRow("Zähler", "fG_Tester");
        EXPECT_FALSE(list.IsEnabled("Multimeter"));
        list.SelectRow("PX 2", "fG_Tester");
        EXPECT_TRUE(list.IsEnabled("Multimeter") && list.IsEnabled("Optionen"));
        EXPECT_FALSE(list.IsEnabled("AddIn-Hilfe"));
        list.Press("Optionen");
        list.Page("Prüfmittel-AddIns");
        EXPECT_THAT(list.Rows("fG_Modules"),
                    ElementsAre(Contains("Sonden-Prüfgerät"), Contains("Maschinenprüfer"), Contains("Anlagenprüfer A"),
                                Contains("Anlagenprüfer B"), Contains("Anlagenprüfer A")));
        list.Screenshot("TesterModules");
        list.Press("Schließen");
    });
    window.Menu("Extras > Prüfmittelerkennung...");
    // After a detection the instruments are left to themselves.
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("DetectTester", "Tester.ExecuteOptionsDialog", "SetPCMode 0"));
    // Installation and machine testers take no part.
    EXPECT_THAT(TakeProbeEvents("Probe2"), IsEmpty());

    EXPECT_TRUE(multimeters->isEnabled());
    EXPECT_THAT(offered(), ElementsAre("PX 1 [COM1]", "PX 2"));
    EXPECT_EQ(multimeters->menu()->defaultAction(), multimeters->menu()->actions().value(0));

    InNextDialog([](Form& multimeter) {
        EXPECT_THAT(multimeter.Rows(),
                    ElementsAre(ElementsAre("RPE", "Schutzleiterwiderstand"),
                                ElementsAre("RISO", "Isolationswiderstand"), ElementsAre("IL", "Ableitstrom")));
        multimeter.Screenshot("Multimeter");
        EXPECT_TRUE(multimeter.IsVisible("Optionen"));
        multimeter.DoubleClickRow("RISO");
        const auto* grid = multimeter.Find<QTableWidget>("FGrid");
        EXPECT_EQ(grid->currentRow(), 0);

        // The search passes over the function that cannot be measured now, and F3 goes on from the top.
        const auto search = [](const QString& text) {
            InNextDialog([=](Form& dialog) {
                EXPECT_EQ(dialog.Title(), "Suchen");
                dialog.Type("fEdit", text);
                dialog.Screenshot("MultimeterSearch");
                dialog.Press("OK");
            });
        };
        search("widerstand");
        multimeter.Key("Strg+F");
        EXPECT_EQ(grid->currentRow(), 0);
        multimeter.Key("Umschalt+F3");
        multimeter.Key("Strg+Umschalt+F");
        search("ableit");
        multimeter.Press("Suchen");
        EXPECT_EQ(grid->currentRow(), 2);
        EXPECT_FALSE(multimeter.IsVisible("Optionen"));
        multimeter.SelectRow("RPE");
        multimeter.Key("F3");
        EXPECT_EQ(grid->currentRow(), 2);
        search("RISO");
        multimeter.Key("Strg+F");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("„RISO“ wurde nicht gefunden")));
        EXPECT_EQ(grid->currentRow(), 2);
        multimeter.Press("Messen");
        // Its one button also answers Escape.
        multimeter.Key("Esc");
    });
    window.Menu("Multimeter > PX 1 [COM1]");
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("Measure IL"));

    // Once the user has looked at the modules, the program works the instruments; what was found stays offered.
    InNextDialog([](Form& list) {
        EXPECT_EQ(list.Find<QTabWidget>("fPC_Tester")->currentIndex(), 0);
        list.Key("Esc");
    });
    window.Menu("Extras > Prüfmittel-AddIns...");
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("SetPCMode 1"));
    EXPECT_THAT(offered(), ElementsAre("PX 1 [COM1]", "PX 2"));

    // Without its add-ins the program forgets what they had found.
    KW::CAddInManager::FreeAddIns();
    EXPECT_FALSE(multimeters->isEnabled());
    EXPECT_THAT(offered(), IsEmpty());
}

} // namespace

namespace {

/// A user who may use no test equipment.
class CNoTestingRights : public UR::AUserRights {
public:
    explicit CNoTestingRights(const RO::ADatabaseDef& def) : AUserRights(def) {
        fStored[UR::kOC_Testing] = UR::CPrivilegeFlags();
        MakeCurrent();
    }
};

TEST_F(AddInTesters, AUserWhoMayNotUseTestEquipmentNeitherSeesNorDetectsIt) {
    const CNoTestingRights rights(Database.Def());
    Form window = MainWindow();
    window.Menu("Extras > Prüfmittelerkennung...");
    window.Menu("Extras > Prüfmittel-AddIns...");
    EXPECT_EQ(KW::AService::GetService()->ExecuteTesterDetection(true), -1);
    KW::AService::GetService()->ExecuteTesterAddInsDLG();
    EXPECT_THAT(TakeProbeEvents(), IsEmpty());
    EXPECT_FALSE(window.MenuItem("Multimeter")->isEnabled());
}

} // namespace
