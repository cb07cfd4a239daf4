#include "tests/addins/rundo/Fixture.h"

#include "BTL/Controls/ProgressDLG.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "RO/Record.h"
#include "Rights/Privileges.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "addins/rundo/DM_Device.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/Refresher.h"
#include "tests/support/Dialogs.h"

#include <QApplication>
#include <QLineEdit>

namespace {

QDate D(int year, int month, int day) {
    return {year, month, day};
}

/// Devices and an analysis whose answers the user ticks.
class Assignment : public RundoUnit {
protected:
    void SetUp() override {
        RundoUnit::SetUp();
        // Class 2 every 6 months by the type and by the task of the hazard classes; class 0 by the type's 12 months
        // and the task's single day.
        Connection.Execute("update TD_TASK set F_INTERVAL_2 = 6, F_INTERVAL_UNIT_2 = 2, F_INTERVAL_0 = 1, "
                           "F_INTERVAL_UNIT_0 = 4, F_INTERVAL_3 = 3, F_INTERVAL_UNIT_3 = 2 where K_ID = 1");
        const DB::TID type = GivenType("Schweißgerät", 12,
                                       {{"F_INTERVAL_2", 6},
                                        {"F_INTERVAL_UNIT_2", 2},
                                        {"F_INTERVAL_0", 0},
                                        {"F_INTERVAL_UNIT_0", 2},
                                        {"F_INTERVAL_3", 3},
                                        {"F_INTERVAL_UNIT_3", 2}});
        const DB::TID tasked = GivenType("Hebebühne", 12);
        Given("TD_TASK_LIST", {{"F_ITEM_NO", 1}, {"K_DEV_TYPE_ID", tasked}, {"K_TASK_ID", 1}, {"F_ENABLED", 1}});
        fPlain = GivenDevice("E1", {{"TYPE_ID", type}});
        GivenReport(fPlain, D(2025, 1, 31));
        fWithDueDate = GivenDevice("E2", {{"TYPE_ID", tasked}});
        fDueDate = Given("TD_DUE_DATE", {{"K_OWNER_ID", fWithDueDate},
                                         {"F_LAST_DATE", D(2025, 1, 31)},
                                         {"F_TASK_KIND_ACTIVE", 1},
                                         {"K_TASK_KIND_ID", 1}});
        // Out of service, with an analysis of its own: no batch touches it.
        fRetired = GivenDevice("E9", {{"TYPE_ID", type}, {"STATUS", 14}, {"F_HAZARD_CLASS", 5}});
        const DB::TID old =
            Given("THA_HAZARD_ANALYSIS", {{"F_NO", "ALT"}, {"F_TESTER_NAME", "Alt"}, {"K_HAZARD_CLASS_ID", 5}});
        Given("THA_HAZARD_ANALYSIS_LIST", {{"K_DEVICE_ID", fRetired}, {"K_HAZARD_ANALYSIS_ID", old}, {"F_CURRENT", 1}});
        Connection.Execute("update DEVICE set K_HAZARD_ANALYSIS_ID = ? where DEV_ID = ?", old, fRetired);

        fAnalysis = Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-1"}, {"F_TESTER_NAME", "Prüfer, Paul"}});
        fQuestion = Given("THA_QUESTION", {{"F_DSGN", "Einsatzort"}});
        fHigh = Given("THA_ANSWER", {{"K_OWNER_ID", fQuestion}, {"F_DSGN", "Baustelle"}, {"K_HAZARD_CLASS_ID", 2}});
        fLow = Given("THA_ANSWER",
                     {{"K_OWNER_ID", fQuestion}, {"F_DSGN", "Werkstatt"}, {"K_HAZARD_CLASS_ID", 3}, {"F_WEIGHT", 0.7}});
    }

    /// As the editor does when the user ticks an answer: the scratch row takes it, and posting it chooses it.
    void Tick(DB::TID answer) {
        TDM_HazardAnalysisItem& items = *gDM_HazardAnalysisItem;
        items.SetAnalysis(fAnalysis);
        const DB::TID item = items.RecordTmpInit(fQuestion, answer);
        TDataSet* table = items.GetTableDataSet();
        ASSERT_TRUE(table->Locate("K_ID", item));
        table->Edit();
        table->Post();
    }

