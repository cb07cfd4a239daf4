#include "vx/Replication/ExportFilters.h"

#include "BTL/Assert.h"
#include "BTL/Cursor.h"
#include "BTL/Folders.h"
#include "BTL/IniFile.h"
#include "Base/Forms/DataSetViewDialog.h"
#include "Base/Forms/Lookups.h"
#include "Base/Tables/TableManager.h"
#include "Base/Texts.h"
#include "DB/Filter/FilterManager.h"
#include "Data/DataSet.h"
#include "Platform/MessageBox.h"
#include "RO/Database.h"
#include "RO/Database_DS.h"
#include "RO/RecordManager.h"
#include "RO/Transfer/TransferDialog.h"
#include "VXRO/Classes.h"

#include "BTL/Scopes.h"
#include "DB/Filter/Find.h"
#include "Data/Controls/DataControls.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "Data/Controls/TCTL_DBMemo.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "ui_VX_DLG_ExportFilter.h"
#include "vx/MasterData/Customers/VX_LST_Customer.h"
#include "vx/MasterData/TableManagers.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>

BTL::GAuto_FormCreator<TVX_ExportFilter_DB> gVX_ExportFilter_DB;
BTL::GAuto_FormCreator<TVX_ExportFilter_LST> gVX_ExportFilter_LST;
BTL::GAuto_FormCreator<TVX_ExportFilter_DLG> gVX_ExportFilter_DLG;

namespace {

constexpr VX::EIDS kIDS_InvalidFilterName{319};

/// A filter linked with no customer: null, 0, or the link removed.
bool IsNoCustomer(DB::TID customer) {
    return customer == 0 || customer == -2;
}

/// The records of one kind of data that a filter may take: devices, machines, installations, forms.
struct CDataKind {
    const char* Flag;
    std::vector<int> Roots;
};

/// Machines have no tables of their own any more: their flag stays unset.
const CDataKind kDataKinds[] = {
    {"F_DEVICE_DATA", {VXRO::kDevice}},
    {"F_MACHINE_DATA", {}},
    {"F_EI_DATA", {VXRO::kEI_Facility}},
    {"F_FORM_DATA", {VXRO::kCustFormReport, VXRO::kEmpFormReport}},
};

bool RefersTo(const RO::CObjectDef& def, int target) {
    return std::ranges::any_of(def.References, [target](const RO::CReferenceDef& reference) {
        return reference.TargetClassNo == target && RO::IsOutgoing(reference);
    });
}

/// A table belongs to a kind of data when it is its record, hangs on such a record, or is what such a record names;
/// the customer is everyone's and no kind's.
bool BelongsTo(const RO::ADatabaseDef& definitions, const RO::CObjectDef& def, const CDataKind& kind) {
    return std::ranges::any_of(kind.Roots, [&](int root) {
        const RO::CObjectDef* rootDef = definitions.Find(root);
        return rootDef && (def.ClassNo == root || RefersTo(def, root) ||
                           (def.ClassNo != VXRO::kCustomer && RefersTo(*rootDef, def.ClassNo)));
    });
}

QString IniCondition(const QString& ini) {
    return BTL::CIniFile(ini).Value("Main", "SqlFilter").value_or(QString()).trimmed();
}

} // namespace

TVX_ExportFilter_DB::TVX_ExportFilter_DB(QObject* owner)
    : TBase_DB_CustOwner(owner, &VX::CExportFilterTabMgr::Mgr, VXRO::kExportFilter),
      fExportFilterItem(AddDetail(VXRO::kExportFilterItem, "K_EXPORT_FILTER_ID")) {
    fExportFilterItem->setObjectName("fExportFilterItem");
    SetListForm(gVX_ExportFilter_LST);
    SetDialogForm(gVX_ExportFilter_DLG);
}

void TVX_ExportFilter_DB::AfterConstruction() {
    TBase_DB_CustOwner::AfterConstruction();
    UpdateExportFilterTables();
    for (TField* field : fExportFilterItem->Fields())
        if (field->FieldName.startsWith("LF_"))
            field->Visible = false;
    // The stored numbers are made dense first, so that a new item follows the last one.
    fExportFilterItem->BeforeInsert = [this](TDataSet*) {
        if (RenumberItems())
            DB::RefreshDataSet(fExportFilterItem);
    };
    TField* table = fExportFilterItem->FieldByName("K_TABLE_ID");
    table->OnChange = [this](TField&) {
        fExportFilterItem->FieldByName("F_INI_FILTER")->Clear();
        fExportFilterItem->FieldByName("F_SQL_FILTER")->Clear();
    };
}

