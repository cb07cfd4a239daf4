#include "RO/Database_DS.h"

#include "RO/ClassDataSet.h"
#include "RO/Validator.h"

#include <ranges>

namespace RO {
namespace {

/// The table and all that it refers to, directly or not: the texts of its view come from these.
void CollectSources(CEngine& engine, const CRecordManager& table, std::vector<const CRecordManager*>& sources) {
    if (std::ranges::count(sources, &table) > 0)
        return;
    sources.push_back(&table);
    for (const CReferenceDef& reference : table.Def.References)
        if (IsOutgoing(reference) && engine.Def().Find(reference.TargetClassNo))
            CollectSources(engine, engine.RecordManagerOf(reference.TargetClassNo), sources);
}

void AssignFields(ARecord& record, const TDataSet& dataSet) {
    for (const CFieldDef& def : record.Def().Fields)
        if (const TField* field = dataSet.FindField(def.Name); field && def.IsStored() && !def.IsBookkeeping)
            record.SetValue_(def.No, field->Value());
}

CKey KeyOfCurrentRow(const CObjectDef& def, const TDataSet& dataSet) {
    CKey key;
    for (const int field : def.KeyFieldNos)
        key.push_back(dataSet.FieldByName(def.Fields[field].Name)->Value());
    return key;
}

/// Refreshing would post what the user is still typing.
bool CanRefresh(const TDataSet* dataSet) {
    return dataSet && dataSet->State() == kDS_Browse;
}

} // namespace

ADatabase_DS::ADatabase_DS(std::shared_ptr<CEngine> engine) : fEngine(std::move(engine)) {}

ADatabase_DS::~ADatabase_DS() = default;

void ADatabase_DS::ClearCaches() {
    fEngine->ResetObjects();
}

TCTL_Query* ADatabase_DS::CreateDataSet(int classNo, const CDataSetMode& mode) {
    return new CClassDataSet(*fEngine, classNo, mode);
}

void ADatabase_DS::InitFieldsOf(TDataSet* dataSet, int classNo) {
    const CObjectDef& def = fEngine->RecordManagerOf(classNo).Def;
    for (TField* field : dataSet->Fields())
        if (const CFieldDef* fieldDef = def.Fields.Find(field->FieldName))
            InitField(*field, *fieldDef);
}

TCTL_Query* ADatabase_DS::getMainDataSet(int classNo) {
    if (!fEngine->Def().Find(classNo))
        return nullptr;
    CRecordManager& table = fEngine->RecordManagerOf(classNo);
    if (table.MainDataSetIsStale && CanRefresh(table.MainDataSet)) {
        table.MainDataSetIsStale = false;
        table.MainDataSet->Refresh();
    }
    return table.MainDataSet;
}

void ADatabase_DS::setMainDataSet(int classNo, TCTL_Query* dataSet) {
    CRecordManager& table = fEngine->RecordManagerOf(classNo);
    table.MainDataSet = dataSet;
    table.MainDataSetIsStale = false;
}

void ADatabase_DS::InsertRecord(int classNo, const TDataSet* dataSet) {
    const CRecordPtr record = fEngine->RecordManagerOf(classNo).NewRecord(CKey(), true);
    AssignFields(*record, *dataSet);
    record->Save();
}

void ADatabase_DS::UpdateRecord(int classNo, const TDataSet* dataSet) {
    CRecordManager& records = fEngine->RecordManagerOf(classNo);
    const CRecordPtr record = records.GetRecord(KeyOfCurrentRow(records.Def, *dataSet));
    if (!record)
        RaiseDeleted(records.Def);
    AssignFields(*record, *dataSet);
    record->Save();
}

CRecordPtr ADatabase_DS::GetCurRecord(int classNo) {
    const TCTL_Query* dataSet = getMainDataSet(classNo);
    if (!dataSet || !dataSet->IsActive() || dataSet->IsEmpty())
        return nullptr;
    CRecordManager& records = fEngine->RecordManagerOf(classNo);
    return records.GetRecord(KeyOfCurrentRow(records.Def, *dataSet));
}

void ADatabase_DS::SyncCurRecord(int classNo) {
    if (const CRecordPtr record = GetCurRecord(classNo))
        record->Refresh();
}

void ADatabase_DS::SyncMainDataSet(int classNo) {
    if (TCTL_Query* dataSet = getMainDataSet(classNo); CanRefresh(dataSet) && !dataSet->IsEmpty())
        dataSet->RefreshRecord();
}

TCTL_Query* ADatabase_DS::getLookupTable(int classNo) {
    CRecordManager& table = fEngine->RecordManagerOf(classNo);
    if (!table.LookupDataSet) {
        table.LookupDataSet =
            CreateDataSet(classNo, {.Writable = false, .FetchMode = TCTL_Query::kFM_Buffered, .Owner = this});
        CollectSources(*fEngine, table, table.LookupSources);
    }
    std::uint64_t writeCount = 0;
    for (const CRecordManager* source : table.LookupSources)
        writeCount += source->WriteCount;

    // Noted first, because the controls that show the dataset may ask for it while it is being read.
    const bool isStale = std::exchange(table.LookupReadAt, writeCount) != writeCount;
    if (!table.LookupDataSet->IsActive())
        table.LookupDataSet->Open();
    else if (isStale)
        table.LookupDataSet->Refresh();
    return table.LookupDataSet;
}

void ADatabase_DS::InvalidateDS(int classNo) {
    if (fEngine->Def().Find(classNo))
        fEngine->RecordManagerOf(classNo).MainDataSetIsStale = true;
    InvalidateLookupDS(classNo);
}

void ADatabase_DS::InvalidateLookupDS(int classNo) {
    if (fEngine->Def().Find(classNo))
        ++fEngine->RecordManagerOf(classNo).WriteCount;
}

void ADatabase_DS::UpdateMainDS(int classNo) {
    InvalidateDS(classNo);
    getMainDataSet(classNo);
}

void ADatabase_DS::UpdateLookupDS(int classNo) {
    InvalidateLookupDS(classNo);
    if (fEngine->Def().Find(classNo) && fEngine->RecordManagerOf(classNo).LookupDataSet)
        getLookupTable(classNo);
}

void ADatabase_DS::UpdateLookupDSOf(int classNo) {
    if (!fEngine->Def().Find(classNo))
        return;
    for (const CReferenceDef& reference :
         fEngine->RecordManagerOf(classNo).Def.References | std::views::filter(IsOutgoing))
        UpdateLookupDS(reference.TargetClassNo);
}

void ADatabase_DS::RefreshLookupDS(int classNo) {
    if (!fEngine->Def().Find(classNo))
        return;
    const CRecordManager& rows = fEngine->RecordManagerOf(classNo);
    InvalidateLookupDS(classNo);
    for (const CRecordManager* table : fEngine->RecordManagers())
        if (table->LookupDataSet && std::ranges::count(table->LookupSources, &rows) > 0)
            getLookupTable(table->getClassNo());
}

} // namespace RO
