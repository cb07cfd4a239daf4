#include "tests/addins/kelmi/Fixture.h"

#include <QDir>

namespace {

class KelmiCommandLine : public KelmiProgram {
protected:
    void SetUp() override {
        KelmiProgram::SetUp();
        const QDate today = QDate::currentDate();
        GivenDevice("gestern", {{"NEXT_SAFETY_TEST", today.addDays(-1)}});
        GivenDevice("in28Tagen", {{"NEXT_SAFETY_TEST", today.addDays(28)}});
        GivenDevice("in29Tagen", {{"NEXT_SAFETY_TEST", today.addDays(29)}});
    }
};

TEST_F(KelmiCommandLine, EveryListNameReachesItsOwnList) {
    // A name that holds another one is tried first.
    const std::pair<const char*, KW::ETableDialog> names[] = {
        {"Arbeitsmittel", KW::kTD_Device},
        {"Geräte", KW::kTD_Device},
        {"Arbeitsmitteltypen", KW::kTD_DevType},
        {"Arbeitsmitteltyp", KW::kTD_DevType},
        {"Arbeitsmittelarten", KW::kTD_DevKind},
        {"Arbeitsmittelart", KW::kTD_DevKind},
        {"Maschinentypen", KW::kTD_MachineType},
        {"Maschinen", KW::kTD_Machine},
        {"Installationen", KW::kTD_Facility},
        {"Installationsberichte", KW::kTD_VDE0100Report},
        {"Hersteller", KW::kTD_Manufacturer},
        {"Kunden", KW::kTD_Customer},
        {"Kostenstellen", KW::kTD_CostCentre},
        {"Standorte", KW::kTD_Location},
        {"Personal", KW::kTD_Employee},
        {"Mitarbeiter", KW::kTD_Employee},
        {"Prüfmitteltypen", KW::kTD_TestEquipmentType},
        {"Prüfmitteltyp", KW::kTD_TestEquipmentType},
        {"Prüfmittel", KW::kTD_TestEquipment},
        {"Messgeräte", KW::kTD_TestEquipment},
        {"Prüfvorschriften", KW::kTD_TestSpec},
        {"Prüfvorschrift", KW::kTD_TestSpec},
        {"Benutzerdefinierte Prüfungen", KW::kTD_FuncUserDef},
        {"Benutzerdefinierte Prüfung", KW::kTD_FuncUserDef},
        {"Funktionsprüfungen", KW::kTD_FuncDevFuncTest},
        {"Funktionsprüfung", KW::kTD_FuncDevFuncTest},
        {"Elektrische Sicherheitsprüfungen", KW::kTD_FuncElecSafety},
        {"Elektrische Sicherheitsprüfung", KW::kTD_FuncElecSafety},
        {"Sichtprüfungen", KW::kTD_FuncVisualTest},
        {"Sichtprüfung", KW::kTD_FuncVisualTest},
        // The earlier list wins.
        {"Kunden und ihre Arbeitsmittel", KW::kTD_Device},
    };
    int opened = 0;
    for (const auto& [name, table] : names) {
        SCOPED_TRACE(name);
        // The program may lack a list; then nothing opens.
        TBase_DB* dataModule = KW::AService::GetService()->GetDB(table);
        bool shown = false;
        if (dataModule) {
            ++opened;
            InNextDialog([&](Form& list) {
                EXPECT_EQ(list.Window(), dataModule->GetLSTForm());
                shown = true;
                list.Close();
            });
        }
        EXPECT_EQ(Offer(QString("-1 -Liste (\"%1\")").arg(name)), 1);
        EXPECT_EQ(shown, dataModule != nullptr);
    }
    EXPECT_GE(opened, 10);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(KelmiCommandLine, OpensTheDeviceListWithTheNumberedFilter) {
    const struct {
        const char* line;
        int answer;
        QStringList shown; // Empty: no list opens.
    } cases[] = {
        {R"x(-1 -Liste ("Arbeitsmittel" "2"))x", 1, {"gestern", "in28Tagen"}},
        {R"x(-1 -Liste("Arbeitsmittel" "3") -Exit)x", 1, {"gestern"}},
        {R"x(-Liste ( "Arbeitsmittel (alle)"  "3" und mehr ))x", 1, {"gestern"}},
        {R"x(-Liste ("Arbeitsmittel" "x"))x", 1, {"gestern", "in28Tagen", "in29Tagen"}},
        {R"x(-Liste ("Arbeitsmittel"))x", 1, {"gestern", "in28Tagen", "in29Tagen"}},
        {R"x(-Liste ("Nirgends" "2"))x", 1, {}},
        {R"x(-Listen ("Arbeitsmittel" "2"))x", 0, {}},
        {R"x(-Liste2 ("Arbeitsmittel" "2"))x", 0, {}},
        {R"x(-Liste "Arbeitsmittel")x", 0, {}},
        {R"x(-Liste ())x", 0, {}},
        {R"x(-Liste ("Arbeitsmittel" "2")x", 0, {}},
        {R"x(-Andere ("Arbeitsmittel" "2"))x", 0, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.line);
        bool shown = false;
        if (!test.shown.isEmpty())
            InNextDialog([&](Form& list) {
                shown = true;
                EXPECT_EQ(ShownDevices(), test.shown);
                if (test.answer == 1 && QString(test.line).contains("\"2\""))
                    list.Screenshot("KelmiCommandLine");
                DeviceFilter().ClearFilter();
                list.Close();
            });
        EXPECT_EQ(Offer(test.line), test.answer);
        EXPECT_EQ(shown, !test.shown.isEmpty());
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST(KelmiSecondProgram, OpensTheFilteredListInTheRunningProgramAndAnswersOneWhenItCloses) {
    InstallDatabases();
    LeaveOutAddIns({"AddIn_Kelmi"});
    QDir().mkpath(InstallationPath("UserData/Ini"));
    BTL::AIni(InstallationPath("UserData/Ini/AddIn_Kelmi.ini"), "Options").WriteString("ShowFirstUseHint", "false");
    const CDisplay display;
    CProgram program("VX", {}, &display);
    display.WaitForWindow("PRAXIMO");
    ASSERT_TRUE(WaitFor([] { return RunProgram("VX", {"-IsReady"}).ExitCode == 1; }));

    CProgram second("VX", {"-1", "-Liste", R"x(("Arbeitsmittel" "2"))x"});
    const QString list = display.WaitForWindow("^Arbeitsmittel");
    EXPECT_FALSE(second.Process().waitForFinished(500)) << "the caller waits while the list is open";
    display.XDoTool({"windowactivate", "--sync", list});
    display.XDoTool({"key", "alt+F4"});
    const CProgramResult answer = second.Wait();
    EXPECT_EQ(answer.ExitCode, 1) << answer.Errors;

    RunProgram("VX", {"-1", "-CMD( -TerminateApp )"});
    const CProgramResult end = program.Wait();
    EXPECT_EQ(end.ExitCode, 0) << end.Errors;
}

} // namespace