// The catalogue

bool TVX_ExportFilter_DB::UpdateExportFilterTables() {
    const BTL::CHourGlassCursor cursor;
    RO::ADatabase& database = *getRoDB();
    RO::CTransaction transaction(database);
    bool saved = false;
    for (const int classNo : RO::GetExportableClasses(database.Def())) {
        const RO::CObjectDef& def = database.Def().getItem(classNo);
        if (def.Kind != RO::CObjectDef::kOK_Record)
            continue;
        // Master data are what belongs to a customer.
        const bool isMaster = std::ranges::any_of(def.References, [](const RO::CReferenceDef& reference) {
            return reference.TargetClassNo == VXRO::kCustomer;
        });
        RO::CRecordPtr entry =
            database.LoadRecord(VXRO::kExportFilterTable, {def.TableName},
                                {database.Def().getItem(VXRO::kExportFilterTable).Fields.GetFieldNo("F_TABLE_NAME")});
        if (!entry)
            entry = database.CreateRecord(VXRO::kExportFilterTable);
        std::vector<std::pair<const char*, Variant>> values = {
            {"F_OBJECT_CLASS_NO", classNo},
            {"F_DISPLAY_LABEL", def.DisplayLabel},
            {"F_TABLE_NAME", def.TableName},
            {"F_VIEW_NAME", def.MainViewName},
            {"F_CATALOG_DATA", def.IsLookupTable ? 1 : 0},
            {"F_MASTER_DATA", isMaster ? 1 : 0},
        };
        for (const CDataKind& kind : kDataKinds)
            values.emplace_back(kind.Flag, BelongsTo(database.Def(), def, kind) ? 1 : 0);
        for (const auto& [field, value] : values)
            if (entry->Get(field) != value)
                entry->Set(field, value);
        if (entry->getIsNew() || entry->getIsModified()) {
            entry->Save();
            saved = true;
        }
    }
    transaction.Commit();
    if (saved) {
        database.InvalidateLookupDS(VXRO::kExportFilterTable);
        database.UpdateLookupDS(VXRO::kExportFilterTable);
    }
    return saved;
}

int TVX_ExportFilter_DB::ClassOfTable(DB::TID tableID) {
    if (tableID == 0)
        return 0;
    const Variant classNo = getRoDB()->Connection().SelectValue(
        "select F_OBJECT_CLASS_NO from T_EXPORT_FILTER_TABLE where K_ID = ?", tableID);
    return classNo.IsNull() ? 0 : classNo.ToInt();
}

// The conditions

QString TVX_ExportFilter_DB::GetCustomerCondition(DB::TID tableID) {
    const DB::TID customer = GetDLG_DataSet()->FieldByName("K_CUSTOMER_ID")->AsLargeInt();
    const int classNo = ClassOfTable(tableID);
    if (IsNoCustomer(customer) || classNo == 0 || !getRoDB()->GetRecordManager(classNo))
        return {};
    const TBase_DB* module = TBase_DB::Of(classNo);
    const auto* manager = module ? dynamic_cast<const VX::ACustOwnerTabMgr*>(module->getTableManager()) : nullptr;
    // A number, never text: the condition becomes part of the export's select.
    return manager ? manager->GetOwnerFieldName() + '=' + QString::number(customer) : QString();
}

void TVX_ExportFilter_DB::BuildSqlFilter(const QString& ini) {
    const QString own = IniCondition(ini);
    const QString customer = GetCustomerCondition(fExportFilterItem->FieldByName("K_TABLE_ID")->AsLargeInt());
    QString condition = own.isEmpty() ? customer : own;
    if (!own.isEmpty() && !customer.isEmpty())
        condition = '(' + customer + ") and (" + own + ')';
    fExportFilterItem->FieldByName("F_SQL_FILTER")->SetValue(condition);
}

void TVX_ExportFilter_DB::UpdateCustomerConditions() {
    fExportFilterItem->CheckBrowseMode();
    for (fExportFilterItem->First(); !fExportFilterItem->Eof(); fExportFilterItem->Next()) {
        if (fExportFilterItem->IsEmpty())
            break;
        if (GetCustomerCondition(fExportFilterItem->FieldByName("K_TABLE_ID")->AsLargeInt()).isEmpty())
            continue;
        const QString ini = fExportFilterItem->FieldByName("F_INI_FILTER")->AsString();
        fExportFilterItem->Edit();
        BuildSqlFilter(ini);
        fExportFilterItem->Post();
    }
}

