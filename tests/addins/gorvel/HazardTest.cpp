#include "AddIn/Host/AddInManager.h"
#include "tests/addins/gorvel/Fixture.h"

#include <QDate>

namespace {

/// The hazard analyses' assistants beside the hazard-assessment module, whose list they reach only by messages.
/// The module answers those of its list as long as it has none: empty, 0 or null.
class GorvelHazard : public GorvelProgram {
protected:
    void BeforeStart() override {
        UseAddIn("Rundo");
        Options().WriteString("ShowFilterAssi_AtStart", "true");
    }
    void SetUp() override {
        GorvelProgram::SetUp();
        for (const auto& [no, day, dscr] :
             {std::tuple{"GB-1", 3, "Werkstatt"}, {"GB-2", 3, "Werkstatt"}, {"GB-2", 9, "Büro"}})
            Given("THA_HAZARD_ANALYSIS",
                  {{"F_NO", no}, {"F_DATE", QDate(2024, 5, day)}, {"F_DSCR", dscr}, {"F_TESTER_NAME", "Kai O'Neil"}});
    }

    static void Tell(bool opened) {
        KW::CAddInManager& manager = *KW::CAddInManager::Manager;
        if (opened)
            manager.OnOpenDialog(KW::kDLG_HazardAnalysis);
        else
            manager.OnCloseDialog(KW::kDLG_HazardAnalysis);
    }
};

TEST_F(GorvelHazard, OpensItsFilterAssistantWithTheListAndOffersTheAnalysesOfTheDatabase) {
    Sortings().WriteString("26", "F_DATE DESC");
    Tell(true);
    Form assistant = Form::Named("DLG_Filter_HazardAnalysis");
    ASSERT_TRUE(assistant.IsOpen());
    EXPECT_EQ(assistant.Title(), "Filterassistent");
    EXPECT_TRUE(assistant.IsChecked("Beibehalten"));

    assistant.Focus("fcxCB_NO");
    EXPECT_EQ(assistant.Items("fcxCB_NO"), QStringList({"GB-1", "GB-2", "GB-2"}));
    assistant.Focus("fcxCB_DATE");
    EXPECT_EQ(assistant.Items("fcxCB_DATE"), QStringList({"03.05.2024", "09.05.2024"}));
    assistant.Focus("fcxCB_DSCR");
    EXPECT_EQ(assistant.Items("fcxCB_DSCR"), QStringList({"Büro", "Werkstatt"}));
    assistant.Focus("fcxCB_TESTER");
    EXPECT_EQ(assistant.Items("fcxCB_TESTER"), QStringList({"Kai O'Neil"}));
    assistant.Focus("fcxCB_HAZARDCLASS");
    EXPECT_THAT(assistant.Items("fcxCB_HAZARDCLASS"), Contains("Hohe Beanspruchung/Gefährdung"));

    // Each change goes to the module as messages, whose expressions come back unharmed.
    assistant.Type("fcxCB_TESTER", "Kai O'Neil");
    assistant.Type("fcxCB_NO", "GB-%");
    assistant.Type("fcxCB_Tested1", "01.05.2024");
    assistant.Choose("fcxCB_HAZARDCLASS", "Hohe Beanspruchung/Gefährdung");
    assistant.Screenshot("GorvelHazardFilter");
    EXPECT_TRUE(assistant.IsEnabled("fcxBtn_HAZARDCLASS"));

    // Clearing the fields empties the choice lists but keeps the hazard classes.
    assistant.Check("Löschen");
    EXPECT_EQ(Options().ReadString("ClearFilterExps_OnOpenFilterDLG", ""), "true");
    Tell(false);
    EXPECT_FALSE(assistant.IsOpen());
    Tell(true);
    assistant = Form::Named("DLG_Filter_HazardAnalysis");
    ASSERT_TRUE(assistant.IsOpen()) << "it was open when the list closed";
    EXPECT_EQ(assistant.Text("fcxCB_TESTER"), "");
    EXPECT_EQ(assistant.Items("fcxCB_NO"), QStringList());
    EXPECT_THAT(assistant.Items("fcxCB_HAZARDCLASS"), Contains("Hohe Beanspruchung/Gefährdung"));
    assistant.Close();
    Tell(false);

    // Without a list the module has no sorting, which closing keeps.
    EXPECT_EQ(Sortings().ReadString("26", "?"), "");
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace
