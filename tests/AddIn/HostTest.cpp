#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Service.h"
#include "Base/Forms/Base_Form.h"
#include "Base/Options/Options.h"
#include "Platform/Menu.h"
#include "tests/probe/Driver.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"
#include "vx/Shell/AddInService.h"

#include <QMenuBar>

using testing::Each;

namespace {

class AddInHost : public CProgramTest {
protected:
    void SetUp() override {
        InstallProbes({"Probe", "Probe2"});
        ASSERT_TRUE(StartProgram());
        fStartEvents = TakeProbeEvents();
    }

    std::vector<std::string> fStartEvents;
};

TEST_F(AddInHost, TheProgramLoadsItsAddInsAndAnswersThem) {
    EXPECT_THAT(fStartEvents, ElementsAre("Init", "AfterInit", "OnOpenDB", "OnShowStartDialog 0", "OnOpenDialog 2"));
    EXPECT_EQ(VX::CAddInService::DoCommandLine("-Probe2=5"), 5);

    VX::COptions::Values.TesterName = "Erika Muster";
    RunScenario("AskAboutTheUser", {{"tester", "Erika Muster"}});
}

TEST_F(AddInHost, MenuCommandsReachTheAddInAndMayRemoveTheirOwnMenu) {
    RunScenario("InsertMenu");
    Form window = MainWindow();
    window.MenuItem("Extras > AddIns > Sonde > Starten"); // Opens the menus on its way.
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("OnCommand 1"));
    window.Key("Strg+F9");
    EXPECT_THAT(TakeProbeEvents(), Contains("OnCommand 2"));

    window.Menu("Extras > AddIns > Sonde > Markiert");
    EXPECT_TRUE(window.IsChecked("Markiert"));
    window.Menu("Extras > AddIns > Sonde > Scheitern");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("AddIn_Probe")));

    window.Menu("Extras > AddIns > Sonde > Entfernen");
    EXPECT_FALSE(window.IsVisible("fMenu_AddInsExtras"));
    RunScenario("SubEntryIsStillValid");

    RunScenario("InsertMenu");
    KW::CAddInManager::FreeAddIns();
    EXPECT_FALSE(window.IsVisible("fMenu_AddInsExtras"));
}

TEST_F(AddInHost, AListThatOpensTwentyTimesHasOneCopyOfTheMenu) {
    RunScenario("FollowCustomerList");
    TBase_Form* list = KW::AService::GetService()->GetDLG(KW::kDLG_Customer);
    ASSERT_NE(list, nullptr);
    const auto copies = [&] { return std::ranges::count(list->GetMainMenu()->actions(), "Sonde", &QAction::text); };
    for (int opening = 0; opening < 20; ++opening) {
        InNextDialog([&](Form& dialog) {
            EXPECT_EQ(copies(), 1);
            dialog.Menu("Sonde > Starten");
            dialog.Close();
        });
        list->ShowModal();
    }
    EXPECT_EQ(copies(), 0);
    EXPECT_EQ(std::ranges::count(TakeProbeEvents(), "OnCommand 2"), 20);
}

TEST_F(AddInHost, TheOverviewOffersWhatTheSelectedAddInHas) {
    InNextDialog([](Form& list) {
        list.Screenshot("AddIns");
        EXPECT_THAT(list.Items("fG_AddIns"), ElementsAre("HOLVEN - Probe", "HOLVEN - Probe2"));
        list.Press("AddIn-Optionen");
        EXPECT_THAT(TakeProbeEvents(), Contains("ExecuteOptionsDialog"));
        list.SelectRow("HOLVEN - Probe2");
        EXPECT_FALSE(list.IsEnabled("AddIn-Optionen") || list.IsEnabled("AddIn-Hilfe"));
        EXPECT_TRUE(list.IsEnabled("AddIn-Ordner öffnen"));
        list.Press("Schließen");
    });
    MainWindow().Menu("AddIn-Übersicht");

    KW::CAddInManager::FreeAddIns();
    InNextDialog([](Form& list) {
        list.Screenshot("AddInsEmpty");
        EXPECT_THAT(list.Rows(), ElementsAre(Each(QString())));
        EXPECT_FALSE(list.IsEnabled("AddIn-Optionen") || list.IsEnabled("AddIn-Hilfe"));
        EXPECT_FALSE(list.IsEnabled("AddIn-Ordner öffnen"));
        list.Key("Esc");
    });
    MainWindow().Menu("AddIn-Übersicht");
}

} // namespace
