#include "tests/addins/rundo/Fixture.h"

#include "Platform/Form.h"
#include "tests/support/Dialogs.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

using FlyingMenu = RundoProgram;

constexpr char kWithout[] = "Arbeitsmittel OHNE Gefährdungsbeurteilung";
constexpr char kWith[] = "Arbeitsmittel MIT Gefährdungsbeurteilung";
constexpr char kShowItem[] = "Gefährdungsbeurteilung > Befehlsfenster RUNDO anzeigen";

TForm* Window() {
    return Platform::FindForm("DLG_FlyingMenu");
}

bool Shows() {
    return Window() && Window()->IsVisible();
}

/// The device numbers that the list shows.
QStringList Devices(const Form& list) {
    QStringList numbers;
    for (const QStringList& row : list.Rows())
        numbers << row.value(0);
    numbers.sort();
    return numbers;
}

TEST_F(FlyingMenu, FloatsOverTheDeviceListAndRunsTheModulesCommandsThere) {
    const DB::TID type = GivenType("Winkelschleifer", 24, {{"F_INTERVAL_0", 24}, {"F_INTERVAL_UNIT_0", 2}});
    const DB::TID bare = GivenDevice("W-1", {{"TYPE_ID", type}});
    GivenReport(bare, {2025, 3, 31});
    const DB::TID analysis = Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-1"}, {"F_TESTER_NAME", "Prüfer"}});
    const DB::TID assessed = GivenDevice("W-2", {{"TYPE_ID", type}, {"K_HAZARD_ANALYSIS_ID", analysis}});
    Given("THA_HAZARD_ANALYSIS_LIST",
          {{"K_DEVICE_ID", assessed}, {"K_HAZARD_ANALYSIS_ID", analysis}, {"F_CURRENT", 1}});

    InNextDialog([&](Form& list) {
        ASSERT_TRUE(Shows());
        Form window(Window());
        window.Screenshot("FlyingMenu");
        EXPECT_EQ(window.Title(), "RUNDO");
        // A title and a close box only.
        constexpr Qt::WindowFlags kFrame = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        EXPECT_EQ(Window()->windowFlags() & (kFrame | Qt::WindowMinMaxButtonsHint), kFrame);
        // Above its list, but not above other programs.
        EXPECT_EQ(Window()->windowType(), Qt::Tool);
        EXPECT_FALSE(Window()->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_EQ(Window()->windowHandle()->transientParent(), list.Window()->windowHandle());
        // At the top right of the screen, on the first show.
        EXPECT_EQ(Window()->y(), 30);
        EXPECT_EQ(Window()->x(), QGuiApplication::primaryScreen()->availableGeometry().width() -
                                     (Window()->frameGeometry().width() + 30));
        EXPECT_FALSE(window.IsVisible("Prüfdatum fortschreiben"));
        EXPECT_FALSE(list.IsEnabled(kShowItem));
        EXPECT_EQ(Devices(list), QStringList({"W-1", "W-2"}));

        // The filter buttons exclude each other, the menu items carry the same marks, and both may be up.
        struct CStep {
            const char* Button;
            bool Without, With;
            QStringList Shown;
        };
        for (const CStep& step : std::vector<CStep>{{kWithout, true, false, {"W-1"}},
                                                    {kWith, false, true, {"W-2"}},
                                                    {kWith, false, false, {"W-1", "W-2"}},
                                                    {kWithout, true, false, {"W-1"}},
                                                    {kWithout, false, false, {"W-1", "W-2"}}}) {
            SCOPED_TRACE(step.Button);
            window.Press(step.Button);
            if (step.Without)
                window.Screenshot("FlyingMenuFiltered");
            EXPECT_EQ(window.IsChecked(kWithout), step.Without);
            EXPECT_EQ(window.IsChecked(kWith), step.With);
            EXPECT_EQ(list.IsChecked("Gefährdungsbeurteilung > " + QString(kWithout)), step.Without);
            EXPECT_EQ(list.IsChecked("Gefährdungsbeurteilung > " + QString(kWith)), step.With);
            EXPECT_EQ(Devices(list), step.Shown);
        }

        // A click in the menu sets the window's buttons too.
        list.Menu("Gefährdungsbeurteilung > " + QString(kWith));
        EXPECT_TRUE(window.IsChecked(kWith));
        list.Menu("Gefährdungsbeurteilung > " + QString(kWith));
        EXPECT_FALSE(window.IsChecked(kWith));

        // The dates of the shown devices from their type's 24 months.
        window.Press("Nächstes Prüfdatum aktualisieren");
        EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", bare).ToDate(), QDate(2027, 3, 31));
        EXPECT_TRUE(window.IsEnabled("Nächstes Prüfdatum aktualisieren"));

        InNextDialog([](Form& analyses) {
            EXPECT_THAT(analyses.Rows(), Contains(Contains("GB-1")));
            analyses.Close();
        });
        window.Press("Liste der Gefährdungsbeurteilungen");
        EXPECT_TRUE(Shows());
        // The device list chosen there is the one below, which the window floats over still.
        InNextDialog([](Form& analyses) { analyses.Menu("Tabellen > Arbeitsmittel..."); });
        window.Press("Liste der Gefährdungsbeurteilungen");
        EXPECT_TRUE(Shows());
        EXPECT_TRUE(list.IsOpen());

        // The analysis chosen for the devices without one; the device list steps aside meanwhile.
        window.Press(kWithout);
        InNextDialog([&](Form& choice) {
            EXPECT_FALSE(list.Window()->isVisible());
            choice.DoubleClickRow("GB-1");
        });
        window.Press("Gefährdungsbeurteilung zuordnen");
        EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ? and K_HAZARD_ANALYSIS_ID = ?", bare, analysis),
                  1);
        EXPECT_TRUE(window.IsChecked(kWithout));
        EXPECT_EQ(Devices(list), QStringList());
        window.Press(kWithout);

        // A new analysis for all devices, after the question whether all are meant.
        AnswerNext(kMR_Yes);
        InNextDialog([](Form& created) {
            created.Type("fEd_F_DSCR", "Schleifplatz");
            created.Press("OK");
        });
        window.Press("Gefährdungsbeurteilung erstellen");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("nicht gefiltert")));
        EXPECT_EQ(Count("DEVICE where K_HAZARD_ANALYSIS_ID = (select K_ID from THA_HAZARD_ANALYSIS where F_DSCR = "
                        "'Schleifplatz')"),
                  2);

        list.Close();
    });
    MainWindow().Press("fBtn_WE_Device");

    // The window goes with the list and comes with it next time.
    EXPECT_FALSE(Shows());
    EXPECT_EQ(Settings().ReadString("FlyingMenu"), "true");
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(FlyingMenu, StepsAsideWhileADeviceIsEditedAndRemembersWhetherTheUserClosedIt) {
    GivenDevice("E-1");
    InNextDialog([&](Form& list) {
        ASSERT_TRUE(Shows());
        // It waits hidden while the device is edited, without offering its menu item meanwhile.
        InNextDialog([&](Form& dialog) {
            EXPECT_FALSE(Shows());
            EXPECT_FALSE(list.IsEnabled(kShowItem));
            dialog.Press("OK");
        });
        list.DoubleClickRow("E-1");
        EXPECT_TRUE(Shows());
        EXPECT_TRUE(WaitFor([&] { return QApplication::activeWindow() == list.Window(); }, 5'000))
            << "the list keeps the keyboard";

        // Closed by the user, it offers its menu item, which shows it again.
        Form(Window()).Close();
        EXPECT_FALSE(Shows());
        EXPECT_TRUE(list.IsEnabled(kShowItem));
        list.Menu(kShowItem);
        EXPECT_TRUE(Shows());
        EXPECT_FALSE(list.IsEnabled(kShowItem));
        Form(Window()).Close();
        list.Close();
    });
    MainWindow().Press("fBtn_WE_Device");
    EXPECT_EQ(Settings().ReadString("FlyingMenu"), "false");

    // Left closed, it stays so when the list opens again; the module switched off closes it.
    InNextDialog([&](Form& list) {
        EXPECT_FALSE(Shows());
        list.Menu(kShowItem);
        EXPECT_TRUE(Shows());
        TheModule().ExecCommand(3, nullptr);
        EXPECT_FALSE(Shows());
        TheModule().ExecCommand(2, nullptr);
        list.Close();
    });
    MainWindow().Press("fBtn_WE_Device");
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(FlyingMenu, GoesBeforeTheHostThatItCallsWhenTheModuleEnds) {
    QPointer<TForm> window;
    InNextDialog([&](Form& list) {
        window = Window();
        ASSERT_TRUE(Shows());
        // The module ends while the window shows: the window goes first, and nothing of it calls a host that
        // has gone.
        KW::CAddInManager::FreeAddIns();
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(P_RU::IModule::GetModule(), nullptr);
        list.Close();
    });
    MainWindow().Press("fBtn_WE_Device");
    EXPECT_EQ(window, nullptr);
    EXPECT_THAT(LogText(), HasSubstr("RUNDO: Free RUNDO Modul."));
}

TEST_F(FlyingMenu, TheModulesMenusOpenItsListInPlaceOfTheHostsLists) {
    Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-9"}, {"F_TESTER_NAME", "Prüfer"}});
    // The numbered items, off until the device list opens, except the filters and the window; the list of
    // analyses in the main window is on since that opened.
    struct CItem {
        int Number;
        const char* Caption;
        bool Enabled;
    };
    P_RU::IAddIn& host = *TheModule().getAddIn();
    for (const CItem& item : std::vector<CItem>{{4, "&Liste der Gefährdungsbeurteilungen...", true},
                                                {5, "Gefährdungsbeurteilung &erstellen und zuordnen...", false},
                                                {7, "&Nächstes Prüfdatum aktualisieren", false},
                                                {8, "Prüfdatum &fortschreiben...", false},
                                                {9, "Arbeitsmittel &OHNE Gefährdungsbeurteilung", true},
                                                {10, "Arbeitsmittel &MIT Gefährdungsbeurteilung", true},
                                                {11, "Gefährdungsbeurteilung &zuordnen...", false},
                                                {12, "Zuordnung einer Gefährdungsbeurteilung &entfernen...", false},
                                                {14, "&Befehlsfenster RUNDO anzeigen", true},
                                                {15, "&Alle Zuordnungen entfernen", false}}) {
        SCOPED_TRACE(item.Number);
        ASSERT_NE(host.GetMenuItem(item.Number), nullptr);
        EXPECT_EQ(host.GetMenuItem(item.Number)->text(), item.Caption);
        EXPECT_EQ(host.GetMenuItem(item.Number)->isEnabled(), item.Enabled);
    }
    EXPECT_EQ(host.GetMenuItem(6), nullptr);
    EXPECT_EQ(host.GetMenuItem(13), nullptr);
    InNextDialog([&](Form& list) {
        for (const int item : {5, 7, 8, 11, 12, 15})
            EXPECT_TRUE(list.IsEnabled(host.GetMenuItem(item)->text())) << item;
        Form(Window()).Close();
        list.Close();
    });
    MainWindow().Press("fBtn_WE_Device");

    // From the main window, which the list replaces meanwhile.
    EXPECT_TRUE(MainWindow().IsEnabled("Gefährdungsbeurteilung > Liste der Gefährdungsbeurteilungen"));
    InNextDialog([&](Form& analyses) {
        EXPECT_FALSE(MainWindow().Window()->isVisible());
        EXPECT_THAT(analyses.Rows(), Contains(Contains("GB-9")));
        analyses.Close();
    });
    MainWindow().Menu("Gefährdungsbeurteilung > Liste der Gefährdungsbeurteilungen");

    // From a list of the device module: closing the list of analyses closes that list too.
    InNextDialog([&](Form& types) {
        InNextDialog([&](Form& analyses) {
            EXPECT_FALSE(types.Window()->isVisible());
            EXPECT_THAT(analyses.Rows(), Contains(Contains("GB-9")));
            analyses.Close();
        });
        types.Menu("Gefährdungsbeurteilung > Liste der Gefährdungsbeurteilungen");
        types.LeaveToClose();
    });
    MainWindow().Menu("fMenuWE_DeviceType");

    // A list that add-ins know by no number has the menu too, since the device list was opened.
    InNextDialog([&](Form& steps) {
        InNextDialog([&](Form& analyses) { analyses.Close(); });
        steps.Menu("Gefährdungsbeurteilung > Liste der Gefährdungsbeurteilungen");
        steps.LeaveToClose();
    });
    MainWindow().Menu("fMenuWE_WorkStep");
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace

TEST_F(FlyingMenu, StepsAsideForTheButtonsOfAChooserAboveItsList) {
    Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-1"}, {"F_TESTER_NAME", "Prüfer"}});
    GivenDevice("W-1", {{"TYPE_ID", GivenType("Winkelschleifer", 24, {})}});
    InNextDialog([&](Form& list) {
        ASSERT_TRUE(Shows());
        Form window(Window());
        // Moved by the user to where the chooser will have its buttons, at its bottom right.
        Window()->move(850, 500);
        window.Press(kWithout);
        InNextDialog([&](Form& choice) {
            EXPECT_TRUE(Shows());
            for (const char* name : {"Auswählen", "Abbrechen"}) {
                const auto* button = choice.Find<QPushButton>(name);
                EXPECT_FALSE(QRect(button->mapToGlobal(QPoint()), button->size()).intersects(Window()->frameGeometry()))
                    << name;
            }
            if (const QString folder = qEnvironmentVariable("VX_SCREENSHOTS"); !folder.isEmpty())
                Window()->screen()->grabWindow(0).save(folder + "/FlyingMenuBesideChooser.png");
            choice.Close();
        });
        window.Press("Gefährdungsbeurteilung zuordnen");
        window.Press(kWithout);
        list.Close();
    });
    MainWindow().Press("fBtn_WE_Device");
}
