#include "tests/addins/gorvel/Fixture.h"

namespace {

class GorvelFilter : public GorvelProgram {
protected:
    void SetUp() override {
        Options().WriteString("ShowFilterAssi_FieldInvNo", "true");
        GorvelProgram::SetUp();
        const DB::TID acme = GivenCustomer("ACME");
        const DB::TID other = GivenCustomer("OTHER");
        GivenDevice("A-1", {{"CUST_ID", acme}});
        GivenDevice("O'Neil", {{"CUST_ID", acme}});
        GivenDevice("B-1", {{"CUST_ID", other}});
        GivenDevice("Retired", {{"CUST_ID", acme}, {"STATUS", 14}});
    }

    static std::vector<DB::CFilterExpression> Expressions() { return FilterOf(KW::kTD_Device).Expressions(); }
};

TEST_F(GorvelFilter, NarrowsTheModalListWhileTheUserTypesAndKeepsWhatItCannotShow) {
    InDeviceList([&](Form& list) {
        // Kelmi's "not retired", which the assistant must not turn into "retired".
        FilterOf(KW::kTD_Device)
            .AddExpression({.FieldName = "STATUS", .Compare = "<>", .Type = DB::kFE_Value, .Value = "14"});
        FilterOf(KW::kTD_Device).ApplyFilter();
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_Inventory");
        ASSERT_TRUE(assistant.IsOpen());
        EXPECT_EQ(assistant.Title(), "Filterassistent");
        EXPECT_FALSE(list.IsEnabled("Filter > Filterassistent"));
        EXPECT_EQ(assistant.Text("fcxCB_STATUS"), "");

        assistant.Type("fcxCB_CUST", "AC");
        EXPECT_EQ(ShownDevices(), QStringList()) << "AC is no customer";
        assistant.Type("fcxCB_CUST", "ACME");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1", "O'Neil"}));
        assistant.Type("fcxCB_DEV_NO", "O'Neil");
        EXPECT_EQ(ShownDevices(), QStringList({"O'Neil"}));
        assistant.Screenshot("GorvelInventoryFilter");
        list.Screenshot("GorvelFilteredList");
        const auto expressions = Expressions();
        ASSERT_EQ(expressions.size(), 3u);
        EXPECT_EQ(expressions[0].FieldName, "STATUS");
        EXPECT_EQ(expressions[0].Compare, "<>");
        EXPECT_EQ(expressions[1].FieldName, "DEV_NO");
        EXPECT_EQ(expressions[1].Value, "O'Neil");
        EXPECT_EQ(expressions[1].Tag, 72);
        EXPECT_EQ(expressions[2].FieldName, "L_CUSTOMER");

        assistant.Type("fcxCB_DEV_NO", "%-1");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1"}));
        EXPECT_EQ(Expressions()[1].Compare, "LIKE");
        assistant.Type("fcxCB_DEV_NO", "");
        assistant.Type("fcxCB_CUST", "");
        EXPECT_EQ(ShownDevices(), QStringList({"A-1", "B-1", "O'Neil"}));
        EXPECT_EQ(Expressions().size(), 1u);

        // A date counts once it is typed whole.
        Connection.Execute("update DEVICE set NEXT_SAFETY_TEST = '2024-03-01' where DEV_NO = 'B-1'");
        assistant.Type("fcxCB_TestDate", "01.03.24");
        EXPECT_EQ(Expressions().size(), 1u);
        assistant.Type("fcxCB_TestDate", "01.03.2024");
        EXPECT_EQ(ShownDevices(), QStringList({"B-1"}));
        assistant.Close();
        EXPECT_TRUE(list.IsEnabled("Filter > Filterassistent"));
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelFilter, ShowsAnExpressionByIdAsItsTextAndOpensAgainWhereTheUserLeftIt) {
    Options().WriteString("ShowFilterAssi_AtStart", "true");
    const DB::TID acme = Value("CUST_ID from CUSTOMER where F_ACRONYM = 'ACME'").ToInt64();
    InDeviceList([&](Form& list) {
        FilterOf(KW::kTD_Device)
            .AddExpression(
                {.FieldName = "CUST_ID", .Compare = "=", .Type = DB::kFE_Value, .Value = QString::number(acme)});
        FilterOf(KW::kTD_Device).ApplyFilter();
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_Inventory");
        EXPECT_EQ(assistant.Text("fcxCB_CUST"), "ACME");
        assistant.Type("fcxCB_DEV_NO", "A-1");
        const auto expressions = Expressions();
        ASSERT_EQ(expressions.size(), 2u);
        EXPECT_EQ(expressions[1].FieldName, "L_CUSTOMER");
        EXPECT_EQ(expressions[1].Value, "ACME");
        EXPECT_EQ(expressions[1].Tag, 72);
        EXPECT_EQ(ShownDevices(), QStringList({"A-1"}));
    });
    EXPECT_FALSE(Form::Named("DLG_Filter_Inventory").IsOpen());
    InDeviceList([&](Form&) { EXPECT_TRUE(Form::Named("DLG_Filter_Inventory").IsOpen()); });
}

} // namespace