    /// What the batches may change, in one text.
    std::string Tables() {
        std::string text;
        for (const char* select :
             {"DEV_ID || ':' || coalesce(K_HAZARD_ANALYSIS_ID, 0) || ':' || F_HAZARD_CLASS || ':' || "
              "coalesce(LAST_SAFETY_TEST, '') || ':' || coalesce(NEXT_SAFETY_TEST, '') || ':' || "
              "coalesce(F_NEXT_STANDARD_TEST, '') from DEVICE order by DEV_ID",
              "K_DEVICE_ID || ':' || K_HAZARD_ANALYSIS_ID || ':' || F_CURRENT from THA_HAZARD_ANALYSIS_LIST order by "
              "K_ID",
              "K_ID || ':' || coalesce(F_DATE, '') from TD_DUE_DATE order by K_ID",
              "REPORT_ID || ':' || coalesce(F_NEXT_TEST_DATE, '') || ':' || coalesce(F_INTERVAL, '') from TEST_REPORT "
              "order by REPORT_ID",
              "K_ID || ':' || F_ITEM_NO from TD_TASK_LIST order by K_ID"})
            for (auto rows = Connection.Select(QString("select ") + select); rows.Next();)
                text += rows[0].ToString().toStdString() + "\n";
        return text;
    }

    Variant Device(const char* column, DB::TID device) {
        return Value(QString(column) + " from DEVICE where DEV_ID = ?", device);
    }

    DB::TID fPlain = 0, fWithDueDate = 0, fDueDate = 0, fRetired = 0, fAnalysis = 0, fQuestion = 0, fHigh = 0, fLow = 0;
};

TEST_F(Assignment, GivesTheFilteredDevicesTheClassOfTheTickedAnswersAndTheirDatesAndTakesThemBack) {
    Tick(fHigh);
    Tick(fLow);
    // (2 × 1 + 3 × 0.7) / 1.7 = 2.41.
    EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis).ToInt(), 2);

    gDM_Device->FilterWithoutAnalysis();
    EXPECT_THAT(P_RU::Host().GetFilter(KW::kTD_Device).toStdString(), HasSubstr("THA_HAZARD_ANALYSIS_LIST"));
    EXPECT_TRUE(gDM_Device->AssignAnalysis(fAnalysis));

    for (const DB::TID device : {fPlain, fWithDueDate}) {
        EXPECT_EQ(Device("K_HAZARD_ANALYSIS_ID", device).ToInt64(), fAnalysis);
        EXPECT_EQ(Device("F_HAZARD_CLASS", device).ToInt(), 2);
        EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ? and F_CURRENT = 1", device), 1);
    }
    // Six months after the tests of 31 January: the last day of July.
    EXPECT_EQ(Device("F_NEXT_STANDARD_TEST", fPlain).ToDate(), D(2025, 7, 31));
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fPlain).ToDate(), D(2025, 7, 31));
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", fDueDate).ToDate(), D(2025, 7, 31));
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fWithDueDate).ToDate(), D(2025, 7, 31));
    EXPECT_EQ(Device("F_HAZARD_CLASS", fRetired).ToInt(), 5);

    // The devices with an analysis lose it, although the filter selects none of them once their rows are gone.
    gDM_Device->FilterWithAnalysis();
    EXPECT_TRUE(gDM_Device->UnassignAllAnalyses());
    for (const DB::TID device : {fPlain, fWithDueDate}) {
        EXPECT_TRUE(Device("K_HAZARD_ANALYSIS_ID", device).IsNull());
        EXPECT_EQ(Device("F_HAZARD_CLASS", device).ToInt(), 0);
        EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", device), 0);
    }
    // Without a class: the type's 12 months, the task's single day.
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fPlain).ToDate(), D(2026, 1, 31));
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", fDueDate).ToDate(), D(2025, 2, 1));
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fWithDueDate).ToDate(), D(2025, 2, 1));
    EXPECT_EQ(Device("F_HAZARD_CLASS", fRetired).ToInt(), 5);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", fRetired), 1);
    gDM_Device->ClearPrimaryFilter2();
}

