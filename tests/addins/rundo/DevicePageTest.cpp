#include "tests/addins/rundo/Fixture.h"

#include "DB/Database.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "addins/rundo/HazardAnalysis/FRM_ReportList.h"
#include "tests/support/Dialogs.h"

#include <QTabWidget>

namespace {

using DevicePage = RundoProgram;

TEST_F(DevicePage, AssignsAnAnalysisInTheDeviceDialogWhoseDatesFollowAndWhoseCancelUndoesIt) {
    P_RU::IModule& module = TheModule();
    const DB::TID type = GivenType("Bohrhammer", 12, {{"F_INTERVAL_2", 6}, {"F_INTERVAL_UNIT_2", 2}});
    const DB::TID device = GivenDevice("P1", {{"TYPE_ID", type}});
    GivenReport(device, {2025, 1, 31});
    Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-7"}, {"F_TESTER_NAME", "Prüfer, Paul"}, {"K_HAZARD_CLASS_ID", 2}});
    module.OnOpenDialog(KW::kDLG_Device);
    const auto tables = [&] {
        std::string text;
        for (auto rows = Connection.Select(
                 "select coalesce(K_HAZARD_ANALYSIS_ID, 0) || ':' || F_HAZARD_CLASS || ':' || "
                 "coalesce(NEXT_SAFETY_TEST, '') || ':' || coalesce(F_NEXT_STANDARD_TEST, '') || ':' || "
                 "(select count(*) from THA_HAZARD_ANALYSIS_LIST) from DEVICE where DEV_ID = ?",
                 device);
             rows.Next();)
            text += rows[0].ToString().toStdString();
        // The test report carries the interval and the next date too.
        for (auto rows = Connection.Select("select coalesce(F_INTERVAL, '') || ':' || coalesce(F_INTERVAL_UNIT, '') "
                                           "|| ':' || coalesce(F_NEXT_TEST_DATE, '') from TEST_REPORT where DEV_ID = ?",
                                           device);
             rows.Next();)
            text += " " + rows[0].ToString().toStdString();
        return text;
    };
    const std::string before = tables();

    for (const char* button : {"Abbrechen", "OK"}) {
        SCOPED_TRACE(button);
        InNextDialog([&](Form& dialog) {
            dialog.Page("Gefährdungsbeurteilungen");
            // The page that showed while the window lost the focus is set up again, in the same work.
            auto* page = static_cast<TFRM_ReportList*>(dialog.Window()->findChild<QWidget*>("FRM_ReportList"));
            ASSERT_NE(page, nullptr);
            module.DeviceRUNDOList_Deactivate();
            EXPECT_FALSE(page->IsActive());
            module.DeviceRUNDOList_Activate();
            EXPECT_TRUE(page->IsActive());
            InNextDialog([](Form& list) { list.DoubleClickRow("GB-7"); });
            dialog.Press("Beurteilung zuordnen");
            // Within the dialog's work the device has the class of its analysis and the dates of that class.
            TUDAC_Database& program = TUDAC_Database::Named("_VX");
            EXPECT_EQ(program.SelectValue("select F_HAZARD_CLASS from DEVICE where DEV_ID = ?", device).ToInt(), 2);
            EXPECT_EQ(program.SelectValue("select NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(),
                      QDate(2025, 7, 31));
            EXPECT_THAT(dialog.Rows("FDBGrid_Analysis"), Contains(Contains("GB-7")));
            dialog.Screenshot("DevicePageOfAnalyses");
            dialog.Press(button);
        });
        ASSERT_TRUE(module.getAddIn()->LocateRecord(KW::kTD_Device, device));
        module.getAddIn()->EditRecord(KW::kTD_Device, "");
        if (QString(button) == "Abbrechen") {
            EXPECT_EQ(tables(), before);
        }
    }
    EXPECT_EQ(Value("F_HAZARD_CLASS from DEVICE where DEV_ID = ?", device).ToInt(), 2);
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), QDate(2025, 7, 31));
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ? and F_CURRENT = 1", device), 1);

