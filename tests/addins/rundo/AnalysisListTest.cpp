#include "tests/addins/rundo/Fixture.h"

#include "addins/rundo/DM_Device.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"

namespace {

using AnalysisList = RundoUnit;

TEST_F(AnalysisList, KeepsOneCurrentAnalysisPerDeviceWhichGivesTheDeviceItsClass) {
    const auto analysis = [&](const char* number, int hazardClass) {
        return Given("THA_HAZARD_ANALYSIS",
                     {{"F_NO", number}, {"F_TESTER_NAME", "Prüfer"}, {"K_HAZARD_CLASS_ID", hazardClass}});
    };
    const DB::TID first = analysis("L1", 2);
    const DB::TID second = analysis("L2", 5);
    const DB::TID device = GivenDevice("L-1");
    const DB::TID other = GivenDevice("L-2");
    TDM_HazardAnalysisList& list = *gDM_HazardAnalysisList;
    const auto row = [&](DB::TID of, DB::TID analysisKey) {
        return Value("K_ID from THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ? and K_HAZARD_ANALYSIS_ID = ?", of,
                     analysisKey)
            .ToInt64();
    };
    const auto flags = [&](DB::TID key) {
        return Value("F_FIRST || F_LAST || F_CURRENT from THA_HAZARD_ANALYSIS_LIST where K_ID = ?", key).ToString();
    };
    const auto deviceState = [&](DB::TID of) {
        return Value("coalesce(K_HAZARD_ANALYSIS_ID, 0) || '/' || F_HAZARD_CLASS from DEVICE where DEV_ID = ?", of)
            .ToString();
    };

    list.Assign(device, first);
    list.Assign(other, first);
    list.Assign(device, second);
    EXPECT_EQ(deviceState(device), QString("%1/5").arg(second));
    EXPECT_EQ(flags(row(device, first)), "000");
    EXPECT_EQ(flags(row(device, second)), "001");

    // Assigning it again makes the row current; nothing is inserted, and the other device keeps its own.
    list.Assign(device, first);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", device), 2);
    EXPECT_EQ(deviceState(device), QString("%1/2").arg(first));
    EXPECT_EQ(flags(row(other, first)), "001");

    // The current row marked as the last is current no more: the device gives up its class.
    gDM_Device->SetCurrentDevice(device);
    ASSERT_TRUE(list.GetViewDataSet()->Locate("K_ID", row(device, first)));
    ASSERT_TRUE(P_RU::Host().LocateRecord(KW::kTD_Device, device));
    list.SetLast(1);
    EXPECT_EQ(flags(row(device, first)), "010");
    EXPECT_EQ(deviceState(device), "0/0");
    EXPECT_EQ(deviceState(other), QString("%1/2").arg(first));

    // Deleting the current row gives the device up before the row goes.
    list.SetCurrent(1, row(device, second), device);
    EXPECT_EQ(deviceState(device), QString("%1/5").arg(second));
    ASSERT_TRUE(list.DeleteRecord(row(device, second), 0));
    EXPECT_EQ(deviceState(device), "0/0");
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", device), 1);
}

} // namespace
