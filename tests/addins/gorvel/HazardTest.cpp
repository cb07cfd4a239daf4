#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/ModuleAddIn.h"
#include "AddIn/Interface/Module.h"
#include "tests/addins/gorvel/Fixture.h"

#include <QDate>

namespace {

/// The hazard analyses' assistants beside the hazard-assessment module, whose list of analyses they reach only by
/// messages. Four analyses: by number, date, description, tester and hazard class.
class GorvelHazard : public GorvelProgram {
protected:
    void BeforeStart() override {
        UseAddIn("Rundo");
        Options().WriteString("ShowFilterAssi_AtStart", "true");
    }
    void SetUp() override {
        GorvelProgram::SetUp();
        for (const auto& [no, day, dscr, tester, hazardClass] : {std::tuple{"GB-1", 3, "Werkstatt", "Kai O'Neil", 2},
                                                                 {"GB-2", 3, "Werkstatt", "Ute Berg", 4},
                                                                 {"GB-3", 9, "Büro", "Kai O'Neil", 3},
                                                                 {"HB-1", -11, "Lager", "Ute Berg", 2}})
            fIds[no] = Given("THA_HAZARD_ANALYSIS", {{"F_NO", no},
                                                     {"F_DATE", QDate(2024, 5, 1).addDays(day - 1)},
                                                     {"F_DSCR", dscr},
                                                     {"F_TESTER_NAME", tester},
                                                     {"K_HAZARD_CLASS_ID", hazardClass}});
    }

    static P_RU::IModule& Module() {
        return *KW::ModuleOf(*KW::CAddInManager::Manager->getLoadedAddIns().Find("HOLVEN::RUNDO"));
    }
    /// The module's list of analyses, which the host knows as the hazard-analysis list.
    static TBase_DbLST& List() { return *dynamic_cast<TBase_DbLST*>(Module().GetReportListDialog()); }
    static DB::CFilterManager& ListFilter() { return *List().getFilterManager(); }

    /// Runs the script in the list of analyses, shown modally, which it then closes.
    static void InHazardList(const std::function<void(Form& list, Form& assistant)>& script) {
        InNextDialog([script](Form& list) {
            Form assistant = Form::Named("DLG_Filter_HazardAnalysis");
            script(list, assistant);
            list.Close();
        });
        List().ShowModal();
    }
    /// The numbers of the analyses that the list shows, in its order.
    static QStringList ShownAnalyses() {
        TDataSet& rows = *List().getDataSet();
        const TField& field = *rows.FieldByName("F_NO");
        QStringList numbers;
        for (int row = 0, count = rows.FetchRows(1'000); row < count; ++row)
            numbers << rows.ValueAt(row, field).ToString();
        return numbers;
    }
    static QString Current() { return List().getDataSet()->FieldByName("F_NO")->AsString(); }
    static QStringList Expressions() {
        QStringList texts;
        for (const DB::CFilterExpression& expression : ListFilter().Expressions())
            texts << QString("%1 %2 %3 %4 %5")
                         .arg(expression.FieldName, expression.Compare, expression.Value)
                         .arg(expression.Type)
                         .arg(expression.Join);
        return texts;
    }

    std::map<QString, DB::TID> fIds;
};

TEST_F(GorvelHazard, TheAssistantsFieldsNarrowTheListOfAnalysesThroughMessages) {
    InHazardList([](Form& list, Form& assistant) {
        ASSERT_TRUE(assistant.IsOpen());
        EXPECT_EQ(assistant.Title(), "Filterassistent");
        EXPECT_TRUE(assistant.IsChecked("Beibehalten"));
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1", "GB-2", "GB-3", "HB-1"}));

        assistant.Focus("fcxCB_NO");
        EXPECT_EQ(assistant.Items("fcxCB_NO"), QStringList({"GB-1", "GB-2", "GB-3", "HB-1"}));
        assistant.Focus("fcxCB_DATE");
        EXPECT_EQ(assistant.Items("fcxCB_DATE"), QStringList({"03.05.2024", "09.05.2024", "19.04.2024"}));
        assistant.Focus("fcxCB_TESTER");
        EXPECT_EQ(assistant.Items("fcxCB_TESTER"), QStringList({"Kai O'Neil", "Ute Berg"}));

        // Each field narrows the rows that the list shows.
        assistant.Type("fcxCB_TESTER", "Kai O'Neil");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1", "GB-3"}));
        assistant.Type("fcxCB_NO", "GB-%");
        assistant.Type("fcxCB_Tested1", "05.05.2024");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-3"}));
        assistant.Press("fcxBtn_Tested1");
        assistant.Choose("fcxCB_HAZARDCLASS", "Hohe Beanspruchung/Gefährdung");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1"}));
        EXPECT_EQ(Expressions(), QStringList({"F_NO LIKE GB-% 2 AND", "F_TESTER_NAME = Kai O'Neil 1 AND",
                                              "L_HAZARD_CLASS = Hohe Beanspruchung/Gefährdung 1 AND"}));
        assistant.Screenshot("GorvelHazardFilter");
        list.Screenshot("GorvelHazardList");

        // A date that the column cannot hold is refused by the module, alone too; the other fields still narrow
        // the list.
        assistant.Press("fcxBtn_HAZARDCLASS");
        assistant.Type("fcxCB_DATE", "gestern");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1", "GB-3"}));
        EXPECT_EQ(Expressions(), QStringList({"F_NO LIKE GB-% 2 AND", "F_TESTER_NAME = Kai O'Neil 1 AND"}));
        assistant.Press("fcxBtn_NO");
        assistant.Press("fcxBtn_TESTER");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1", "GB-2", "GB-3", "HB-1"}));
        EXPECT_THAT(Expressions(), IsEmpty());
        assistant.Press("fcxBtn_DATE");
    });
    EXPECT_FALSE(Form::Named("DLG_Filter_HazardAnalysis").IsOpen());

    // The clear mode empties the module's filter when the list opens again.
    ListFilter().AddExpression({.FieldName = "F_DSCR", .Value = "Lager"});
    ListFilter().ApplyFilter();
    Options().WriteString("ClearFilterExps_OnOpenFilterDLG", "true");
    InHazardList([](Form&, Form& assistant) {
        ASSERT_TRUE(assistant.IsOpen()) << "it was open when the list closed";
        EXPECT_TRUE(assistant.IsChecked("Löschen"));
        EXPECT_EQ(assistant.Text("fcxCB_DSCR"), "");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1", "GB-2", "GB-3", "HB-1"}));
        EXPECT_THAT(assistant.Items("fcxCB_HAZARDCLASS"), Contains("Hohe Beanspruchung/Gefährdung"));
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelHazard, TheModulesOwnOperatorsJoinsAndTypesComeBackUnharmedInKeepMode) {
    // What the module's own filter dialog may set: a class by its id, an inequality and a pattern.
    ListFilter().AddExpression({.FieldName = "K_HAZARD_CLASS_ID", .Value = "2"});
    ListFilter().AddExpression({.FieldName = "F_DSCR", .Compare = "<>", .Value = "Lager"});
    ListFilter().AddExpression(
        {.FieldName = "F_TESTER_NAME", .Compare = "NOT LIKE", .Type = DB::kFE_Pattern, .Value = "%Berg"});
    ListFilter().ApplyFilter();
    InHazardList([](Form&, Form& assistant) {
        ASSERT_TRUE(assistant.IsChecked("Beibehalten"));
        EXPECT_EQ(assistant.Text("fcxCB_HAZARDCLASS"), "Hohe Beanspruchung/Gefährdung");
        // Neither is what its field would write: both stay as they are.
        EXPECT_EQ(assistant.Text("fcxCB_DSCR"), "");
        EXPECT_EQ(assistant.Text("fcxCB_TESTER"), "");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1"}));

        assistant.Type("fcxCB_NO", "GB-1");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1"}));
        EXPECT_EQ(Expressions(),
                  QStringList({"F_DSCR <> Lager 1 AND", "F_TESTER_NAME NOT LIKE %Berg 2 AND", "F_NO = GB-1 1 AND",
                               "L_HAZARD_CLASS = Hohe Beanspruchung/Gefährdung 1 AND"}));
        assistant.Press("fcxBtn_HAZARDCLASS");
        assistant.Press("fcxBtn_NO");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1", "GB-3"}));
    });

    // A filter with an alternative stays whole, and the fields narrow it.
    ListFilter().ClearExpressions();
    ListFilter().AddExpression({.FieldName = "F_NO", .Value = "GB-2", .Join = "OR"});
    ListFilter().AddExpression({.FieldName = "F_NO", .Value = "HB-1", .Join = "OR"});
    ListFilter().ApplyFilter();
    InHazardList([](Form&, Form& assistant) {
        EXPECT_EQ(assistant.Text("fcxCB_NO"), "");
        EXPECT_EQ(Expressions(), QStringList({"F_NO = GB-2 1 OR", "F_NO = HB-1 1 OR"}));
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-2", "HB-1"}));
        assistant.Type("fcxCB_DSCR", "Lager");
        EXPECT_EQ(ShownAnalyses(), QStringList({"HB-1"}));
        EXPECT_EQ(Expressions(), QStringList({"F_NO = GB-2 1 OR", "F_NO = HB-1 1 OR", "F_DSCR = Lager 1 AND"}));
        assistant.Press("fcxBtn_DSCR");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-2", "HB-1"}));
    });

    // "Without a description" is no text that the field would write, and stays.
    ListFilter().ClearExpressions();
    ListFilter().AddExpression({.FieldName = "F_DSCR", .Type = DB::kFE_Null});
    ListFilter().ApplyFilter();
    InHazardList([](Form&, Form& assistant) {
        assistant.Type("fcxCB_NO", "GB-1");
        EXPECT_EQ(Expressions(), QStringList({"F_DSCR =  0 AND", "F_NO = GB-1 1 AND"}));
        EXPECT_THAT(ShownAnalyses(), IsEmpty());
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(GorvelHazard, ASortingChosenWithTheSortCommandSortsTheListAndSurvivesARestart) {
    InHazardList([](Form& list, Form& assistant) {
        assistant.Close();
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1", "GB-2", "GB-3", "HB-1"}));
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Title(), "Sortierungsassistent");
            EXPECT_EQ(dialog.Text("fcxCB_Column"), "Nr.");
            EXPECT_EQ(dialog.Text("fcxCB_Sort"), "A..Z");
            dialog.Choose("fcxCB_Column", "Datum");
            dialog.Choose("fcxCB_Sort", "Z..A");
            dialog.Press("Sortierung hinzufügen");
            dialog.Choose("fcxCB_Column_2", "Nr.");
            dialog.Choose("fcxCB_Sort_2", "Z..A");
            dialog.Press("OK");
        });
        list.Menu("S&ortieren > Sortierungsassistent");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-3", "GB-2", "GB-1", "HB-1"}));
    });
    EXPECT_EQ(Sortings().ReadString("26"), "F_DATE DESC, F_NO DESC");

    // Opened again, the list keeps its sorting.
    InHazardList([](Form&, Form&) { EXPECT_EQ(ShownAnalyses(), QStringList({"GB-3", "GB-2", "GB-1", "HB-1"})); });

    // A new run finds the list sorted by its table's default, which gives way to the saved sorting; choosing, it
    // stays on the analysis that it was opened on.
    Module().SetReportListSQLSorting("F_NO");
    Module().FilterRefresh();
    InNextDialog([](Form& list) {
        EXPECT_EQ(Module().GetReportListSQLSorting(), "F_DATE DESC, F_NO DESC");
        EXPECT_EQ(ShownAnalyses(), QStringList({"GB-3", "GB-2", "GB-1", "HB-1"}));
        EXPECT_EQ(Current(), "GB-1");
        list.Close();
    });
    EXPECT_EQ(List().ChooseRecordID(fIds["GB-1"]), 0);

    // A saved sorting on a column that the list lacks is not applied, and closing stores the list's own.
    Sortings().WriteString("26", "NO_SUCH_COLUMN DESC");
    Module().SetReportListSQLSorting("F_NO");
    Module().FilterRefresh();
    InHazardList([](Form&, Form&) { EXPECT_EQ(ShownAnalyses(), QStringList({"GB-1", "GB-2", "GB-3", "HB-1"})); });
    EXPECT_EQ(Sortings().ReadString("26"), "F_NO");
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace
