#include "AddIn/Host/Table.h"

#include "AddIn/Host/AddIn.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"

namespace KW {
namespace {

constexpr char kDevices[] = "select D.*, T.DEV_KIND_ID, T.MANUFACTURER_ID, T.TEST_SPEC_GROUP_NAME as "
                            "LT_TEST_SPEC_GROUP_NAME from C_DEVICE D join DEV_TYPE T on T.TYPE_ID = D.TYPE_ID";

/// The list dataset of the table's data module, whose filter and current row the selections follow.
TDataSet* ListDataSet(ETableDialog table) {
    TBase_DB* dataModule = GetDB(table);
    if (!dataModule)
        throw Exception("Die Liste dieser Tabelle ist nicht verfügbar.");
    return dataModule->GetLST_DataSet();
}

} // namespace

// Any table

bool ATable::Open(Fn::ATable::ETableSelection selection) {
    return Open(GetOpenSql(selection));
}

bool ATable::Open(std::int64_t id) {
    return Open(GetOpenSql(id));
}

bool ATable::Open(const QString& key) {
    return Open(GetOpenSql(key));
}

ATable::CSelect ATable::GetOpenSql(Fn::ATable::ETableSelection selection) {
    switch (selection) {
    case Fn::ATable::kTS_All:
        return GetFilteredSql({});
    case Fn::ATable::kTS_Filtered: {
        const TCTL_Query* list = TCTL_Query::Get(ListDataSet(ListTable()));
        return GetFilteredSql(list ? list->GetSelectFilter() : QString());
    }
    case Fn::ATable::kTS_Current: {
        TDataSet* list = ListDataSet(ListTable());
        return GetOpenSql(GetDB(ListTable())->GetRecordID(list));
    }
    }
    return {};
}

bool ATable::Open(const CSelect& select) {
    if (select.Sql.isEmpty())
        throw Exception("Diese Auswahl gibt es nicht.");
    TCTL_Query* query = OwnQuery();
    query->Close();
    query->SetSQL(select.Sql, select.Params);
    query->SetReadOnly(true);
    query->Open();
    return query->IsActive();
}

void ATable::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::ATable;
    AddDelLink(map, F::kClass);
    map.Add(F::Open_1, Guarded<static_cast<bool (ATable::*)(F::ETableSelection)>(&ATable::Open)>);
    map.Add(F::Open_2, Guarded<static_cast<bool (ATable::*)(std::int64_t)>(&ATable::Open)>);
    map.Add(F::Open_3, Guarded<static_cast<bool (ATable::*)(const QString&)>(&ATable::Open)>);
}

// Devices

CTableInventory::CTableInventory(CAddIn* addIn, AW::AProxy* partner) : ATable(addIn, partner) {
    CreatePartner(Fn::CTableInventory::kClass);
}

ATable::CSelect CTableInventory::GetFilteredSql(const QString& filter) {
    if (filter.isEmpty())
        return {kDevices, {}};
    return {QString(kDevices) + " where D.DEV_ID in (select DEV_ID from C_DEVICE where (" + filter + "))", {}};
}

ATable::CSelect CTableInventory::GetOpenSql(std::int64_t id) {
    return {QString(kDevices) + " where D.DEV_ID = ?", {id}};
}

ATable::CSelect CTableInventory::GetOpenSql(const QString& key) {
    return {QString(kDevices) + " where D.DEV_NO = ?", {key}};
}

bool CTableInventory::OpenOfCustomer(std::int64_t customer) {
    return Open(CSelect{QString(kDevices) + " where D.CUST_ID = ?", {customer}});
}

AW::CInventory* CTableInventory::GetInventory() {
    fInventory.SetValues(getDataSet());
    return &fInventory;
}

AW::CTestSpec* CTableInventory::GetTestSpec() {
    fTestSpec.SetValuesOfDevice(getDataSet());
    return &fTestSpec;
}

template <class Record>
Record* CTableInventory::Master(Record& held, const QString& reference, const QString& table) {
    const std::int64_t id = DB::GetID(Fields().DataSet().FieldByName(reference));
    // No row has the key 0.
    if (id == 0)
        return nullptr;
    if (held.ID == id)
        return &held;
    // Each master table's key has the name of the device's reference.
    TCTL_Query query(nullptr, OwnQuery()->Database());
    if (!query.OpenSQL(QString("select * from %1 where %2 = ?").arg(table, reference), {id}))
        return nullptr;
    held.SetValues(&query);
    return &held;
}

void CTableInventory::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CTableInventory;
    using Link = CTableInventory;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::OpenOfCustomer, Unguarded<&Link::OpenOfCustomer>);
    map.Add(F::GetInventory, Unguarded<&Link::GetInventory>);
    map.Add(F::GetDeviceType, Unguarded<&Link::GetDeviceType>);
    map.Add(F::GetDeviceKind, Unguarded<&Link::GetDeviceKind>);
    map.Add(F::GetTestSpec, Unguarded<&Link::GetTestSpec>);
    map.Add(F::GetManufacture, Unguarded<&Link::GetManufacture>);
    map.Add(F::GetCostCentre, Unguarded<&Link::GetCostCentre>);
    map.Add(F::GetLocation, Unguarded<&Link::GetLocation>);
    map.Add(F::GetCustomer, Unguarded<&Link::GetCustomer>);
}

// Test specifications

CTableTestSpec::CTableTestSpec(CAddIn* addIn, AW::AProxy* partner) : ATable(addIn, partner) {
    CreatePartner(Fn::CTableTestSpec::kClass);
}

ATable::CSelect CTableTestSpec::GetFilteredSql(const QString& filter) {
    return filter.isEmpty() ? CSelect{"select * from TEST_SPEC", {}}
                            : CSelect{"select * from W_TEST_SPEC where " + filter, {}};
}

ATable::CSelect CTableTestSpec::GetOpenSql(std::int64_t id) {
    return {"select * from TEST_SPEC where TEST_SPEC_ID = ?", {id}};
}

ATable::CSelect CTableTestSpec::GetOpenSql(const QString& key) {
    return {"select * from TEST_SPEC where NAME = ?", {key}};
}

AW::CTestSpec* CTableTestSpec::GetRecord() {
    fRecord.SetValues(getDataSet());
    return &fRecord;
}

void CTableTestSpec::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CTableTestSpec;
    AddLinkPair<CTableTestSpec>(map, F::kClass);
    map.Add(F::GetRecord, Unguarded<&CTableTestSpec::GetRecord>);
}

// Customers

CTableCustomer::CTableCustomer(CAddIn* addIn, AW::AProxy* partner) : ATable(addIn, partner) {
    CreatePartner(Fn::CTableCustomer::kClass);
}

ATable::CSelect CTableCustomer::GetFilteredSql(const QString& filter) {
    return filter.isEmpty() ? CSelect{"select * from CUSTOMER", {}}
                            : CSelect{"select * from C_CUSTOMER where " + filter, {}};
}

ATable::CSelect CTableCustomer::GetOpenSql(std::int64_t id) {
    return {"select * from CUSTOMER where CUST_ID = ?", {id}};
}

ATable::CSelect CTableCustomer::GetOpenSql(const QString& key) {
    return {"select * from CUSTOMER where CUST_NO = ?", {key}};
}

AW::CCustomer* CTableCustomer::GetRecord() {
    fRecord.SetValues(getDataSet());
    return &fRecord;
}

void CTableCustomer::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CTableCustomer;
    AddLinkPair<CTableCustomer>(map, F::kClass);
    map.Add(F::GetRecord, Unguarded<&CTableCustomer::GetRecord>);
}

} // namespace KW
