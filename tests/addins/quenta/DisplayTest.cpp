#include "AddIn/Framework/Utility/Display.h"
#include "tests/support/Test.h"

#include <QProgressBar>

namespace {

const AWU::CMeasurement kResistance{{"RPE", "Schutzleiterwiderstand"}, 1, "Ω"};

TEST(MeasurementDisplay, CountsTheSecondsStillToGo) {
    const std::pair<int, int> cases[] = {{0, 0}, {-5, 0}, {1, 1}, {1000, 1}, {1001, 2}, {2000, 3}};
    for (const auto& [left, seconds] : cases)
        EXPECT_EQ(AWU::RemainingSeconds(5000, 5000 - left), seconds) << left;
}

TEST(MeasurementDisplay, ShowsTheValueAndOnlyNotesACancel) {
    AWU::CDisplay display;
    display.SetMeasurement(&kResistance);
    display.StartMeasure(3000);
    display.Show();
    display.SetValue("0,12", 1500);
    Form dialog = Form::Named("AWU_DLG_Measure");
    EXPECT_EQ(dialog.Title(), "Schutzleiterwiderstand");
    EXPECT_EQ(dialog.Text("fL_Result"), "RPE:   0,12 Ω");
    EXPECT_EQ(dialog.Text("fL_ProgressBar"), "Messen: noch 2 s");
    dialog.Screenshot("MeasureDialog");
    dialog.Press("Abbrechen");
    EXPECT_TRUE(display.IsCancelled());
    EXPECT_TRUE(dialog.IsOpen());
    display.Hide();
}

TEST(MeasurementDisplay, TheProgressWindowShowsOnlyLongMeasurements) {
    for (const int total : {2000, 2001}) {
        AWU::CAddInDisplay display;
        display.SetMeasurement(&kResistance);
        display.Show();
        display.StartWait(total);
        display.SetWaitTime(400);
        EXPECT_EQ(Form::Named("ProgressDLG").IsOpen(), false);
        display.SetWaitTime(401);
        Form progress = Form::Named("ProgressDLG");
        EXPECT_EQ(progress.IsOpen(), total > 2000) << total;
        if (total > 2000) {
            EXPECT_EQ(progress.Title(), "RPE: Schutzleiterwiderstand");
            EXPECT_EQ(progress.Text("fLabel1"), "Warten: noch 2 s");
            EXPECT_EQ(progress.Find<QProgressBar>("fProgressBar")->value(), 1001);
            progress.Screenshot("MeasureProgress");
        }
        display.Hide();
    }
}

} // namespace
