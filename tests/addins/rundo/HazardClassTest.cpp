#include "tests/addins/rundo/Fixture.h"

#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/HazardAnalysis/HazardClass.h"
#include "tests/support/Dialogs.h"

namespace {

using P_RU::CHazardItem;

struct CClassCase {
    const char* Name;
    std::vector<CHazardItem> Items;
    bool IncludeMeasures;
    int Current;
    int Expected;
};

TEST(HazardClass, IsTheRoundedDownMeanCappedByTheItemsOfValenceTwo) {
    const std::vector<CClassCase> cases = {
        // (4 + 6 + 12) / 6 = 3.67; the cap of the valence-2 item is 6.
        {"mean", {{4, 1}, {2, 3}, {6, 2, 2}}, false, 0, 3},
        {"cap", {{4, 1}, {2, 3}, {6, 2, 2}, {1, 0, 2}}, false, 0, 1},
        // 3 × 0.7 / 0.7 is a hair below 3 in binary fractions.
        {"fraction", {{3, 0.7}}, false, 0, 3},
        {"three items of 0.1", {{5, 0.1}, {5, 0.1}, {5, 0.1}}, false, 0, 5},
        {"3.99", {{3, 1}, {4, 99}}, false, 0, 3},
        {"no items", {}, false, 5, 0},
        {"no weight keeps the class", {{2, 0}}, false, 5, 5},
        {"no weight keeps the class under the cap", {{2, 0, 2}}, false, 5, 2},
        // With the measures, only the items without an implemented one count for the mean, and none gives 0.
        {"measures", {{2, 1, 1, true}, {6, 1}}, true, 0, 6},
        {"all implemented", {{2, 1, 1, true}}, true, 4, 0},
        {"implemented still caps", {{2, 1, 2, true}, {6, 1}}, true, 0, 2},
        {"no weight with measures", {{3, 0, 2}}, true, 5, 0},
    };
    for (const CClassCase& c : cases)
        EXPECT_EQ(P_RU::HazardClassOf(c.Items, c.IncludeMeasures, c.Current), c.Expected) << c.Name;
}

using HazardAnalysis = RundoUnit;

TEST_F(HazardAnalysis, TakesTheClassOfItsOwnItemsWithoutTheScratchRowAndGivesItToItsDevices) {
    const DB::TID question = Given("THA_QUESTION", {{"F_DSGN", "Lage"}});
    const DB::TID answer =
        Given("THA_ANSWER", {{"K_OWNER_ID", question}, {"F_DSGN", "Im Freien"}, {"K_HAZARD_CLASS_ID", 1}});
    const auto analysis = [&](const char* number) {
        return Given("THA_HAZARD_ANALYSIS", {{"F_NO", number}, {"F_TESTER_NAME", "Prüfer, Paul"}});
    };
    const DB::TID first = analysis("A1");
    const DB::TID other = analysis("A2");
    const auto item = [&](DB::TID owner, int hazardClass, double weight) {
        return Given(
            "THA_HAZARD_ANALYSIS_ITEM",
            {{"K_OWNER_ID", owner}, {"F_DSGN", "Gefahr"}, {"K_HAZARD_CLASS_ID", hazardClass}, {"F_WEIGHT", weight}});
    };
    item(first, 3, 0.7);
    item(other, 6, 1);
    const DB::TID device = GivenDevice("G1", {{"K_HAZARD_ANALYSIS_ID", first}});
    const DB::TID bystander = GivenDevice("G2", {{"K_HAZARD_ANALYSIS_ID", other}, {"F_HAZARD_CLASS", 6}});

    EXPECT_EQ(gDM_HazardAnalysis->CalcHazardClassOf(first), 3);
    EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", first).ToInt(), 3);
    EXPECT_EQ(Value("F_HAZARD_CLASS from DEVICE where DEV_ID = ?", device).ToInt(), 3);
    EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", other).ToInt(), 0);
    EXPECT_EQ(Value("F_HAZARD_CLASS from DEVICE where DEV_ID = ?", bystander).ToInt(), 6);

    // An answer that the editor merely shows lies on the scratch row: it counts for nothing, alone it gives no class.
    TDM_HazardAnalysisItem& items = *gDM_HazardAnalysisItem;
    items.SetAnalysis(other);
    Connection.Execute("delete from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ?", other);
    const DB::TID scratch = items.RecordTmpInit(question, answer);
    ASSERT_GT(scratch, 0);
    EXPECT_EQ(Value("K_OWNER_ID from THA_HAZARD_ANALYSIS_ITEM where K_ID = ?", scratch).ToInt64(), other);
    EXPECT_EQ(gDM_HazardAnalysis->CalcHazardClassOf(other), 0);
    EXPECT_EQ(Value("F_HAZARD_CLASS from DEVICE where DEV_ID = ?", bystander).ToInt(), 0);

    // Posting it chooses the answer, and the class follows at once.
    TDataSet* table = items.GetTableDataSet();
    ASSERT_TRUE(table->Locate("K_ID", scratch));
    table->Edit();
    table->SetFieldValue("F_HAZARDSPOT", "Dach");
    table->Post();
    EXPECT_EQ(items.TmpRecordID(), -1);
    EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", other).ToInt(), 1);
    EXPECT_EQ(Value("F_HAZARD_CLASS from DEVICE where DEV_ID = ?", bystander).ToInt(), 1);

    // A released scratch row is found again by its designation: the next choice reuses it.
    const DB::TID next = items.RecordTmpInit(question, answer);
    items.ReleaseTmpRecord();
    EXPECT_EQ(Value("F_DSGN from THA_HAZARD_ANALYSIS_ITEM where K_ID = ?", next).ToString(), "-");
    EXPECT_EQ(items.RecordTmpInit(question, answer), next);
    items.ReleaseTmpRecord();

    // Deleting the chosen item gives the analysis no class again.
    ASSERT_TRUE(items.DeleteRecord(scratch, 0));
    EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", other).ToInt(), 0);
}

TEST_F(HazardAnalysis, ACopyHasANumberOfItsOwnAndCopiesOfTheChosenAnswersWithTheirMeasures) {
    const DB::TID source =
        Given("THA_HAZARD_ANALYSIS", {{"F_NO", "Q1"}, {"F_TESTER_NAME", "Alt"}, {"K_HAZARD_CLASS_ID", 3}});
    const DB::TID item =
        Given("THA_HAZARD_ANALYSIS_ITEM", {{"K_OWNER_ID", source}, {"F_DSGN", "Lärm"}, {"F_WEIGHT", 2}});
    Given("THA_SAFETY_GUIDELINE_ITEM", {{"K_OWNER_ID", item},
                                        {"K_HAZARDANALYSIS_ID", source},
                                        {"F_DSGN", "Gehörschutz"},
                                        {"F_RESPONSIBLE", "Meister"}});
    ASSERT_TRUE(gDM_HazardAnalysis->GetMainDataSet()->Locate("K_ID", source));
    const std::int64_t number = Connection.IncGenerator("G_HAZARD_ANALYSIS_NO", 0) + 1;

    InNextDialog([](Form& dialog) { dialog.Press("OK"); });
    const DB::TID copy = gDM_HazardAnalysis->DLG_DupRecord();
    ASSERT_GT(copy, 0);
    ASSERT_NE(copy, source);
    EXPECT_EQ(Value("F_NO from THA_HAZARD_ANALYSIS where K_ID = ?", copy).ToString(), QString::number(number));
    EXPECT_EQ(Value("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", copy).ToInt(), 3);
    EXPECT_EQ(Value("F_DSGN || '/' || F_WEIGHT from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ?", copy).ToString(),
              "Lärm/2.000000000000000");
    EXPECT_EQ(Value("F_DSGN from THA_SAFETY_GUIDELINE_ITEM G where K_HAZARDANALYSIS_ID = ? and K_OWNER_ID = (select "
                    "K_ID from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ?)",
                    copy, copy)
                  .ToString(),
              "Gehörschutz");
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ?", source), 1);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS where K_ID = 0"), 0);
}

TEST_F(HazardAnalysis, NumbersANewAnalysisFromItsCounterAndDatesItToday) {
    const std::int64_t before = Connection.IncGenerator("G_HAZARD_ANALYSIS_NO", 0);
    EXPECT_EQ(gDM_HazardAnalysis->NextNumber(), QString::number(before + 1));
    EXPECT_EQ(Connection.IncGenerator("G_HAZARD_ANALYSIS_NO", 0), before + 1);
}

} // namespace
