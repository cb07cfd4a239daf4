#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Modules/TableNumbers.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "VXRO/Classes.h"
#include "tests/probe/Driver.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <ranges>

namespace {

/// A probe add-in in the running program, listening to the host's windows.
class ListNumbers : public CProgramTest {
protected:
    void SetUp() override {
        InstallProbes({"Probe"});
        ASSERT_TRUE(StartProgram());
        TakeProbeEvents();
    }
};

TEST_F(ListNumbers, EveryListCarriesTheNumberUnderWhichItsRecordEventsAreSent) {
    std::vector<std::pair<int, KW::ETableDialog>> classes{{VXRO::kHazardAnalysis, KW::kTD_None}};
    for (int table = 0; table <= KW::kTD_ReplicationLog; ++table)
        if (const int classNo = VX::ClassOfTableDialog(KW::ETableDialog(table)); classNo != VX::kNoClass)
            classes.emplace_back(classNo, KW::ETableDialog(table));
    for (const auto& [classNo, table] : classes) {
        TBase_DB* module = TBase_DB::Of(classNo);
        ASSERT_TRUE(module) << classNo;
        EXPECT_NE(module->DialogNo(), KW::kDLG_None) << classNo;
        EXPECT_EQ(VX::DialogToTableDialog(module->DialogNo()), table) << classNo;
        EXPECT_EQ(module->GetLSTForm()->DialogNo(), module->DialogNo()) << classNo;
    }
}

TEST_F(ListNumbers, AnAddInHearsTheRecordEventsOfAListUnderTheListsNumber) {
    const std::pair<int, KW::EDialog> lists[] = {
        {VX::kMD_Devices, KW::kDLG_Device},        {VX::kMD_Repairs, KW::EDialog(34)},
        {VX::kMD_Events, KW::EDialog(35)},         {VX::kMD_EvalSpecs, KW::EDialog(68)},
        {VX::kMD_FuncElecSafety, KW::EDialog(14)}, {VX::kMD_FuncDevFuncTest, KW::EDialog(15)},
        {VX::kMD_FuncVisualTest, KW::EDialog(16)}, {VX::kMD_FuncUserDef, KW::EDialog(17)},
        {VX::kMD_ArticleTypes, KW::EDialog(60)},   {VX::kMD_DevModules, KW::EDialog(61)},
        {VX::kMD_DevModuleTypes, KW::EDialog(63)},
    };
    VX::ADeviceModule& devices = VX::AService::GetService()->DeviceModule();
    for (const auto& [moduleDialog, dialog] : lists) {
        InNextDialog([](Form& list) {
            InNextDialog([](Form& record) { record.Press("Abbrechen"); });
            list.Menu("FMenuInsert");
            list.Close();
        });
        devices.ExecDialog(moduleDialog, nullptr);
        EXPECT_EQ(devices.GetLSTForm(moduleDialog)->DialogNo(), dialog) << moduleDialog;

        const std::string number = std::to_string(dialog);
        const std::vector<std::string> events = TakeProbeEvents();
        EXPECT_THAT(events, Contains("OnOpenDialog " + number)) << moduleDialog;
        EXPECT_THAT(events, Contains(testing::StartsWith("OnDialogEvent " + number + ' '))) << moduleDialog;
        for (const QString event : events | std::views::transform(&QString::fromStdString))
            EXPECT_EQ(event.section(' ', 1, 1).toStdString(), number) << event.toStdString();
    }
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace
