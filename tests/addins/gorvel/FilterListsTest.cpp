#include "Base/Modules/ElecInstModule.h"
#include "tests/addins/gorvel/Fixture.h"

namespace {

/// The filter assistants of the installations and the test specifications.
class GorvelFilterLists : public GorvelProgram {
protected:
    static std::vector<DB::CFilterExpression> Expressions(KW::ETableDialog table) {
        return FilterOf(table).Expressions();
    }

    const DB::TID fAcme = GivenCustomer("ACME");
    const DB::TID fOther = GivenCustomer("OTHER");
};

TEST_F(GorvelFilterLists, NarrowTheInstallationsAndShowTheirStatusAndDatesFromTheFilter) {
    Given("TEI_FACILITY",
          {{"K_CUSTOMER_ID", fAcme}, {"F_DSGN", "Neu"}, {"F_NO", "A1"}, {"F_BUILDING", "Haus A"}, {"F_STATUS", 1}});
    Given("TEI_FACILITY", {{"K_CUSTOMER_ID", fAcme}, {"F_DSGN", "Neu"}, {"F_NO", "A2"}, {"F_BUILDING", "Haus A"}});
    Given("TEI_FACILITY",
          {{"K_CUSTOMER_ID", fAcme}, {"F_DSGN", "Neu"}, {"F_NO", "A3"}, {"F_BUILDING", "  "}, {"F_STATUS", 1}});
    Given("TEI_FACILITY",
          {{"K_CUSTOMER_ID", fOther}, {"F_DSGN", "Neu"}, {"F_NO", "O1"}, {"F_NEXT_DATE", QDate(2024, 3, 1)}});
    InList(VX::AService::GetService()->ElecInstModule(), VX::kMD_Facilities, [&](Form& list) {
        DB::CFilterManager& filter = FilterOf(KW::kTD_Facility);
        filter.AddExpression({.FieldName = "F_STATUS", .Compare = "=", .Type = DB::kFE_Value, .Value = "1"});
        filter.AddExpression({.FieldName = "F_DSGN", .Compare = "<>", .Type = DB::kFE_Value, .Value = "Alt"});
        filter.ApplyFilter();
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_EI_Facilty");
        ASSERT_TRUE(assistant.IsOpen());
        EXPECT_EQ(assistant.Text("fcxCB_STATUS"), "Außer Betrieb");
        EXPECT_FALSE(assistant.IsVisible("fcxCB_NO")) << "the number field shows only when the user wants it";

        assistant.Focus("fcxCB_BUILDING");
        EXPECT_EQ(assistant.Items("fcxCB_BUILDING"), QStringList({"Haus A"}));
        assistant.Type("fcxCB_BUILDING", "Haus A");
        EXPECT_EQ(Shown(KW::kTD_Facility, "F_NO"), QStringList({"A1"}));
        auto expressions = Expressions(KW::kTD_Facility);
        ASSERT_EQ(expressions.size(), 3u);
        EXPECT_EQ(expressions[0].FieldName, "F_DSGN") << "not the form's: kept as it was";
        EXPECT_EQ(expressions[1].FieldName, "F_BUILDING");
        EXPECT_EQ(expressions[2].FieldName, "L_STATUS");
        EXPECT_EQ(expressions[2].Value, "Außer Betrieb");
        EXPECT_EQ(expressions[2].Tag, 72);
        assistant.Screenshot("GorvelFacilityFilter");

        // The cost centres of the customer, where the program ties them to customers.
        BTL::AIni(BTL::GetUserIniPath() + "VX.ini", "OPTIONS").WriteString("CustomerCostCentres", "TRUE");
        Given("COST_CENTRE", {{"CUST_ID", fAcme}, {"COST_CENTRE_NAME", "Ost"}});
        Given("COST_CENTRE", {{"CUST_ID", fOther}, {"COST_CENTRE_NAME", "West"}});
        assistant.Type("fcxCB_CUST", "OTHER");
        assistant.Focus("fcxCB_COST");
        EXPECT_EQ(assistant.Items("fcxCB_COST"), QStringList({"West"}));
        EXPECT_THAT(FilterOf(KW::kTD_CostCentre).Expressions(), IsEmpty());
        assistant.Type("fcxCB_CUST", "");

        assistant.Type("fcxCB_BUILDING", "");
        assistant.Type("fcxCB_STATUS", "");
        assistant.Type("fcxCB_TestDate", "01.03.2024");
        assistant.Type("fcxCB_Tested1", "01.01.2020");
        EXPECT_EQ(Shown(KW::kTD_Facility, "F_NO"), QStringList());
        assistant.Type("fcxCB_Tested1", "");
        EXPECT_EQ(Shown(KW::kTD_Facility, "F_NO"), QStringList({"O1"}));
        expressions = Expressions(KW::kTD_Facility);
        ASSERT_EQ(expressions.size(), 2u);
        EXPECT_EQ(expressions[1].FieldName, "F_NEXT_DATE");
        EXPECT_EQ(expressions[1].Compare, "<=");
        assistant.Close();
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelFilterLists, NarrowTheTestSpecificationsAndShowAStandardByItsName) {
    Given("TEST_SPEC", {{"NAME", "Bohrmaschine"}, {"F_DCSR", "100% geprüft"}, {"STANDARD_ID", 5}});
    Given("TEST_SPEC", {{"NAME", "Leuchte"}, {"F_DCSR", "100% geprüft"}, {"STANDARD_ID", 3}});
    Given("TEST_SPEC", {{"NAME", "Kabel"}, {"F_DCSR", "Sichtprüfung"}, {"STANDARD_ID", 5}});
    InList(VX::AService::GetService()->DeviceModule(), VX::kMD_TestSpecs, [&](Form& list) {
        DB::CFilterManager& filter = FilterOf(KW::kTD_TestSpec);
        filter.AddExpression({.FieldName = "STANDARD_ID", .Compare = "=", .Type = DB::kFE_Value, .Value = "5"});
        filter.ApplyFilter();
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_TestSpec");
        ASSERT_TRUE(assistant.IsOpen());
        EXPECT_EQ(assistant.Text("fcxCB_STANDARD"), "DIN EN 50699");

        assistant.Focus("fcxCB_DSCR");
        EXPECT_EQ(assistant.Items("fcxCB_DSCR"), QStringList({"100% geprüft", "Sichtprüfung"}));
        assistant.Type("fcxCB_DSCR", "100%");
        EXPECT_EQ(Shown(KW::kTD_TestSpec, "NAME"), QStringList({"Bohrmaschine"}));
        const auto expressions = Expressions(KW::kTD_TestSpec);
        ASSERT_EQ(expressions.size(), 2u);
        EXPECT_EQ(expressions[0].FieldName, "F_DCSR");
        EXPECT_EQ(expressions[0].Compare, "LIKE");
        EXPECT_EQ(expressions[1].FieldName, "L_STANDARD");
        EXPECT_EQ(expressions[1].Value, "DIN EN 50699");
        EXPECT_EQ(expressions[1].Tag, 72);
        assistant.Screenshot("GorvelTestSpecFilter");

        // The descriptions are read again at every entry.
        Given("TEST_SPEC", {{"NAME", "Herd"}, {"F_DCSR", "Neu"}});
        assistant.Focus("fcxCB_NAME");
        assistant.Focus("fcxCB_DSCR");
        EXPECT_EQ(assistant.Items("fcxCB_DSCR"), QStringList({"100% geprüft", "Neu", "Sichtprüfung"}));

        // An underscore stands for any one character only while the setting says so.
        Given("TEST_SPEC", {{"NAME", "A_1"}});
        Given("TEST_SPEC", {{"NAME", "AB1"}});
        assistant.Type("fcxCB_DSCR", "");
        assistant.Type("fcxCB_STANDARD", "");
        assistant.Type("fcxCB_NAME", "A_1");
        QStringList shown = Shown(KW::kTD_TestSpec, "NAME");
        shown.sort();
        EXPECT_EQ(shown, QStringList({"AB1", "A_1"}));
        EXPECT_EQ(Expressions(KW::kTD_TestSpec).back().Type, DB::kFE_Pattern);
        GorvelProgram::Options().WriteString("FilterExps_Use_JokerKey", "false");
        assistant.Type("fcxCB_NAME", "");
        assistant.Type("fcxCB_NAME", "A_1");
        EXPECT_EQ(Shown(KW::kTD_TestSpec, "NAME"), QStringList({"A_1"}));
        EXPECT_EQ(Expressions(KW::kTD_TestSpec).back().Compare, "=");
        EXPECT_EQ(Expressions(KW::kTD_TestSpec).back().Type, DB::kFE_Value);
        assistant.Close();
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace
