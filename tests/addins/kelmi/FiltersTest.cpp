#include "tests/addins/kelmi/Fixture.h"

#include "Model/TestDates.h"

#include <QMenu>
#include <QMenuBar>

namespace {

const QString kMenu = "Feste Filter";
const QString kOverdue = kMenu + " > Überfällig";
const QString kTree = kMenu + " > Nur das aktuelle Arbeitsmittel mit seinen Unterarbeitsmitteln";

/// Devices with dates around today, and two trees of owners: R owns K1 and K2, K1 owns K11 (retired) and K12; X
/// owns Y.
class KelmiFilters : public KelmiProgram {
protected:
    void SetUp() override {
        KelmiProgram::SetUp();
        const QDate today = QDate::currentDate();
        const auto dated = [&](const QString& number, int next, int last, int status = 0) {
            GivenDevice(number, {{"NEXT_SAFETY_TEST", today.addDays(next)},
                                 {"LAST_SAFETY_TEST", today.addDays(last)},
                                 {"STATUS", status}});
        };
        dated("A-gestern", -1, -28);
        dated("B-heute", 0, -29);
        dated("C-morgen", 1, -400);
        dated("E-ausgemustert", -10, -5, 14);
        dated("F-in28Tagen", 28, -360);
        dated("G-in29Tagen", 29, -360);
        GivenDevice("D-ohneTermin");

        const auto owned = [&](const QString& number, DB::TID owner, int status = 0) {
            return GivenDevice(number, {{"K_OWNER_ID", owner}, {"STATUS", status}});
        };
        const DB::TID root = GivenDevice("R");
        const DB::TID first = owned("K1", root);
        owned("K2", root);
        owned("K11", first, 14);
        owned("K12", first);
        owned("Y", GivenDevice("X"));
    }