    // The page prints the selected analysis with the shipped template, its hazards with their measures.
    const DB::TID analysis = Value("K_ID from THA_HAZARD_ANALYSIS where F_NO = 'GB-7'").ToInt64();
    const DB::TID item = Given("THA_HAZARD_ANALYSIS_ITEM", {{"K_OWNER_ID", analysis},
                                                            {"F_DSGN", "Baustelle"},
                                                            {"F_HAZARDSPOT", "Stemmeisen"},
                                                            {"K_HAZARD_CLASS_ID", 2},
                                                            {"F_WEIGHT", 1}});
    Given("THA_SAFETY_GUIDELINE_ITEM", {{"K_OWNER_ID", item},
                                        {"K_HAZARDANALYSIS_ID", analysis},
                                        {"F_DSGN", "Schutzbrille tragen"},
                                        {"K_PRECEDENCE_ID", 1},
                                        {"F_RESPONSIBLE", "Meister, Max"}});
    InNextDialog([&](Form& dialog) {
        dialog.Page("Gefährdungsbeurteilungen");
        EXPECT_THAT(dialog.Items("FCB_Analysis"), Contains("Gefährdungsbeurteilung"));
        dialog.Choose("FCB_Analysis", "Gefährdungsbeurteilung");
        InNextDialog([](Form& preview) {
            preview.Screenshot("AnalysisReport");
            preview.Close();
        });
        dialog.Press("Seitenansicht");
        dialog.Press("Abbrechen");
    });
    module.getAddIn()->EditRecord(KW::kTD_Device, "");
}

TEST_F(DevicePage, CreatesANewAnalysisForTheDeviceNumberedFromItsCounterAndDatedToday) {
    P_RU::IModule& module = TheModule();
    const DB::TID device = GivenDevice("P2", {{"TYPE_ID", GivenType("Flex", 12)}});
    module.OnOpenDialog(KW::kDLG_Device);
    const std::int64_t number = Connection.IncGenerator("G_HAZARD_ANALYSIS_NO", 0) + 1;

    InNextDialog([&](Form& dialog) {
        dialog.Page("Gefährdungsbeurteilungen");
        InNextDialog([](Form& analysis) {
            analysis.Screenshot("NewAnalysis");
            EXPECT_EQ(analysis.Text("fEd_F_DATE"), QDate::currentDate().toString("dd.MM.yyyy"));
            analysis.Type("fEd_F_DSCR", "Werkstattbereich");
            analysis.Press("OK");
        });
        dialog.Press("Neue Beurteilung");
        EXPECT_THAT(dialog.Rows("FDBGrid_Analysis"), Contains(Contains("Werkstattbereich")));
        dialog.Press("OK");
    });
    ASSERT_TRUE(module.getAddIn()->LocateRecord(KW::kTD_Device, device));
    EXPECT_TRUE(module.getAddIn()->EditRecord(KW::kTD_Device, ""));

    const DB::TID analysis = Value("K_ID from THA_HAZARD_ANALYSIS where F_DSCR = 'Werkstattbereich'").ToInt64();
    EXPECT_EQ(Value("F_NO from THA_HAZARD_ANALYSIS where K_ID = ?", analysis).ToString(), QString::number(number));
    EXPECT_EQ(Value("F_DATE from THA_HAZARD_ANALYSIS where K_ID = ?", analysis).ToDate(), QDate::currentDate());
    EXPECT_EQ(Value("K_HAZARD_ANALYSIS_ID from DEVICE where DEV_ID = ?", device).ToInt64(), analysis);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ? and F_CURRENT = 1", device), 1);
}

