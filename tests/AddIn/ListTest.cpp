#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Service.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
#include "VXRO/Classes.h"
#include "tests/probe/Driver.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

namespace {

/// A probe add-in in the running program, on two customers.
class AddInLists : public CProgramTest {
protected:
    void SetUp() override {
        InstallProbes({"Probe"});
        ASSERT_TRUE(StartProgram());
        TakeProbeEvents();
        fCustomers = {{"first", qlonglong(GivenCustomer("ALPHA"))}, {"second", qlonglong(GivenCustomer("BETA"))}};
    }

    QVariantMap fCustomers;
};

TEST_F(AddInLists, AnUnboundListAnswersNeutrallyAndKeepsTheError) {
    RunScenario("AskAnUnboundList");
}

TEST_F(AddInLists, ReadTheRowsOfAListAndItsSql) {
    RunScenario("ReadTheCustomerList", fCustomers);
}

TEST_F(AddInLists, WriteThroughAList) {
    RunScenario("EditThroughTheCustomerList", fCustomers);
    EXPECT_EQ(Value("NAME1 from CUSTOMER where F_ACRONYM = 'ALPHA'").ToString(), "Alpha GmbH");
}

TEST_F(AddInLists, ReadAndWriteDates) {
    RunScenario("ReadDatesOfDevices",
                {{"dated", qlonglong(GivenDevice("G1", {{"NEXT_SAFETY_TEST", QDate(2031, 7, 15)}}))},
                 {"undated", qlonglong(GivenDevice("G2"))}});
}

TEST_F(AddInLists, AShownListStandsInForTheStartWindowUntilItCloses) {
    Form window = MainWindow();
    RunScenario("ShowTheCustomerList");
    Form list(KW::AService::GetService()->GetDLG(KW::kDLG_Customer));
    EXPECT_TRUE(list.IsOpen());
    EXPECT_FALSE(window.IsOpen());
    list.Close();
    EXPECT_TRUE(window.IsOpen());

    // A list that its link closes brings the start window back too.
    RunScenario("ShowTheCustomerList");
    EXPECT_FALSE(window.IsOpen());
    RunScenario("LetTheCustomerListGo");
    EXPECT_FALSE(list.IsOpen());
    EXPECT_TRUE(window.IsOpen());
}

TEST_F(AddInLists, AListThatItsLinkHasLetGoClosesWithoutIt) {
    RunScenario("ShowTheCustomerList");
    RunScenario("RebindTheShownList");
    RunScenario("LetTheCustomerListGo");
    Form list(KW::AService::GetService()->GetDLG(KW::kDLG_Customer));
    list.Close();
    EXPECT_FALSE(list.IsOpen());
    EXPECT_THAT(TakeProbeEvents(), Contains("OnCloseDialog 3"));
}

TEST_F(AddInLists, AModalListRunsAsItsModulesDialogOrByItself) {
    Form window = MainWindow();
    const auto list = [](KW::EDialog dialog) { return KW::AService::GetService()->GetDLG(dialog); };
    InNextDialog([&](Form& customers) {
        EXPECT_EQ(customers.Window(), list(KW::kDLG_Customer));
        EXPECT_FALSE(window.IsOpen());
        customers.Close();
    });
    const QVariantMap shown = RunScenario("ShowAListModally", {{"table", KW::kTD_Customer}});
    EXPECT_EQ(shown["answer"], true);
    EXPECT_EQ(shown["error"], AW::kERR_None);
    EXPECT_TRUE(window.IsOpen());

    // The devices module runs its lists one after the other, as the user hands over from one to the next.
    InNextDialog([&](Form& devices) {
        EXPECT_EQ(devices.Window(), list(KW::kDLG_Device));
        InNextDialog([&](Form& dueDates) {
            EXPECT_EQ(dueDates.Window(), list(KW::kDLG_DueDate));
            EXPECT_FALSE(window.IsOpen());
            dueDates.Close();
        });
        devices.Menu("fMenu_Table1008");
    });
    EXPECT_EQ(RunScenario("ShowAListModally", {{"table", KW::kTD_Device}})["answer"], true);
    EXPECT_TRUE(window.IsOpen());
    EXPECT_FALSE(Form(list(KW::kDLG_DueDate)).IsOpen());
}

TEST_F(AddInLists, AShownListIsFollowedByTheListThatItHandsOverTo) {
    Form window = MainWindow();
    Form devices(KW::AService::GetService()->GetDLG(KW::kDLG_Device));
    Form dueDates(KW::AService::GetService()->GetDLG(KW::kDLG_DueDate));
    for (const bool byTheAddIn : {true, false}) {
        RunScenario("ShowTheDeviceList");
        EXPECT_TRUE(devices.IsOpen());
        EXPECT_FALSE(window.IsOpen());
        devices.Menu("fMenu_Table1008");
        EXPECT_TRUE(dueDates.IsOpen());
        EXPECT_FALSE(devices.IsOpen() || window.IsOpen());
        // Whoever ends the follow-up, the start window comes back.
        if (byTheAddIn)
            RunScenario("LetTheDeviceListGo");
        else
            dueDates.Close();
        EXPECT_FALSE(dueDates.IsOpen() || devices.IsOpen());
        EXPECT_TRUE(window.IsOpen());
        RunScenario("LetTheDeviceListGo");
        EXPECT_TRUE(window.IsOpen());
    }
}

TEST_F(AddInLists, TestTheCurrentDeviceForTheDueDateOfAKind) {
    const DB::TID device = GivenDevice("G1");
    const DB::TID maintenance = Given("TD_TASK_KIND", {{"F_DSGN", "Wartung"}});
    for (const auto& [kind, date] : {std::pair{maintenance, QDate(2030, 1, 10)}, {1, QDate(2031, 1, 10)}})
        Given("TD_DUE_DATE",
              {{"K_OWNER_ID", device}, {"F_DATE", date}, {"F_TASK_KIND_ACTIVE", 1}, {"K_TASK_KIND_ID", kind}});

    RunScenario("TestTheCurrentDevice", {{"device", qlonglong(device)}}, [](const QString& step) {
        if (step == "export")
            return InNextDialog([](Form& dialog) { dialog.Press("Abbrechen"); });
        const bool pass = step.startsWith("pass ");
        InNextDialog([=](Form& dialog) {
            EXPECT_EQ(dialog.Text("fCB_DueDate"), pass ? step.mid(5) : step);
            if (!pass)
                return dialog.Press("Abbrechen");
            dialog.Type("Prüfer", "Erika Muster");
            dialog.Type("Prüfdatum", "15.03.2024");
            dialog.Choose("fStep1", "Ja");
            dialog.Press("Speichern");
        });
    });
    EXPECT_EQ(Count("TEST_REPORT where DEV_ID = ?", device), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(AddInLists, TheDeviceAndCustomerListsFindWhatTheirFiltersHide) {
    QVariantMap values = fCustomers;
    values["device"] = qlonglong(GivenDevice("G1"));
    GivenDevice("G2");
    RunScenario("FindWhatTheFilterHides", values);
}

TEST_F(AddInLists, AListOfACustomersRecordsIsFilteredByCustomer) {
    GivenDevice("G1", {{"CUST_ID", fCustomers["first"].toLongLong()}});
    GivenDevice("G2", {{"CUST_ID", fCustomers["second"].toLongLong()}});
    RunScenario("FilterTheDevicesByCustomer", fCustomers);
    EXPECT_EQ(KW::AService::GetService()->GetDB(KW::kTD_Customer)->GetCurrID(), fCustomers["second"].toLongLong());
}

TEST_F(AddInLists, TheInstallationsOfferTheirListAndDeclineTheirDialogs) {
    RunScenario("AskTheInstallations", {}, [](const QString&) {
        InNextDialog([](Form& list) {
            EXPECT_EQ(list.Window(), KW::AService::GetService()->GetDLG(KW::kDLG_Facility));
            list.Close();
        });
    });
}

TEST_F(AddInLists, ShowADataSetInTheViewer) {
    for (const bool choose : {true, false}) {
        InNextDialog([&](Form& viewer) {
            EXPECT_EQ(viewer.Title(), "Kunden der Sonde");
            EXPECT_EQ(viewer.Rows().size(), 2);
            EXPECT_EQ(viewer.Rows()[1][0], "BETA");
            EXPECT_EQ(viewer.IsVisible("Übernehmen"), choose);
            viewer.DoubleClickRow("BETA");
            viewer.Screenshot(choose ? "DataSetViewChoose" : "DataSetView");
            viewer.Press(choose ? "Übernehmen" : "Schließen");
        });
        InNextDialog([](Form& viewer) { viewer.Press(viewer.IsVisible("Übernehmen") ? "Abbrechen" : "Schließen"); });
        const QVariantMap results = RunScenario("ViewADataSet", {{"choose", choose}});
        EXPECT_EQ(results["result0"].toBool(), choose);
        EXPECT_FALSE(results["result1"].toBool());
        EXPECT_THAT(TakeProbeEvents(), ElementsAre("OnViewShow", "OnRowDblClick BETA", "OnViewShow"));
    }
}

TEST_F(AddInLists, AnAddInReachesTheRecordDialogOfAKind) {
    AnswerNext(kMR_Yes); // The index after the last dataset.
    RunScenario("BindTheRecordDialog");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("out of range")));

    struct CCase {
        bool Confirm, Refuse, Answer, StaysOpen;
        const char* Name1;
    };
    for (const CCase& check : {CCase{false, false, false, false, ""}, CCase{true, true, false, true, ""},
                               CCase{true, false, true, false, "Beta AG"}}) {
        SCOPED_TRACE(testing::Message() << check.Confirm << check.Refuse);
        InNextDialog([&](Form& dialog) {
            dialog.Type("fE_NAME1", "Beta AG");
            auto* form = static_cast<TForm*>(dialog.Window());
            const auto closeQuery = form->OnCloseQuery;
            if (check.Refuse)
                form->OnCloseQuery = [](QObject*, bool& canClose) { canClose = false; };
            if (!check.Answer && !check.Refuse)
                AnswerNext(kMR_Yes); // To throw away the name typed.
            RunScenario("CloseTheRecordDialog", {{"confirm", check.Confirm}, {"answer", check.Answer}},
                        [&](const QString&) {
                            dialog.Page("Sonde");
                            dialog.Screenshot("RecordDialogWithAddInPage");
                        });
            form->OnCloseQuery = closeQuery;
            EXPECT_EQ(dialog.IsOpen(), check.StaysOpen);
            if (dialog.IsOpen()) {
                AnswerNext(kMR_Yes);
                dialog.Press("Abbrechen");
            }
        });
        KW::AService::GetService()->GetDB(KW::kTD_Customer)->DLG_EditRecordWithID(fCustomers["second"].toLongLong());
        EXPECT_EQ(Value("NAME1 from CUSTOMER where F_ACRONYM = 'BETA'").ToString(), check.Name1);
    }
}

TEST_F(AddInLists, AnAddInAsksTheInstallationTreeDialogAboutItsNodes) {
    const DB::TID facility =
        Given("TEI_FACILITY", {{"K_CUSTOMER_ID", fCustomers["first"].toLongLong()}, {"F_NO", "A1"}});
    const DB::TID tree = Given("TEI_FACILITY_TREE", {{"K_FACILITY_ID", facility}, {"F_NO", "7"}, {"F_DSGN", "UV 1"}});
    RunScenario("AskTheClosedTreeDialog");

    InNextDialog([&](Form& dialog) {
        dialog.Screenshot("FacilityTreeForAddIn");
        RunScenario("AskTheTreeDialog", {{"tree", qlonglong(tree)}}, [&](const QString& step) {
            if (step == "memo page")
                dialog.Page("Memo");
            else
                EXPECT_TRUE(dialog.IsVisible("fTV_Tree"));
        });
        dialog.Press("Abbrechen");
    });
    TBase_DB::Of(VXRO::kEI_FacilityTree)->DLG_EditRecordWithID(tree);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(AddInLists, AnAddInReadsTheListsOfTheConflictDialog) {
    Given("T_CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", 4711}});
    const QVariantMap read = RunScenario("ReadTheConflictLists");
    EXPECT_THAT(read["tables"].toStringList(), ElementsAre("DEVICE"));
}

