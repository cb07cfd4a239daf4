#include "vx/Replication/VX_Conflict_DLG.h"

#include "BTL/Scopes.h"
#include "Base/Options/Options.h"
#include "Base/Services/FormService.h"
#include "DB/Filter/Condition.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Filter/Find.h"
#include "DB/GridLayout.h"
#include "DB/Query.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBMemo.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Application.h"
#include "Platform/Menu.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "ui_VX_Conflict_DLG.h"
#include "vx/Replication/Conflict_DB.h"
#include "vx/Shell/PrintModule.h"

#include <QScopedValueRollback>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

BTL::GAuto_FormCreator<TVX_Conflict_DLG> gVX_Conflict_DLG;

namespace {

/// The help's page on database conflicts.
constexpr int kHelpTopic = 301;

QString GridSection(int page) {
    return QString("Grid%1").arg(page + 1);
}

} // namespace

// A page

TConflictPage::TConflictPage(QWidget* parent, TCTL_Query* dataSet, const QString& storageName, bool showsErrorText)
    : QWidget(parent),
      fDataSet(dataSet),
      fSource(new TDataSource(this, dataSet)),
      fGrid(new TCTL_DBGrid),
      fToolBar(new QToolBar),
      fFilter(new DB::CFilterManager(dataSet, storageName, this)),
      fFind(std::make_unique<DB::CFind>(dataSet)) {
    fSource->AutoEdit = false;
    fGrid->setObjectName("fGrid_" + storageName);
    fGrid->SetOptions(kGO_Sorting | kGO_Delete);
    fGrid->SetDataSource(fSource);
    const RO::CObjectDef& def = VX::AFormService::Get().GetRoDB()->Def().getItem(dataSet->ClassNo);
    std::vector<CGridColumn> columns;
    for (const int field : def.GetListFieldNos())
        columns.push_back({def.Fields[field].Name});
    fGrid->SetColumns(std::move(columns));
    fToolBar->setObjectName("fToolBar_" + storageName);
    fToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);

    auto* navigator = new TCTL_DBNavigator;
    navigator->setObjectName("fNavigator_" + storageName);
    navigator->SetVisibleButtons({kNB_First, kNB_Prior, kNB_Next, kNB_Last, kNB_Refresh});
    navigator->SetDataSource(fSource);
    fToolBar->addWidget(navigator);
    fToolBar->addSeparator();
    AddCommand("fFilter", "Filtern", "view-filter", [this] {
        if (fFilter->ExecuteEdit(SelectedFieldName()))
            fFilter->ApplyFilter();
    });
    AddCommand("fFilterAnd", "Aktuelles Feld filtern (UND-Verknüpfung)", "view-filter",
               [this] { FilterBySelectedValue(false); });
    AddCommand("fFilterOr", "Aktuelles Feld filtern  (ODER-Verknüpfung)", "view-filter",
               [this] { FilterBySelectedValue(true); });
    AddCommand("fDelLastFieldFilter", "Letzten Feldfilter entfernen", "edit-undo", [this] {
        if (!fFilter->IsEmpty())
            fFilter->DropExpression();
        fFilter->ApplyFilter();
    });
    AddCommand("fDelFilter", "Filter aufheben", "edit-clear", [this] { fFilter->ClearFilter(); });
    fToolBar->addSeparator();
    AddCommand("fSortAscending", "Aktuelles Feld aufsteigend sortieren", "view-sort-ascending", [this] { Sort(true); });
    AddCommand("fSortDescending", "Aktuelles Feld absteigend sortieren", "view-sort-descending",
               [this] { Sort(false); });
    fToolBar->addSeparator();
    AddCommand("fFind", "Suchen...", "edit-find", [this] { fFind->Execute(SelectedFieldName()); });
    AddCommand("fFindNext", "Suche wiederholen", "go-down-search", [this] { fFind->ExecuteNext(SelectedFieldName()); });
    fToolBar->addSeparator();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(fToolBar);
    if (!showsErrorText) {
        layout->addWidget(fGrid, 1);
        return;
    }
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->setObjectName("fSplitter_" + storageName);
    auto* memo = new TCTL_DBMemo;
    memo->setObjectName("fMemo_" + storageName);
    memo->SetDataSource(fSource);
    memo->SetDataField("F_ERR_TEXT");
    memo->SetReadOnly(true);
    memo->setAccessibleName("Fehlertext");
    splitter->addWidget(fGrid);
    splitter->addWidget(memo);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
}

TConflictPage::~TConflictPage() = default;

QAction* TConflictPage::AddCommand(const QString& name, const QString& hint, const QString& icon,
                                   std::function<void()> handler) {
    auto* item = new QAction(Platform::Icon(icon), hint, this);
    item->setObjectName(name + '_' + fToolBar->objectName());
    item->setToolTip(hint);
    Platform::SetOnClick(item, std::move(handler));
    fToolBar->addAction(item);
    return item;
}

