#include "Base/Forms/Base_DbLST.h"

#include "Base/Modules/TableNumbers.h"
#include "Base/Options/Options.h"
#include "Base/Services/FormService.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Filter/Find.h"
#include "DB/GridLayout.h"
#include "Platform/Application.h"
#include "RO/Database.h"
#include "Report/Manager.h"
#include "Rights/Privileges.h"
#include "ui_Base_DbLST.h"

#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

constexpr char kGridSection[] = "Grid";
/// How long the grid must have been at rest before its rows are counted.
constexpr int kCountDelayMs = 120;

/// The lists that have been shown, the latest last.
QList<QPointer<TBase_DbLST>>& ShownLists() {
    static QList<QPointer<TBase_DbLST>> lists;
    return lists;
}

const RO::CObjectDef& DefOf(const TBase_DB& dataModule) {
    return dataModule.getRoDB()->Def().getItem(dataModule.getClassNo());
}

QString Grouped(int number) {
    return QLocale(QLocale::German).toString(number);
}

} // namespace

/// Lets the list show a dataset of its own for a scope. Moving the data module's would store a record that a dialog
/// is still editing.
class TBase_DbLST::CStandIn {
public:
    explicit CStandIn(TBase_DbLST& list)
        : fList(list),
          fMain(*list.fFilter->Query()),
          fQuery(list.fDataModule->getRoDB()->CreateDataSet(list.fDataModule->getClassNo(), {.Writable = false})),
          fOwnFilter(fQuery.get(), DefOf(*list.fDataModule).TableName),
          fFilter(list.fFilter, &fOwnFilter),
          fOnStandIn(list.fOnStandIn, true) {
        fQuery->setSQL_PrimaryFilter1(fMain.getSQL_PrimaryFilter1());
        fQuery->setSQL_PrimaryFilter2(fMain.getSQL_PrimaryFilter2());
        fQuery->Open();
        Platform::Connect(&fOwnFilter, &DB::CFilterManager::FilterChanged, &list, [&list] { list.ShowFilter(); });
        Show(*fQuery);
    }

    ~CStandIn() { Show(fMain); }

private:
    void Show(TCTL_Query& query) {
        fList.fFind = std::make_unique<DB::CFind>(&query);
        fList.FDataSource->SetDataSet(&query);
    }

    TBase_DbLST& fList;
    TCTL_Query& fMain;
    std::unique_ptr<TCTL_Query> fQuery;
    DB::CFilterManager fOwnFilter;
    QScopedValueRollback<DB::CFilterManager*> fFilter;
    QScopedValueRollback<bool> fOnStandIn;
};