// The items

bool TVX_ExportFilter_DB::RenumberItems() {
    const DB::TID filter = GetRecordID(GetDLG_DataSet());
    std::vector<Variant> keys;
    bool dense = true;
    for (auto rows = getRoDB()->Connection().Select(
             "select K_ID, F_ITEM_NO from T_EXPORT_FILTER_ITEM where K_EXPORT_FILTER_ID = ? order by F_ITEM_NO",
             filter);
         rows.Next();) {
        keys.push_back(rows[0]);
        dense &= rows[1].ToInt() == static_cast<int>(keys.size());
    }
    if (dense)
        return false;
    const BTL::CHourGlassCursor cursor;
    VX::RenumberItems(VXRO::kExportFilterItem, keys);
    return true;
}

void TVX_ExportFilter_DB::MoveItem(int distance) {
    if (fExportFilterItem->IsEmpty())
        return;
    fExportFilterItem->CheckBrowseMode();
    const Variant current = fExportFilterItem->FieldByName("K_ID")->Value();
    // In the stored order, whatever order the grid shows.
    std::vector<Variant> keys;
    for (auto rows = getRoDB()->Connection().Select(
             "select K_ID from T_EXPORT_FILTER_ITEM where K_EXPORT_FILTER_ID = ? order by F_ITEM_NO, K_ID",
             GetRecordID(GetDLG_DataSet()));
         rows.Next();)
        keys.push_back(rows[0]);
    const auto from = std::ranges::find(keys, current);
    if (from == keys.end())
        return;
    const auto to = from - keys.begin() + distance;
    if (to < 0 || to >= static_cast<std::ptrdiff_t>(keys.size()))
        return;
    const Variant moved = *from;
    keys.erase(from);
    keys.insert(keys.begin() + to, moved);
    VX::RenumberItems(VXRO::kExportFilterItem, keys);
    DB::RefreshDataSet(fExportFilterItem);
    fExportFilterItem->LocateID(current.ToInt64());
}

void TVX_ExportFilter_DB::PrepareAction() {
    TBase_DB_CustOwner::PrepareAction();
    fExportFilterItem->SetReadOnly(!GetDLG_DataSet()->CanModify());
}

void TVX_ExportFilter_DB::CopyDetails(TDataSet* dataSet, DB::TID sourceID) {
    const BTL::CHourGlassCursor cursor;
    RO::CTransaction transaction(*getRoDB());
    CopyContainer(VXRO::kExportFilterItems, sourceID, GetRecordID(dataSet));
    transaction.Commit();
}

void TVX_ExportFilter_DB::BeforePostMasterAndDetails() {
    TBase_DB_CustOwner::BeforePostMasterAndDetails();
}

void TVX_ExportFilter_DB::AfterCancelMasterAndDetails() {
    TBase_DB_CustOwner::AfterCancelMasterAndDetails();
}

void TVX_ExportFilter_DB::CompleteAction(bool ok) {
    if (ok)
        RenumberItems();
    fExportFilterItem->SetReadOnly(false);
    TBase_DB_CustOwner::CompleteAction(ok);
}

// The item filters

void TVX_ExportFilter_DB::StoreItemFilter(DB::TID tableID, const QString& ini) {
    if (!fExportFilterItem->IsEditing())
        fExportFilterItem->Edit();
    DB::SetID(fExportFilterItem->FieldByName("K_TABLE_ID"), tableID);
    fExportFilterItem->FieldByName("F_INI_FILTER")->SetValue(ini);
    BuildSqlFilter(ini);
}

bool TVX_ExportFilter_DB::EditIniFilter(DB::TID tableID, bool filterOnly) {
    const int classNo = ClassOfTable(tableID);
    if (fExportFilterItem->IsEmpty() || classNo == 0)
        return false;
    std::unique_ptr<TCTL_Query> view(getRoDB()->CreateDataSet(classNo, {.Writable = false}));
    DB::CFilterManager filter(view.get(), "ExportFilter");
    filter.SetPrimaryFilter(GetCustomerCondition(tableID), false);
    filter.LoadFromIniText(fExportFilterItem->FieldByName("F_INI_FILTER")->AsString());
    if (!filter.ExecuteEdit())
        return false;
    if (!filterOnly) {
        // What the filter lets through, before it is taken.
        filter.ApplyFilter(false);
        view->Open();
        const auto result = Platform::Create<TDB_DataSetViewDialog>();
        result->Init(view.get(), getRoDB()->Def().getItem(classNo).DisplayLabelPlural + " – Filterergebnis", true);
        if (!result->Execute())
            return false;
    }
    StoreItemFilter(tableID, filter.SaveToIniText());
    return true;
}