QString TConflictPage::SelectedFieldName() const {
    const TField* field = fGrid->SelectedField();
    return field ? field->FieldName : QString();
}

void TConflictPage::Sort(bool ascending) {
    if (const TField* field = fGrid->SelectedField(); field && !fGrid->OrderBy(*field, ascending))
        Platform::ShowInformation(QString("Nach der Spalte „%1“ kann nicht sortiert werden.").arg(field->Label()));
}

void TConflictPage::FilterBySelectedValue(bool orJoined) {
    const TField* field = fGrid->SelectedField();
    if (!field || fDataSet->IsEmpty())
        return;
    DB::CFilterExpression expression = DB::ExpressionOfValue(*field);
    if (orJoined && !fFilter->IsEmpty()) {
        // Both stand among the alternatives: an expression after the last OR-joined one would narrow them.
        expression.Join = "OR";
        std::vector<DB::CFilterExpression> expressions = fFilter->Expressions();
        expressions.back().Join = "OR";
        fFilter->ClearExpressions();
        for (const DB::CFilterExpression& earlier : expressions)
            fFilter->AddExpression(earlier);
    }
    fFilter->AddExpression(expression);
    fFilter->ApplyFilter();
}

// The dialog

TVX_Conflict_DLG::TVX_Conflict_DLG(QObject* owner)
    : TBase_Form(owner, {1110000, KW::kDLG_Conflict}), fUi(std::make_unique<Ui::VX_Conflict_DLG>()) {
    SetupUi(*fUi);
    TVX_Conflict_DB& data = *gVX_Conflict_DB;
    const std::tuple<QWidget*, TCTL_Query*, const char*, bool> pages[] = {
        {fUi->fRLog_TabSheet, data.fRLog, "RLog", true},
        {fUi->fLog_TabSheet, data.fLog, "Log", true},
        {fUi->fRDel_TabSheet, data.fRDel, "RDel", false},
    };
    for (const auto& [sheet, dataSet, name, showsErrorText] : pages) {
        auto* page = new TConflictPage(sheet, dataSet, QString("CONFLICT_") + name, showsErrorText);
        sheet->layout()->addWidget(page);
        fPages.push_back(page);
    }
    QToolBar* rlog = Page(kRLog)->ToolBar();
    rlog->addActions({fUi->fCountRecordsAction, fUi->fValidateRLogsAction, fUi->fOpenRecordDialogAction,
                      fUi->fOpenDbRecordDialogAction, fUi->fOpenDbTableDialogAction});
    Page(kLog)->ToolBar()->addActions({fUi->fCountRecordsAction, fUi->fValidateDbAction, fUi->fOpenRecordDialogAction,
                                       fUi->fOpenDbRecordDialogAction, fUi->fOpenDbTableDialogAction});
    Page(kRDel)->ToolBar()->addActions({fUi->fCountRecordsAction, fUi->fDeleteCurDelRecordAction,
                                        fUi->fDeleteAllDelRecordsAction, fUi->fOpenRecordDialogAction,
                                        fUi->fOpenDbRecordDialogAction});
    fCloseItems = {fUi->fMenu_RLog_Close, fUi->fMenu_Log_Close, fUi->fMenu_RDel_Close};
    fScriptsMenus = {fUi->fScriptsMenu1, fUi->fScriptsMenu2, fUi->fScriptsMenu3};
    // Escape closes the dialog, as Ctrl+Q does from the "Daten" menu of the page in front.
    fUi->fCloseAction_Nicht_verwenden->setShortcut(Qt::Key_Escape);
    addAction(fUi->fCloseAction_Nicht_verwenden);
    fUi->fMenu_Extras->menuAction()->setVisible(false);
    fUi->fMenu_AddIns->menuAction()->setVisible(false);
    ConnectActions();

    // A stored layout brings back the columns alone: the rows come in their list's order, which the grids mark.
    if (VX::COptions::Values.SaveGrids) {
        for (int page = kRLog; page <= kRDel; ++page)
            DB::LoadDBGrid(*this, *Page(EPage(page))->Grid(), GridSection(page));
    }
    using VX::CPrintModule;
    CPrintModule::InitConflictPage(CPrintModule::kCP_RpliConflicts, data.fRLog,
                                   {fUi->fMenu_RLog_FR_Manager, fUi->fMenu_RLog_FR_Preview, fUi->fMenu_RLog_FR_Print});
    CPrintModule::InitConflictPage(CPrintModule::kCP_DbConflicts, data.fLog,
                                   {fUi->fMenu_Log_FR_Manager, fUi->fMenu_Log_FR_Preview, fUi->fMenu_Log_FR_Print});
    CPrintModule::InitConflictPage(CPrintModule::kCP_DeletedRecords, data.fRDel,
                                   {fUi->fMenu_RDel_FR_Manager, fUi->fMenu_RDel_FR_Preview, fUi->fMenu_RDel_FR_Print});
}