    void FilterOutRetired(bool filterOut) { Settings().WriteString("FilterOutSortet", filterOut ? "true" : "false"); }
};

TEST_F(KelmiFilters, DateFiltersListTheDevicesOfTheirPeriod) {
    // A device without dates that has failed its first test is due at once.
    const DB::TID failed = GivenDevice("B2-nichtBestanden");
    VXRO::CTestDates(Database).ReportStored(GivenReport(failed, QDate::currentDate(), {{"FINAL_RSLT", 1}}));
    struct {
        QString item;
        bool filterOutRetired;
        QStringList shown;
    } const cases[] = {
        {kOverdue, false, {"A-gestern", "B-heute", "B2-nichtBestanden", "E-ausgemustert"}},
        {kOverdue, true, {"A-gestern", "B-heute", "B2-nichtBestanden"}},
        {kMenu + " > In den nächsten 28 Tagen fällig",
         false,
         {"A-gestern", "B-heute", "B2-nichtBestanden", "C-morgen", "E-ausgemustert", "F-in28Tagen"}},
        {kMenu + " > In den nächsten 28 Tagen fällig",
         true,
         {"A-gestern", "B-heute", "B2-nichtBestanden", "C-morgen", "F-in28Tagen"}},
        {kMenu + " > In den letzten 28 Tagen geprüft", false, {"A-gestern", "E-ausgemustert"}},
    };
    InDeviceList([&](Form& list) {
        for (const auto& test : cases) {
            FilterOutRetired(test.filterOutRetired);
            DeviceFilter().ClearFilter();
            list.Menu(test.item);
            EXPECT_EQ(ShownDevices(), test.shown) << test.item.toStdString() << ' ' << test.filterOutRetired;
            if (&test == &cases[0])
                list.Screenshot("KelmiOverdue");
        }

        // The filter narrows what the user's own filter shows.
        DeviceFilter().ClearFilter();
        DeviceFilter().AddExpression(
            {.FieldName = "DEV_NO", .Compare = "LIKE", .Type = DB::kFE_Pattern, .Value = "B%"});
        DeviceFilter().ApplyFilter();
        FilterOutRetired(false);
        list.Menu(kOverdue);
        EXPECT_EQ(ShownDevices(), QStringList({"B-heute", "B2-nichtBestanden"}));
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(KelmiFilters, TheTreeSwitchShowsTheCurrentDevicesTreeAndThenPutsTheFilterBack) {
    InDeviceList([&](Form& list) {
        DeviceFilter().AddExpression(
            {.FieldName = "DEV_NO", .Compare = "LIKE", .Type = DB::kFE_Pattern, .Value = "K%"});
        DeviceFilter().ApplyFilter();
        const QStringList before{"K1", "K11", "K12", "K2"};
        ASSERT_EQ(ShownDevices(), before);
        for (const bool filterOut : {false, true}) {
            FilterOutRetired(filterOut);
            list.SelectRow("K11");
            list.Menu(kTree);
            EXPECT_TRUE(list.IsChecked(kTree));
            const QStringList tree =
                filterOut ? QStringList{"K1", "K12", "K2", "R"} : QStringList{"K1", "K11", "K12", "K2", "R"};
            EXPECT_EQ(ShownDevices(), tree) << filterOut;
            EXPECT_EQ(CurrentDevice(), "R");
            if (!filterOut)
                list.Screenshot("KelmiTree");

            list.Menu(kTree);
            EXPECT_FALSE(list.IsChecked(kTree));
            EXPECT_EQ(ShownDevices(), before);
            EXPECT_EQ(CurrentDevice(), "K11");
        }
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(KelmiFilters, TheTreeOfALoneDeviceIsItselfAndACycleOfOwnersEnds) {
    const DB::TID first = GivenDevice("P");
    const DB::TID second = GivenDevice("Q", {{"K_OWNER_ID", first}});
    Connection.Execute("update DEVICE set K_OWNER_ID = ? where DEV_ID = ?", second, first);
    InDeviceList([&](Form& list) {
        list.SelectRow("D-ohneTermin");
        list.Menu(kTree);
        EXPECT_EQ(ShownDevices(), QStringList({"D-ohneTermin"}));
        list.Menu(kTree);
        list.SelectRow("P");
        list.Menu(kTree);
        EXPECT_EQ(ShownDevices(), QStringList({"P", "Q"}));
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace

namespace {

class KelmiMenus : public KelmiProgram {};

QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* item : menu->actions())
        captions << (item->isSeparator() ? "-" : item->text());
    return captions;
}

TEST_F(KelmiMenus, ConfirmedPeriodsReachTheSettingsAndTheCaptionsAtOnce) {
    InDeviceList([&](Form& list) {
        const QMenu* menu = list.MenuItem(kMenu)->menu();
        ASSERT_TRUE(menu);
        EXPECT_THAT(Captions(menu),
                    ElementsAre("In den letzten 28 Tagen geprüft", "In den nächsten 28 Tagen fällig", "Überfällig",
                                "Nur das aktuelle Arbeitsmittel mit seinen Unterarbeitsmitteln", "-", "&Parameter..."));
        list.Menu(kTree);
        ASSERT_TRUE(list.IsChecked(kTree));

        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Title(), "AddIn Kelmi - Parameter");
            EXPECT_EQ(dialog.Text("Zeitraum Filterausdruck 1"), "28");
            EXPECT_EQ(dialog.Text("Zeitraum Filterausdruck 2"), "28");
            EXPECT_FALSE(dialog.IsChecked("Keine ausgemusterten Geräte"));
            dialog.Type("Zeitraum Filterausdruck 1", "12");
            EXPECT_EQ(dialog.Find<QLineEdit>("fEd_Param01")->toolTip(), "In den letzten 12 Tagen geprüft");
            dialog.Screenshot("KelmiDeviceParams");
            dialog.Press("Abbrechen");
        });
        list.Menu(kMenu + " > Parameter");
        EXPECT_THAT(Settings().ReadSection("Options"), Not(Contains("DevFilter01_Days")));

        InNextDialog([this](Form& dialog) {
            dialog.Type("Zeitraum Filterausdruck 1", "5");
            dialog.Type("Zeitraum Filterausdruck 2", "zwei");
            dialog.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("„zwei“ ist keine ganze Zahl")));
            EXPECT_EQ(Settings().ReadString("DevFilter01_Days"), "5");
            dialog.Type("Zeitraum Filterausdruck 2", "-3");
            dialog.Check("Keine ausgemusterten Geräte");
            dialog.Press("OK");
        });
        list.Menu(kMenu + " > Parameter");
        Settle();
        EXPECT_EQ(Settings().ReadString("DevFilter02_Days"), "-3");
        EXPECT_EQ(Settings().ReadString("FilterOutSortet"), "true");
        const QMenu* rebuilt = list.MenuItem(kMenu)->menu();
        ASSERT_TRUE(rebuilt);
        EXPECT_THAT(Captions(rebuilt), ElementsAre("In den letzten 5 Tagen geprüft", "In den nächsten -3 Tagen fällig",
                                                   "Überfällig", testing::_, "-", "&Parameter..."));
        EXPECT_FALSE(list.IsChecked(kTree));
        EXPECT_EQ(std::ranges::count(list.Window()->findChild<QMenuBar*>()->actions(), "F&este Filter", &QAction::text),
                  1);

        auto* popup = const_cast<QMenu*>(rebuilt);
        popup->popup(list.Window()->mapToGlobal(QPoint(40, 20)));
        Form(popup).Screenshot("KelmiMenu");
        popup->hide();
    });
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(KelmiMenus, TheInstallationReportListShowsTheReportsDueSoon) {
    const QDate today = QDate::currentDate();
    for (const auto& [number, days] : {std::pair{"gestern", -1}, {"in28Tagen", 28}, {"in30Tagen", 30}})
        Given("T_VDE0100_REPORT", {{"F_BERICHTS_NR", number}, {"F_N_PRUEFUNG", today.addDays(days)}});
    const auto shown = [] { return Shown(KW::kTD_VDE0100Report, "F_BERICHTS_NR"); };
    InNextDialog([&](Form& list) {
        EXPECT_EQ(shown(), QStringList({"gestern", "in28Tagen"}));
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Text("Zeitraum Filterausdruck 1"), "28");
            dialog.Type("Zeitraum Filterausdruck 1", "30");
            EXPECT_EQ(dialog.Find<QLineEdit>("fEd_Param01")->toolTip(), "In den nächsten 30 Tagen fällig");
            dialog.Screenshot("KelmiInstRepParams");
            dialog.Press("OK");
        });
        list.Menu(kMenu + " > Parameter");
        Settle();
        EXPECT_EQ(Settings().ReadString("InstRepFilter01_Days"), "30");
        KW::AService::GetService()->GetDB(KW::kTD_VDE0100Report)->GetLSTForm()->getFilterManager()->ClearFilter();
        list.Menu(kMenu + " > In den nächsten 30 Tagen fällig");
        EXPECT_EQ(shown(), QStringList({"gestern", "in28Tagen", "in30Tagen"}));
        list.Screenshot("KelmiInstallationReports");
        QMenu* menu = list.MenuItem(kMenu)->menu();
        ASSERT_TRUE(menu);
        EXPECT_THAT(Captions(menu), ElementsAre("In den nächsten 30 Tagen fällig", "-", "&Parameter..."));
        menu->popup(list.Window()->mapToGlobal(QPoint(40, 20)));
        Form(menu).Screenshot("KelmiInstallationReportMenu");
        menu->hide();
        list.Close();
    });
    EXPECT_EQ(Offer(R"(-Liste ("Installationsberichte" "1"))"), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

/// The add-in as it is first started.
class KelmiFirstUse : public CProgramTest {
protected:
    void SetUp() override {}
};

TEST_F(KelmiFirstUse, ShowsItsHintUntilTheUserSwitchesItOffAndHangsNoMenuWhileInactive) {
    BTL::AIni settings(BTL::GetUserIniPath() + "AddIn_Kelmi.ini", "Options");
    settings.WriteString("Active", "false");
    UseAddIn("Kelmi");
    InNextDialog([](Form& hint) {
        EXPECT_THAT(hint.Text("fREd_Info").toStdString(), HasSubstr("Feste Filter"));
        hint.Screenshot("KelmiFirstUse");
        hint.Check("Diesen Hinweis nicht mehr anzeigen");
        hint.Press("OK");
    });
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(settings.ReadString("ShowFirstUseHint"), "false");
    const QMenuBar* menus = TBase_DB::Of(VXRO::kDevice)->GetLSTForm()->GetMainMenu();
    EXPECT_EQ(std::ranges::count(menus->actions(), "F&este Filter", &QAction::text), 0);
}

} // namespace