TEST_F(Assignment, AssigningAnAnalysisAgainMakesItsRowCurrentWithoutASecondOne) {
    Tick(fHigh);
    const DB::TID other =
        Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-2"}, {"F_TESTER_NAME", "Prüfer, Paul"}, {"K_HAZARD_CLASS_ID", 3}});
    for (const DB::TID analysis : {fAnalysis, other, fAnalysis})
        EXPECT_TRUE(gDM_Device->AssignAnalysis(analysis));
    for (const DB::TID device : {fPlain, fWithDueDate}) {
        EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", device), 2);
        EXPECT_EQ(
            Value("K_HAZARD_ANALYSIS_ID from THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ? and F_CURRENT = 1", device)
                .ToInt64(),
            fAnalysis);
        EXPECT_EQ(Device("K_HAZARD_ANALYSIS_ID", device).ToInt64(), fAnalysis);
        EXPECT_EQ(Device("F_HAZARD_CLASS", device).ToInt(), 2);
    }
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fPlain).ToDate(), D(2025, 7, 31));
}

TEST_F(Assignment, RemovingOneAnalysisTakesTheClassOnlyFromTheDevicesWhoseCurrentAnalysisItWas) {
    Tick(fHigh);
    // The first device has the analysis of class 2 and, as its current one, another of class 3; the second has only
    // the analysis of class 2.
    const DB::TID other =
        Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-2"}, {"F_TESTER_NAME", "Prüfer, Paul"}, {"K_HAZARD_CLASS_ID", 3}});
    Given("THA_HAZARD_ANALYSIS_LIST", {{"K_DEVICE_ID", fPlain}, {"K_HAZARD_ANALYSIS_ID", fAnalysis}, {"F_CURRENT", 0}});
    Given("THA_HAZARD_ANALYSIS_LIST", {{"K_DEVICE_ID", fPlain}, {"K_HAZARD_ANALYSIS_ID", other}, {"F_CURRENT", 1}});
    Given("THA_HAZARD_ANALYSIS_LIST",
          {{"K_DEVICE_ID", fWithDueDate}, {"K_HAZARD_ANALYSIS_ID", fAnalysis}, {"F_CURRENT", 1}});
    Connection.Execute("update DEVICE set K_HAZARD_ANALYSIS_ID = ?, F_HAZARD_CLASS = 3 where DEV_ID = ?", other,
                       fPlain);
    Connection.Execute("update DEVICE set K_HAZARD_ANALYSIS_ID = ?, F_HAZARD_CLASS = 2 where DEV_ID = ?", fAnalysis,
                       fWithDueDate);

    gDM_Device->FilterWithAnalysis();
    EXPECT_TRUE(gDM_Device->UnassignAnalysis(fAnalysis));
    gDM_Device->ClearPrimaryFilter2();

    // The first keeps its current analysis and class, and its dates follow that class: three months by the type.
    EXPECT_EQ(Device("K_HAZARD_ANALYSIS_ID", fPlain).ToInt64(), other);
    EXPECT_EQ(Device("F_HAZARD_CLASS", fPlain).ToInt(), 3);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", fPlain), 1);
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fPlain).ToDate(), D(2025, 4, 30));
    // The second has none left: no class, and its task's single day.
    EXPECT_TRUE(Device("K_HAZARD_ANALYSIS_ID", fWithDueDate).IsNull());
    EXPECT_EQ(Device("F_HAZARD_CLASS", fWithDueDate).ToInt(), 0);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", fWithDueDate), 0);
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", fDueDate).ToDate(), D(2025, 2, 1));
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fWithDueDate).ToDate(), D(2025, 2, 1));
    EXPECT_EQ(Device("F_HAZARD_CLASS", fRetired).ToInt(), 5);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", fRetired), 1);
}