TBase_DbLST::TBase_DbLST(QObject* owner, const CDBFormInitData& init)
    : TBase_Form(owner, {init.FormNo, init.DialogNo ? init.DialogNo : init.DataModule->DialogNo()}),
      fUi(std::make_unique<Ui::Base_DbLST>()),
      fDataModule(init.DataModule),
      fModuleDialogNo(VX::ModuleDialogOfClass(init.DataModule->getClassNo())),
      fCountTimer(new QTimer(this)) {
    SetupUi(*fUi);
    setObjectName({});
    setWindowTitle(DefOf(*fDataModule).DisplayLabelPlural);
    FDBNavigator = fUi->FDBNavigator;
    FDBGrid = fUi->FDBGrid;
    FToolBar = fUi->FToolBar;
    FMenu_Data = fUi->FMenu_Data;
    FMenu_Import = fUi->FMenu_Import;
    FMenu_Export = fUi->FMenu_Export;
    FMenu_Extras = fUi->FMenu_Extras;
    FMainMenuFilter = fUi->FMainMenuFilter;
    fMenu_Tables = fUi->fMenu_Tables;

    TCTL_Query* query = fDataModule->getIQuery();
    fFilter = new DB::CFilterManager(query, DefOf(*fDataModule).TableName, this);
    Platform::Connect(fFilter, &DB::CFilterManager::FilterChanged, this, [this] {
        if (!VX::COptions::Values.FilterKeepCursor && IsVisible() && !getDataSet()->IsEditing())
            getDataSet()->First();
    });
    fFind = std::make_unique<DB::CFind>(query);
    FDataSource = new TDataSource(this, query);
    FDataSource->setObjectName("FDataSource");
    FDataSource->AutoEdit = false;
    const auto sorting = std::make_shared<QString>(query->GetSorting());
    Platform::Connect(FDataSource, &TDataSource::RowsChanged, this, [this, query, sorting] {
        const QString previous = std::exchange(*sorting, query->GetSorting());
        if (!VX::COptions::Values.SortingKeepCursor && IsVisible() && previous != *sorting)
            Platform::Defer(this, [this] { getDataSet()->First(); });
    });
    SetVisibleColumnsInDBGrid();
    FDBGrid->SetDataSource(FDataSource);
    FDBNavigator->SetDataSource(FDataSource);

    SetUpRecordCommands();
    SetUpViewCommands();
    SetUpFilterCommands();
    SetUpWindowCommands();
    SetUpToolBar();

    QPalette tinted = palette();
    tinted.setColor(QPalette::Window, QColor(0xfd, 0xf3, 0xd0));
    tinted.setColor(QPalette::WindowText, Qt::black);
    fUi->fFilterBar->setPalette(tinted);
    fUi->fFilterBar->hide();
    fUi->fFilterIcon->setPixmap(Platform::Icon("view-filter").pixmap(16));

    fCountTimer->setSingleShot(true);
    FDBGrid->viewport()->installEventFilter(this);
    Platform::Connect(fCountTimer, &QTimer::timeout, this, [this] { CountRecords(); });
    Platform::Connect(fFilter, &DB::CFilterManager::FilterChanged, this, [this] { ShowFilter(); });
    Platform::Connect(FDataSource, &TDataSource::RowsChanged, this, [this] {
        fCount.reset();
        if (IsVisible())
            UpdateControls();
    });
    Platform::Connect(FDataSource, &TDataSource::DataChanged, this, [this](TField* field) {
        if (!field && IsVisible())
            UpdateControls();
    });
    Platform::Connect(FDataSource, &TDataSource::StateChanged, this, [this] {
        if (IsVisible())
            UpdateControls();
    });
}

TBase_DbLST::~TBase_DbLST() {
    // The controls outlive this part of the object, and must not call it any more.
    FDataSource->disconnect(this);
    FDBGrid->viewport()->removeEventFilter(this);
}

void TBase_DbLST::AfterConstruction() {
    const bool isGeneric =
        metaObject() == &staticMetaObject || metaObject() == &TBase_DbLST_CustOwner::staticMetaObject;
    if (isGeneric && objectName().isEmpty())
        setObjectName("LST_" + DefOf(*fDataModule).TableName);
    UpdateMenus();
    TBase_Form::AfterConstruction();

    if (VX::COptions::Values.SaveGrids)
        DB::LoadDBGrid(*this, *FDBGrid, kGridSection);
}

TBase_DbLST* TBase_DbLST::GetCurDbLST() {
    ShownLists().removeIf([](const auto& list) { return !list; });
    const auto current =
        std::find_if(ShownLists().rbegin(), ShownLists().rend(), [](const auto& list) { return list->IsOpen(); });
    return current == ShownLists().rend() ? nullptr : current->data();
}

TBase_DB* TBase_DbLST::DataModule() const {
    return fDataModule;
}

TDataSet* TBase_DbLST::getDataSet() const {
    return FDataSource->DataSet();
}

int TBase_DbLST::ModuleDialogNo() const {
    return fModuleDialogNo;
}

TBase_DbLST::EOpenMode TBase_DbLST::GetOpenMode() const {
    if (fChoosing)
        return kOM_Choose;
    return IsOpen() ? kOM_Edit : kOM_Closed;
}

DB::CFilterManager* TBase_DbLST::getFilterManager() const {
    return fFilter;
}

DB::CFilterManager* TBase_DbLST::GetFilterOf(int classNo) const {
    return classNo == fDataModule->getClassNo() ? fFilter : nullptr;
}

bool TBase_DbLST::getCanModify() const {
    return !fReadOnly && getDataSet()->CanModify();
}

void TBase_DbLST::SetReadOnly(bool readOnly) {
    fReadOnly = readOnly;
    UpdateControls();
}

