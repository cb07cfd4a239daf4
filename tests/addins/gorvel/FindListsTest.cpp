#include "AddIn/Host/AddInManager.h"
#include "Base/Modules/ElecInstModule.h"
#include "tests/addins/gorvel/Fixture.h"

#include <QApplication>
#include <QDate>

namespace {

/// The find dialogs of the lists beside the device list: facilities, installation reports, due dates and test
/// reports.
class GorvelFindLists : public GorvelProgram {
protected:
    static MP::AModule& Installations() { return VX::AService::GetService()->ElecInstModule(); }
    static MP::AModule& Devices() { return VX::AService::GetService()->DeviceModule(); }

    /// Types the text into the find dialog that the next F12 opens.
    static void InFindDialog(const QString& caption, const QString& text, const QString& number = {}) {
        InNextDialog([=](Form& dialog) {
            EXPECT_EQ(dialog.Title(), caption);
            if (!number.isEmpty())
                dialog.Choose("fcxRG_SearchNumber", number);
            dialog.Type("fcxEdit", text);
            dialog.Screenshot("Gorvel_" + dialog.Window()->objectName());
            dialog.Press("Suchen");
        });
    }

    /// Expects a record dialog whose control shows the text, and cancels it.
    static void ExpectRecordDialog(const QString& control, const QString& text) {
        InNextDialog([=](Form& dialog) {
            EXPECT_EQ(dialog.Text(control), text) << dialog.Title().toStdString();
            dialog.Press("Abbrechen");
        });
    }

    const DB::TID fAcme = GivenCustomer("ACME");
    const DB::TID fOther = GivenCustomer("OTHER");
};

TEST_F(GorvelFindLists, AFacilityOutsideTheFilterIsFoundInTheWholeTableAndTheFilterComesBack) {
    Given("TEI_FACILITY", {{"K_CUSTOMER_ID", fAcme}, {"F_NO", "A1"}, {"F_DSGN", "Werk Nord"}});
    Given("TEI_FACILITY", {{"K_CUSTOMER_ID", fAcme}, {"F_NO", "A2"}, {"F_DSGN", "Werk Nord"}});
    const DB::TID south = Given("TEI_FACILITY", {{"K_CUSTOMER_ID", fOther}, {"F_NO", "O'1"}, {"F_DSGN", "Süd"}});
    InList(Installations(), VX::kMD_Facilities, [&](Form& list) {
        DB::CFilterManager& filter = FilterOf(KW::kTD_Facility);
        filter.AddExpression({.FieldName = "L_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "ACME"});
        filter.ApplyFilter();
        const QStringList filtered{"A1", "A2"};
        ASSERT_EQ(Shown(KW::kTD_Facility, "F_NO"), filtered);

        InFindDialog("Anlage suchen & öffnen", "O'1", "1. Anlagen-Nr.");
        AnswerNext(kMR_Yes);
        ExpectRecordDialog("Anlagen-Nr.", "O'1");
        list.Key("F12");
        EXPECT_EQ(Shown(KW::kTD_Facility, "F_NO"), filtered);
        EXPECT_EQ(filter.Expressions().size(), 1u);
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("ganzen Tabelle")));

        // Nowhere, even in the whole table.
        InFindDialog("Anlage suchen & öffnen", "Ost", "2. Bezeichnung");
        AnswerNext(kMR_Yes);
        list.Key("F12");
        EXPECT_EQ(Shown(KW::kTD_Facility, "F_NO"), filtered);
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("ganzen Tabelle"), HasSubstr("keine Anlage")));

        // Several: the list shows them.
        InFindDialog("Anlage suchen & öffnen", "Werk Nord", "2. Bezeichnung");
        list.Key("F12");
        EXPECT_EQ(Shown(KW::kTD_Facility, "F_NO"), filtered);
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("mehrere Anlagen")));
        filter.ClearExpressions();
        filter.ApplyFilter();

        // Another add-in learns the id of the facility found.
        InFindDialog("Anlage suchen & öffnen", "'1", "1. Anlagen-Nr.");
        ExpectRecordDialog("Anlagen-Nr.", "O'1");
        int answer = -1;
        const auto& addIns = KW::CAddInManager::Manager->getLoadedAddIns();
        EXPECT_EQ(addIns.SendTo("TRAVOLK::Test", "TRAVOLK::Gorvel", "Start_Search_EI_Facility", &answer), 1);
        EXPECT_EQ(answer, south);
    });
    EXPECT_EQ(Options().ReadString("Search_EI_Facility_Text"), "'1");
    EXPECT_EQ(Options().ReadString("Search_NumberEI_Facility"), "0");
}

