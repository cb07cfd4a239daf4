#include "Base/Tables/TableManager.h"

#include "Base/Services/FormService.h"
#include "Base/Tables/CustAddress.h"
#include "Platform/MessageBox.h"
#include "RO/Database.h"

#include <map>

namespace VX {
namespace {

const RO::CObjectDef& DefOf(int classNo) {
    return AFormService::Get().GetRoDB()->Def().getItem(classNo);
}

bool IsReference(const RO::CObjectDef& def, int field) {
    return def.Fields[field].ReferenceNo >= 0;
}

/// An owner is never unique by itself: it says among which records the other fields are.
bool AreUniqueTogether(const RO::CObjectDef& def, const RO::CFieldNos& fields) {
    const auto isKey = [&](const RO::CIndexDef& index) {
        return index.IsUnique && std::ranges::is_permutation(index.FieldNos, fields);
    };
    return std::ranges::any_of(def.Indexes, isKey) || std::ranges::is_permutation(def.SecondaryKeyFieldNos, fields) ||
           std::ranges::any_of(fields, [&](int field) { return IsReference(def, field); });
}

void CheckUnique(const RO::CObjectDef& def, TDataSet* dataSet, DB::TID id, const RO::CFieldNos& fields) {
    QStringList conditions{def.KeyField().SqlName() + " <> ?"};
    CRow params{id};
    QStringList terms;
    QString firstTyped;
    bool isChanged = dataSet->State() == kDS_Insert;
    bool isFilled = false;
    for (const int fieldNo : fields) {
        const RO::CFieldDef& fieldDef = def.Fields[fieldNo];
        const TField* field = dataSet->FieldByName(fieldDef.Name);
        isChanged |= field->IsChanged();
        conditions << fieldDef.SqlName() + (field->IsNull() ? " is null" : " = ?");
        if (!field->IsNull())
            params.push_back(field->Value());
        if (IsReference(def, fieldNo) || field->AsString().isEmpty())
            continue;
        isFilled = true;
        terms << QString("dem Wert „%1“ im Feld „%2“").arg(field->DisplayText(), fieldDef.DialogDisplayLabel);
        if (firstTyped.isEmpty())
            firstTyped = fieldDef.Name;
    }
    if (!isChanged || (!isFilled && !std::ranges::all_of(fields, [&](int no) { return IsReference(def, no); })))
        return;
    const QString sql = "select first 1 1 from " + def.TableName + " where " + conditions.join(" and ");
    if (!AFormService::Get().GetDatabase()->SelectWith(sql, params).Next())
        return;
    throw EDatabaseError(QString("In „%1“ gibt es bereits einen Datensatz mit %2.")
                             .arg(def.DisplayLabelPlural, isFilled ? terms.join(" und ") : "dieser Auswahl"),
                         isFilled ? firstTyped : def.Fields[fields.back()].Name);
}

} // namespace

bool IsOwnerKey(const RO::CObjectDef& def, const RO::CFieldDef& field) {
    return field.ReferenceNo >= 0 && def.References[field.ReferenceNo].Kind == RO::CReferenceDef::kRK_Owner;
}

std::vector<const RO::CObjectDef*> OwnedContainersOf(const RO::ADatabaseDef& definitions, const RO::CObjectDef& def) {
    std::vector<const RO::CObjectDef*> containers;
    for (const RO::CReferenceDef& reference : def.References) {
        const RO::CObjectDef* container = definitions.Find(reference.TargetClassNo);
        if (reference.Kind != RO::CReferenceDef::kRK_Container || !container || container->KeyFieldNos.size() != 1)
            continue;
        const RO::CObjectDef& item = definitions.getItem(container->RecordClassNo);
        if (IsOwnerKey(item, item.Fields[container->KeyFieldNos.front()]))
            containers.push_back(container);
    }
    return containers;
}

void RenumberItems(int itemClassNo, const std::vector<Variant>& keys) {
    RO::ADatabase& database = *AFormService::Get().GetRoDB();
    const RO::CObjectDef& def = database.Def().getItem(itemClassNo);
    const RO::CObjectDef* list = database.Def().FindListDef(def.TableName);
    if (!list)
        return;
    const QString update = QString("update %1 set %2 = ? where %3 = ?")
                               .arg(def.TableName, list->Fields[list->ItemNoFieldNo].Name, def.KeyField().SqlName());
    RO::CTransaction transaction(database);
    // By way of numbers that no item has, because some lists keep theirs unique.
    for (const int offset : {-static_cast<int>(keys.size()) - 2, 1}) {
        for (int itemNo = offset; const Variant& key : keys)
            database.Connection().Execute(update, itemNo++, key);
    }
    transaction.Commit();
}

ATableManager::ATableManager(int classNo, const QString& idField, const QString& noField)
    : fClassNo(classNo), fIDField(idField), fNoField(noField) {}

int ATableManager::GetTableNo() const {
    return fClassNo;
}

QString ATableManager::GetTableName() const {
    return DefOf(fClassNo).TableName;
}

QString ATableManager::GetIDFieldName() const {
    return fIDField;
}

QString ATableManager::GetNoFieldName() const {
    return fNoField;
}

void ATableManager::InitRecord(TDataSet*) {}

void ATableManager::InitRecordAfterInsert(TDataSet*) {}

void ATableManager::InitRecordAfterDup(TDataSet*) {}

void ATableManager::SQLCopy(DB::TID sourceID, DB::TID targetID) {
    const RO::ADatabase& database = *AFormService::Get().GetRoDB();
    for (const RO::CObjectDef* container : OwnedContainersOf(database.Def(), DefOf(fClassNo))) {
        if (container->Kind == RO::CObjectDef::kOK_List)
            CopyContainer(container->ClassNo, sourceID, targetID);
    }
}

void ATableManager::CopyContainer(int containerClassNo, DB::TID sourceID, DB::TID targetID) {
    RO::ADatabase& database = *AFormService::Get().GetRoDB();
    const RO::CContainerPtr source = database.GetContainer(containerClassNo, sourceID);
    if (!source)
        return;
    for (const RO::CRecordPtr& item : source->Items()) {
        const RO::CRecordPtr copy = database.CreateRecord(item->getClassNo());
        for (const RO::CFieldDef& field : item->Def().Fields) {
            if (field.IsStored() && !field.IsBookkeeping && field.No != item->Def().KeyField().No)
                copy->SetValue_(field.No, item->GetValue_(field.No));
        }
        copy->SetValue_(source->Def().KeyFieldNos.front(), targetID);
        copy->Save();
    }
}

void ATableManager::SQLDelete(DB::TID id) {
    if (const RO::CRecordPtr record = AFormService::Get().GetRoDB()->GetRecord(fClassNo, id))
        record->Delete();
}

bool ATableManager::SyncDataSet(TDataSet* target, TDataSet* source) {
    return source->IsActive() && !source->IsEmpty() && LocateID(target, GetID(source));
}

bool ATableManager::IsOwnerIDReadOnly() {
    return false;
}

bool ATableManager::LocateID(TDataSet* dataSet, DB::TID id) {
    return dataSet->Locate(fIDField, id);
}

bool ATableManager::LocateNo(TDataSet* dataSet, const QString& no) {
    return !fNoField.isEmpty() && dataSet->Locate(fNoField, no);
}

DB::TID ATableManager::GetID(TDataSet* dataSet) {
    const TField* key = dataSet->FieldByName(fIDField);
    return key->IsNumber() ? DB::GetID(key) : 0;
}

DB::TID ATableManager::GetOwnerID(TDataSet*) {
    return 0;
}

QString ATableManager::GetOwnerInfoText(TDataSet*) {
    return {};
}

bool ATableManager::MessageBoxIfProtectedDefaultRecord(TDataSet* dataSet) {
    const RO::CObjectDef& def = DefOf(fClassNo);
    const DB::TID id = GetID(dataSet);
    if (id == 0 || (id != fDefaultRecordID && !(id == -1 && def.HasDefaultRow)))
        return false;
    Platform::ShowInformation(
        QString("Der Standardeintrag in „%1“ kann weder geändert noch gelöscht werden.").arg(def.DisplayLabelPlural));
    return true;
}

bool ATableManager::IsRecordProtected(TDataSet* dataSet) {
    const TField* flag = dataSet->FindField(u"F_PROTECTED");
    return flag && flag->AsBoolean();
}

bool ATableManager::IsRecordDeleteable(TDataSet* dataSet) {
    if (MessageBoxIfProtectedDefaultRecord(dataSet))
        return false;
    if (!IsRecordProtected(dataSet))
        return true;
    Platform::ShowInformation("Der Datensatz ist geschützt und kann nicht gelöscht werden.");
    return false;
}

void ATableManager::GetUniqueFields(QStringList&) {}

namespace {

std::map<int, ATableManager*>& Registry() {
    static std::map<int, ATableManager*> managers;
    return managers;
}

} // namespace

void ATableManager::Register(ATableManager& manager) {
    Registry()[manager.fClassNo] = &manager;
}

ATableManager* ATableManager::Registered(int classNo) {
    const auto found = Registry().find(classNo);
    return found != Registry().end() ? found->second : nullptr;
}

void ATableManager::CheckUniqueFields(TDataSet* dataSet) {
    QStringList names;
    GetUniqueFields(names);
    if (names.isEmpty())
        return;
    const RO::CObjectDef& def = DefOf(fClassNo);
    RO::CFieldNos fields;
    for (const QString& name : names) {
        // A name may come without the prefix of its column.
        const int field = def.Fields.GetFieldNo(def.Fields.Find(name) ? name : "F_" + name);
        if (field < 0)
            throw EDatabaseError(QString("Die Tabelle %1 hat kein Feld %2.").arg(def.TableName, name));
        fields.push_back(field);
    }
    if (AreUniqueTogether(def, fields))
        return CheckUnique(def, dataSet, GetID(dataSet), fields);
    for (const int field : fields)
        CheckUnique(def, dataSet, GetID(dataSet), {field});
}

ACustOwnerTabMgr::ACustOwnerTabMgr(int classNo, const QString& idField, const QString& noField,
                                   const QString& ownerField)
    : ATableManager(classNo, idField, noField), fOwnerField(ownerField) {}

QString ACustOwnerTabMgr::GetOwnerFieldName() const {
    return fOwnerField;
}

void ACustOwnerTabMgr::InitRecordAfterInsert(TDataSet* dataSet) {
    if (const DB::TID customer = AFormService::Get().GetCurCustID())
        DB::SetID(dataSet->FieldByName(fOwnerField), customer);
}

DB::TID ACustOwnerTabMgr::GetOwnerID(TDataSet* dataSet) {
    return DB::GetID(dataSet, fOwnerField);
}

QString ACustOwnerTabMgr::GetOwnerInfoText(TDataSet* dataSet) {
    const QString address = GetCustAddress(GetOwnerID(dataSet));
    return address.isEmpty() ? address : "Kunde: " + address;
}

} // namespace VX
