#include "AddIn/Host/AddInManager.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Services/KW_Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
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

TEST_F(AddInLists, RunQueriesAndBindDataSets) {
    RunScenario("RunAQuery", fCustomers);
    RunScenario("BindADataSet", fCustomers);
}

TEST_F(AddInLists, NestTransactionsInsideEachOther) {
    RunScenario("WorkInTransactions");
    EXPECT_EQ(Value("NAME1 || '/' || coalesce(NAME2, '') from CUSTOMER where F_ACRONYM = 'ALPHA'").ToString(),
              "Außen/");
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