TVX_Conflict_DLG::~TVX_Conflict_DLG() = default;

void TVX_Conflict_DLG::AfterConstruction() {
    TBase_Form::AfterConstruction();
    fCloseShortCut = fUi->fMenu_RLog_Close->shortcut();
}

void TVX_Conflict_DLG::ConnectActions() {
    using Platform::SetOnClick;
    TVX_Conflict_DB& data = *gVX_Conflict_DB;
    for (QAction* close :
         {fUi->fCloseAction_Nicht_verwenden, fUi->fMenu_RLog_Close, fUi->fMenu_Log_Close, fUi->fMenu_RDel_Close})
        SetOnClick(close, [this] { SetModalResult(kMR_Ok); });
    SetOnClick(fUi->fCountRecordsAction, [this, &data] {
        if (ActivePage() != kAddIn)
            data.CountRecords(Page(ActivePage())->DataSet());
    });
    for (QAction* validate : {fUi->fValidateRLogsAction, fUi->fValidateDbAction})
        SetOnClick(validate, [this] { Exclusively([this] { DoValidateActionExecute(); }, true); });
    SetOnClick(fUi->fValidateDbActionEx,
               [this, &data] { Exclusively([&data] { data.ValidateDatabase(true); }, true); });
    SetOnClick(fUi->fOpenRecordDialogAction,
               [this] { Exclusively([this] { fOpenRecordDialogActionExecute(); }, false); });
    SetOnClick(fUi->fOpenDbRecordDialogAction,
               [this] { Exclusively([this] { fOpenDbRecordDialogActionExecute(); }, false); });
    SetOnClick(fUi->fOpenDbTableDialogAction,
               [this] { Exclusively([this] { fOpenDbTableDialogActionExecute(); }, false); });
    SetOnClick(fUi->fDeleteCurDelRecordAction, [&data] { data.DeleteCurDelRecord(); });
    SetOnClick(fUi->fDeleteAllDelRecordsAction, [&data] { data.DeleteAllDelRecords(); });
    SetOnClick(fUi->fMenu_Help, [] { Platform::ShowHelp(kHelpTopic); });
    Platform::Connect(fUi->fPageControl, &QTabWidget::currentChanged, this, [this] { UpdateControls(); });
    for (TConflictPage* page : fPages)
        Platform::Connect(page->Grid(), &TCTL_DBGrid::doubleClicked, this,
                          [this] { fUi->fOpenRecordDialogAction->trigger(); });
}

EModalResult TVX_Conflict_DLG::ShowModal() {
    VX::CheckDialogPrivilege(VX::kDLP_Open);
    return TBase_Form::ShowModal();
}

void TVX_Conflict_DLG::FormShow() {
    fUi->fPageControl->setCurrentWidget(fUi->fRLog_TabSheet);
    UpdateControls();
    TBase_Form::FormShow();
}

void TVX_Conflict_DLG::FormHide() {
    // Columns that cannot be stored must not keep the dialog from closing.
    if (VX::COptions::Values.SaveGrids) {
        Platform::Guard([this] {
            for (int page = kRLog; page <= kRDel; ++page)
                DB::SaveDBGrid(*this, *Page(EPage(page))->Grid(), GridSection(page));
        });
    }
    TBase_Form::FormHide();
}

TVX_Conflict_DLG::EPage TVX_Conflict_DLG::ActivePage() const {
    const QWidget* current = fUi->fPageControl->currentWidget();
    if (current == fUi->fRLog_TabSheet)
        return kRLog;
    if (current == fUi->fLog_TabSheet)
        return kLog;
    return current == fUi->fRDel_TabSheet ? kRDel : kAddIn;
}

TConflictPage* TVX_Conflict_DLG::Page(EPage page) const {
    return fPages[page];
}

