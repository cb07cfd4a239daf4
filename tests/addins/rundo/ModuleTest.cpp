#include "tests/addins/rundo/Fixture.h"

#include "Base/Forms/Base_DbLST.h"
#include "Base/Forms/Base_Form.h"

#include <QMenu>

namespace {

using RundoModule = RundoProgram;

TEST_F(RundoModule, LoadsAsAModuleOfTheHostWithItsOwnSettings) {
    ASSERT_NE(AddIn(), nullptr);
    EXPECT_EQ(AddIn()->GetCaption(), "HOLVEN - Rundo");
    EXPECT_EQ(TheModule().getIni()->getFileName(), "AddIn_Rundo.ini");
    EXPECT_EQ(TheModule().getAddIn()->_getIni(), TheModule().getIni());
    EXPECT_THAT(LogText(), HasSubstr("RUNDO: Create RUNDO Module."));
    EXPECT_THAT(LogText(), HasSubstr("RUNDO: Module loaded."));

    InNextDialog([](Form& list) {
        list.Screenshot("AddIns");
        EXPECT_THAT(list.Items("fG_AddIns"), Contains("HOLVEN - Rundo"));
        list.Press("Schließen");
    });
    MainWindow().Menu("AddIn-Übersicht");

    KW::CAddInManager::FreeAddIns();
    EXPECT_THAT(LogText(), HasSubstr("RUNDO: Free RUNDO Modul."));
}

TEST_F(RundoModule, KeepsItsSettingsAndTheIntervalsOfTheHazardClassesWhereTheTestDatesAreComputed) {
    InNextDialog([](Form& options) {
        options.Screenshot("Options");
        EXPECT_EQ(options.Title(), "AddIn RUNDO - Einstellungen");
        EXPECT_FALSE(options.IsChecked("Risikokennzahlen anzeigen"));
        options.Check("Risikokennzahlen anzeigen");
        options.Press("OK");
    });
    AddIn()->ExecuteOptionsDialog();

    EXPECT_EQ(Settings().ReadString("Riskindicator"), "true");
    EXPECT_EQ(Settings().ReadString("IncludeMeasures"), "false");
    EXPECT_EQ(Settings().ReadString("AutoUpdate"), "true");
    EXPECT_EQ(Settings().ReadInt("Interval7", 0), 48);
    // The task for the hazard classes: 1 day without a class, then 3 to 48 months.
    EXPECT_EQ(Value("F_INTERVAL_0 || '/' || F_INTERVAL_UNIT_0 from TD_TASK where K_ID = 1").ToString(), "1/4");
    EXPECT_EQ(Value("F_INTERVAL_5 || '/' || F_INTERVAL_UNIT_5 from TD_TASK where K_ID = 1").ToString(), "24/2");

    Settings().WriteInt("Interval5", 30);
    InNextDialog([](Form& options) {
        EXPECT_TRUE(options.IsChecked("Risikokennzahlen anzeigen"));
        options.Press("Abbrechen");
    });
    AddIn()->ExecuteOptionsDialog();
    EXPECT_EQ(Value("F_INTERVAL_5 from TD_TASK where K_ID = 1").ToInt(), 24);
}

TEST_F(RundoModule, OpensTheCatalogueFromTheMainWindowAndKeepsItForTheNextTime) {
    QPointer<QWidget> first;
    for (int run = 0; run < 2; ++run) {
        InNextDialog([&](Form& editor) {
            EXPECT_EQ(editor.Title(), "Gefährdungsbeurteilung - Katalog ");
            if (!first)
                first = editor.Window();
            EXPECT_EQ(editor.Window(), first);
            editor.Press("OK");
        });
        MainWindow().Menu("Gefährdungsbeurteilung > Katalog...");
    }
    // The module's menu divides its items by plain lines.
    QMenu* menu = MainWindow().MenuItem("Gefährdungsbeurteilung")->menu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    for (const QAction* item : menu->actions())
        captions << (item->isSeparator() ? "(" + item->text() + ")" : item->text());
    EXPECT_EQ(captions, (QStringList{"&Katalog...", "&Liste der Gefährdungsbeurteilungen...", "()",
                                     "Modul &einschalten", "Modul &ausschalten"}));
}

TEST_F(RundoModule, RunsAChainOfListsUntilTheUserClosesOne) {
    TBase_Form* devices = TheModule().GetDialog(1000);
    ASSERT_NE(devices, nullptr);
    EXPECT_EQ(TheModule().GetDialog(1001), nullptr);
    EXPECT_EQ(TheModule().GetDialog(999), nullptr);

    InNextDialog([&](Form& list) {
        EXPECT_EQ(list.Window(), devices);
        // A nested request hands its number to the running chain.
        int next = 1002;
        TheModule().DlgListLoop(next, devices);
    });
    InNextDialog([&](Form& list) {
        EXPECT_EQ(list.Window(), TheModule().GetDialog(1002));
        list.Close();
    });
    int number = 1000;
    TheModule().DlgListLoop(number, nullptr);
    EXPECT_EQ(number, -1);

    // A number without a window ends the chain at once.
    number = 1001;
    TheModule().DlgListLoop(number, nullptr);
    EXPECT_EQ(number, 1001);
}

TEST_F(RundoModule, TheListOfAnalysesLeadsOnToTheHostsListsAndToTheCatalogue) {
    InNextDialog([&](Form& analyses) {
        EXPECT_EQ(analyses.Window(), TheModule().GetDialog(10000));
        EXPECT_TRUE(analyses.IsVisible("Tabellen"));
        EXPECT_EQ(analyses.MenuItem("Tabellen > Arbeitsmittel...")->shortcut(), QKeySequence("Ctrl+G"));
        EXPECT_EQ(analyses.MenuItem("Tabellen > Funktionen > Sichtprüfungen...")->shortcut(),
                  QKeySequence("Ctrl+Shift+S"));
        EXPECT_EQ(analyses.MenuItem("Tabellen > Prüfberichte...")->shortcut(), QKeySequence("Ctrl+Shift+B"));
        // The catalogue opens above the list, which stays.
        InNextDialog([](Form& catalogue) {
            EXPECT_EQ(catalogue.Title(), "Gefährdungsbeurteilung - Katalog ");
            catalogue.Press("Abbrechen");
        });
        analyses.Menu("Extras > Katalog...");
        EXPECT_TRUE(analyses.IsOpen());
        // The device types take its place in the chain, and closing them ends it.
        InNextDialog([&](Form& types) {
            EXPECT_EQ(types.Window(), TheModule().GetDialog(VX::kMD_DevTypes));
            types.Close();
        });
        analyses.Menu("Tabellen > Arbeitsmitteltypen...");
    });
    TheModule().ExecCommand(5, nullptr);

    // Chosen from, the list offers neither.
    InNextDialog([](Form& analyses) {
        EXPECT_FALSE(analyses.IsEnabled("Tabellen"));
        EXPECT_FALSE(analyses.IsEnabled("Extras > Katalog..."));
        analyses.Press("Abbrechen");
    });
    auto* list = static_cast<TBase_DbLST*>(TheModule().GetDialog(10000));
    EXPECT_EQ(list->ChooseRecordID(0), 0);
    EXPECT_TRUE(list->fMenu_Tables->isEnabled());
}

TEST_F(RundoModule, TheDeviceListChosenInTheListOfAnalysesOpenedFromItComesBackWithoutClosing) {
    TBase_Form* devices = TheModule().GetDialog(1000);
    InNextDialog([&](Form& list) {
        InNextDialog([](Form& analyses) { analyses.Menu("Tabellen > Arbeitsmittel..."); });
        TheModule().ExecCommand(6, nullptr);
        EXPECT_TRUE(list.IsOpen());
        EXPECT_TRUE(list.Window()->isVisible()) << "shown again";
        list.Close();
    });
    int next = -1;
    devices->ShowModalEx(next);
    EXPECT_EQ(next, -1);
}

TEST_F(RundoModule, AListChosenInTheChainThatIsOpenFurtherDownEndsTheChainThere) {
    TBase_Form* devices = TheModule().GetDialog(1000);
    InNextDialog([&](Form& list) {
        // From the floating window, while the device list is open.
        InNextDialog([](Form& analyses) { analyses.Menu("Tabellen > Arbeitsmittel..."); });
        TheModule().ExecCommand(5, nullptr);
        EXPECT_TRUE(list.IsOpen());
        list.Close();
    });
    int next = -1;
    devices->ShowModalEx(next);
    EXPECT_FALSE(devices->isVisible()) << "closed once, it is closed";
}

} // namespace