void TVX_ExportFilter_DB::EditFilterInTableList(DB::TID tableID) {
    const int classNo = ClassOfTable(tableID);
    if (fExportFilterItem->IsEmpty() || classNo == 0 || !getRoDB()->GetRecordManager(classNo))
        return;
    TBase_DB* module = TBase_DB::Of(classNo);
    if (!module) {
        EditIniFilter(tableID, false);
        return;
    }
    TBase_DbLST* list = module->Idle()->GetLSTForm();
    DB::CFilterManager* filter = list->GetFilterOf(classNo);
    if (!filter) {
        list->ChooseRecordID(0);
        return;
    }
    // The list is shared: what it showed before comes back afterwards.
    const QString primary = filter->GetPrimaryFilter();
    const QString before = filter->SaveToIniText();
    const auto restore = qScopeGuard([&] {
        filter->LoadFromIniText(before);
        filter->SetPrimaryFilter(primary);
    });
    filter->SetPrimaryFilter(GetCustomerCondition(tableID), false);
    filter->LoadFromIniText(fExportFilterItem->FieldByName("F_INI_FILTER")->AsString());
    filter->ApplyFilter();
    if (list->ChooseRecordID(0) == 0)
        return;
    StoreItemFilter(tableID, filter->SaveToIniText());
}

// The export

RO::CIE_ExportFilters TVX_ExportFilter_DB::GetExportFilters(DB::TID filterID) {
    RO::CIE_ExportFilters filters;
    for (auto rows = getRoDB()->Connection().Select("select LT_OBJECT_CLASS_NO, F_SQL_FILTER from V_EXPORT_FILTER_ITEM "
                                                    "where K_EXPORT_FILTER_ID = ? order by F_ITEM_NO",
                                                    filterID);
         rows.Next();)
        filters.push_back({rows[0].ToInt(), rows[1].ToString()});
    return filters;
}

bool TVX_ExportFilter_DB::Export() {
    TDataSet* filter = GetDLG_DataSet();
    // The name names the export's files.
    if (!VX::NamesFiles(*filter->FieldByName("F_NAME"), kIDS_InvalidFilterName))
        return false;
    const auto back = qScopeGuard([filter] {
        if (filter->IsActive() && !filter->IsEditing() && filter->CanModify())
            filter->Edit();
    });
    const Variant position = fExportFilterItem->IsEmpty() ? Variant() : fExportFilterItem->FieldByName("K_ID")->Value();
    {
        const BTL::CHourGlassCursor cursor;
        filter->CheckBrowseMode();
        fExportFilterItem->CheckBrowseMode();
    }
    if (!position.IsNull())
        fExportFilterItem->LocateID(position.ToInt64());
    const DB::TID id = GetRecordID(filter);
    RO::ADatabase& database = *getRoDB();
    if (!database.GetRecord(VXRO::kExportFilter, {id}))
        UTL::THROW_XAssert("U_VX_ExportFilter_DB: Der Exportfilter fehlt.");
    return Platform::Create<TRO_IE_StdExportDLG>()->Execute(database, GetExportFilters(id));
}

// The list

TVX_ExportFilter_LST::TVX_ExportFilter_LST(QObject* owner)
    : TBase_DbLST_CustOwner(owner, {gVX_ExportFilter_DB.CreateForm(), 9080000, KW::kDLG_ExportFilter}) {
    setWindowTitle("Exportfilter");
    VX::AddReplicationListLinks(*this);
}

// The dialog

TVX_ExportFilter_DLG::TVX_ExportFilter_DLG(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gVX_ExportFilter_DB.CreateForm(), 9090000),
      fItemSource(new TDataSource(this, gVX_ExportFilter_DB->Items())),
      fFind(std::make_unique<DB::CFind>(gVX_ExportFilter_DB->Items())) {
    Ui::VX_DLG_ExportFilter ui;
    SetupContent(ui);
    // Forms are not exported yet.
    ui.fGB_Form->setHidden(true);
    ui.fGB_Form->setEnabled(false);
    Platform::SetOnClick(ui.fBtn_SetCustomer, [this] { Guarded([this] { fBtn_SetCustomerClick(); }); });
    Platform::SetOnClick(ui.fBtn_ClearCustLink, [this] { Guarded([this] { fBtn_ClearCustLinkClick(); }); });
    Platform::SetOnClick(ui.fBtn_StdExport, [this] { Guarded([this] { Module()->Export(); }); });
    AddPage("&Filter", CreateFilterPage())->setObjectName("fTS_Filter");
    AddMemoPage("F_MEMO");
    AddExtrasPage();
    fPC_Items->setCurrentIndex(0);
}