void TBase_DbLST::SetVisibleColumnsInDBGrid() {
    const RO::CObjectDef& def = DefOf(*fDataModule);
    const auto placeOf = [&def](const TField* field) {
        const RO::CFieldDef* fieldDef = def.Fields.Find(field->FieldName);
        return fieldDef && fieldDef->GridIndex >= 0 ? fieldDef->GridIndex : std::numeric_limits<int>::max();
    };
    std::vector<std::pair<int, const TField*>> fields;
    for (const TField* field : getDataSet()->Fields())
        if (field->Visible && field->DataType != kFT_Blob)
            fields.emplace_back(placeOf(field), field);
    std::ranges::stable_sort(fields, {}, [](const auto& entry) { return entry.first; });

    std::vector<CGridColumn> columns;
    for (const auto& [place, field] : fields)
        columns.push_back({field->FieldName});
    FDBGrid->SetColumns(std::move(columns));
}

FR::CManager* TBase_DbLST::ReportManager() {
    if (!fReports) {
        fReports = std::make_unique<FR::CManager>();
        VX::AFormService::Get().InitPrintModule(this);
        if (fReports->Jobs().empty()) {
            const RO::CObjectDef& def = DefOf(*fDataModule);
            fReports->AddJobW(
                std::make_unique<FR::AJob>(def.TableName, fDataModule->getIQuery(), def.DisplayLabelPlural));
        }
        fReports->SetMenus(fUi->FMenuTemplates, fUi->FMenuPreview, fUi->FMenuPrint, fUi->FMenuPdf);
    }
    for (const auto& job : fReports->Jobs()) {
        if (job->DataSet() != getDataSet())
            continue;
        if (!job->OnGetColumns)
            job->OnGetColumns = [this] { return FDBGrid->VisibleFields(); };
        if (!job->OnGetFilterText)
            job->OnGetFilterText = [this] { return FilterText(); };
    }
    return fReports.get();
}

// Showing and choosing

EModalResult TBase_DbLST::ShowModal() {
    if (!IsOpen())
        return TBase_Form::ShowModal();
    const EModalResult result = ShowNested(!fChoosing);
    UpdateControls();
    return result;
}

void TBase_DbLST::FormShow() {
    TBase_Form::FormShow();
    if (IsResuming())
        return;
    VX::CheckPrivilege(fDataModule->getClassNo(), UR::kTP_Visible);
    fFilter->Query()->setSQL_RowCountLimit(std::max(VX::COptions::Values.RowCountLimit, 0));
    TCTL_Query* query = fFilter->Query();
    const DB::TID start = std::exchange(fPreselection, 0);
    if (!getDataSet()->IsEditing() && !fOnStandIn) {
        SyncRows(start);
        if (fOpensOnFirstRow && (start == 0 || query->GetCurrID() != start))
            getDataSet()->First();
    }
    // Reading the rows has stood the list on its row as a rule; going there counts the rows before it once more.
    if (start != 0 && query->GetCurrID() != start)
        query->LocateID(start);
    ReportManager();
    ShowFilter();
    FDBGrid->setFocus();
    ShownLists().removeAll(this);
    ShownLists().append(this);
}

void TBase_DbLST::SyncRows(DB::TID at) {
    // Most data modules read their rows again by themselves, and once is enough.
    bool isFresh = false;
    const QObject scope;
    connect(FDataSource, &TDataSource::RowsChanged, &scope, [&isFresh] { isFresh = true; });
    fDataModule->GetLST_DataSet();
    fDataModule->SyncTables(at);
    if (!isFresh)
        fFilter->Refresh(at == 0 ? Variant() : Variant(at));
}

void TBase_DbLST::FormHide() {
    // Columns that cannot be stored must not keep the list from closing.
    Platform::Guard([this] { DB::SaveDBGrid(*this, *FDBGrid, kGridSection); });
    TBase_Form::FormHide();
}

DB::TID TBase_DbLST::ChooseRecordID(DB::TID preselection) {
    return Choose(preselection, std::nullopt);
}

bool TBase_DbLST::ChooseRecord(DB::TID& id) {
    const DB::TID chosen = ChooseRecordID(id);
    if (chosen != 0)
        id = chosen;
    return chosen != 0;
}

bool TBase_DbLST::ChooseRecordAndSetID(TField* field) {
    const DB::TID id = ChooseRecordID(DB::GetID(field));
    if (id == 0)
        return false;
    DB::EditTable(field->DataSet());
    DB::SetID(field, id);
    return true;
}