TEST_F(DevicePage, TheAnalysisDateIsTakenAsGermansTypeItAndWhatIsNoDateIsRefused) {
    P_RU::IModule& module = TheModule();
    const DB::TID device = GivenDevice("P4", {{"TYPE_ID", GivenType("Flex", 12)}});
    module.OnOpenDialog(KW::kDLG_Device);
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const QString typed : {"03.03.2025", "3.3.25", "030325", "31.02.2025"}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + typed.toStdString());
            const bool isDay = typed != "31.02.2025";
            const QString text = "Beurteilung " + locale.name() + " " + typed;
            TakeMessages();
            ASSERT_TRUE(module.getAddIn()->LocateRecord(KW::kTD_Device, device));
            InNextDialog([&](Form& dialog) {
                dialog.Page("Gefährdungsbeurteilungen");
                InNextDialog([&](Form& analysis) {
                    analysis.Type("fEd_F_DSCR", text);
                    analysis.Type("fEd_F_DATE", typed);
                    analysis.Press("OK");
                    if (isDay)
                        return;
                    EXPECT_TRUE(analysis.IsOpen());
                    EXPECT_THAT(TakeMessages(), Contains(HasSubstr("31.02.2025")));
                    if (locale.language() == QLocale::English)
                        analysis.Screenshot("AnalysisRefusesADate_en_GB");
                    AnswerNext(kMR_Yes);
                    analysis.Press("Abbrechen");
                });
                dialog.Press("Neue Beurteilung");
                dialog.Press("OK");
            });
            EXPECT_TRUE(module.getAddIn()->EditRecord(KW::kTD_Device, ""));
            TakeMessages();
            if (isDay) {
                EXPECT_EQ(Value("F_DATE from THA_HAZARD_ANALYSIS where F_DSCR = ?", text).ToDate(), QDate(2025, 3, 3));
            } else {
                EXPECT_EQ(Count("THA_HAZARD_ANALYSIS where F_DSCR = ?", text), 0);
            }
        }
    }
    QLocale::setDefault(before);
}

TEST_F(DevicePage, SortsTheDevicesAnalysesByTheChosenColumnAndFindsOneByItsText) {
    P_RU::IModule& module = TheModule();
    const DB::TID device = GivenDevice("P3", {{"TYPE_ID", GivenType("Säge", 12)}});
    for (const char* number : {"GB-2", "GB-3", "GB-1"}) {
        const DB::TID analysis = Given("THA_HAZARD_ANALYSIS", {{"F_NO", number}, {"F_TESTER_NAME", "Prüfer, Paul"}});
        Given("THA_HAZARD_ANALYSIS_LIST", {{"K_DEVICE_ID", device}, {"K_HAZARD_ANALYSIS_ID", analysis}});
    }
    module.OnOpenDialog(KW::kDLG_Device);
    ASSERT_TRUE(module.getAddIn()->LocateRecord(KW::kTD_Device, device));
    InNextDialog([&](Form& dialog) {
        dialog.Page("Gefährdungsbeurteilungen");
        const auto numbers = [&] {
            QStringList shown;
            for (const QStringList& row : dialog.Rows("FDBGrid_Analysis"))
                shown << row.first();
            return shown;
        };
        auto* grid = dialog.Find<TCTL_DBGrid>("FDBGrid_Analysis");
        grid->SetSelectedField(grid->DataSource()->DataSet()->FieldByName("L_NO"));
        dialog.Press("fBtn_Sort");
        EXPECT_EQ(numbers(), (QStringList{"GB-1", "GB-2", "GB-3"}));
        dialog.Press("fBtn_Sort");
        EXPECT_EQ(numbers(), (QStringList{"GB-3", "GB-2", "GB-1"}));
        InNextDialog([](Form& find) {
            find.Type("Suchen nach", "b-2");
            find.Key("Eingabe");
            find.Key("Esc");
        });
        dialog.Press("fBtn_Find");
        EXPECT_EQ(grid->DataSource()->DataSet()->FieldByName("L_NO")->AsString(), "GB-2");
        dialog.Screenshot("DevicePageSorted");
        dialog.Press("Abbrechen");
    });
    module.getAddIn()->EditRecord(KW::kTD_Device, "");
}

