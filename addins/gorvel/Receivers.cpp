#include "addins/gorvel/Receivers.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/List.h"
#include "BTL/Controls/DLG_EditString.h"
#include "Data/DataSet.h"
#include "Platform/Menu.h"
#include "Platform/MessageBox.h"
#include "VXRO/AwClasses.h"
#include "addins/gorvel/Cardo.h"
#include "addins/gorvel/FilterBase.h"
#include "addins/gorvel/FindDialogs.h"
#include "addins/gorvel/Module.h"
#include "addins/gorvel/SortExpert.h"
#include "addins/gorvel/TypeTasks.h"

#include <QMenu>
#include <QMenuBar>

namespace Gorvel {
namespace {

using enum KW::EDialog;
using enum KW::ETableDialog;

/// The lists whose assistants are the sort assistant alone, as list and table number.
constexpr std::pair<int, int> kSortedLists[] = {
    {3, 1},   {4, 2},   {6, 4},   {8, 6},   {9, 9},   {14, 11}, {15, 12}, {16, 13}, {17, 14}, {18, 15},
    {19, 16}, {25, 21}, {31, 27}, {32, 7},  {33, 8},  {34, 28}, {35, 29}, {37, 31}, {38, 32}, {39, 33},
    {41, 36}, {42, 37}, {43, 38}, {44, 39}, {45, 40}, {46, 41}, {47, 42}, {48, 43}, {49, 44}, {50, 45},
    {51, 46}, {52, 47}, {53, 48}, {54, 49}, {55, 50}, {56, 51}, {58, 53}, {59, 54}, {60, 55}, {64, 59},
    {65, 60}, {66, 61}, {73, 64}, {74, 65}, {75, 66}, {76, 67},
};

/// A receiver whose list needs nothing beyond its row.
class CSubCommandReceiver_General : public ASubCommandReceiver {
public:
    CSubCommandReceiver_General(CCommandReceiver& receiver, const CListRow& row) : ASubCommandReceiver(receiver, row) {
        Initialize();
    }
};

template <class Receiver>
std::unique_ptr<ASubCommandReceiver> Make(CCommandReceiver& receiver, const CListRow& row) {
    return std::make_unique<Receiver>(receiver, row);
}

} // namespace

std::vector<std::unique_ptr<ASubCommandReceiver>> MakeReceivers(CCommandReceiver& receiver) {
    std::vector<std::unique_ptr<ASubCommandReceiver>> receivers;
    const auto add = [&](std::unique_ptr<ASubCommandReceiver> made) { receivers.push_back(std::move(made)); };
    add(Make<CSubCommandReceiver_Inventory>(receiver,
                                            {.ListKey = kDLG_Device,
                                             .Table = kTD_Device,
                                             .FilterCommand = kCMD_Filter,
                                             .FindCommand = kCMD_Find,
                                             .CreateFind = MakeForm<TDLG_Device_Find, TDLG_FindBase>,
                                             .CreateFilter = MakeForm<TDLG_Filter_Inventory, TDLG_FilterBase>}));
    add(Make<CSubCommandReceiver_DevType>(receiver, {.ListKey = kDLG_DevType, .Table = kTD_DevType}));
    add(Make<CSubCommandReceiver_General>(receiver,
                                          {.ListKey = kDLG_DueDate,
                                           .Table = kTD_DueDate,
                                           .FilterCommand = kCMD_Filter,
                                           .FindCommand = kCMD_Find,
                                           .CreateFind = MakeForm<TDLG_DevDueDate_Find, TDLG_FindBase>,
                                           .CreateFilter = MakeForm<TDLG_Filter_DevDueDate, TDLG_FilterBase>}));
    add(Make<CSubCommandReceiver_General>(
        receiver, {.ListKey = kDLG_TestReport,
                   .Table = kTD_TestReport,
                   .FilterCommand = kCMD_Filter,
                   .FindCommand = kCMD_Find,
                   .CreateFind = MakeForm<TDLG_DevTestReport_Find, TDLG_FindBase>,
                   .CreateFilter = MakeForm<TDLG_Filter_InventoryTestReport, TDLG_FilterBase>}));
    add(Make<CSubCommandReceiver_General>(receiver, {.ListKey = kDLG_VDE0100Report,
                                                     .Table = kTD_VDE0100Report,
                                                     .FindCommand = kCMD_Find,
                                                     .CreateFind = MakeForm<TDLG_0100_Find, TDLG_FindBase>}));
    add(Make<CSubCommandReceiver_General>(receiver,
                                          {.ListKey = kDLG_Facility,
                                           .Table = kTD_Facility,
                                           .FilterCommand = kCMD_Filter,
                                           .FindCommand = kCMD_Find,
                                           .CreateFind = MakeForm<TDLG_EI_Facility_Find, TDLG_FindBase>,
                                           .CreateFilter = MakeForm<TDLG_Filter_EI_Facilty, TDLG_FilterBase>}));
    add(Make<CSubCommandReceiver_General>(receiver, {.ListKey = kDLG_TestSpec,
                                                     .Table = kTD_TestSpec,
                                                     .FilterCommand = kCMD_Filter,
                                                     .CreateFilter = MakeForm<TDLG_Filter_TestSpec, TDLG_FilterBase>}));
    add(Make<CSubCommandReceiver_HazardAnalysis>(
        receiver, {.ListKey = kDLG_HazardAnalysis,
                   .Table = kTD_HazardAnalysis,
                   .FilterCommand = kCMD_Filter,
                   .CreateFilter = MakeForm<TDLG_Filter_HazardAnalysis, TDLG_FilterBase>}));
    for (const auto& [list, table] : kSortedLists)
        add(Make<CSubCommandReceiver_General>(
            receiver, {.ListKey = static_cast<KW::EDialog>(list), .Table = static_cast<KW::ETableDialog>(table)}));
    return receivers;
}

// The hazard analyses

CSubCommandReceiver_HazardAnalysis::CSubCommandReceiver_HazardAnalysis(CCommandReceiver& receiver, const CListRow& row)
    : ASubCommandReceiver(receiver, row) {
    Initialize();
}

void CSubCommandReceiver_HazardAnalysis::FocusList() {
    HA_SetFocus();
}

QWidget* CSubCommandReceiver_HazardAnalysis::ListWindow() {
    // The module tells its list's menu, not its window.
    const QMenuBar* menu = HA_GetMainMenu();
    return menu ? menu->window() : nullptr;
}

QAction* CSubCommandReceiver_HazardAnalysis::FindMainMenuItem(const QString& name) {
    return TopLevelItem(HA_GetMainMenu(), name);
}

void CSubCommandReceiver_HazardAnalysis::RestoreSorting(KW::ETableDialog table) {
    // The module's list comes sorted by its table's default, which gives way like a host list's.
    const QString current = HA_GetSQLSorting();
    const QString saved = Sortings().ReadSorting(table);
    if (!HasDefaultSorting(current) || saved.isEmpty())
        return;
    TDataSet* dataSet = HA_GetDataSet();
    if (!dataSet)
        return;
    const TField* key = dataSet->FindField(QStringLiteral("K_ID"));
    const std::int64_t id = key && dataSet->IsActive() && !dataSet->IsEmpty() ? key->AsLargeInt() : 0;
    // Only what names the list's own columns becomes its order.
    if (IsSortingOf(saved, *dataSet) && saved != current) {
        HA_SetSQLSorting(saved);
        HA_Refresh();
    }
    if (HA_GetOpenMode() == 2 && id != 0)
        dataSet->Locate("K_ID", Variant(id));
}

void CSubCommandReceiver_HazardAnalysis::SaveSorting(KW::ETableDialog table) {
    if (Options().GetSaveSorting())
        Sortings().WriteSorting(table, HA_GetSQLSorting());
}

// The device types

CSubCommandReceiver_DevType::CSubCommandReceiver_DevType(CCommandReceiver& receiver, const CListRow& row)
    : ASubCommandReceiver(receiver, row) {
    Initialize();
}

void CSubCommandReceiver_DevType::CreateForms() {
    fTaskMenu = fRemoveMenu = fRemoveAllItem = fRemoveKindItem = fAddItem = nullptr;
}

void CSubCommandReceiver_DevType::CloseFilter() {
    // The items go with the list's others.
    CSubCommandReceiver_DevType::CreateForms();
}

void CSubCommandReceiver_DevType::ShowFilterAtStart() {
    AW::CAppVersionInfo info;
    AW::AAddIn::GetAppVersionInfo(info);
    if (info.AppKind != 2 || fTaskMenu)
        return;
    fTaskMenu = Keep(AW::CMenuItem::Create(&fReceiver, 0, Text(kIDS_TaskMenu), fRow.ListKey, KW::kMG_Extras));
    fRemoveMenu = Keep(fTaskMenu->AddNew(&fReceiver, 0, Text(kIDS_RemoveTasksMenu)));
    fRemoveAllItem = Keep(fRemoveMenu->AddNew(&fReceiver, kCMD_RemoveAllTasks, Text(kIDS_RemoveAllTasksMenu)));
    fRemoveKindItem = Keep(fRemoveMenu->AddNew(&fReceiver, kCMD_RemoveTasksOfKind, Text(kIDS_RemoveTasksOfKindMenu)));
    fAddItem = Keep(fTaskMenu->AddNew(&fReceiver, kCMD_AddTaskToAllTypes, Text(kIDS_AddTaskToAllTypesMenu)));
}

void CSubCommandReceiver_DevType::OnOtherCommand(int command) {
    VXRO::AwCDatabase database;
    switch (command) {
    case kCMD_RemoveAllTasks:
        CTypeTasksActions::RemoveAllTasks(database);
        break;
    case kCMD_RemoveTasksOfKind:
        CTypeTasksActions::RemoveTasksOfKind(database);
        break;
    case kCMD_AddTaskToAllTypes:
        CTypeTasksActions::AddTaskToAllTypes(database);
        break;
    default:
        break;
    }
}

// The device list

CSubCommandReceiver_Inventory::CSubCommandReceiver_Inventory(CCommandReceiver& receiver, const CListRow& row)
    : ASubCommandReceiver(receiver, row) {
    Initialize();
}

void CSubCommandReceiver_Inventory::FocusList() {
    const AW::CLST_Inventory list;
    FocusForm(reinterpret_cast<TForm*>(list.GetForm_()));
}

void CSubCommandReceiver_Inventory::AddMenuItems() {
    if (fTagNoItem)
        return;
    QAction* extras = FindMainMenuItem("FMenu_Extras");
    QMenu* menu = extras ? extras->menu() : nullptr;
    if (!menu)
        return;
    const CCardo& options = Options();
    QAction* first = menu->actions().value(0);
    fTagNoItem = Keep(NewItem(kCMD_TagNo, Text(kIDS_TagNoMenu), "MenuItem_Inventory_TagNo"));
    fTagNoItem->SetShortCut(Platform::TextToShortCut(options.GetTagNo_ShortCut_Ins()));
    fTagNoItem->SetDefault(true);
    menu->insertAction(first, fTagNoItem->GetMenuItem());
    AW::CMenuItem* remove = Keep(NewItem(kCMD_TagNoDel, Text(kIDS_TagNoDelMenu), "MenuItem_Inventory_TagNo_Del"));
    remove->SetShortCut(Platform::TextToShortCut(options.GetTagNo_ShortCut_Del()));
    menu->insertAction(first, remove->GetMenuItem());
    KeepSeparator(menu->insertSeparator(first));
}

void CSubCommandReceiver_Inventory::OnOtherCommand(int command) {
    // Both change the current device: without one there is nothing to ask, and a user who may not change it is told
    // so before any question.
    if ((command == kCMD_TagNo || command == kCMD_TagNoDel) &&
        (AW::CLST_Inventory().GetCurrID() <= 0 || !VXRO::AwCDatabase().RefusalDialog(VXRO::kDevice, AW::kTP_Update)))
        return;
    if (command == kCMD_TagNo)
        AssignTagNo();
    else if (command == kCMD_TagNoDel)
        AW::CLST_Inventory().SetTagNo({});
}

void CSubCommandReceiver_Inventory::AssignTagNo() {
    const AW::CLST_Inventory list;
    QString tagNo = list.GetCurrTagNo();
    if (!Platform::Create<TDLG_EditString>()->Execute(Text(kIDS_TagNoCaption), tagNo))
        return;
    tagNo = tagNo.toUpper();
    const QString old = list.GetCurrTagNo();
    const std::int64_t current = list.GetCurrID();
    const std::int64_t found = list.GetIDFromTagNo(tagNo);
    if (found <= 0 || found == current) {
        if (old.isEmpty() || old == tagNo ||
            Platform::MessageBox(Text(kIDS_TagNoReplace), {}, kMB_YesNo | kMB_IconInformation) == kMR_Yes)
            list.SetTagNo(tagNo);
        return;
    }
    // Another device has it: that one is shown, and this one keeps its own.
    if (Platform::MessageBox(Text(kIDS_TagNoTaken), {}, kMB_YesNo | kMB_IconInformation) != kMR_Yes)
        return;
    if (list.Locate(found))
        list.ExecuteEditDLG2({});
    else
        Platform::MessageBox(Text(kIDS_TagNoNotLocated), {}, kMB_Ok | kMB_IconInformation);
}

} // namespace Gorvel