TEST_F(GorvelFindLists, InstallationReportsDueDatesAndTestReportsAreFoundByTheirNumbers) {
    Given("T_VDE0100_REPORT", {{"K_CUSTOMER_ID", fAcme}, {"F_BERICHTS_NR", "R1"}});
    Given("T_VDE0100_REPORT", {{"K_CUSTOMER_ID", fAcme}, {"F_BERICHTS_NR", "R2"}});
    Given("T_VDE0100_REPORT", {{"K_CUSTOMER_ID", fAcme}, {"F_BERICHTS_NR", "R2"}});
    const QDate day(2025, 3, 1);
    const DB::TID one = GivenDevice("D-1", {{"CUST_ID", fAcme}, {"SERIAL_NO", "S-1"}});
    const DB::TID two = GivenDevice("D-2", {{"CUST_ID", fAcme}, {"SERIAL_NO", "S-2"}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", one}, {"F_DATE", day}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", two}, {"F_DATE", day}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", two}, {"F_DATE", day.addYears(1)}});
    GivenReport(one, day);
    GivenReport(two, day);
    GivenReport(two, day.addYears(-1));

    struct CCase {
        MP::AModule& (*Module)();
        int Dialog;
        KW::ETableDialog Table;
        QString Caption, Column, Number;
        /// Found once, with the control of its record dialog; several; nowhere.
        QString One, Control, Several, Nowhere;
        const char *SeveralText, *NowhereText;
        /// Several matches narrow the list.
        bool Narrows;
    };
    const CCase cases[] = {
        {Installations,
         VX::kMD_VDE0100Reports,
         KW::kTD_VDE0100Report,
         "Installationsbericht suchen & öffnen",
         "F_BERICHTS_NR",
         {},
         "R1",
         "Berichts-Nr.",
         "R2",
         "R9",
         "mehrere Installationsberichte",
         "kein Installationsbericht",
         false},
        {Devices, VX::kMD_DueDates, KW::kTD_DueDate, "Termin suchen & öffnen", "LD_DEV_NO", "1. Inventar-Nr.", "D-1",
         "Inventar-Nr.", "D-2", "D-9", "mehrere Termine", "kein Termin", true},
        {Devices,
         VX::kMD_TestReports,
         KW::kTD_TestReport,
         "Prüfbericht suchen & öffnen",
         "LD_DEV_NO",
         {},
         "D-1",
         "Inventar-Nr.",
         "D-2",
         "D-9",
         "mehrere Prüfberichte",
         "kein Prüfbericht",
         true},
    };
    for (const CCase& test : cases) {
        SCOPED_TRACE(test.Caption.toStdString());
        InList(test.Module(), test.Dialog, [&](Form& list) {
            const QStringList all = Shown(test.Table, test.Column);
            InFindDialog(test.Caption, test.One, test.Number);
            ExpectRecordDialog(test.Control, test.One);
            list.Key("F12");
            EXPECT_EQ(Shown(test.Table, test.Column), all);

            InFindDialog(test.Caption, test.Nowhere, test.Number);
            list.Key("F12");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr(test.NowhereText)));

            InFindDialog(test.Caption, test.Several, test.Number);
            list.Key("F12");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr(test.SeveralText)));
            EXPECT_EQ(Shown(test.Table, test.Column), test.Narrows ? QStringList({test.Several, test.Several}) : all);
        });
    }
}