TEST_F(Assignment, UndoesTheWholeBatchWhenTheUserCancelsItsRecalculation) {
    Tick(fHigh);
    // The type of this device has no unit for class 2, so the check of the recalculation asks.
    const DB::TID asking =
        GivenDevice("E3", {{"TYPE_ID", GivenType("Stehleiter", 12)}, {"LAST_SAFETY_TEST", D(2024, 3, 1)}});
    GivenReport(asking, D(2025, 3, 1));
    gDM_Device->FilterWithoutAnalysis();
    const std::string before = Tables();

    AnswerNext(kMR_Cancel);
    AnswerNext(kMR_No);
    EXPECT_FALSE(gDM_Device->AssignAnalysis(fAnalysis));
    EXPECT_EQ(Tables(), before);

    // The removal of one analysis is undone as well.
    gDM_Device->ClearPrimaryFilter2();
    AnswerNext(kMR_Cancel);
    AnswerNext(kMR_Yes);
    EXPECT_TRUE(gDM_Device->AssignAnalysis(fAnalysis));
    EXPECT_EQ(Device("F_HAZARD_CLASS", asking).ToInt(), 2);
    const std::string assigned = Tables();
    AnswerNext(kMR_Cancel);
    AnswerNext(kMR_No);
    EXPECT_FALSE(gDM_Device->UnassignAnalysis(fAnalysis));
    EXPECT_EQ(Tables(), assigned);

    // So is a carry-forward that the user cancels.
    InNextDialog([](Form& picker) { picker.Press("OK"); });
    AnswerNext(kMR_Cancel);
    P_RU::CUpdater updater({});
    EXPECT_FALSE(updater.Execute(-1));
    EXPECT_EQ(Tables(), assigned);
}

TEST_F(Assignment, ABatchNeedsTheRightsThatTheSameChangeNeedsOnTheDevicePage) {
    Tick(fHigh);
    EXPECT_TRUE(gDM_Device->AssignAnalysis(fAnalysis));
    // The user may change analyses and the devices' assignments, but assign none anew.
    const DB::TID group = GivenAdminRecord(ADB::kU_UserGroup, {{"F_USER_GROUP_NAME", "Prüfer"}});
    for (const int classNo : {VXRO::kHazardAnalysis, VXRO::kHAHazardAnalysisList})
        GivenAdminRecord(ADB::kUR_Table, {{"K_CLASS_ID", classNo},
                                          {"K_USER_GROUP_ID", group},
                                          {"F_PRIVILEGE_VISIBLE", 1},
                                          {"F_PRIVILEGE_INSERT", classNo == VXRO::kHazardAnalysis ? 1 : 0},
                                          {"F_PRIVILEGE_UPDATE", 1},
                                          {"F_PRIVILEGE_OWNER", 1}});
    ADB_UR::CUserRights rights(Admin(), Database.Def());
    rights.SetUserId(GivenAdminRecord(ADB::kU_User, {{"F_USER_NAME", "ANNA"}, {"K_USER_GROUP_ID", group}}));
    rights.MakeCurrent();
    ASSERT_FALSE(VX::HasPrivilege(VXRO::kHAHazardAnalysisList, UR::kTP_Insert));

    gDM_Device->FilterWithAnalysis();
    const std::string before = Tables();
    TakeMessages();
    EXPECT_FALSE(gDM_Device->ChooseAndAssignAnalysis());
    EXPECT_FALSE(gDM_Device->CreateAndAssignAnalysis());
    EXPECT_EQ(TakeMessages().size(), 2) << "each refusal says why";
    EXPECT_EQ(Tables(), before);

    // Taking the analysis back is a change of the assignments, which the user may make.
    EXPECT_TRUE(gDM_Device->RemoveAssignments());
    EXPECT_EQ(Device("F_HAZARD_CLASS", fPlain).ToInt(), 0);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", fPlain), 0);
    gDM_Device->ClearPrimaryFilter2();
}