DB::TID TBase_DbLST::Choose(DB::TID preselection, const std::optional<QString>& primaryFilter) {
    const bool wasOpen = IsOpen();
    const auto showState = qScopeGuard([this] { Platform::Guard([this] { ShowFilter(); }); });
    const QString outerPrimaryFilter = fFilter->GetPrimaryFilter();
    if (getDataSet()->IsEditing()) {
        const CStandIn standIn(*this);
        fFilter->SetPrimaryFilter(primaryFilter.value_or(outerPrimaryFilter));
        return RunChooser(preselection);
    }

    TCTL_Query* query = fFilter->Query();
    const DB::TID outerID = query->IsActive() ? query->GetCurrID() : 0;
    const auto outerExpressions = fFilter->Expressions();
    DB::TID chosen = 0;
    const auto restore = qScopeGuard([&] {
        Platform::Guard([&] {
            if (wasOpen && fFilter->Expressions() != outerExpressions) {
                fFilter->ClearExpressions();
                for (const DB::CFilterExpression& expression : outerExpressions)
                    fFilter->AddExpression(expression);
                fFilter->ApplyFilter();
            }
            if ((wasOpen || primaryFilter) && fFilter->GetPrimaryFilter() != outerPrimaryFilter)
                fFilter->SetPrimaryFilter(outerPrimaryFilter);
            if (const DB::TID id = wasOpen || chosen == 0 ? outerID : chosen; id != 0 && id != query->GetCurrID())
                query->LocateID(id);
        });
    });
    if (primaryFilter && *primaryFilter != outerPrimaryFilter)
        fFilter->SetPrimaryFilter(*primaryFilter);
    chosen = RunChooser(preselection);
    return chosen;
}

DB::TID TBase_DbLST::RunChooser(DB::TID preselection) {
    const QScopedValueRollback choosing(fChoosing, true);
    const QScopedValueRollback start(fPreselection, preselection);
    // The key is taken as the user confirms: the handlers of the closing may move the dataset.
    const QScopedValueRollback chosen(fChosen, DB::TID{0});
    const QString title = windowTitle();
    setWindowTitle(title + " – Auswahl");
    const auto restoreTitle = qScopeGuard([&] { setWindowTitle(title); });
    return ShowModal() == kMR_Ok ? fChosen : 0;
}

void TBase_DbLST::DoOK() {
    if (fChoosing) {
        if (getDataSet()->IsEmpty())
            return;
        fChosen = fFilter->Query()->GetCurrID();
    }
    TBase_Form::DoOK();
}

void TBase_DbLST::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel))
        Platform::Guard([this] { DoESC(); });
    else
        TBase_Form::keyPressEvent(event);
}

// What the window says about its rows

void TBase_DbLST::UpdateControls() {
    UpdateRecordCommands();
    UpdateFilterCommands();
    UpdateMenus();
    UpdateStatus();
}

QString TBase_DbLST::FilterText() const {
    return fFilter->GetDisplayText();
}

void TBase_DbLST::ShowFilter() {
    const QString text = FilterText();
    const QString name = fFilter->getCurrFilterName();
    fUi->fFilterText->setText(name.isEmpty() ? text : name + ": " + text);
    fUi->fFilterBar->setHidden(text.isEmpty());
    UpdateControls();
}

void TBase_DbLST::UpdateStatus() {
    TDataSet* rows = FDataSource->ActiveDataSet();
    if (!rows || rows->IsEmpty())
        return fUi->fRecordCount->setText("Keine Datensätze");
    if (rows->AllRowsFetched())
        fCount = rows->FetchRows(0);
    QString text = "Datensatz " + Grouped(rows->RowIndex() + 1);
    if (fCount) {
        text += " von " + Grouped(*fCount);
        if (*fCount == fFilter->Query()->getSQL_RowCountLimit())
            text += " (die Anzeige ist in den Optionen auf diese Anzahl begrenzt)";
    }
    fUi->fRecordCount->setText(text);
}

// Counting reads the whole table, so it waits until the rows have been painted.
bool TBase_DbLST::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !fCount && watched == FDBGrid->viewport())
        fCountTimer->start(kCountDelayMs);
    return TBase_Form::eventFilter(watched, event);
}

void TBase_DbLST::CountRecords() {
    if (!isVisible() || FDataSource->State() != kDS_Browse || getDataSet()->ControlsDisabled())
        return;
    fCount = 0; // A failure is shown once, not after every paint.
    fCount = getDataSet()->RecordCount();
    UpdateStatus();
}