TEST_F(GorvelFindLists, TheDueDateAssistantNarrowsTheListByCustomerAndLastTestWhileTheUserTypes) {
    const DB::TID one = GivenDevice("D-1", {{"CUST_ID", fAcme}});
    const DB::TID two = GivenDevice("D-2", {{"CUST_ID", fOther}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", one}, {"F_DATE", QDate(2025, 3, 1)}, {"F_LAST_DATE", QDate(2024, 3, 1)}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", one}, {"F_DATE", QDate(2026, 3, 1)}, {"F_LAST_DATE", QDate(2025, 3, 1)}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", two}, {"F_DATE", QDate(2025, 3, 1)}, {"F_LAST_DATE", QDate(2024, 3, 1)}});
    Given("LOCATION", {{"CUST_ID", fAcme}, {"LOCATION_NAME", "Halle"}});
    Given("LOCATION", {{"CUST_ID", fOther}, {"LOCATION_NAME", "Lager"}});
    BTL::AIni(BTL::GetUserIniPath() + "VX.ini", "OPTIONS").WriteString("CustomerLocations", "TRUE");
    InList(Devices(), VX::kMD_DueDates, [&](Form& list) {
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_DevDueDate");
        ASSERT_TRUE(assistant.IsOpen());
        EXPECT_EQ(assistant.Text("fL_Tested"), "Geprüft:");
        assistant.Type("fcxCB_CUST", "ACME");
        EXPECT_EQ(Shown(KW::kTD_DueDate, "LD_DEV_NO"), QStringList({"D-1", "D-1"}));
        assistant.Type("fcxCB_Tested1", "01.01.2025");
        EXPECT_EQ(Shown(KW::kTD_DueDate, "F_LAST_DATE").size(), 1);
        assistant.Screenshot("GorvelDueDateFilter");

        // The chosen customer's locations, bare, where the program ties locations to customers; without a
        // customer all, named with their customers.
        assistant.Focus("fcxCB_LOC");
        EXPECT_EQ(assistant.Items("fcxCB_LOC"), QStringList({"Halle"}));
        assistant.Type("fcxCB_CUST", "");
        assistant.Focus("fcxCB_LOC");
        EXPECT_EQ(assistant.Items("fcxCB_LOC"), QStringList({"-", "Halle (ACME)", "Lager (OTHER)"}));

        assistant.Type("fcxCB_CUST", "");
        assistant.Type("fcxCB_Tested1", "");
        EXPECT_EQ(Shown(KW::kTD_DueDate, "LD_DEV_NO").size(), 3);
        assistant.Close();
    });
}

TEST_F(GorvelFindLists, TheTestReportAssistantNarrowsByTesterAndShowsOneDayAsARange) {
    Given("TE_EMPLOYEE", {{"F_NO", "1"}, {"F_FIRST_NAME", "Ada"}, {"F_LAST_NAME", "O'Neil"}, {"F_TESTER", true}});
    Given("TE_EMPLOYEE", {{"F_NO", "2"}, {"F_FIRST_NAME", "Bea"}, {"F_LAST_NAME", "Büro"}, {"F_TESTER", false}});
    const DB::TID one = GivenDevice("D-1", {{"CUST_ID", fAcme}});
    const DB::TID two = GivenDevice("D-2", {{"CUST_ID", fOther}});
    const QDate day(2025, 3, 1);
    GivenReport(one, day, {{"TESTER_NAME", "Ada O'Neil"}});
    GivenReport(one, day.addYears(-1), {{"TESTER_NAME", "Bea Büro"}});
    GivenReport(two, day, {{"TESTER_NAME", "Ada O'Neil"}});
    InList(Devices(), VX::kMD_TestReports, [&](Form& list) {
        DB::CFilterManager& filter = FilterOf(KW::kTD_TestReport);
        // One day, and a location by id, which the assistant does not show and keeps.
        filter.AddExpression(
            {.FieldName = "TEST_DATE", .Compare = "=", .Type = DB::kFE_Value, .Value = day.toString("dd.MM.yyyy")});
        filter.AddExpression({.FieldName = "LD_LOCATION_ID", .Compare = "<>", .Type = DB::kFE_Value, .Value = "-5"});
        filter.ApplyFilter();
        list.Menu("Filter > Filterassistent");
        Form assistant = Form::Named("DLG_Filter_InventoryTestReport");
        ASSERT_TRUE(assistant.IsOpen());
        EXPECT_EQ(assistant.Text("fcxCB_Tested1"), day.toString("dd.MM.yyyy"));
        EXPECT_EQ(assistant.Text("fcxCB_Tested2"), day.toString("dd.MM.yyyy"));
        // The kind of device stands above the type, though its expression follows the type's.
        EXPECT_LT(assistant.Find("fcxCB_DEV_KIND")->y(), assistant.Find("fcxCB_DEV_TYPE")->y());
        // Entering the kind of test applies the filter once, in the assistant's own shape.
        assistant.Focus("fcxCB_TESTKIND");
        ASSERT_EQ(filter.Expressions().size(), 3u);
        EXPECT_EQ(filter.Expressions()[1].Compare, ">=");
        EXPECT_EQ(filter.Expressions()[1].Tag, 72);
        // Coming back to the front with the focus in that field, the assistant reads what the user has set in the
        // list meanwhile, and writes nothing.
        list.SelectRow("D-1");
        filter.AddExpression({.FieldName = "LD_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "OTHER"});
        filter.ApplyFilter();
        assistant.Window()->activateWindow();
        QApplication::processEvents();
        EXPECT_EQ(assistant.Text("fcxCB_CUST"), "OTHER");
        EXPECT_EQ(filter.Expressions().back().Tag, 0);
        assistant.Type("fcxCB_CUST", "");

        // Only testers are offered; anyone can be typed.
        assistant.Focus("fcxCB_EMPLOYEE");
        EXPECT_EQ(assistant.Items("fcxCB_EMPLOYEE"), QStringList({"Ada O'Neil"}));
        assistant.Type("fcxCB_EMPLOYEE", "Ada O'Neil");
        QStringList shown = Shown(KW::kTD_TestReport, "LD_DEV_NO");
        shown.sort();
        EXPECT_EQ(shown, QStringList({"D-1", "D-2"}));
        assistant.Type("fcxCB_CUST", "ACME");
        EXPECT_EQ(Shown(KW::kTD_TestReport, "LD_DEV_NO"), QStringList({"D-1"}));
        assistant.Screenshot("GorvelTestReportFilter");
        const auto expressions = filter.Expressions();
        ASSERT_EQ(expressions.size(), 5u);
        EXPECT_EQ(expressions[0].FieldName, "LD_LOCATION_ID");
        EXPECT_EQ(expressions[0].Compare, "<>");
        EXPECT_EQ(expressions[3].FieldName, "TEST_DATE");
        EXPECT_EQ(expressions[3].Compare, ">=");
        EXPECT_EQ(expressions[4].FieldName, "TEST_DATE");
        EXPECT_EQ(expressions[4].Compare, "<=");

        assistant.Type("fcxCB_Tested1", "");
        assistant.Type("fcxCB_Tested2", "");
        assistant.Type("fcxCB_EMPLOYEE", "Bea Büro");
        EXPECT_EQ(Shown(KW::kTD_TestReport, "TEST_DATE").size(), 1);
        assistant.Type("fcxCB_EMPLOYEE", "");
        assistant.Type("fcxCB_CUST", "");
        EXPECT_EQ(Shown(KW::kTD_TestReport, "LD_DEV_NO").size(), 3);
        assistant.Close();
    });
}

TEST_F(GorvelFindLists, TheDueDateAssistantKeepsWhatItsFieldsWouldNotWriteAndNarrowsAFilterWithAnAlternative) {
    const DB::TID one = GivenDevice("D-1", {{"CUST_ID", fAcme}});
    const DB::TID two = GivenDevice("D-2", {{"CUST_ID", fOther}});
    const DB::TID three = GivenDevice("D-3", {{"CUST_ID", fOther}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", one}, {"F_DATE", QDate(2025, 3, 1)}, {"F_LAST_DATE", QDate(2024, 3, 1)}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", two}, {"F_DATE", QDate(2025, 3, 1)}, {"F_LAST_DATE", QDate(2024, 3, 1)}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", three}, {"F_DATE", QDate(2026, 3, 1)}, {"F_LAST_DATE", QDate(2025, 3, 1)}});
    InList(Devices(), VX::kMD_DueDates, [&](Form& list) {
        DB::CFilterManager& filter = FilterOf(KW::kTD_DueDate);
        struct CCase {
            const char* What;
            std::vector<DB::CFilterExpression> Given;
            const char* Typed;
            QStringList Shown;
            /// What the customer field shows of it.
            const char* Customer = "";
        };
        const CCase cases[] = {
            {"another customer's",
             {{.FieldName = "LD_CUSTOMER", .Compare = "<>", .Type = DB::kFE_Value, .Value = "ACME"}},
             "01.01.2025",
             {"D-3"}},
            {"not a pattern",
             {{.FieldName = "LD_CUSTOMER", .Compare = "NOT LIKE", .Type = DB::kFE_Pattern, .Value = "AC%"}},
             "01.01.2025",
             {"D-3"}},
            {"one of two",
             {{.FieldName = "LD_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "ACME", .Join = "OR"},
              {.FieldName = "LD_DEV_NO", .Compare = "=", .Type = DB::kFE_Value, .Value = "D-3", .Join = "OR"}},
             "01.01.2024",
             {"D-1", "D-3"}},
            {"one of two, and the first of them always",
             {{.FieldName = "LD_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "ACME", .Join = "OR"},
              {.FieldName = "LD_DEV_NO", .Compare = "=", .Type = DB::kFE_Value, .Value = "D-3", .Join = "OR"},
              {.FieldName = "LD_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "ACME"}},
             "01.01.2024",
             {"D-1"},
             "ACME"},
            {"one of two in a bracket",
             {{.FieldName = "LD_DEV_NO", .Compare = "=", .Type = DB::kFE_Value, .Value = "D-3"},
              {.FieldName = "LD_CUSTOMER",
               .Compare = "=",
               .Type = DB::kFE_Value,
               .Value = "ACME",
               .Join = "OR",
               .GroupId = 1},
              {.FieldName = "LD_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "OTHER", .GroupId = 1}},
             "01.01.2024",
             {"D-3"}},
            {"one of two terms that repeat a condition",
             {{.FieldName = "LD_DEV_NO", .Compare = "=", .Type = DB::kFE_Value, .Value = "D-1"},
              {.FieldName = "LD_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "ACME", .Join = "OR"},
              {.FieldName = "LD_DEV_NO", .Compare = "=", .Type = DB::kFE_Value, .Value = "D-2"},
              {.FieldName = "LD_CUSTOMER", .Compare = "=", .Type = DB::kFE_Value, .Value = "ACME", .Join = "OR"}},
             "01.01.2024",
             {"D-1"}},
        };
        for (const CCase& test : cases) {
            SCOPED_TRACE(test.What);
            filter.ClearFilter();
            for (const DB::CFilterExpression& expression : test.Given)
                filter.AddExpression(expression);
            filter.ApplyFilter();
            list.Menu("Filter > Filterassistent");
            Form assistant = Form::Named("DLG_Filter_DevDueDate");
            ASSERT_TRUE(assistant.IsOpen());
            EXPECT_EQ(assistant.Text("fcxCB_CUST"), test.Customer) << "a field shows only what it would write again";
            assistant.Type("fcxCB_Tested1", test.Typed);
            QStringList shown = Shown(KW::kTD_DueDate, "LD_DEV_NO");
            shown.sort();
            EXPECT_EQ(shown, test.Shown);
            const auto expressions = filter.Expressions();
            ASSERT_EQ(expressions.size(), test.Given.size() + 1);
            for (std::size_t index = 0; index < test.Given.size(); ++index) {
                EXPECT_EQ(expressions[index].FieldName, test.Given[index].FieldName);
                EXPECT_EQ(expressions[index].Compare, test.Given[index].Compare);
                EXPECT_EQ(expressions[index].Value, test.Given[index].Value);
            }
            EXPECT_EQ(expressions.back().FieldName, "F_LAST_DATE");

            // Back in front after the list, it shows the field as the user left it, which still replaces its own.
            list.Window()->activateWindow();
            QApplication::processEvents();
            assistant.Window()->activateWindow();
            QApplication::processEvents();
            EXPECT_EQ(assistant.Text("fcxCB_Tested1"), test.Typed);
            assistant.Type("fcxCB_Tested1", "02.01.2024");
            EXPECT_EQ(filter.Expressions().size(), test.Given.size() + 1);
            EXPECT_EQ(filter.Expressions().back().Value, "02.01.2024");
            assistant.Close();
        }
    });
}

} // namespace
