#include "tests/addins/rundo/Fixture.h"

#include "tests/support/Dialogs.h"

namespace {

using Commands = RundoUnit;

TEST_F(Commands, RecalculateAndAssignOnTheDevicesOfTheFilterThatTheModuleSets) {
    P_RU::IModule& module = *KW::ModuleOf(*fAddIn);
    const DB::TID type = GivenType("Staubsauger", 24);
    const DB::TID device = GivenDevice("C1", {{"TYPE_ID", type}});
    GivenReport(device, {2025, 4, 30});
    const DB::TID analysis = Given("THA_HAZARD_ANALYSIS", {{"F_NO", "C"}, {"F_TESTER_NAME", "Prüfer"}});
    const DB::TID assessed = GivenDevice("C2", {{"TYPE_ID", type}, {"K_HAZARD_ANALYSIS_ID", analysis}});
    Given("THA_HAZARD_ANALYSIS_LIST",
          {{"K_DEVICE_ID", assessed}, {"K_HAZARD_ANALYSIS_ID", analysis}, {"F_CURRENT", 1}});
    GivenReport(assessed, {2025, 4, 30});

    // Only the devices without an analysis, then their dates from the type's 24 months.
    module.ExecCommand(27, nullptr);
    module.ExecCommand(25, nullptr);
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), QDate(2027, 4, 30));
    EXPECT_TRUE(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", assessed).IsNull());

    // All devices again; removing every assignment from all of them is asked first, and No changes nothing.
    module.ExecCommand(29, nullptr);
    EXPECT_EQ(P_RU::Host().GetFilter(KW::kTD_Device), "");
    AnswerNext(kMR_No);
    module.ExecCommand(32, nullptr);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", assessed), 1);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("nicht gefiltert")));

    // With the devices with an analysis shown, the command removes theirs without asking.
    module.ExecCommand(28, nullptr);
    module.ExecCommand(32, nullptr);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", assessed), 0);
    EXPECT_TRUE(Value("K_HAZARD_ANALYSIS_ID from DEVICE where DEV_ID = ?", assessed).IsNull());
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", assessed).ToDate(), QDate(2027, 4, 30));
    module.ExecCommand(29, nullptr);
}

} // namespace