TVX_ExportFilter_DLG::~TVX_ExportFilter_DLG() = default;

TVX_ExportFilter_DB* TVX_ExportFilter_DLG::Module() const {
    return static_cast<TVX_ExportFilter_DB*>(DataModule());
}

void TVX_ExportFilter_DLG::Guarded(const std::function<void()>& handler) {
    if (fBusy)
        return;
    const UTL::CSetBool busy(fBusy, true);
    handler();
}

QToolButton* TVX_ExportFilter_DLG::AddTool(QWidget* tools, const QString& name, const QString& hint,
                                           const QString& icon, std::function<void()> handler) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(Platform::Icon(icon));
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    Platform::SetOnClick(button, [this, handler = std::move(handler)] { Guarded(handler); });
    tools->layout()->addWidget(button);
    return button;
}

QWidget* TVX_ExportFilter_DLG::CreateFilterPage() {
    TCTL_Query* items = Module()->Items();
    auto* grid = new TCTL_DBGrid;
    grid->setObjectName("fGrid_Items");
    const RO::CObjectDef& def = Module()->getRoDB()->Def().getItem(items->ClassNo);
    std::vector<CGridColumn> columns;
    for (const int field : def.GetListFieldNos())
        columns.push_back({.FieldName = def.Fields[field].Name});
    grid->SetColumns(std::move(columns));
    grid->SetOption(kGO_Editing, true);
    grid->SetDataSource(fItemSource);

    // The tool panel
    auto* tools = new QWidget;
    auto* row = new QHBoxLayout(tools);
    row->setContentsMargins({});
    const auto fieldOfGrid = [grid]() -> const TField* {
        if (const TField* selected = grid->SelectedField())
            return selected;
        const auto shown = grid->VisibleFields();
        return shown.empty() ? nullptr : shown.front();
    };
    AddTool(tools, "fBtn_Find", "Suchen", "edit-find", [this, fieldOfGrid] {
        if (const TField* field = fieldOfGrid())
            fFind->Execute(field->FieldName);
    });
    AddTool(tools, "fBtn_FindNext", "Weitersuchen", "go-down-search", [this, fieldOfGrid] {
        if (const TField* field = fieldOfGrid())
            fFind->ExecuteNext(field->FieldName);
    });
    AddTool(tools, "fBtn_SortAsc", "Aufsteigend sortieren", "view-sort-ascending", [grid, fieldOfGrid] {
        if (const TField* field = fieldOfGrid())
            grid->OrderBy(*field, true);
    });
    AddTool(tools, "fBtn_SortDesc", "Absteigend sortieren", "view-sort-descending", [grid, fieldOfGrid] {
        if (const TField* field = fieldOfGrid())
            grid->OrderBy(*field, false);
    });
    auto* navigator = new TCTL_DBNavigator;
    navigator->setObjectName("fDBNav_Items");
    navigator->SetDataSource(fItemSource);
    row->addWidget(navigator);
    navigator->AfterClick = [this](ENavigateButton button) {
        if (button == kNB_Insert || button == kNB_Edit)
            ShowItemDetail();
    };
    AddTool(tools, "fBtn_ItemUp", "Eintrag nach oben schieben", "go-up", [this] { Module()->MoveItem(-1); });
    AddTool(tools, "fBtn_ItemDown", "Eintrag nach unten schieben", "go-down", [this] { Module()->MoveItem(1); });
    AddTool(tools, "fOpenTableDialogButton",
            "INI Filter bearbeiten. Das Filterergebnis wir in einer Tabelle angezeigt.", "view-form-table",
            [this] { Module()->EditIniFilter(ItemTable(), false); });
    AddTool(tools, "fOpenVxTableDialogButton",
            "INI Filter bearbeiten. Wenn ein Standardtabellendialog existiert, dann wird dieser geöffnet. ",
            "view-list-details", [this] { Module()->EditFilterInTableList(ItemTable()); });
    AddTool(tools, "fOpenTableFilterDialogButton", "INI Filter bearbeiten", "view-filter",
            [this] { Module()->EditIniFilter(ItemTable(), true); });
    row->addStretch();

    // The detail of one item
    fTS_ItemDetail = new QWidget;
    fTS_ItemDetail->setObjectName("fTS_ItemDetail");
    auto* form = new QFormLayout(fTS_ItemDetail);
    auto* number = new TCTL_DBEdit;
    number->setObjectName("fE_F_ITEM_NO");
    number->SetDataField("F_ITEM_NO");
    number->setMaximumWidth(120);
    auto* comment = new TCTL_DBEdit;
    comment->setObjectName("fE_F_ITEM_COMMENT");
    comment->SetDataField("F_COMMENT");
    fCB_Table = new TCTL_DBLookupCombo;
    fCB_Table->setObjectName("fCB_LT_DISPLAY_LABEL");
    fCB_Table->SetDataField("K_TABLE_ID");
    fCB_Table->SetDisplayField("LT_DISPLAY_LABEL");
    fCB_Table->SetList(Module()->getRoDB()->getLookupTable(VXRO::kExportFilterTable), "K_ID", "F_DISPLAY_LABEL");
    if (auto* list = fCB_Table->findChild<QComboBox*>())
        list->setMaxVisibleItems(16);
    // The catalogue's own list chooses as well, with its filter and its search.
    fCB_Table->AddButton(TCTL_DBLookupCombo::kChoose, [this] {
        Guarded([this] {
            const BTL::CHideForm hidden(this);
            if (const DB::TID table = VX::ChooseRecordOf(VXRO::kExportFilterTable, ItemTable()))
                fCB_Table->Choose(table);
        });
    });
    VX::SetReplicationLookupHints(fCB_Table);
    const auto addRow = [form](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption);
        label->setBuddy(control);
        form->addRow(label, control);
    };
    addRow("Nr:", number);
    addRow("Kommentar:", comment);
    addRow("&Tabelle:", fCB_Table);
    auto* sql = new TCTL_DBMemo;
    sql->setObjectName("fM_F_SQL_FILTER");
    sql->SetDataField("F_SQL_FILTER");
    auto* ini = new TCTL_DBMemo;
    ini->setObjectName("fM_F_INI_FILTER");
    ini->SetDataField("F_INI_FILTER");
    ini->SetReadOnly(true);

    fPC_Items = new QTabWidget;
    fPC_Items->setObjectName("fPC_Items");
    fPC_Items->addTab(grid, "Über&sicht");
    fPC_Items->addTab(fTS_ItemDetail, "&Detail");
    fPC_Items->addTab(sql, "SQL Filter");
    fPC_Items->addTab(ini, "INI Filter");
    DB::BindControls(fPC_Items, fItemSource);

    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(tools);
    column->addWidget(fPC_Items);
    return page;
}

