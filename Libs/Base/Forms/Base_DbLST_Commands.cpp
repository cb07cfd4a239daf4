// The list's menus and buttons: what they do, and when they may.

#include "Base/Forms/Base_DbLST.h"

#include "Base/Services/FormService.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/Condition.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Filter/Find.h"
#include "DB/Filter/SortDialog.h"
#include "Platform/Application.h"
#include "Platform/Menu.h"
#include "RO/Database.h"
#include "Report/Manager.h"
#include "Rights/Privileges.h"
#include "ui_Base_DbLST.h"

#include <QToolButton>

using Platform::SetOnClick;

namespace {

void HideIfEmpty(QMenu* menu) {
    const auto isCommand = [](const QAction* item) { return item->isVisible() && !item->isSeparator(); };
    menu->menuAction()->setVisible(std::ranges::any_of(menu->actions(), isCommand));
}

QString HintOf(const QAction* item) {
    const QString caption = Platform::StripAccessKey(item->text()).remove("...");
    return item->shortcut().isEmpty() ? caption : caption + " (" + Platform::ShortCutToText(item->shortcut()) + ')';
}

void AddToToolBar(QToolBar* toolBar, QAction* item, bool withText) {
    item->setToolTip(HintOf(item));
    item->setPriority(withText ? QAction::NormalPriority : QAction::LowPriority);
    toolBar->addAction(item);
}

} // namespace

void TBase_DbLST::SetUpRecordCommands() {
    SetOnClick(fUi->FMenuInsert, [this] { InsertRecord(); });
    SetOnClick(fUi->FMenuDup, [this] { fDataModule->DLG_DupRecord(); });
    SetOnClick(fUi->FMenuEdit, [this] { fDataModule->DLG_EditRecord(FDBGrid->SelectedField()); });
    SetOnClick(fUi->FMenuDelete, [this] { fDataModule->DLG_DeleteRecord(); });
    SetOnClick(fUi->FMenuStdImport, [this] { Import(); });
    SetOnClick(fUi->FMenuStdExport, [this] { Export(); });
    FDBGrid->OnDblClick = [this] { OpenCurrentRecord(); };
    SetCommandNeeds(fUi->FMenuInsert, {.Writable = true, .Privilege = UR::kTP_Insert});
    SetCommandNeeds(fUi->FMenuDup, {.Row = true, .Writable = true, .Privilege = UR::kTP_Insert});
    // Without the right, the dialog only shows the record.
    SetCommandNeeds(fUi->FMenuEdit, {.Row = true});
    SetCommandNeeds(fUi->FMenuDelete,
                    {.Row = true, .Writable = true, .Privilege = UR::kTP_Delete, .PrivilegeOfRow = true});
    SetCommandNeeds(fUi->FMenuStdImport, {.Writable = true, .Privilege = UR::kTP_Import});
    SetCommandNeeds(fUi->FMenuStdExport, {.Row = true, .Privilege = UR::kTP_Export});

    // Where a list shows the navigator's record buttons, they are these commands.
    FDBNavigator->OnClickExt = [this](ENavigateButton button, bool& handled) {
        const std::map<ENavigateButton, QAction*> items = {
            {kNB_Insert, fUi->FMenuInsert}, {kNB_Edit, fUi->FMenuEdit}, {kNB_Delete, fUi->FMenuDelete}};
        handled = items.contains(button);
        if (handled)
            items.at(button)->trigger();
    };

    const RO::CObjectDef& def = fDataModule->getRoDB()->Def().getItem(fDataModule->getClassNo());
    for (QAction* item : {fUi->FMenuStdImport, fUi->FMenuStdExport})
        item->setVisible(!def.IsInternal && !def.IsLookupTable);
    // An add-in that watches for imports takes the click of the sub-menu itself, which comes before any of its items.
    Platform::Connect(FMenu_Import, &QMenu::aboutToShow, this, [this] {
        if (const TNotifyEvent handler = Platform::OnClick(FMenu_Import->menuAction()))
            handler(FMenu_Import->menuAction());
    });
}

void TBase_DbLST::SetUpViewCommands() {
    SetOnClick(fUi->FMenuRefresh, [this] { fFilter->Refresh(); });
    SetOnClick(fUi->FMenuSortAscending, [this] { SortBySelectedField(true); });
    SetOnClick(fUi->FMenuSortDescending, [this] { SortBySelectedField(false); });
    SetOnClick(fUi->FMenuSortDialog, [this] { DB::ExecuteSortDialog(*fFilter->Query()); });
    SetOnClick(fUi->FMenuFind, [this] { fFind->Execute(SelectedFieldName()); });
    SetOnClick(fUi->FMenuFindNext, [this] { fFind->ExecuteNext(SelectedFieldName()); });
    SetOnClick(fUi->FMenuResetColumns, [this] { FDBGrid->LoadLayout({}); });
    SetOnClick(fUi->FMenuQuickPreview, [this] {
        if (ReportManager()->ExecuteExtraDialog({}))
            ReportManager()->PrintReport({}, true);
    });
    Platform::Connect(fUi->FMenu_Reports, &QMenu::aboutToShow, this, [this] { ReportManager(); });
}

void TBase_DbLST::SetUpFilterCommands() {
    SetOnClick(fUi->FMenuFilter, [this] {
        if (fFilter->ExecuteEdit(SelectedFieldName()))
            fFilter->ApplyFilter();
    });
    SetOnClick(fUi->FMenuKeepValue, [this] { FilterBySelectedValue(true); });
    SetOnClick(fUi->FMenuHideValue, [this] { FilterBySelectedValue(false); });
    SetOnClick(fUi->FMenuDelLastFieldFilter, [this] {
        fFilter->DropExpression();
        fFilter->ApplyFilter();
    });
    SetOnClick(fUi->FMenuDelFilter, [this] { fFilter->ClearFilter(); });
    SetOnClick(fUi->FMenuNamedFilters, [this] {
        fFilter->ExecuteFilterManagerDialog();
        ShowFilter();
    });
}

void TBase_DbLST::SetUpWindowCommands() {
    fUi->FMenuSeperator_Tools->setSeparator(true);
    fUi->FMenuSeparator_Close->setSeparator(true);
    SetOnClick(fUi->FMenuClose, [this] { fChoosing ? DoESC() : DoOK(); });
    SetOnClick(fUi->FBtnClose, [this] { DoOK(); });
    SetOnClick(fUi->FBtnOK, [this] { DoOK(); });
    SetOnClick(fUi->FBtnCancel, [this] { DoESC(); });
    SetDefaultButton(fUi->FBtnOK);
    SetOnClick(fUi->FMenuHelp, [this] { DoHelp(); });
    SetOnClick(fUi->FMenuInfo, [] { DoOpenInfo(); });
}

void TBase_DbLST::SetUpToolBar() {
    for (QAction* item : {fUi->FMenuInsert, fUi->FMenuDup, fUi->FMenuEdit, fUi->FMenuDelete}) {
        AddToToolBar(FToolBar, item, true);
        FDBGrid->addAction(item);
    }
    FToolBar->addSeparator();
    AddToToolBar(FToolBar, fUi->FMenuFind, true);
    AddToToolBar(FToolBar, fUi->FMenuSortDialog, true);
    FToolBar->addSeparator();
    AddFilterButton("fBtn_Filter", fUi->FMenuFilter);
    AddFilterButton("fBtn_DelLastFieldFilter", fUi->FMenuDelLastFieldFilter);
    AddFilterButton("fBtn_ClearFilter", fUi->FMenuDelFilter);
    FToolBar->addSeparator();
    AddToToolBar(FToolBar, fUi->FMenuQuickPreview, true);
    AddToToolBar(FToolBar, fUi->FMenuRefresh, false);

    FDBGrid->addActions({fUi->FMenuSeperator_Tools, fUi->FMenuKeepValue, fUi->FMenuHideValue, fUi->FMenuDelFilter});
}

// These are buttons of their own, so that an add-in can take them over apart from the menu items.
void TBase_DbLST::AddFilterButton(const QString& name, QAction* item) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(item->icon());
    button->setIconSize(FToolBar->iconSize());
    button->setText(item->iconText());
    button->setToolTip(HintOf(item));
    button->setToolButtonStyle(item == fUi->FMenuFilter ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    Platform::OnClick(button) = Platform::OnClick(item);
    FToolBar->addWidget(button);
    fFilterButtons.emplace_back(button, item);
}

// Further commands

QAction* TBase_DbLST::AddCommand(QMenu* menu, const QString& name, const QString& caption,
                                 std::function<void()> handler, const QString& icon, const QString& shortcut,
                                 const CCommandNeeds& needs) {
    auto* item = new QAction(caption, this);
    item->setObjectName(name);
    item->setShortcut(Platform::TextToShortCut(shortcut));
    SetOnClick(item, std::move(handler));
    menu->insertAction(menu == FMenu_Data ? fUi->FMenuSeparator_Close : nullptr, item);
    if (!icon.isEmpty()) {
        item->setIcon(Platform::Icon(icon));
        AddToToolBar(FToolBar, item, false);
    }
    SetCommandNeeds(item, needs);
    UpdateMenus();
    return item;
}

void TBase_DbLST::SetCommandNeeds(QAction* item, const CCommandNeeds& needs) {
    std::erase_if(fCommandNeeds, [item](const auto& entry) { return !entry.first || entry.first == item; });
    fCommandNeeds.emplace_back(item, needs);
}

QAction* TBase_DbLST::AddListLink(const QString& caption, int nextDialog, const QString& shortcut) {
    const QString name = "fMenu_Table" + QString::number(nextDialog);
    return AddCommand(
        fMenu_Tables, name, caption, [this, nextDialog] { CloseEx(nextDialog); }, {}, shortcut);
}

bool TBase_DbLST::TakesMenuGroup(KW::EMenuGroup group) {
    return group == KW::kMG_TopLevel || group == KW::kMG_Extras || group == KW::kMG_Help;
}

