#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

namespace {

constexpr char kCommand[] = "Sichtprüfung...";

/// A device with an open and a protected report, and the demo's visual specification with two steps.
class VisualInspection : public CProgramTest {
protected:
    void SetUp() override {
        const DB::TID spec = Given("TEST_SPEC", {{"NAME", "Sichtprüfung"}});
        int position = 0;
        for (const auto& [name, step, question, answer] :
             {std::tuple{"GEHAEUSE", "Gehäuse prüfen", "Ist das Gehäuse unbeschädigt?", 1},
              {"LEITUNG", "Leitung prüfen", "Ist die Leitung beschädigt?", 0}}) {
            const DB::TID function =
                Given("FUNC_VISUAL_TEST", {{"FUNC_NAME", name}, {"QUESTION", question}, {"ANSWER", answer}});
            const DB::TID ws = Given("WS_VISUAL_TEST", {{"K_FUNC_ID", function}, {"WS_DSCR", step}});
            const DB::TID evaluation = Given("EVAL_VISUAL_TEST", {{"WS_ID", ws}});
            Given("TEST_SPEC_ITEM", {{"TEST_SPEC_ID", spec}, {"ITEM_NO", ++position}, {"EVAL_ID", evaluation}});
        }
        fDevice = GivenDevice("G1");
        fOpen = GivenReport(fDevice, QDate(2025, 3, 1), {{"REPORT_NO", "P-1"}});
        fProtected = GivenReport(fDevice, QDate(2024, 3, 1), {{"REPORT_NO", "P-0"}, {"F_PROTECTED", 1}});
        UseAddIn("Mivor");
        ASSERT_TRUE(StartProgram());
    }

    /// Opens the visual inspection of G1 from the device list, runs the script in it and closes the list.
    static void InInspection(const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            InNextDialog(script);
            list.SelectRow("G1");
            list.Menu(kCommand);
            list.Close();
        });
        VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    }

    DB::TID fDevice = 0, fOpen = 0, fProtected = 0;
};

TEST_F(VisualInspection, AnsweredStepsAreStoredWithTheReportAndComeBackWhenItIsReopened) {
    InInspection([&](Form& device) {
        EXPECT_EQ(device.Text("Norm"), "DIN VDE 0701-0702");
        EXPECT_EQ(device.Text("fE_DevNo"), "G1");
        EXPECT_TRUE(device.Title().startsWith("Sichtprüfung [")) << device.Title().toStdString();
        device.SelectRow("P-0");
        EXPECT_FALSE(device.IsEnabled("Sichtprüfung"));
        // Had it opened, the dialog would be left open without a script.
        device.Key("Insert");
        device.Screenshot("MivorDevice");

        device.SelectRow("P-1");
        ASSERT_TRUE(device.IsEnabled("Sichtprüfung"));
        InNextDialog([](Form& report) {
            EXPECT_EQ(report.Title(), "Prüfbericht");
            EXPECT_EQ(report.Rows("fGrid"),
                      QList<QStringList>({{"Gehäuse prüfen", "Ist das Gehäuse unbeschädigt?", "Ja"},
                                          {"Leitung prüfen", "Ist die Leitung beschädigt?", "Nein"}}));
            report.Screenshot("MivorReportItems");
            InNextDialog([](Form& step) {
                EXPECT_EQ(step.Text("Arbeitsschritt"), "Gehäuse prüfen");
                step.Screenshot("MivorVisualTest");
                step.Choose("Antwort", "Nein");
                InNextDialog([](Form& second) {
                    EXPECT_EQ(second.Text("Frage"), "Ist die Leitung beschädigt?");
                    second.Choose("Antwort", "Entfällt");
                    second.Press("OK");
                });
                step.Press("OK");
            });
            report.Press("Start");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Screenshot("MivorReport");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Value("TESTER_NAME from TEST_REPORT where REPORT_ID = ?", fOpen).ToString(), "Erika Muster");
    // Not as expected gives 3; a step that does not apply gives 1.
    EXPECT_EQ(Count("TEST_REPORT_ITEM I join TEST_RSLT R on R.REPORT_ID = I.REPORT_ID and R.REPORT_ITEM_NO = "
                    "I.ITEM_NO where I.REPORT_ID = ? and I.FUNC_NAME = 'GEHAEUSE' and R.RSLT_VALUE = 0 and "
                    "R.LIMIT_MAX = 1 and R.TEST_RSLT = 3 and R.VALUE_TYPE = 2",
                    fOpen),
              1);
    EXPECT_EQ(Count("TEST_RSLT where REPORT_ID = ? and RSLT_VALUE = 2 and LIMIT_MAX = 0 and TEST_RSLT = 1", fOpen), 1);
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fProtected), 0);

    // Reopened, the report shows the stored answers; saving again updates them in place.
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            EXPECT_EQ(report.Rows("fGrid"),
                      QList<QStringList>({{"Gehäuse prüfen", "Ist das Gehäuse unbeschädigt?", "Nein"},
                                          {"Leitung prüfen", "Ist die Leitung beschädigt?", "Entfällt"}}));
            report.Press("Alles OK");
            report.Press("OK");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 2);
    EXPECT_EQ(Count("TEST_RSLT where REPORT_ID = ? and TEST_RSLT = 2", fOpen), 2);
}

TEST_F(VisualInspection, ARefusedSaveKeepsNothingShowsWhyAndLeavesTheDialogOpen) {
    Connection.Execute("alter table TEST_RSLT add constraint C_NO_VISUAL check (VALUE_TYPE <> 2)");
    InInspection([&](Form& device) {
        device.SelectRow("P-1");
        InNextDialog([](Form& report) {
            report.Press("Alles OK");
            report.Type("Name des Prüfers", "Erika Muster");
            report.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("C_NO_VISUAL")));
            EXPECT_TRUE(report.IsOpen());
            EXPECT_EQ(report.Text("Name des Prüfers"), "Erika Muster");
            report.Press("Abbrechen");
        });
        device.Press("Sichtprüfung");
        device.Press("Schließen");
    });
    EXPECT_EQ(Count("TEST_REPORT_ITEM where REPORT_ID = ?", fOpen), 0);
    EXPECT_TRUE(Value("TESTER_NAME from TEST_REPORT where REPORT_ID = ?", fOpen).IsNull());
}

} // namespace