TEST_F(Assignment, ABatchThatFailsUndoesItselfAndClosesItsProgress) {
    Tick(fHigh);
    const DB::TID type = GivenType("Verlängerung", 12, {{"F_INTERVAL_2", 6}, {"F_INTERVAL_UNIT_2", 2}});
    for (int number = 1; number <= 50; ++number)
        GivenReport(GivenDevice(QString("V%1").arg(number), {{"TYPE_ID", type}}), D(2025, 5, 2));
    // The database refuses every new date of a test.
    Connection.Execute("create exception E_NO_DATE 'Kein Prüfdatum.'");
    Connection.Execute("create trigger T_NO_DATE for DEVICE before update as begin if (new.F_NEXT_STANDARD_TEST is "
                       "distinct from old.F_NEXT_STANDARD_TEST or new.LAST_SAFETY_TEST is distinct from "
                       "old.LAST_SAFETY_TEST) then exception E_NO_DATE; end");
    const auto progressShows = [] {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TProgressDLG*>(window) && window->isVisible())
                return true;
        return false;
    };
    gDM_Device->FilterWithoutAnalysis();
    const std::string before = Tables();

    EXPECT_ANY_THROW(gDM_Device->AssignAnalysis(fAnalysis));
    EXPECT_FALSE(progressShows());
    EXPECT_EQ(Tables(), before);

    InNextDialog([](Form& picker) { picker.Press("OK"); });
    P_RU::CUpdater updater({});
    EXPECT_ANY_THROW(updater.Execute(-1));
    EXPECT_FALSE(progressShows());
    EXPECT_EQ(Tables(), before);
    gDM_Device->ClearPrimaryFilter2();
}

TEST_F(Assignment, AnAnalysisChangedInItsDialogGivesItsDevicesItsClassAndTheirDates) {
    Tick(fHigh);
    EXPECT_TRUE(gDM_Device->AssignAnalysis(fAnalysis));
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fPlain).ToDate(), D(2025, 7, 31));

    // The user is warned that devices use it, and sets its class by hand.
    AnswerNext(kMR_Ok);
    InNextDialog([](Form& dialog) {
        dialog.Screenshot("Analysis");
        dialog.Choose("Gefährdungsklasse", "Erhöhte Beanspruchung/Gefährdung");
        // The documents of the analysis are a page of its own.
        dialog.Page("Dokumente");
        dialog.Press("OK");
    });
    EXPECT_TRUE(gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis));
    EXPECT_EQ(Device("F_HAZARD_CLASS", fPlain).ToInt(), 3);
    // Three months after 31 January.
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fPlain).ToDate(), D(2025, 4, 30));
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", fDueDate).ToDate(), D(2025, 4, 30));

    // Declining the warning changes nothing.
    AnswerNext(kMR_Cancel);
    EXPECT_FALSE(gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis));
    EXPECT_EQ(Device("F_HAZARD_CLASS", fPlain).ToInt(), 3);
}

TEST_F(Assignment, AnAnswerDeletedInTheAnalysisDialogLeavesTheClassOfTheOthersWhenTheDialogIsConfirmed) {
    Tick(fHigh);
    Tick(fLow);
    EXPECT_TRUE(gDM_Device->AssignAnalysis(fAnalysis));
    EXPECT_EQ(Device("F_HAZARD_CLASS", fPlain).ToInt(), 2);
    const auto items = [&] { return Count("THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ?", fAnalysis); };

    for (const char* button : {"Abbrechen", "OK"}) {
        SCOPED_TRACE(button);
        InNextDialog([&](Form& dialog) {
            dialog.Page("Gefährdungen");
            EXPECT_EQ(dialog.Rows("fG_HazardAnalysisItem").size(), 2);
            dialog.SelectRow("Baustelle", "fG_HazardAnalysisItem");
            AnswerNext(kMR_Yes);
            dialog.Key("Entf");
            // 3 × 0.7 / 0.7 is class 3, also in binary fractions.
            EXPECT_EQ(dialog.Text("FInfoCaption"), "Erhöhte Beanspruchung/Gefährdung");
            EXPECT_EQ(dialog.Rows("fG_HazardAnalysisItem").size(), 1);
            dialog.Screenshot("AnalysisHazards");
            dialog.Press(button);
        });
        // Devices use the analysis: the user is warned first.
        AnswerNext(kMR_Ok);
        gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis);
        if (QString(button) == "Abbrechen") {
            EXPECT_EQ(items(), 2);
            EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis).ToInt(), 2);
            EXPECT_EQ(Device("F_HAZARD_CLASS", fPlain).ToInt(), 2);
        }
    }
    EXPECT_EQ(items(), 1);
    EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis).ToInt(), 3);
    EXPECT_EQ(Device("F_HAZARD_CLASS", fPlain).ToInt(), 3);
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fPlain).ToDate(), D(2025, 4, 30));
}

