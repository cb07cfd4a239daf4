#include "RO/Record.h"

#include "BTL/CVariant.h"
#include "RO/Engine.h"
#include "RO/Validator.h"

#include <QScopedValueRollback>

#include <ranges>

namespace RO {
namespace {

bool IsKeyField(const CObjectDef& def, int field) {
    return std::ranges::count(def.KeyFieldNos, field) > 0;
}

} // namespace

CKey::CKey(int count, const UTL::CVariant* values) {
    reserve(count);
    for (int i = 0; i < count; ++i)
        push_back(values[i].ToVariant());
}

ARecord::~ARecord() {
    fEngine->ForgetInsert(*this);
    ReleaseContainers();
}

void ARecord::Sync() const {
    if (fState == kNew || fEpoch == fEngine->Epoch())
        return;
    auto rows = fEngine->Connection().SelectWith(fTable.SelectByKey, ValuesOf(fStored, fDef.KeyFieldNos));
    const bool exists = rows.Next();
    if (exists)
        fStored = rows.Row();
    fState = exists ? kStored : kDeleted;
    fEpoch = fEngine->Epoch();
}

bool ARecord::IsSet(int field) const {
    return field < std::ssize(fChanges) && fChanges[field].Type() != kVar_Empty;
}

Variant ARecord::ReadField(const CFieldDef& field) const {
    if (IsSet(field.No))
        return fChanges[field.No];
    if (!IsKeyField(fDef, field.No))
        Sync();
    if (field.No >= std::ssize(fStored) || fStored[field.No].IsNull())
        return nullptr;
    return fEngine->Decipher(field, fStored[field.No]);
}

void ARecord::WriteField(const CFieldDef& field, Variant value) {
    if (!field.IsStored())
        throw EDatabaseError(
            QString("Das Feld „%1“ wird berechnet und kann nicht geändert werden.").arg(field.DialogDisplayLabel),
            field.Name);
    const bool isKey = IsKeyField(fDef, field.No);
    if (isKey && fState != kNew) {
        if (value != fStored[field.No])
            throw EDatabaseError("Der Schlüssel eines gespeicherten Datensatzes kann nicht geändert werden.",
                                 field.Name);
        return;
    }
    fChanges.resize(getFieldCount());
    fChanges[field.No] = std::move(value);
    if (isKey)
        fEngine->Register(*this, GetKey(), false);
}

CKey ARecord::GetValues(const CFieldNos& fields) const {
    CKey values;
    for (const int field : fields)
        values.push_back(GetValue_(field));
    return values;
}

CKey ARecord::StoredValues(const CFieldNos& fields) const {
    if (fState == kNew)
        return GetValues(fields);
    if (fields != fDef.KeyFieldNos)
        Sync();
    return ValuesOf(fStored, fields);
}

CRow ARecord::CurrentRow() const {
    Sync();
    CRow row = fStored;
    row.resize(getFieldCount());
    for (int field = 0; field < getFieldCount(); ++field) {
        const CFieldDef& def = FieldAt(field);
        if (IsSet(field))
            row[field] = fChanges[field];
        else if (fState == kNew && row[field].Type() == kVar_Empty)
            row[field] = DefaultOf(def);
    }
    return row;
}

QString ARecord::GetDisplayText() const {
    if (fDef.DisplayFieldNo < getFieldCount())
        return GetValue_(fDef.DisplayFieldNo).ToString();
    auto rows = fEngine->Connection().SelectWith("select " + fTable.NamesOf({fDef.DisplayFieldNo}) + " from " +
                                                     DB::QuoteName(fDef.MainViewName) + " where " + fTable.KeyCondition,
                                                 GetKey());
    return rows.Next() ? rows[0].ToString() : QString();
}

// References

const CReferenceDef& ARecord::ReferenceAt(int reference) const {
    if (reference < 0 || reference >= std::ssize(fDef.References))
        throw EListError(
            QString("Die Tabelle %1 hat keinen Verweis mit der Nummer %2.").arg(fDef.TableName).arg(reference));
    return fDef.References[reference];
}

UTL::GAutoPtr<AObject> ARecord::getObject(int reference) {
    const CReferenceDef& def = ReferenceAt(reference);
    if (def.Kind == CReferenceDef::kRK_None || !fEngine->Def().Find(def.TargetClassNo))
        return nullptr;
    if (def.Kind == CReferenceDef::kRK_Container)
        return OpenContainer(def);
    return FollowReference(def);
}

CRecordPtr ARecord::FollowReference(const CReferenceDef& reference) {
    const bool isTwin = reference.Kind == CReferenceDef::kRK_Twin;
    const CKey key = isTwin ? GetKey() : GetValues(reference.KeyFieldNos);
    if (HasNull(key) || !fEngine->Def().Find(reference.TargetClassNo))
        return nullptr;
    if (key.size() > 1 && !isTwin)
        return Database().LoadRecord(reference.TargetClassNo, key, TargetFieldsOf(fEngine->Def(), reference));
    for (const int classNo : {reference.TargetClassNo, reference.AlternativeClassNo}) {
        if (classNo == kNoClass)
            continue;
        if (ARecord* held = fEngine->HeldRecord(classNo, key); held && held->fState == kNew)
            return held;
        if (CRecordPtr record = Database().GetRecord(classNo, key))
            return record;
    }
    return nullptr;
}

void ARecord::setObject(int reference, AObject* object) {
    const CReferenceDef& def = ReferenceAt(reference);
    const bool fits = object
                          ? object->getClassNo() == def.TargetClassNo || object->getClassNo() == def.AlternativeClassNo
                          : IsOutgoing(def);
    if (!fits || (object && &object->Database() != &Database()))
        throw EDatabaseError(
            QString("Der Verweis %1 der Tabelle %2 kann so nicht gesetzt werden.").arg(def.Name, fDef.TableName));
    if (def.Kind == CReferenceDef::kRK_Container)
        return Attach(def, static_cast<AContainer&>(*object));

    auto* record = static_cast<ARecord*>(object);
    if (def.Kind == CReferenceDef::kRK_Twin) {
        record->SetValue_(record->fDef.KeyFieldNos.front(), GetId());
    } else {
        const CFieldNos& targetFields = TargetFieldsOf(fEngine->Def(), def);
        for (std::size_t i = 0; i < def.KeyFieldNos.size(); ++i)
            SetValue_(def.KeyFieldNos[i], record ? record->GetValue_(targetFields[i]) : Variant(nullptr));
    }
    if (record && record != this && record->getIsNew())
        fLinks[reference] = record;
    else
        fLinks.erase(reference);
}

CRecordPtr ARecord::GetReferenced(const QString& keyField) {
    const int reference = FieldAt(FieldNoOf(keyField)).ReferenceNo;
    if (reference < 0)
        throw EDatabaseError(QString("Das Feld %1 der Tabelle %2 ist kein Verweis.").arg(keyField, fDef.TableName));
    return FollowReference(ReferenceAt(reference));
}

CContainerPtr ARecord::GetContainer(int containerClassNo) {
    for (const CReferenceDef& reference : fDef.References)
        if (reference.Kind == CReferenceDef::kRK_Container && reference.TargetClassNo == containerClassNo)
            return OpenContainer(reference);
    throw EDatabaseError(
        QString("Zur Tabelle %1 gehört keine Liste der Klasse %2.").arg(fDef.TableName).arg(containerClassNo));
}

CContainerPtr ARecord::OpenContainer(const CReferenceDef& reference) {
    if (const auto entry = fContainers.find(reference.No); entry != fContainers.end())
        return entry->second;
    const CKey key = StoredValues(OwnerFieldsOf(fDef, reference));
    CContainerPtr container = fEngine->HeldContainer(reference.TargetClassNo, key);
    if (!container || container->fOwner)
        container = fEngine->NewContainer(reference.TargetClassNo, key);
    Attach(reference, *container);
    return container;
}

void ARecord::Attach(const CReferenceDef& reference, AContainer& container) {
    const CFieldNos& fields = OwnerFieldsOf(fDef, reference);
    if (container.fOwner != this &&
        (container.fOwner || (!HasNull(container.fKey) && container.fKey != StoredValues(fields))))
        throw EDatabaseError("Die Liste gehört bereits zu einem anderen Datensatz.");
    CContainerPtr& slot = fContainers[reference.No];
    if (slot)
        slot->fOwner = nullptr;
    slot = &container;
    container.fOwner = this;
    container.fOwnerFieldNos = fields;
    container.SetKey(StoredValues(fields));
}

void ARecord::ReleaseContainers() {
    for (const CContainerPtr& container : fContainers | std::views::values)
        container->fOwner = nullptr;
    fContainers.clear();
}

// Validation

CValidations ARecord::Validate() {
    CValidations all = ValidateRequired();
    std::ranges::move(ValidateReferences(), std::back_inserter(all));
    std::ranges::move(ValidateUnique(), std::back_inserter(all));
    return all;
}

CValidations ARecord::ValidateRequired() {
    return CValidator(*fEngine, fTable, CurrentRow()).Required();
}

CValidations ARecord::ValidateReferences() {
    return CValidator(*fEngine, fTable, CurrentRow()).References();
}

CValidations ARecord::ValidateUnique() {
    return CValidator(*fEngine, fTable, CurrentRow()).Unique();
}

CValidations ARecord::ValidateUnreferenced(bool includeOwned) {
    return CValidator(*fEngine, fTable, CurrentRow()).Unreferenced(includeOwned);
}

// Saving

void ARecord::Save() {
    CSaveUnit unit(*fEngine, !fContainers.empty() || !fLinks.empty() || !NewReferencedRecords().empty());
    SaveIn(unit);
    unit.Commit();
}

std::vector<CRecordPtr> ARecord::NewReferencedRecords() const {
    std::vector<CRecordPtr> records;
    for (const CReferenceDef& reference : fDef.References) {
        if (!IsOutgoing(reference))
            continue;
        // Only a value that was set, or a link, can lead to a record without a row.
        const auto link = fLinks.find(reference.No);
        if (link == fLinks.end() &&
            (reference.Kind == CReferenceDef::kRK_Loose || !IsSet(reference.KeyFieldNos.front())))
            continue;
        const CKey key = GetValues(reference.KeyFieldNos);
        ARecord* target = link != fLinks.end() ? link->second.get() : fEngine->HeldRecord(reference.TargetClassNo, key);
        if (target && target->fState == kNew && target->GetValues(TargetFieldsOf(fEngine->Def(), reference)) == key)
            records.emplace_back(target);
    }
    return records;
}

void ARecord::SaveIn(CSaveUnit& unit) {
    if (fSaving)
        return;
    const QScopedValueRollback saving(fSaving, true);
    for (const CRecordPtr& referenced : NewReferencedRecords())
        referenced->SaveIn(unit);

    if (fState == kNew || !fChanges.empty()) {
        Sync();
        if (fState == kDeleted)
            RaiseDeleted(fDef);
        unit.OnFailure([self = CRecordPtr(this), state = fState, stored = fStored, changes = fChanges] {
            self->fState = state;
            self->fStored = stored;
            self->fChanges = changes;
            self->MarkStale();
        });
        if (fState == kNew)
            InsertRow();
        else
            UpdateRow();
        fChanges.clear();
    }

    for (const auto& [reference, record] : fLinks)
        if (ReferenceAt(reference).Kind == CReferenceDef::kRK_Twin && record->getIsNew())
            record->SaveIn(unit);
    for (const CContainerPtr& container : fContainers | std::views::values)
        container->SaveIn(unit);
}

void ARecord::InsertRow() {
    if (!fDef.KeyGenerator.isEmpty() && GetId() == 0)
        SetValue_(fDef.KeyFieldNos.front(), fEngine->Connection().IncGenerator(fDef.KeyGenerator));
    CRow row = fStored;
    row.resize(getFieldCount());
    for (int field = 0; field < getFieldCount(); ++field)
        if (IsSet(field))
            row[field] = fEngine->Encipher(FieldAt(field), fChanges[field]);
    fTable.Stamp(
        true, Database().AuditInfo, [&](int field) { return IsSet(field) && !row[field].IsNull(); },
        [&](int field, Variant value) { row[field] = std::move(value); });

    // What has no value is left to the database's default, unless it was cleared and may be.
    CFieldNos fields;
    std::vector<Variant> params;
    for (const CFieldDef& field : fDef.Fields | std::views::take(getFieldCount())) {
        const Variant& value = row[field.No];
        const bool overridesDefault = value.Type() == kVar_Null && !field.IsRequired && !DefaultOf(field).IsNull();
        if (field.IsStored() && (!value.IsNull() || overridesDefault || IsKeyField(fDef, field.No))) {
            fields.push_back(field.No);
            params.push_back(value.IsNull() ? Variant(nullptr) : value);
        }
    }
    const QString marks = QString("?, ").repeated(std::ssize(fields)).chopped(2);
    WriteRow("insert into " + fTable.Name + " (" + fTable.NamesOf(fields) + ") values (" + marks + ")", params, row);

    fEngine->NoteInsert(*this);
    fEngine->NoteWrite(*this, nullptr, row);
    fStored = std::move(row);
    fState = kStored;
    fEngine->Register(*this, ValuesOf(fStored, fDef.KeyFieldNos), true);
    MarkStale();
}

void ARecord::UpdateRow() {
    CRow row = fStored;
    CFieldNos fields;
    for (int field = 0; field < getFieldCount(); ++field) {
        // A secret is written whenever it was set, so that one whose key file is lost can be replaced.
        if (IsSet(field) && (FieldAt(field).IsSecret || fChanges[field] != fStored[field])) {
            row[field] = fEngine->Encipher(FieldAt(field), fChanges[field]);
            fields.push_back(field);
        }
    }
    if (fields.empty())
        return;
    fTable.Stamp(
        false, Database().AuditInfo, [&](int field) { return IsSet(field); },
        [&](int field, Variant value) {
            row[field] = std::move(value);
            fields.push_back(field);
        });

    QStringList assignments;
    for (const int field : fields)
        assignments << fTable.NamesOf({field}) + " = ?";
    CKey params = ValuesOf(row, fields);
    std::ranges::move(ValuesOf(row, fDef.KeyFieldNos), std::back_inserter(params));
    WriteRow("update " + fTable.Name + " set " + assignments.join(", ") + " where " + fTable.KeyCondition, params, row);

    fEngine->NoteWrite(*this, &fStored, row);
    fStored = std::move(row);
    if (fTable.HasComputedFields)
        MarkStale();
}

void ARecord::WriteRow(const QString& sql, const std::vector<Variant>& params, const CRow& row) {
    try {
        if (fEngine->Connection().ExecuteWith(sql, params) == 0)
            RaiseDeleted(fDef);
    } catch (const DB::XDatabase& error) {
        CValidator(*fEngine, fTable, fState == kNew ? CurrentRow() : row).ExplainWriteError(error);
        throw;
    }
}

void ARecord::UndoInsert() {
    fEngine->ForgetInsert(*this);
    fState = kNew;
    fChanges.resize(fStored.size());
    for (const CFieldDef& field : fDef.Fields | std::views::take(std::min<int>(getFieldCount(), std::ssize(fStored)))) {
        // Secrets stay where they are, enciphered: the next insert takes them from there.
        if (field.IsSecret)
            continue;
        if (!IsSet(field.No) && field.IsStored())
            fChanges[field.No] = fStored[field.No];
        fStored[field.No] = Variant();
    }
    // What it owned has lost its rows too, and is saved with it again.
    for (const CContainerPtr& container : fContainers | std::views::values)
        for (const CRecordPtr& item : container->fItems)
            container->fAdded.insert(item.get());
}

void ARecord::Delete() {
    if (fState == kNew) {
        // It never had a row, so there is none that it could find again.
        fStored = CurrentRow();
        fEngine->Unregister(*this);
        fEngine->EndEpoch();
    } else {
        Sync();
        fEngine->DeleteRow(fTable, GetKey());
    }
    fState = kDeleted;
    fChanges.clear();
    fEpoch = fEngine->Epoch();
}

void ARecord::Reset() {
    MarkStale();
    if (fState == kNew)
        return;
    fChanges.clear();
    fLinks.clear();
}

void ARecord::Refresh() {
    Reset();
    for (const CContainerPtr& container : fContainers | std::views::values)
        container->Refresh();
    Sync();
}

bool ARecord::getIsNew() const {
    return fState == kNew;
}

bool ARecord::getIsModified() const {
    if (fState == kNew || fChanges.empty())
        return fState == kNew;
    Sync();
    for (int field = 0; field < getFieldCount(); ++field)
        if (IsSet(field) && (FieldAt(field).IsSecret || fChanges[field] != fStored[field]))
            return true;
    return false;
}

bool ARecord::getChildIsModified() const {
    return std::ranges::any_of(fContainers | std::views::values, [](const CContainerPtr& container) {
        return container->getIsModified() || container->getChildIsModified();
    });
}

bool ARecord::getIsDeleted() const {
    Sync();
    return fState == kDeleted;
}

} // namespace RO
