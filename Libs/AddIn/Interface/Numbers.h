#pragma once

// The numbers of tables, windows and menus that the main program, its modules and the add-ins share. They are fixed,
// and have gaps: a number without a meaning is answered with nothing, never with an error. The record classes are in
// "VXRO/Classes.h".

namespace KW {

/// The data module of a table, with its list and its record dialog.
enum ETableDialog : int {
    kTD_None = 0,
    kTD_Customer = 1,
    kTD_Manufacturer = 2,
    kTD_Device = 3,
    kTD_DevKind = 4,
    kTD_DevType = 5,
    kTD_Location = 6,
    kTD_CostCentre = 7,
    kTD_Department = 8,
    kTD_Employee = 9,
    kTD_TestSpec = 10,
    // The functions of the four kinds of test step.
    kTD_FuncElecSafety = 11,
    kTD_FuncDevFuncTest = 12,
    kTD_FuncVisualTest = 13,
    kTD_FuncUserDef = 14,
    kTD_TestEquipmentType = 15,
    kTD_TestEquipment = 16,
    kTD_VDE0100Report = 17,
    kTD_MachineType = 18,
    kTD_Machine = 19,
    kTD_Task = 21,
    kTD_DueDate = 24,
    kTD_TestReport = 25,
    /// Belongs to the hazard assessment; the host has no data module for it.
    kTD_HazardAnalysis = 26,
    kTD_Dictionary = 27,
    kTD_Repair = 28,
    kTD_DeviceEvent = 29,
    kTD_Facility = 30,
    kTD_FacilityTree = 52,
    kTD_ArticleType = 55,
    kTD_DevModule = 56,
    kTD_DevModuleType = 58,
    kTD_FormWorkItem = 59,
    kTD_FormSpec = 60,
    kTD_CustFormReport = 61,
    kTD_EvalSpec = 62,
    kTD_Script = 63,
    kTD_ExportFilter = 64,
    kTD_ReplicationClient = 65,
    kTD_ReplicationSchedule = 66,
    kTD_ReplicationLog = 67,
};

/// The window of the host that an event or a command refers to.
enum EDialog : int {
    kDLG_None = 0,
    kDLG_Start = 2,
    kDLG_Customer = 3,
    kDLG_Manufacturer = 4,
    kDLG_Device = 5,
    kDLG_DevKind = 6,
    kDLG_DevType = 7,
    kDLG_Location = 8,
    kDLG_Employee = 9,
    kDLG_TestSpec = 11,
    kDLG_TestEquipmentType = 18,
    kDLG_TestEquipment = 19,
    kDLG_VDE0100Report = 20,
    kDLG_Machine = 22,
    kDLG_Task = 25,
    kDLG_DueDate = 28,
    kDLG_TestReport = 29,
    kDLG_HazardAnalysis = 30,
    kDLG_Dictionary = 31,
    kDLG_CostCentre = 32,
    kDLG_Department = 33,
    kDLG_Facility = 36,
    kDLG_FacilityTree = 57,
    kDLG_FormWorkItem = 64,
    kDLG_FormSpec = 65,
    kDLG_CustFormReport = 66,
    kDLG_Conflict = 67,
    kDLG_Script = 72,
    kDLG_ExportFilter = 73,
    kDLG_ReplicationClient = 74,
    kDLG_ReplicationSchedule = 75,
    kDLG_ReplicationLog = 76,
};

/// The record dialog that an add-in puts pages into.
enum EDB_Dialog : int {
    kDBD_None = 0,
    kDBD_FacilityTree = 1,
    kDBD_Facility = 2,
    kDBD_VDE0100Report = 20,
    kDBD_Customer = 21,
    kDBD_Manufacturer = 22,
    kDBD_Device = 23,
    kDBD_DevKind = 24,
    kDBD_DevType = 25,
    kDBD_Location = 26,
    kDBD_CostCentre = 27,
    kDBD_Employee = 29,
    kDBD_TestEquipmentType = 31,
    kDBD_TestEquipment = 32,
};

/// Where a form of the host places an add-in's menu item.
enum EMenuGroup : int {
    kMG_None = 0,
    /// A new menu in front of the help menu.
    kMG_TopLevel = 1,
    kMG_Data = 2,
    kMG_Import = 3,
    kMG_Export = 4,
    kMG_Extras = 5,
    /// Has no place on the main window.
    kMG_Other = 6,
    kMG_Help = 7,
    kMG_WorkEquipment = 8,
    kMG_Installations = 9,
};

namespace Detail {

/// Consecutive numbers that stand for consecutive tables.
struct CTableRun {
    int First, Last, FirstTable;
};

template <int Count>
constexpr ETableDialog FindTable(const CTableRun (&runs)[Count], int number) {
    for (const auto& run : runs)
        if (number >= run.First && number <= run.Last)
            return static_cast<ETableDialog>(run.FirstTable + number - run.First);
    return kTD_None;
}

} // namespace Detail

/// The data number by which the installations module keeps the table; -1 for a table of another place.
constexpr int InstallationsDataNumber(ETableDialog table) {
    // Tables 31 to 51, then 53 and 54.
    constexpr int kNumbers[] = {12, 2, 6, 9, 10, 8, 7, 3, 19, 16, 15, 17, 18, 14, 13, 23, 20, 21, 22, 24, 11, 25, 4};
    const int number = table;
    switch (number) {
    case 17:
        return 5;
    case 30:
        return 0;
    case 52:
        return 1;
    case 53:
    case 54:
        return kNumbers[number - 53 + 21];
    default:
        return number >= 31 && number <= 51 ? kNumbers[number - 31] : -1;
    }
}

/// The table whose record dialog this is.
constexpr ETableDialog DB_DialogToTableDialog(EDB_Dialog dialog) {
    constexpr Detail::CTableRun kRuns[] = {{1, 1, 52},   {2, 3, 30},  {4, 5, 36},  {6, 18, 39},  {19, 19, 53},
                                           {20, 20, 17}, {21, 27, 1}, {29, 29, 9}, {30, 30, 55}, {31, 32, 15}};
    return Detail::FindTable(kRuns, dialog);
}

} // namespace KW

namespace VX {

/// The table whose list this window is.
constexpr KW::ETableDialog DialogToTableDialog(KW::EDialog dialog) {
    constexpr KW::Detail::CTableRun kRuns[] = {{3, 8, 1},    {9, 9, 9},    {11, 11, 10}, {14, 22, 11}, {25, 26, 21},
                                               {28, 29, 24}, {31, 31, 27}, {32, 33, 7},  {34, 39, 28}, {41, 61, 36},
                                               {63, 66, 58}, {68, 68, 62}, {72, 76, 63}};
    return KW::Detail::FindTable(kRuns, dialog);
}

/// The dialogs that the runtime modules open. Each module has a block of a thousand numbers.
enum EModuleDialog : int {
    kMD_Translation = 0,

    kMD_Devices = 1000,
    kMD_DevTypes = 1002,
    kMD_DevKinds = 1003,
    kMD_DevModules = 1004,
    kMD_DevModuleTypes = 1005,
    kMD_ArticleTypes = 1006,
    kMD_Tasks = 1007,
    kMD_DueDates = 1008,
    kMD_TestReports = 1009,
    kMD_Repairs = 1010,
    kMD_Events = 1011,
    kMD_TestSpecs = 1012,
    kMD_EvalSpecs = 1013,
    kMD_WorkSteps = 1014,
    kMD_FuncElecSafety = 1015,
    kMD_FuncDevFuncTest = 1016,
    kMD_FuncVisualTest = 1017,
    kMD_FuncUserDef = 1018,
    kMD_ConditionScripts = 1019,
    kMD_LimitGeneratorScripts = 1020,

    kMD_Machines = 2000,

    kMD_Facilities = 3000,
    kMD_VDE0100Reports = 3004,

    kMD_FormSpecs = 4000,
    kMD_FormWorkItems = 4001,
    kMD_FormReports = 4002,
};

inline constexpr int kModuleDialogBlockSize = 1000;

} // namespace VX