TEST_F(AddInLists, RunQueriesAndBindDataSets) {
    RunScenario("RunAQuery", fCustomers);
    RunScenario("BindADataSet", fCustomers);
    AnswerNext(kMR_Yes); // The assertion of a dataset that is no query.
    RunScenario("MakeQueries");
}

TEST_F(AddInLists, RunTheRecordDialogsOfAList) {
    const QVariantMap result = RunScenario("WorkWithTheCustomerDialogs", fCustomers, [](const QString& step) {
        InNextDialog([=](Form& dialog) {
            if (step.startsWith("enter ")) {
                dialog.Type("Kürzel", step.mid(6));
                dialog.Press("OK");
            } else if (step.startsWith("choose ")) {
                dialog.DoubleClickRow(step.mid(7));
            } else {
                dialog.Press("Abbrechen");
            }
        });
    });
    EXPECT_EQ(Count("CUSTOMER where CUST_ID = ?", result["gamma"].toLongLong()), 0);
    EXPECT_EQ(Count("CUSTOMER where F_ACRONYM = 'DELTA'"), 0);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(AddInLists, WriteIntoTheRecordDialogThatIsOpen) {
    InNextDialog([](Form& dialog) {
        RunScenario("WriteIntoTheOpenDialog");
        EXPECT_EQ(dialog.Text("fE_NAME1"), "Beta AG");
        dialog.Press("OK");
    });
    ASSERT_TRUE(
        KW::AService::GetService()->GetDB(KW::kTD_Customer)->DLG_EditRecordWithID(fCustomers["second"].toLongLong()));
    EXPECT_EQ(Value("NAME1 from CUSTOMER where F_ACRONYM = 'BETA'").ToString(), "Beta AG");
}

TEST_F(AddInLists, NestTransactionsInsideEachOther) {
    RunScenario("WorkInTransactions");
    EXPECT_EQ(Value("NAME1 || '/' || coalesce(NAME2, '') from CUSTOMER where F_ACRONYM = 'ALPHA'").ToString(),
              "Außen/");
}

TEST_F(AddInLists, ATransactionEndedWithTheOneAroundItSaysSoWhenItIsEnded) {
    const QVariantMap ended = RunScenario("EndTransactionsOfTwoLinks");
    EXPECT_THAT(ended["rollback"].toString().toStdString(), HasSubstr("nicht mehr zurücknehmen"));
    EXPECT_THAT(ended["commit"].toString().toStdString(), HasSubstr("nicht mehr bestätigen"));
    EXPECT_EQ(Value("NAME2 from CUSTOMER where F_ACRONYM = 'ALPHA'").ToString(), "Zweiter")
        << "committed with the first link's transaction";
}

TEST_F(AddInLists, TheInstallationsModulesTablesAreAskedOfItByTheirDataNumbers) {
    const QStringList errors = RunScenario("BindTheInstallationsTables")["errors"].toStringList();
    std::vector<std::string> expected;
    for (const auto& [table, data] : {std::pair{31, 12}, {42, 17}, {51, 11}, {53, 25}, {54, 4}})
        expected.push_back(QString("Die Tabelle %1 (Datennummer %2) führt das Installationsmodul nicht.")
                               .arg(table)
                               .arg(data)
                               .toStdString());
    expected.push_back("Zur Tabellennummer 99 gibt es keine Tabelle.");
    // Record dialogs 3 and 6 to 19 are tables 31 and 39 to 51, 53.
    for (const auto& [table, data] : {std::pair{31, 12}, {45, 13}, {53, 25}})
        expected.push_back(QString("Die Tabelle %1 (Datennummer %2) führt das Installationsmodul nicht.")
                               .arg(table)
                               .arg(data)
                               .toStdString());
    std::vector<std::string> actual;
    for (const QString& error : errors)
        actual.push_back(error.toStdString());
    EXPECT_EQ(actual, expected);
}

TEST_F(AddInLists, FilterAListAndHearOfIt) {
    const QVariantMap filtered = RunScenario("FilterTheCustomers");
    EXPECT_EQ(filtered["count"], 1);
    EXPECT_THAT(TakeProbeEvents(), Contains("OnDataSetFilterChanged"));
    // The host's own changes reach the add-in too, until it lets the filter go.
    DB::CFilterManager* manager = KW::AService::GetService()->GetDB(KW::kTD_Customer)->GetLSTForm()->getFilterManager();
    manager->ApplyFilter();
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("OnDataSetFilterChanged"));
    RunScenario("LetTheFilterGo");
    manager->ApplyFilter();
    EXPECT_THAT(TakeProbeEvents(), IsEmpty());
}

} // namespace
