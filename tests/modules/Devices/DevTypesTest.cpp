#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Model/TestStep.h"
#include "RO/Transfer/Import.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

namespace {

/// The catalogue behind the devices, on the demo data: types, tasks and test specifications.
class Catalogue : public CProgramTest {
protected:
    void SetUp() override {
        ASSERT_EQ(RO::AIE_Import(VX_DEMO_FILE, TempPath("import.log"), Database, {}).Execute(), RO::kIE_Ok);
        CProgramTest::SetUp();
    }

    static VX::ADeviceModule& Module() { return VX::AService::GetService()->DeviceModule(); }

    static void InList(int dialog, const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            script(list);
            list.Close();
        });
        Module().ExecDialog(dialog, nullptr);
    }

    static void Edit(Form& list, const QString& row, std::function<void(Form&)> script) {
        list.SelectRow(row);
        InNextDialog(std::move(script));
        list.Menu("FMenuEdit");
    }

    // Two devices of the type "KT 25": TR401924 of hazard class 4, TR198142 of class 2.
    QString NextOf(const QString& serialNo) {
        return Value("NEXT_SAFETY_TEST from DEVICE where SERIAL_NO = ?", serialNo).ToString();
    }
    int DueDatesOf(const QString& serialNo) {
        return Count("TD_DUE_DATE U join DEVICE D on D.DEV_ID = U.K_OWNER_ID where D.SERIAL_NO = ?", serialNo);
    }
};

} // namespace

