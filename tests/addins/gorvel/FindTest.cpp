#include "AddIn/Host/AddInManager.h"
#include "tests/addins/gorvel/Fixture.h"

namespace {

/// Devices of two customers; the list is filtered to the first one's.
class GorvelFind : public GorvelProgram {
protected:
    void SetUp() override {
        GorvelProgram::SetUp();
        const DB::TID acme = GivenCustomer("ACME");
        const DB::TID other = GivenCustomer("OTHER");
        for (const char* number : {"A-1", "O'Neil", "A-12", "A-120"})
            GivenDevice(number, {{"CUST_ID", acme}, {"SERIAL_NO", QString(number) + "-S"}});
        GivenDevice("4711", {{"CUST_ID", other}, {"F_TAG_NO", "TAG7"}});
    }

    /// The customer filter that the user has set, as an expression of the list's filter.
    static void FilterToAcme() {
        DB::CFilterManager& filter = FilterOf(KW::kTD_Device);
        filter.AddExpression({.FieldName = "L_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "ACME"});
        filter.ApplyFilter();
    }

    /// Types the text into the find dialog that the next F12 opens, with the number of that choice.
    static void InFindDialog(const QString& text, const QString& number = "1. Inventar-Nr.") {
        InNextDialog([=](Form& dialog) {
            EXPECT_EQ(dialog.Title(), "Arbeitsmittel suchen & öffnen bzw. prüfen");
            dialog.Choose("fcxRG_SearchNumber", number);
            dialog.Type("fcxEdit", text);
            dialog.Screenshot("GorvelDeviceFind");
            dialog.Press("Suchen");
        });
    }

    /// Expects the record dialog of this device, and cancels it.
    static void ExpectRecordDialogOf(const QString& number) {
        InNextDialog([=](Form& dialog) {
            EXPECT_EQ(dialog.Text("Inventar-Nr."), number);
            dialog.Press("Abbrechen");
        });
    }
};

TEST_F(GorvelFind, F12FindsADeviceThatTheFilterHidesOpensItAndPutsTheFilterBack) {
    InDeviceList([&](Form& list) {
        FilterToAcme();
        const QStringList filtered{"A-1", "A-12", "A-120", "O'Neil"};
        ASSERT_EQ(ShownDevices(), filtered);

        // Inside the list, an apostrophe and all.
        InFindDialog("O'Neil");
        ExpectRecordDialogOf("O'Neil");
        list.Key("F12");
        EXPECT_EQ(ShownDevices(), filtered);

        // Outside it, after the user agrees to look in the whole table.
        InFindDialog("4711");
        AnswerNext(kMR_Yes);
        InNextDialog([&](Form& dialog) {
            EXPECT_EQ(dialog.Text("Inventar-Nr."), "4711");
            EXPECT_EQ(ShownDevices(), QStringList({"4711"})) << "while the dialog is open";
            dialog.Press("Abbrechen");
        });
        list.Key("F12");
        EXPECT_EQ(ShownDevices(), filtered);
        EXPECT_EQ(FilterOf(KW::kTD_Device).Expressions().size(), 1u);
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("ganzen Tabelle")));

        // A tag number is searched in upper case.
        InFindDialog("tag7", "3. Tag-Nr.");
        AnswerNext(kMR_Yes);
        ExpectRecordDialogOf("4711");
        list.Key("F12");
        EXPECT_EQ(ShownDevices(), filtered);
        TakeMessages();

        // Nowhere: the user may enter it as a new device, which here he declines.
        InFindDialog("9999");
        AnswerNext(kMR_Yes);
        AnswerNext(kMR_No);
        list.Key("F12");
        EXPECT_EQ(ShownDevices(), filtered);
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("ganzen Tabelle"), HasSubstr("neu anlegen")));
    });
    // The dialog remembers the last search.
    EXPECT_EQ(Options().ReadString("Search_Device_Text"), "9999");
    EXPECT_EQ(Options().ReadString("Search_NumberDevice"), "0");
}

TEST_F(GorvelFind, AnotherAddInsContainsSearchFiltersTheListToTheSeveralMatches) {
    InDeviceList([&](Form&) {
        FilterToAcme();
        InFindDialog("12");
        int answer = -1;
        const auto& addIns = KW::CAddInManager::Manager->getLoadedAddIns();
        EXPECT_EQ(addIns.SendTo("TRAVOLK::Test", "TRAVOLK::Gorvel", "Start_Search_Device", &answer), 1);
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(ShownDevices(), QStringList({"A-12", "A-120"}));
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("mehrere Arbeitsmittel")));
        // The match filter is a pattern of its own, beside the user's expression.
        EXPECT_EQ(FilterOf(KW::kTD_Device).Expressions().size(), 2u);
    });
}

} // namespace
