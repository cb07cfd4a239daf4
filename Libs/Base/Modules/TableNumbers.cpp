#include "Base/Modules/TableNumbers.h"

#include "VXRO/Classes.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace VX {
namespace {

using namespace KW;
using namespace VXRO;

constexpr int kNone = -1;

struct CTableNumbers {
    EClass Class;
    int TableDialog;
    int ModuleDialog = kNone;
};

constexpr CTableNumbers kTables[] = {
    {kCustomer, kTD_Customer},
    {kManufacturer, kTD_Manufacturer},
    {kLocation, kTD_Location},
    {kCostCentre, kTD_CostCentre},
    {kDepartment, kTD_Department},
    {kEmployee, kTD_Employee},
    {kTestEquipmentType, kTD_TestEquipmentType},
    {kTestEquipment, kTD_TestEquipment},
    {kDictionary, kTD_Dictionary},
    {kTabScript, kTD_Script},
    {kExportFilter, kTD_ExportFilter},
    {kReplicationClient, kTD_ReplicationClient},
    {kReplicationSchedule, kTD_ReplicationSchedule},
    {kReplicationManagementLog, kTD_ReplicationLog},

    {kDevice, kTD_Device, kMD_Devices},
    {kDevType, kTD_DevType, kMD_DevTypes},
    {kDevKind, kTD_DevKind, kMD_DevKinds},
    {kDevModule, kTD_DevModule, kMD_DevModules},
    {kDevModuleType, kTD_DevModuleType, kMD_DevModuleTypes},
    {kArticleType, kTD_ArticleType, kMD_ArticleTypes},
    {kDeviceTask, kTD_Task, kMD_Tasks},
    {kDeviceDueDate, kTD_DueDate, kMD_DueDates},
    {kTestReport, kTD_TestReport, kMD_TestReports},
    {kRepair, kTD_Repair, kMD_Repairs},
    {kDeviceEvent, kTD_DeviceEvent, kMD_Events},
    {kTestSpec, kTD_TestSpec, kMD_TestSpecs},
    {kEvalSpec, kTD_EvalSpec, kMD_EvalSpecs},
    {kWsElecSafety, kNone, kMD_WorkSteps},
    {kFuncElecSafety, kTD_FuncElecSafety, kMD_FuncElecSafety},
    {kFuncDevFuncTest, kTD_FuncDevFuncTest, kMD_FuncDevFuncTest},
    {kFuncVisualTest, kTD_FuncVisualTest, kMD_FuncVisualTest},
    {kFuncUdefTest, kTD_FuncUserDef, kMD_FuncUserDef},
    {kDevEvalConditionScript, kNone, kMD_ConditionScripts},
    {kDevEvalLimitGeneratorScript, kNone, kMD_LimitGeneratorScripts},

    {kEI_Facility, kTD_Facility, kMD_Facilities},
    {kEI_FacilityTree, kTD_FacilityTree},
    {kVDE0100_Report, kTD_VDE0100Report, kMD_VDE0100Reports},

    {kAF_FormSpec, kTD_FormSpec, kMD_FormSpecs},
    {kAF_WorkItem, kTD_FormWorkItem, kMD_FormWorkItems},
    {kCustFormReport, kTD_CustFormReport, kMD_FormReports},
};

/// The lists of these classes have a dialog number but no table-dialog number: the add-ins show them.
constexpr std::pair<int, EDialog> kAddInLists[] = {
    {kHazardAnalysis, kDLG_HazardAnalysis},
};

int FindClass(int CTableNumbers::*column, int number) {
    const auto* found = std::ranges::find(kTables, number, column);
    return number == kNone || found == std::end(kTables) ? kNoClass : found->Class;
}

} // namespace

int ClassOfTableDialog(KW::ETableDialog table) {
    return FindClass(&CTableNumbers::TableDialog, table);
}

int ClassOfModuleDialog(int dialog) {
    return FindClass(&CTableNumbers::ModuleDialog, dialog);
}

KW::EDialog DialogOfClass(int classNo) {
    for (const auto& [listed, dialog] : kAddInLists)
        if (listed == classNo)
            return dialog;
    for (int dialog = 0; dialog <= kDLG_ReplicationLog; ++dialog)
        if (ClassOfTableDialog(DialogToTableDialog(EDialog(dialog))) == classNo)
            return EDialog(dialog);
    return kDLG_None;
}

int ModuleDialogOfClass(int classNo) {
    const auto* found = std::ranges::find(kTables, classNo, &CTableNumbers::Class);
    return found == std::end(kTables) ? kNone : found->ModuleDialog;
}

} // namespace VX
