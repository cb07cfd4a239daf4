#include "addins/gorvel/CommandReceiver.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/FormCreator.h"
#include "AddIn/Framework/List.h"
#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/Utility/INFO_DLG.h"
#include "BTL/Assert.h"
#include "Data/DataSet.h"
#include "Platform/Menu.h"
#include "addins/gorvel/Cardo.h"
#include "addins/gorvel/FilterBase.h"
#include "addins/gorvel/FindDialogs.h"
#include "addins/gorvel/Options.h"
#include "addins/gorvel/Receivers.h"
#include "addins/gorvel/SortExpert.h"

#include <QMenu>
#include <QMenuBar>

namespace Gorvel {
namespace {

AWE::GAuto_FormCreator<TINFO_DLG> gInfo;
AWE::GAuto_FormCreator<TDLG_Options> gOptionsDialog;

} // namespace

QAction* TopLevelItem(const QMenuBar* menu, const QString& name) {
    if (!menu)
        return nullptr;
    const QString wanted = name.toUpper();
    for (QAction* item : menu->actions())
        if (Platform::NameOf(item).toUpper() == wanted)
            return item;
    return nullptr;
}

// The receiver of one list

ASubCommandReceiver::ASubCommandReceiver(CCommandReceiver& receiver, const CListRow& row)
    : fReceiver(receiver), fRow(row) {}

ASubCommandReceiver::~ASubCommandReceiver() {
    RemoveMenus();
}

void ASubCommandReceiver::Initialize() {
    const CCardo& options = Options();
    fFilterAtStart = options.GetFilterActive() && options.GetShowFilterAssi_AtStart();
    CreateForms();
}

TDLG_SortExpert* ASubCommandReceiver::SortForm() {
    if (!fSortForm && fRow.SortCommand != kCMD_None) {
        fSortForm = std::make_unique<TDLG_SortExpert>();
        fSortForm->AfterConstruction();
        fSortForm->SetTableDialog(fRow.Table);
    }
    return fSortForm.get();
}

TDLG_FindBase* ASubCommandReceiver::FindForm() {
    if (!fFindForm && fRow.CreateFind)
        fFindForm = fRow.CreateFind();
    return fFindForm.get();
}

TDLG_FilterBase* ASubCommandReceiver::FilterForm() {
    if (!fFilterForm && fRow.CreateFilter)
        fFilterForm = fRow.CreateFilter();
    return fFilterForm.get();
}

void FocusForm(TForm* form) {
    // The window gets the keyboard back where it had it, in its grid as a rule.
    if (form)
        form->activateWindow();
}

void ASubCommandReceiver::FocusList() {
    const AW::CLST list(fRow.Table);
    if (list.Exists())
        FocusForm(reinterpret_cast<TForm*>(list.GetForm_()));
}

QWidget* ASubCommandReceiver::ListWindow() {
    const AW::CLST list(fRow.Table);
    return list.Exists() ? reinterpret_cast<TForm*>(list.GetForm_()) : nullptr;
}

void ASubCommandReceiver::OnListPreparing() {
    if (!fSuspended && Options().GetSaveSorting())
        PrepareSorting(fRow.Table);
}

void ASubCommandReceiver::OnListOpened() {
    if (fSuspended)
        return;
    BuildMenus();
    ShowFilterAtStart();
    if (Options().GetSaveSorting())
        RestoreSorting(fRow.Table);
}

void ASubCommandReceiver::OnListClosed() {
    if (fSuspended)
        return;
    SaveSorting(fRow.Table);
    CloseFilter();
    RemoveMenus();
}

void ASubCommandReceiver::OnCommand(int command) {
    if (command == fRow.FilterCommand && command != kCMD_None) {
        ShowFilter(true);
    } else if (command == fRow.SortCommand && command != kCMD_None) {
        TDLG_SortExpert* sort = SortForm();
        UTL::Assert(sort != nullptr, "Missing sort dialog!");
        if (sort)
            sort->Execute();
    } else if (command == fRow.FindCommand && command != kCMD_None) {
        TDLG_FindBase* find = FindForm();
        UTL::Assert(find != nullptr, "Missing find dialog!");
        if (find)
            find->Execute();
    } else {
        OnOtherCommand(command);
    }
}

void ASubCommandReceiver::ShowFilterAtStart() {
    // As the filter command does, but the list that the user opens keeps the keyboard.
    if (HasFilterForm() && Options().GetFilterActive() && fFilterAtStart)
        ShowFilter(false);
}

void ASubCommandReceiver::ShowFilter(bool takeKeyboard) {
    TDLG_FilterBase* filter = FilterForm();
    UTL::Assert(filter != nullptr, "Missing filter dialog!");
    if (!filter)
        return;
    filter->ShowAssistant(fFilterItem ? fFilterItem->GetMenuItem() : nullptr, ListWindow(), takeKeyboard);
    if (fFilterItem)
        fFilterItem->SetEnabled(false);
}

void ASubCommandReceiver::CloseFilter() {
    if (Options().GetFilterActive() && IsFilterVisible()) {
        fFilterAtStart = true;
        fFilterForm->Hide();
    } else {
        fFilterAtStart = false;
    }
}

QAction* ASubCommandReceiver::FindMainMenuItem(const QString& name) {
    const AW::CLST list(fRow.Table);
    UTL::Assert(list.Exists());
    return TopLevelItem(list.GetMainMenu(), name);
}

QString ASubCommandReceiver::SortingToRestore(const QString& current, const TDataSet* dataSet, KW::ETableDialog table) {
    if (!HasDefaultSorting(current))
        return {};
    const QString saved = Sortings().ReadSorting(table);
    // Only what names the list's own columns becomes its order.
    return dataSet && saved != current && IsSortingOf(saved, *dataSet) ? saved : QString();
}

void ASubCommandReceiver::PrepareSorting(KW::ETableDialog table) {
    const AW::CLST list(table);
    if (!list.Exists())
        return;
    if (const QString saved = SortingToRestore(list.GetSQLSorting(), list.GetDataSet(), table); !saved.isEmpty())
        list.SetSQLSorting(saved);
}

void ASubCommandReceiver::RestoreSorting(KW::ETableDialog table) {
    const AW::CLST list(table);
    UTL::Assert(list.Exists());
    const QString current = list.GetSQLSorting();
    if (!HasDefaultSorting(current) || Sortings().ReadSorting(table).isEmpty())
        return;
    const std::int64_t id = list.GetCurrID();
    if (const QString saved = SortingToRestore(current, list.GetDataSet(), table); !saved.isEmpty()) {
        list.SetSQLSorting(saved);
        list.Refresh();
    }
    if (list.GetOpenMode() == 2 && id != 0)
        list.Locate(id);
}

bool ASubCommandReceiver::HasDefaultSorting(const QString& current) {
    if (!fDefaultSorting)
        fDefaultSorting = current;
    return current == *fDefaultSorting;
}

void ASubCommandReceiver::SaveSorting(KW::ETableDialog table) {
    if (!Options().GetSaveSorting())
        return;
    const AW::CLST list(table);
    UTL::Assert(list.Exists());
    Sortings().WriteSorting(table, list.GetSQLSorting());
}

// Menus

QString ASubCommandReceiver::NameFor(const QString& base) const {
    return base + "_" + QString::number(fRow.ListKey);
}

AW::CMenuItem* ASubCommandReceiver::Keep(AW::CMenuItem* item) {
    fMenuItems.push_back(item);
    return item;
}

void ASubCommandReceiver::KeepSeparator(QAction* separator) {
    fSeparators.emplace_back(separator);
}

AW::CMenuItem* ASubCommandReceiver::NewItem(int command, const QString& caption, const QString& name) {
    auto* item = new AW::CMenuItem(&fReceiver, command, caption);
    item->GetMenuItem()->setObjectName(NameFor(name));
    return item;
}

void ASubCommandReceiver::BuildMenus() {
    const CCardo& options = Options();
    if (options.GetSortActive())
        AddSortMenu();
    else
        ShowHostSort();
    if (options.GetFilterActive())
        AddFilterMenu();
    if (options.GetFindActive())
        AddFindMenu();
    AddMenuItems();
}

void ASubCommandReceiver::ShowHostSort() {
    if (QAction* host = FindMainMenuItem("FSort"))
        host->setVisible(true);
}

void ASubCommandReceiver::AddSortMenu() {
    if (fSortMenu || fRow.SortCommand == kCMD_None)
        return;
    QAction* host = FindMainMenuItem("FSort");
    if (!host)
        return;
    host->setVisible(false);
    fHostSort = host;
    fSortMenu = AW::CMenuItem::Create(&fReceiver, 0, host->text(), MenuDialog(), KW::kMG_TopLevel);
    QAction* top = fSortMenu->GetMenuItem();
    // A list that the host does not know keeps the item in its own menu, at the place of its own.
    if (QWidget* menu = Platform::MenuOf(host); menu && Platform::MenuOf(top) != menu) {
        if (QWidget* other = Platform::MenuOf(top))
            other->removeAction(top);
        menu->insertAction(host, top);
    } else {
        Platform::SetMenuIndex(top, Platform::MenuIndex(host));
    }
    top->setObjectName(NameFor("fMainMenu_Sort_GV_AddIn"));
    AW::CMenuItem* item = fSortMenu->AddNew(&fReceiver, fRow.SortCommand, Text(kIDS_SortMenu));
    item->GetMenuItem()->setObjectName(NameFor("MenuItem_GV_Sort_Name"));
    item->SetDefault(true);
    Keep(item);
}

void ASubCommandReceiver::AddFindMenu() {
    if (!fFindItem && fRow.FindCommand != kCMD_None)
        fFindItem = AddFirstItem("FMainMenuSearch", fRow.FindCommand, Text(kIDS_FindMenu), "MenuItem_GV_Find_Name",
                                 Platform::TextToShortCut(Options().GetSearch_ShortCut()));
}

void ASubCommandReceiver::AddFilterMenu() {
    if (!fFilterItem && fRow.FilterCommand != kCMD_None)
        fFilterItem =
            AddFirstItem("FMainMenuFilter", fRow.FilterCommand, Text(kIDS_FilterMenu), "MenuItem_GV_FilterAssi_Name");
}

AW::CMenuItem* ASubCommandReceiver::AddFirstItem(const QString& hostMenu, int command, const QString& caption,
                                                 const QString& name, const std::optional<QKeySequence>& shortcut) {
    QAction* host = FindMainMenuItem(hostMenu);
    QMenu* menu = host ? host->menu() : nullptr;
    if (!menu)
        return nullptr;
    AW::CMenuItem* added = Keep(NewItem(command, caption, name));
    QAction* item = added->GetMenuItem();
    QAction* first = menu->actions().value(0);
    if (first)
        item->setIcon(first->icon());
    if (shortcut)
        added->SetShortCut(*shortcut);
    menu->insertAction(first, item);
    KeepSeparator(menu->insertSeparator(first));
    return added;
}

void ASubCommandReceiver::RemoveMenus() {
    for (AW::CMenuItem* item : std::exchange(fMenuItems, {}))
        AW::CMenuItem::FreeIfUnowned(item);
    AW::CMenuItem::FreeIfUnowned(std::exchange(fSortMenu, nullptr));
    fFilterItem = nullptr;
    fFindItem = nullptr;
    for (const QPointer<QAction>& separator : std::exchange(fSeparators, {}))
        delete separator.data();
    if (QAction* host = std::exchange(fHostSort, nullptr))
        host->setVisible(true);
}

// Filter form, which none of these make: one that is not there yet is neither shown nor hidden

bool ASubCommandReceiver::IsFilterVisible() const {
    return fFilterForm && fFilterForm->IsVisible();
}

void ASubCommandReceiver::HideFilterForm() {
    if (fFilterForm)
        fFilterForm->HideByProgram();
}

bool ASubCommandReceiver::IsFilterHiddenByProgram() const {
    return fFilterForm && fFilterForm->FHiddenByProgram;
}

void ASubCommandReceiver::ShowFilterForm() {
    // As it was hidden: showing it through its menu item would clear the list's filter in the clear mode.
    if (fFilterForm)
        fFilterForm->ShowAgain(ListWindow());
}

// The add-in's receiver

CCommandReceiver::CCommandReceiver() = default;

CCommandReceiver::~CCommandReceiver() {
    DeleteReceivers();
    RemoveSaveSortingItem();
}

void CCommandReceiver::OnCommand(int command) {
    switch (command) {
    case kCMD_Info:
        gInfo.CreateForm()->Execute();
        gInfo.FreeForm();
        break;
    case kCMD_Help:
        AWU::AAddIn::Get().ExecuteHelp(nullptr);
        break;
    case kCMD_Options:
        gOptionsDialog.CreateForm()->Execute();
        gOptionsDialog.FreeForm();
        break;
    case kCMD_SaveSorting:
        if (fSaveSortingItem) {
            const bool save = !fSaveSortingItem->IsChecked();
            fSaveSortingItem->SetChecked(save);
            Options().SetSaveSorting(save);
        }
        break;
    default:
        // A command of a list goes to the receiver of the list that is open on top, and nowhere when there is none.
        if (command >= kCMD_Filter && command <= kCMD_TagNoDel)
            if (ASubCommandReceiver* receiver = ReceiverOf(GetCurrentList()))
                receiver->OnCommand(command);
        break;
    }
}

void CCommandReceiver::CreateReceivers() {
    for (auto& receiver : MakeReceivers(*this))
        fReceivers[receiver->ListKey()] = std::move(receiver);
}

void CCommandReceiver::DeleteReceivers() {
    fReceivers.clear();
}

void CCommandReceiver::AddSaveSortingItem() {
    if (fSaveSortingItem)
        return;
    const TForm* main = AW::AAddIn::GetFormOf(KW::kDLG_Start);
    QAction* extras = main ? TopLevelItem(main->MainMenu(), "FMainMenu_Extras") : nullptr;
    QMenu* menu = extras ? extras->menu() : nullptr;
    if (!menu)
        return;
    fSaveSortingItem = new AW::CMenuItem(this, kCMD_SaveSorting, Text(kIDS_SaveSortingMenu));
    QAction* item = fSaveSortingItem->GetMenuItem();
    item->setObjectName("MenuItem_GV_SaveSorting");
    fSaveSortingItem->SetChecked(Options().GetSaveSorting());
    fSaveSortingSeparator = menu->addSeparator();
    menu->addAction(item);
}

void CCommandReceiver::RemoveSaveSortingItem() {
    AW::CMenuItem::FreeIfUnowned(std::exchange(fSaveSortingItem, nullptr));
    delete fSaveSortingSeparator.data();
}

void CCommandReceiver::SetCurrentList(KW::EDialog dialog) {
    if (dialog != KW::kDLG_None) {
        if (fOpenLists.empty() || fOpenLists.back() != dialog)
            fOpenLists.push_back(dialog);
    } else if (!fOpenLists.empty()) {
        fOpenLists.pop_back();
    }
}

ASubCommandReceiver* CCommandReceiver::ReceiverOf(KW::EDialog dialog) const {
    const auto found = fReceivers.find(dialog);
    return found == fReceivers.end() ? nullptr : found->second.get();
}

} // namespace Gorvel