TEST_F(Catalogue, ATypesIntervalsPerHazardClassMoveTheDatesOfItsDevices) {
    ASSERT_EQ(NextOf("TR401924"), "08.05.2027");
    InNextDialog([](Form& list) {
        Edit(list, "KT 25", [](Form& dialog) {
            dialog.Page("Prüfintervalle");
            EXPECT_EQ(dialog.Text("fE_F_INTERVAL_4"), "12");
            EXPECT_EQ(dialog.Text("fCB_F_INTERVAL_4"), "Monat(e)");
            dialog.Type("fE_F_INTERVAL_4", "6");
            dialog.Screenshot("DevTypeIntervals");
            dialog.Page("Arbeitsmitteltyp");
            dialog.Screenshot("DevTypeDialog");
            AnswerNext(kMR_Yes);
            dialog.Press("OK");
        });
        list.Screenshot("DevTypeList");
        list.Close();
    });
    MainWindow().Menu("fMenuWE_DeviceType");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Termine seiner 14 Arbeitsmittel")));
    EXPECT_EQ(NextOf("TR401924"), "08.11.2026");
    EXPECT_EQ(NextOf("TR198142"), "13.05.2027");

    // An interval needs its unit; nothing is asked of a type without devices.
    InList(VX::kMD_DevTypes, [](Form& list) {
        InNextDialog([](Form& dialog) {
            dialog.Type("Typ", "KT 50");
            dialog.Page("Prüfintervalle");
            dialog.Type("fE_F_INTERVAL_3", "9");
            dialog.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Einheit des Prüfintervalls der Gefährdungsklasse 3")));
            dialog.Choose("fCB_F_INTERVAL_3", "Monat(e)");
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
    });
    EXPECT_EQ(Count("DEV_TYPE where TYPE_NAME = 'KT 50' and F_INTERVAL_3 = 9 and F_INTERVAL_UNIT_3 = 2"), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Catalogue, ATaskJoinsATypeAndItsDevicesGetItsDueDate) {
    const int before = DueDatesOf("TR401924");
    InList(VX::kMD_DevTypes, [](Form& list) {
        Edit(list, "KT 25", [](Form& dialog) {
            dialog.Page("Tätigkeiten");
            InNextDialog([](Form& item) {
                InNextDialog([](Form& tasks) { tasks.DoubleClickRow("Entkalken und Dichtungen prüfen"); });
                item.Focus("Tätigkeit");
                item.Key("Strg+Eingabe");
                item.Press("OK");
            });
            dialog.Press("Neu");
            EXPECT_THAT(dialog.Rows("fTS_TaskList"), Contains(Contains(QString("Entkalken und Dichtungen prüfen"))));
            dialog.Screenshot("DevTypeTasks");
            AnswerNext(kMR_Yes);
            dialog.Press("OK");
        });
    });
    EXPECT_EQ(DueDatesOf("TR401924"), before + 1);

    // BO711097 has hazard class 2 and a due date for this task of its type, last done on 02.06.2026.
    InList(VX::kMD_Tasks, [](Form& list) {
        Edit(list, "Kohlebürsten und Filter wechseln", [](Form& dialog) {
            dialog.Page("Prüfintervalle");
            dialog.Type("fE_F_INTERVAL_2", "3");
            dialog.Screenshot("TaskIntervals");
            AnswerNext(kMR_Yes);
            dialog.Press("OK");
        });
        list.Screenshot("TaskList");
    });
    EXPECT_EQ(
        Value("U.F_DATE from TD_DUE_DATE U join DEVICE D on D.DEV_ID = U.K_OWNER_ID where D.SERIAL_NO = ?", "BO711097")
            .ToString(),
        "02.09.2026");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("14 Arbeitsmittel"), HasSubstr("Arbeitsmittel, für die sie")));
}

TEST_F(Catalogue, ATestSpecIsWrittenStepByStep) {
    const int evaluations = Count("EVAL_ELEC_SAFETY");
    const auto addStep = [](Form& dialog, const QString& workStep, const QString& min, const QString& max) {
        InNextDialog([=](Form& step) {
            step.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Bitte wählen Sie den Arbeitsschritt")));
            step.SelectRow(workStep);
            if (!min.isEmpty())
                step.Type("Untergrenze", min);
            if (!max.isEmpty())
                step.Type("Obergrenze", max);
            step.Screenshot("TestSpecStep");
            step.Press("OK");
        });
        dialog.Press("Neu");
    };
    InList(VX::kMD_TestSpecs, [&](Form& list) {
        InNextDialog([&](Form& dialog) {
            dialog.Type("Name", "Kurzprüfung");
            dialog.Page("Prüfschritte");
            addStep(dialog, "Gehäuse", {}, {});
            addStep(dialog, "Schutzleiterwiderstand", {}, "0,3");
            addStep(dialog, "Isolationswiderstand, Schutzklasse I", "2", {});
            EXPECT_THAT(dialog.Rows("fTS_Steps").value(1),
                        testing::IsSupersetOf({QString("Schutzleiterwiderstand"), QString("0,3"), QString("Ω")}));
            dialog.SelectRow("Schutzleiterwiderstand", "fTS_Steps");
            InNextDialog([](Form& step) {
                EXPECT_EQ(step.Text("Obergrenze"), "0,3");
                EXPECT_EQ(step.Text("Untergrenze"), "");
                EXPECT_TRUE(step.IsChecked("fCB_Evaluated"));
                EXPECT_EQ(step.Text("fL_Unit"), "Ω");
                step.Press("Abbrechen");
            });
            dialog.Press("Bearbeiten...");
            dialog.Screenshot("TestSpecSteps");
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
        list.Screenshot("TestSpecList");
    });

    const DB::TID spec = Value("TEST_SPEC_ID from TEST_SPEC where NAME = 'Kurzprüfung'").ToInt64();
    const VXRO::CTestPlan plan = VXRO::CTestPlan::OfSpec(Database, spec);
    ASSERT_EQ(plan.Steps.size(), 3u);
    EXPECT_EQ(plan.Steps[0].Description, "Gehäuse");
    EXPECT_EQ(plan.Steps[1].Max, 0.3);
    EXPECT_EQ(plan.Steps[2].Min, 2.0);
    // The shared evaluation of the insulation with its limit of 1 MΩ is left as it was.
    EXPECT_EQ(Count("EVAL_ELEC_SAFETY"), evaluations + 1);
    EXPECT_EQ(Count("EVAL_ELEC_SAFETY E join WS_ELEC_SAFETY W on W.WS_ID = E.WS_ID where LIMIT_1 = 1 and "
                    "W.WS_DSCR = 'Isolationswiderstand, Schutzklasse I'"),
              1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Catalogue, AFunctionWithoutAWorkStepOfItsOwnBecomesAStep) {
    InList(VX::kMD_FuncVisualTest, [](Form& list) {
        InNextDialog([](Form& dialog) {
            dialog.Type("Funktion", "Schalter");
            dialog.Type("Frage", "Schaltet der Schalter sicher?");
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
    });
    InList(VX::kMD_FuncElecSafety, [](Form& list) {
        InNextDialog([](Form& dialog) {
            dialog.Type("Funktion", "U_LEER");
            dialog.Type("Einheit", "V");
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
    });
    InList(VX::kMD_TestSpecs, [&](Form& list) {
        InNextDialog([&](Form& dialog) {
            dialog.Type("Name", "Schalterprüfung");
            dialog.Page("Prüfschritte");
            for (const QString function : {"Schalter", "U_LEER"}) {
                InNextDialog([&](Form& step) {
                    step.SelectRow(function);
                    step.Press("OK");
                });
                dialog.Press("Neu");
            }
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
    });

    const DB::TID spec = Value("TEST_SPEC_ID from TEST_SPEC where NAME = 'Schalterprüfung'").ToInt64();
    const VXRO::CTestPlan plan = VXRO::CTestPlan::OfSpec(Database, spec);
    ASSERT_EQ(plan.Steps.size(), 2u);
    EXPECT_FALSE(plan.Steps[0].IsMeasurement);
    EXPECT_EQ(plan.Steps[0].Question, "Schaltet der Schalter sicher?");
    EXPECT_TRUE(plan.Steps[1].IsMeasurement);
    EXPECT_EQ(plan.Steps[1].Unit, "V");
    // Each function has one work step, which the next specification shares.
    EXPECT_EQ(Count("WS_VISUAL_TEST W join FUNC_VISUAL_TEST F on F.K_ID = W.K_FUNC_ID where F.FUNC_NAME = 'Schalter'"),
              1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Catalogue, AnImportedCatalogueJoinsTheOneThatANewDatabaseBrings) {
    EXPECT_EQ(Count("TEST_SPEC where NAME starting with 'Wiederholungsprüfung Schutzklasse'"), 3);
    EXPECT_EQ(Count("TEST_SPEC_ITEM I join TEST_SPEC S on S.TEST_SPEC_ID = I.TEST_SPEC_ID "
                    "where S.NAME = 'Wiederholungsprüfung Schutzklasse I'"),
              5);
    EXPECT_EQ(Count("WS_VISUAL_TEST where WS_DSCR = 'Gehäuse'"), 1);
    EXPECT_EQ(Count("EVAL_ELEC_SAFETY where LIMIT_2 = 0.3"), 1);
}

TEST_F(Catalogue, TypingInALookupTakesTheEntryThatItNamesOrSaysThatThereIsNone) {
    InList(VX::kMD_DevTypes, [](Form& list) {
        InNextDialog([](Form& dialog) {
            dialog.Type("Typ", "KT 60");
            dialog.Type("Arbeitsmittelart", "Dampfwalze");
            dialog.Key("Eingabe");
            EXPECT_THAT(TakeMessages(), IsEmpty()) << "the mark waits for the post";
            dialog.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("keinen Eintrag „Dampfwalze“")));
            dialog.Type("Arbeitsmittelart", "kabel");
            dialog.Key("Eingabe");
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
    });
    EXPECT_EQ(
        Value("K.DSCR from DEV_TYPE T join DEV_KIND K on K.DEV_KIND_ID = T.DEV_KIND_ID where T.TYPE_NAME = 'KT 60'")
            .ToString(),
        "Kabeltrommel");
    EXPECT_THAT(Messages(), IsEmpty());
}