bool TBase_DbLST::InsertMenuItemW(QAction* item, KW::EMenuGroup group) {
    if (!TakesMenuGroup(group))
        return false;
    if (group == KW::kMG_TopLevel)
        fUi->FMainMenu->insertAction(fUi->FMenu_Help->menuAction(), item);
    else if (group == KW::kMG_Extras)
        FMenu_Extras->addAction(item);
    else
        fUi->FMenu_Help->insertAction(fUi->FMenuInfo, item);
    return true;
}

// What is enabled

bool TBase_DbLST::MeetsNeeds(const CCommandNeeds& needs) const {
    if (!needs.Row && !needs.Writable && !needs.Privilege)
        return true;
    TDataSet* rows = FDataSource->ActiveDataSet();
    const bool browsing = FDataSource->State() == kDS_Browse;
    if (!browsing || fOnStandIn || !rows)
        return false;
    if (needs.Row && rows->IsEmpty())
        return false;
    if (needs.Writable && (fReadOnly || !rows->CanModify()))
        return false;
    if (!needs.Privilege)
        return true;
    const bool own = needs.ClassNo == CCommandNeeds::kListClass;
    return VX::HasPrivilege(own ? fDataModule->getClassNo() : needs.ClassNo, *needs.Privilege,
                            needs.PrivilegeOfRow ? rows : nullptr);
}

void TBase_DbLST::UpdateRecordCommands() {
    TDataSet* rows = FDataSource->ActiveDataSet();
    const bool browsing = FDataSource->State() == kDS_Browse;
    const bool hasRow = browsing && !rows->IsEmpty();
    const bool isMain = browsing && !fOnStandIn;

    for (const auto& [item, needs] : fCommandNeeds)
        if (item)
            item->setEnabled(MeetsNeeds(needs));
    FMenu_Import->setEnabled(fUi->FMenuStdImport->isEnabled());
    FDBNavigator->SetButtonAllowed(kNB_Insert, fUi->FMenuInsert->isEnabled());
    FDBNavigator->SetButtonAllowed(kNB_Delete, fUi->FMenuDelete->isEnabled());

    for (QAction* item :
         {fUi->FMenuPreview, fUi->FMenuPrint, fUi->FMenuPdf, fUi->FMenuQuickPreview, fUi->FMenuTemplates})
        item->setEnabled(isMain);
    for (QAction* item : {fUi->FMenuFind, fUi->FMenuFindNext, fUi->FMenuKeepValue, fUi->FMenuHideValue})
        item->setEnabled(hasRow);
    fUi->FBtnOK->setEnabled(hasRow);
    fUi->FBtnOK->setVisible(fChoosing);
    fUi->FBtnCancel->setVisible(fChoosing);
    fUi->FBtnClose->setVisible(!fChoosing);
}

void TBase_DbLST::UpdateFilterCommands() {
    fUi->FMenuDelLastFieldFilter->setEnabled(!fFilter->IsEmpty());
    fUi->FMenuDelFilter->setEnabled(!fFilter->IsEmpty());
    for (const auto& [button, item] : fFilterButtons)
        button->setEnabled(item->isEnabled());
}

void TBase_DbLST::UpdateMenus() {
    for (QMenu* menu : {FMenu_Import, FMenu_Export, fMenu_Tables})
        HideIfEmpty(menu);
    fMenu_Tables->setEnabled(!fChoosing);
}

// The commands

void TBase_DbLST::InsertRecord() {
    fDataModule->DLG_InsertRecord();
}

void TBase_DbLST::OpenCurrentRecord() {
    if (fChoosing)
        DoOK();
    else if (fUi->FMenuEdit->isEnabled())
        fUi->FMenuEdit->trigger();
}

void TBase_DbLST::Import() {
    VX::CheckPrivilege(fDataModule->getClassNo(), UR::kTP_Import);
    VX::AFormService::Get().StdImport(fDataModule->getClassNo());
    fFilter->Refresh();
}

void TBase_DbLST::Export() {
    VX::CheckPrivilege(fDataModule->getClassNo(), UR::kTP_Export);
    VX::AFormService::Get().StdExport(fDataModule->getClassNo(), fFilter->Query()->GetSelectFilter());
}

QString TBase_DbLST::SelectedFieldName() const {
    const TField* field = FDBGrid->SelectedField();
    return field ? field->FieldName : QString();
}

void TBase_DbLST::SortBySelectedField(bool ascending) {
    const TField* field = FDBGrid->SelectedField();
    if (field && !FDBGrid->OrderBy(*field, ascending))
        Platform::ShowInformation(QString("Nach der Spalte „%1“ kann nicht sortiert werden.").arg(field->Label()));
}

void TBase_DbLST::FilterBySelectedValue(bool keep) {
    const TField* field = FDBGrid->SelectedField();
    if (!field)
        return;
    fFilter->AddExpression(DB::ExpressionOfValue(*field, keep));
    fFilter->ApplyFilter();
}