TEST_F(Assignment, AnAnswerRatedAnewInTheAnalysisDialogGivesTheAnalysisAndItsDevicesTheNewClass) {
    Tick(fHigh);
    Tick(fLow);
    EXPECT_TRUE(gDM_Device->AssignAnalysis(fAnalysis));
    AnswerNext(kMR_Ok);
    InNextDialog([](Form& dialog) {
        dialog.Page("Gefährdungen");
        dialog.SelectRow("Werkstatt", "fG_HazardAnalysisItem");
        dialog.Page("Detail");
        dialog.Choose("fEd_Item_K_HAZARD_CLASS_ID", "Niedrige Beanspruchung/Gefährdung");
        dialog.Screenshot("AnalysisItem");
        dialog.Press("OK");
    });
    EXPECT_TRUE(gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis));
    // (2 × 1 + 6 × 0.7) / 1.7 = 3.65.
    EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis).ToInt(), 3);
    EXPECT_EQ(Device("F_HAZARD_CLASS", fPlain).ToInt(), 3);
    EXPECT_EQ(Device("NEXT_SAFETY_TEST", fPlain).ToDate(), D(2025, 4, 30));
}

TEST_F(Assignment, AMeasureMarkedAsImplementedInTheAnalysisDialogTakesItsHazardOutOfTheClass) {
    Settings().WriteString("IncludeMeasures", "true");
    Tick(fHigh);
    const DB::TID high =
        Value("K_ID from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ? and K_ANSWER_ID = ?", fAnalysis, fHigh)
            .ToInt64();
    Given("THA_HAZARD_ANALYSIS_ITEM",
          {{"K_OWNER_ID", fAnalysis}, {"F_DSGN", "Lärm"}, {"K_HAZARD_CLASS_ID", 6}, {"F_WEIGHT", 1}});
    Given("THA_SAFETY_GUIDELINE_ITEM", {{"K_OWNER_ID", high},
                                        {"K_HAZARDANALYSIS_ID", fAnalysis},
                                        {"F_DSGN", "Absturzsicherung"},
                                        {"K_PRECEDENCE_ID", 1},
                                        {"F_RESPONSIBLE", "Meister, Max"}});
    // (2 + 6) / 2 while the measure is open.
    EXPECT_EQ(gDM_HazardAnalysis->CalcHazardClassOf(fAnalysis), 4);

    InNextDialog([](Form& dialog) {
        dialog.Page("Gefährdungen");
        dialog.SelectRow("Baustelle", "fG_HazardAnalysisItem");
        dialog.Page("Detail");
        dialog.Page("Schutzmaßnahmen");
        dialog.SelectRow("Absturzsicherung", "fG_SafetyGuidelineItem");
        dialog.Page("fTS_SafetyGuidelineItemDetail");
        dialog.Check("fEd_Measure_K_IMPLEMENTED_ID");
        // The measure shows the hazard spot of its answer, which it does not change, its kind and its remarks.
        EXPECT_TRUE(dialog.Find<QLineEdit>("fEd_Measure_L_HAZARDSPOT")->isReadOnly());
        EXPECT_EQ(dialog.Text("fEd_Measure_K_KIND_ID"), "Technisch");
        dialog.Type("fEd_Measure_F_MEMO", "Gurt prüfen");
        dialog.Screenshot("AnalysisMeasure");
        dialog.Press("OK");
    });
    EXPECT_TRUE(gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis));
    EXPECT_EQ(Value("K_IMPLEMENTED_ID from THA_SAFETY_GUIDELINE_ITEM where F_DSGN = 'Absturzsicherung'").ToInt(), 1);
    EXPECT_EQ(Value("F_MEMO from THA_SAFETY_GUIDELINE_ITEM where F_DSGN = 'Absturzsicherung'").ToString(),
              "Gurt prüfen");
    // Only the hazard without an implemented measure counts.
    EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis).ToInt(), 6);
}

} // namespace