TEST_F(DevicePage, ADeviceThatCannotBeStoredKeepsThePageClosedAndSaysWhy) {
    P_RU::IModule& module = TheModule();
    const DB::TID device = GivenDevice("P4", {{"TYPE_ID", GivenType("Hobel", 12)}});
    module.OnOpenDialog(KW::kDLG_Device);
    ASSERT_TRUE(module.getAddIn()->LocateRecord(KW::kTD_Device, device));
    TakeMessages();
    InNextDialog([&](Form& dialog) {
        auto* pages = dialog.Find<QTabWidget>("FPageControl");
        // As the user clicks the page's tab once.
        const auto openPage = [&] {
            for (int index = 0; index < pages->count(); ++index)
                if (pages->tabText(index) == "Gefährdungsbeurteilungen")
                    pages->setCurrentIndex(index);
            ::Test::Settle();
        };
        dialog.Type("fEd_DevNo", "");
        openPage();
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Inventar-Nr.")));
        EXPECT_EQ(pages->currentIndex(), 0) << "back on the device's page";
        // Once the device can be stored, the page opens.
        dialog.Type("fEd_DevNo", "P4");
        openPage();
        EXPECT_TRUE(TakeMessages().empty());
        EXPECT_NE(pages->currentIndex(), 0);
        EXPECT_TRUE(dialog.IsEnabled("Neue Beurteilung"));
        AnswerNext(kMR_Yes); // The number was typed.
        dialog.Press("Abbrechen");
    });
    module.getAddIn()->EditRecord(KW::kTD_Device, "");
}

} // namespace

namespace {

TEST_F(DevicePage, TheCurrentToggleShowsTheSelectedRowAndMakesThatRowCurrent) {
    P_RU::IModule& module = TheModule();
    const DB::TID type = GivenType(
        "Leiter", 12, {{"F_INTERVAL_2", 6}, {"F_INTERVAL_UNIT_2", 2}, {"F_INTERVAL_3", 3}, {"F_INTERVAL_UNIT_3", 2}});
    const DB::TID device = GivenDevice("P4", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}});
    GivenReport(device, {2025, 1, 31});
    const auto analysis = [&](const char* number, int hazardClass, int current) {
        const DB::TID id =
            Given("THA_HAZARD_ANALYSIS",
                  {{"F_NO", number}, {"F_TESTER_NAME", "Prüfer, Paul"}, {"K_HAZARD_CLASS_ID", hazardClass}});
        Given("THA_HAZARD_ANALYSIS_LIST",
              {{"K_DEVICE_ID", device}, {"K_HAZARD_ANALYSIS_ID", id}, {"F_CURRENT", current}});
        return id;
    };
    const DB::TID a = analysis("GB-A", 3, 0);
    const DB::TID b = analysis("GB-B", 2, 1);
    Connection.Execute("update DEVICE set K_HAZARD_ANALYSIS_ID = ? where DEV_ID = ?", b, device);
    module.OnOpenDialog(KW::kDLG_Device);
    ASSERT_TRUE(module.getAddIn()->LocateRecord(KW::kTD_Device, device));
    InNextDialog([&](Form& dialog) {
        dialog.Page("Gefährdungsbeurteilungen");
        auto* toggle = dialog.Find<QAbstractButton>("FBtn_CurrAnalysis");
        const auto select = [&](const char* number) { dialog.SelectRow(number, "FDBGrid_Analysis"); };
        select("GB-A");
        EXPECT_FALSE(toggle->isChecked()) << "A";
        select("GB-B");
        EXPECT_TRUE(toggle->isChecked()) << "B";
        select("GB-A");
        dialog.Press("FBtn_CurrAnalysis");
        EXPECT_TRUE(toggle->isChecked()) << "A made current";
        select("GB-B");
        EXPECT_FALSE(toggle->isChecked()) << "B after A was made current";
        dialog.Press("FBtn_CurrAnalysis");
        EXPECT_TRUE(toggle->isChecked()) << "B made current";
        select("GB-A");
        EXPECT_FALSE(toggle->isChecked()) << "A after B was made current";
        dialog.Screenshot("DevicePageToggle");
        dialog.Press("OK");
    });
    ASSERT_TRUE(module.getAddIn()->LocateRecord(KW::kTD_Device, device));
    module.getAddIn()->EditRecord(KW::kTD_Device, "");
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ? and F_CURRENT = 1", device), 1);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_HAZARD_ANALYSIS_ID = ? and F_CURRENT = 1", b), 1);
    EXPECT_EQ(Value("K_HAZARD_ANALYSIS_ID from DEVICE where DEV_ID = ?", device).ToInt64(), b);
    EXPECT_EQ(Value("F_HAZARD_CLASS from DEVICE where DEV_ID = ?", device).ToInt(), 2);
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), QDate(2025, 7, 31));
    (void)a;
}

} // namespace
