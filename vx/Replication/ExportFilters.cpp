#include "vx/Replication/ExportFilters.h"

#include "BTL/Assert.h"
#include "BTL/Cursor.h"
#include "BTL/Folders.h"
#include "BTL/IniFile.h"
#include "Base/Texts.h"
#include "DB/Filter/FilterManager.h"
#include "Data/DataSet.h"
#include "Platform/MessageBox.h"
#include "RO/Database.h"
#include "RO/Database_DS.h"
#include "RO/Transfer/TransferDialog.h"
#include "VXRO/Classes.h"

#include "vx/MasterData/TableManagers.h"
#include <QScopeGuard>

BTL::GAuto_FormCreator<TVX_ExportFilter_DB> gVX_ExportFilter_DB;
BTL::GAuto_FormCreator<TVX_ExportFilter_LST> gVX_ExportFilter_LST;

namespace {

constexpr VX::EIDS kIDS_InvalidFilterName{319};

/// A filter linked with no customer: null, 0, or the link removed.
bool IsNoCustomer(DB::TID customer) {
    return customer == 0 || customer == -2;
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
        const std::pair<const char*, Variant> values[] = {
            {"F_OBJECT_CLASS_NO", classNo},
            {"F_DISPLAY_LABEL", def.DisplayLabel},
            {"F_TABLE_NAME", def.TableName},
            {"F_VIEW_NAME", def.MainViewName},
            {"F_CATALOG_DATA", def.IsLookupTable ? 1 : 0},
            {"F_MASTER_DATA", isMaster ? 1 : 0},
        };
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

bool TVX_ExportFilter_DB::EditIniFilter(DB::TID tableID, bool /*filterOnly*/) {
    const int classNo = ClassOfTable(tableID);
    if (fExportFilterItem->IsEmpty() || classNo == 0)
        return false;
    std::unique_ptr<TCTL_Query> view(getRoDB()->CreateDataSet(classNo, {.Writable = false}));
    DB::CFilterManager filter(view.get(), "ExportFilter");
    filter.SetPrimaryFilter(GetCustomerCondition(tableID), false);
    filter.LoadFromIniText(fExportFilterItem->FieldByName("F_INI_FILTER")->AsString());
    if (!filter.ExecuteEdit())
        return false;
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
    if (const QString name = filter->FieldByName("F_NAME")->AsString(); !BTL::HasValidFileNameChars(name, false)) {
        VX::Ci18n::MessageBox1_VA(kIDS_InvalidFilterName, kMB_IconError, name);
        return false;
    }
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
