#include "AddIn/Host/AddInManager.h"
#include "Rights/Privileges.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tests/addins/gorvel/Fixture.h"

#include <QLineEdit>
#include <QTest>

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

TEST_F(GorvelFind, F12OffersTheLastNumberSelectedSoThatTheNextOneTypedReplacesIt) {
    Options().WriteString("Search_Device_Text", "0000777");
    InDeviceList([&](Form& list) {
        InNextDialog([](Form& dialog) {
            auto* edit = dialog.Find<QLineEdit>("fcxEdit");
            EXPECT_EQ(edit->text(), "0000777");
            EXPECT_EQ(edit->selectedText(), "0000777");
            QTest::keyClicks(edit, "A-12");
            EXPECT_EQ(edit->text(), "A-12");
            dialog.Press("Suchen");
        });
        ExpectRecordDialogOf("A-12");
        list.Key("F12");
    });
    EXPECT_EQ(Options().ReadString("Search_Device_Text"), "A-12");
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

TEST_F(GorvelFind, AnotherAddInsSearchBeforeAnyListWasOpenOffersTheNumbersThatTheListNames) {
    struct CCase {
        const char* Message;
        const char* Title;
        QStringList Numbers;
    };
    const CCase cases[] = {
        {"Start_Search_Device",
         "Arbeitsmittel suchen & öffnen bzw. prüfen",
         {"1. Inventar-Nr.", "2. Serien-Nr.", "3. Tag-Nr."}},
        {"Start_Search_EI_Facility", "Anlage suchen & öffnen", {"1. Anlagen-Nr.", "2. Bezeichnung"}},
    };
    const auto& addIns = KW::CAddInManager::Manager->getLoadedAddIns();
    for (const CCase& search : cases) {
        SCOPED_TRACE(search.Message);
        InNextDialog([&](Form& dialog) {
            EXPECT_EQ(dialog.Title(), search.Title);
            for (const QString& number : search.Numbers)
                dialog.Choose("fcxRG_SearchNumber", number);
            dialog.Press("Abbrechen");
        });
        int answer = -1;
        EXPECT_EQ(addIns.SendTo("TRAVOLK::Test", "TRAVOLK::Gorvel", search.Message, &answer), 1);
        EXPECT_EQ(answer, 0);
    }
}

TEST_F(GorvelFind, TheExtrasMenuAssignsATagNumberInCapitalsAsksBeforeReplacingAndShowsTheDeviceThatHasIt) {
    const auto tagOf = [this](const char* number) {
        return Value("F_TAG_NO from DEVICE where DEV_NO = ?", QString(number)).ToString();
    };
    /// Types the tag number into the dialog of the Extras item; the scripts of what follows come after.
    const auto assign = [](Form& list, const QString& text, const std::function<void()>& then = {}) {
        InNextDialog([=](Form& dialog) {
            EXPECT_EQ(dialog.Title(), "Tag-Nr. zuweisen");
            dialog.Type("fEdit", text);
            dialog.Press("OK");
        });
        if (then)
            then();
        list.Menu("Extras > Tag-Nr. zuweisen");
    };
    InDeviceList([&](Form& list) {
        const QList<QAction*> items = list.MenuItem("Extras")->menu()->actions();
        ASSERT_GE(items.size(), 3);
        EXPECT_EQ(items[0]->objectName(), "MenuItem_Inventory_TagNo_5");
        EXPECT_EQ(items[1]->objectName(), "MenuItem_Inventory_TagNo_Del_5");
        EXPECT_TRUE(items[2]->isSeparator());
        EXPECT_EQ(items[0]->shortcut(), QKeySequence("Ctrl+F10"));

        list.SelectRow("A-1");
        assign(list, "tag1");
        EXPECT_EQ(tagOf("A-1"), "TAG1") << "a device without a tag number gets one unasked";
        assign(list, "tag2", [] { AnswerNext(kMR_No); });
        EXPECT_EQ(tagOf("A-1"), "TAG1");
        assign(list, "tag2", [] { AnswerNext(kMR_Yes); });
        EXPECT_EQ(tagOf("A-1"), "TAG2");

        // Another device's tag number moves the list to that device and opens it; neither changes.
        assign(list, "tag7", [] {
            AnswerNext(kMR_Yes);
            ExpectRecordDialogOf("4711");
        });
        EXPECT_EQ(tagOf("A-1"), "TAG2");
        EXPECT_EQ(tagOf("4711"), "TAG7");

        list.SelectRow("A-1");
        list.Menu("Extras > Tag-Nr. entfernen");
        EXPECT_EQ(tagOf("A-1"), "");
        EXPECT_EQ(tagOf("4711"), "TAG7");
    });
}

TEST_F(GorvelFind, TheTagNumberItemsChangeNothingForAUserWhoMayOnlySeeDevices) {
    Connection.Execute("update DEVICE set F_TAG_NO = 'TAG7' where DEV_NO = '4711'");
    const DB::TID group = GivenAdminRecord(ADB::kU_UserGroup, {{"F_USER_GROUP_NAME", "Leser"}});
    GivenAdminRecord(ADB::kUR_Table,
                     {{"K_CLASS_ID", VXRO::kDevice}, {"K_USER_GROUP_ID", group}, {"F_PRIVILEGE_VISIBLE", 1}});
    ADB_UR::CUserRights rights(Admin(), Database.Def());
    rights.SetUserId(GivenAdminRecord(ADB::kU_User, {{"F_USER_NAME", "ANNA"}, {"K_USER_GROUP_ID", group}}));
    rights.MakeCurrent();

    InDeviceList([&](Form& list) {
        // Told before a tag number is asked for: what the user typed would not be kept.
        list.SelectRow("4711");
        for (const char* command : {"Extras > Tag-Nr. zuweisen", "Extras > Tag-Nr. entfernen"}) {
            SCOPED_TRACE(command);
            list.Menu(command);
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Arbeitsmittel")));
        }
    });
    EXPECT_EQ(Value("F_TAG_NO from DEVICE where DEV_NO = '4711'").ToString(), "TAG7");
}

TEST_F(GorvelFind, TheTagNumberItemsAskNothingOnAListThatShowsNoDevice) {
    const int tagged = Count("DEVICE where F_TAG_NO is not null");
    InDeviceList([&](Form& list) {
        DB::CFilterManager& filter = FilterOf(KW::kTD_Device);
        filter.AddExpression({.FieldName = "L_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "NIEMAND"});
        filter.ApplyFilter();
        ASSERT_EQ(ShownDevices(), QStringList());
        for (const char* command : {"Extras > Tag-Nr. zuweisen", "Extras > Tag-Nr. entfernen"})
            list.Menu(command);
        EXPECT_THAT(TakeMessages(), IsEmpty());
    });
    EXPECT_EQ(Count("DEVICE where F_TAG_NO is not null"), tagged);
}

} // namespace