void TVX_ExportFilter_DLG::ShowItemDetail() {
    fPC_Items->setCurrentWidget(fTS_ItemDetail);
    fCB_Table->setFocus();
}

DB::TID TVX_ExportFilter_DLG::ItemTable() const {
    const TCTL_Query* items = Module()->Items();
    return items->IsEmpty() ? 0 : DB::GetID(items->FieldByName("K_TABLE_ID"));
}

void TVX_ExportFilter_DLG::FormShow() {
    TBase_DbDLG_PageControl::FormShow();
    FocusField(getDataSet()->FieldByName("F_NAME"));
}

void TVX_ExportFilter_DLG::fBtn_SetCustomerClick() {
    const BTL::CHideForm hidden(this);
    TField* link = getDataSet()->FieldByName("K_CUSTOMER_ID");
    const DB::TID current = link->IsNull() ? 0 : link->AsLargeInt();
    const DB::TID customer = gVX_LST_Customer->ChooseRecordID(current);
    if (customer == 0)
        return;
    DB::SetID(link, customer);
    SetInfoCaption(Module()->getTableManager()->GetOwnerInfoText(getDataSet()));
    Module()->UpdateCustomerConditions();
}

void TVX_ExportFilter_DLG::fBtn_ClearCustLinkClick() {
    getDataSet()->FieldByName("K_CUSTOMER_ID")->Clear();
    SetInfoCaption(Module()->getTableManager()->GetOwnerInfoText(getDataSet()));
}

void TVX_ExportFilter_DLG::DoBeforeCommit() {
    // The name names the export's files.
    TField* name = getDataSet()->FieldByName("F_NAME");
    if (VX::NamesFiles(*name, kIDS_InvalidFilterName))
        return;
    FocusField(name);
    throw EAbort();
}