void TVX_Conflict_DLG::UpdateControls() {
    const EPage page = ActivePage();
    const QMenu* dataMenus[] = {fUi->fMenu_RLog_Data, fUi->fMenu_Log_Data, fUi->fMenu_RDel_Data};
    for (int other = kRLog; other <= kRDel; ++other) {
        dataMenus[other]->menuAction()->setVisible(other == page);
        dataMenus[other]->menuAction()->setEnabled(other == page);
        // Ctrl+Q closes from the "Daten" menu that is shown.
        fCloseItems[other]->setShortcut(other == page ? fCloseShortCut : QKeySequence());
    }
    // A page's scripts are offered only on it, and only when there are any.
    for (int other = kRLog; other <= kRDel; ++other)
        fScriptsMenus[other]->menuAction()->setVisible(other == page && !fScriptsMenus[other]->isEmpty());
    if (page == kRLog || page == kLog) {
        fUi->fValidateRLogsAction->setVisible(page == kRLog);
        fUi->fValidateRLogsAction->setEnabled(page == kRLog);
        fUi->fValidateDbAction->setVisible(page == kLog);
        fUi->fValidateDbAction->setEnabled(page == kLog);
    }
    fUi->fValidateDbActionEx->setVisible(page == kLog);
    fUi->fValidateDbActionEx->setEnabled(page == kLog);
}

// The actions

void TVX_Conflict_DLG::Exclusively(const std::function<void()>& handler, bool disableForm) {
    if (fBusy)
        return;
    const QScopedValueRollback busy(fBusy, true);
    std::optional<BTL::CDisableControl> disabled;
    if (disableForm)
        disabled.emplace(this);
    handler();
}

void TVX_Conflict_DLG::DoValidateActionExecute() {
    switch (ActivePage()) {
    case kRLog:
        gVX_Conflict_DB->RevalidateReplicationConflicts();
        break;
    case kLog:
        gVX_Conflict_DB->ValidateDatabase(false);
        break;
    case kRDel:
    case kAddIn:
        break;
    }
}

std::pair<QString, DB::TID> TVX_Conflict_DLG::CurrentRecord(bool byTableNumber) const {
    if (ActivePage() == kAddIn)
        return {};
    TDataSet* entries = Page(ActivePage())->DataSet();
    if (!entries->IsActive() || entries->IsEmpty())
        return {};
    if (ActivePage() != kRDel)
        return {entries->FieldByName("F_TAB_NAME")->AsString().trimmed(), DB::GetID(entries, "F_TAB_ID")};
    QString table = entries->FieldByName("L_TAB_NAME")->AsString().trimmed();
    if (byTableNumber) {
        const RO::CObjectDef* def =
            VX::AFormService::Get().GetRoDB()->Def().Find(entries->FieldByName("K_TAB")->AsInteger());
        table = def ? def->TableName : QString();
    }
    return {table, DB::GetID(entries, "K_PKEY")};
}

void TVX_Conflict_DLG::fOpenRecordDialogActionExecute() {
    if (const auto [table, id] = CurrentRecord(false); !table.isEmpty())
        gVX_Conflict_DB->OpenRecordDialog(table, id);
}

void TVX_Conflict_DLG::fOpenDbRecordDialogActionExecute() {
    VX::CheckDialogPrivilege(VX::kDLP_AllFields);
    if (const auto [table, id] = CurrentRecord(true); !table.isEmpty())
        gVX_Conflict_DB->OpenDbRecordDialog(table, id);
}

void TVX_Conflict_DLG::fOpenDbTableDialogActionExecute() {
    if (ActivePage() == kRDel)
        return;
    if (const auto [table, id] = CurrentRecord(false); !table.isEmpty())
        gVX_Conflict_DB->OpenDbTableDialog(table, id);
}

// What add-ins bring

QMenuBar* TVX_Conflict_DLG::GetMainMenu() const {
    return fUi->fMainMenu;
}

bool TVX_Conflict_DLG::InsertMenuItemW(QAction* item, KW::EMenuGroup group) {
    switch (group) {
    case KW::kMG_TopLevel:
        fUi->fMainMenu->insertAction(fUi->fMenu_Info->menuAction(), item);
        return true;
    case KW::kMG_Extras:
        fUi->fMenu_Extras->addAction(item);
        fUi->fMenu_Extras->menuAction()->setVisible(true);
        return true;
    case KW::kMG_Help:
        fUi->fMenu_AddIns->addAction(item);
        fUi->fMenu_AddIns->menuAction()->setVisible(true);
        return true;
    default:
        return false;
    }
}

void TVX_Conflict_DLG::RemoveMenuItem(QAction* item) {
    TBase_Form::RemoveMenuItem(item);
    for (QMenu* menu : {fUi->fMenu_Extras, fUi->fMenu_AddIns})
        menu->menuAction()->setVisible(!menu->actions().isEmpty());
}

QTabWidget* TVX_Conflict_DLG::PageControl() const {
    return fUi->fPageControl;
}

QWidget* TVX_Conflict_DLG::AddTabSheet(const QString& caption, int position) {
    QString name;
    for (int n = 1; name.isEmpty() || findChild<QWidget*>(name); ++n)
        name = "fAddinTabSheet" + QString::number(n);
    QWidget* page = TBase_Form::AddTabSheet(caption, position);
    page->setObjectName(name);
    return page;
}
