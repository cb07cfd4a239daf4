#include "RO/ClassDataSet.h"

#include "RO/Validator.h"

namespace RO {

void InitField(TField& field, const CFieldDef& def) {
    field.DisplayLabel = def.DisplayLabel;
    field.DialogLabel = def.DialogDisplayLabel;
    field.Visible = !def.IsHiddenCol && !def.IsBookkeeping && !def.IsSecret;
    field.ReadOnly = def.IsReadonly || !def.IsStored();
    field.IsFlag = def.IsFlag;
    field.IsDuplicated = !def.IsBookkeeping;
}

CClassDataSet::CClassDataSet(CEngine& engine, int classNo, const CDataSetMode& mode)
    : TCTL_Query(mode.Owner, &engine.Connection()),
      fEngine(engine.shared_from_this()),
      fTable(engine.RecordManagerOf(classNo)) {
    const CObjectDef& def = fTable.Def;
    const bool hasSingleKey = def.KeyFieldNos.size() == 1;
    ClassNo = def.ClassNo;
    DisplayName = def.DisplayLabel;
    FetchMode = hasSingleKey || mode.FetchMode != kFM_ByKey ? mode.FetchMode : kFM_Buffered;
    if (hasSingleKey)
        KeyField = def.KeyField().Name;
    if (mode.Writable && hasSingleKey) {
        UpdateTable = def.TableName;
        KeyGenerator = def.KeyGenerator;
    } else {
        SetReadOnly(true);
    }

    setSQL_Table(mode.MainView ? def.MainViewName : def.TableName);
    const bool sortsByViewField = std::ranges::any_of(def.Fields, [&](const CFieldDef& field) {
        return field.IsViewOnly && def.DefaultSorting.contains(field.Name);
    });
    if (!def.DefaultSorting.isEmpty() && (mode.MainView || !sortsByViewField)) {
        setSQL_Sorting(def.DefaultSorting);
        setSQL_Sorted(true);
    }
    AddFields(mode.MainView);
}

void CClassDataSet::AddFields(bool ofMainView) {
    const CObjectDef& def = fTable.Def;
    fTableFields.assign(def.Fields.begin(), def.Fields.begin() + def.TableFieldCount);
    for (const CFieldDef& fieldDef : ofMainView ? def.Fields : fTableFields) {
        TField* field =
            AddField(fieldDef.Name, fieldDef.Type, fieldDef.Size, fieldDef.IsStored() ? kFK_Data : kFK_Lookup);
        InitField(*field, fieldDef);
        field->Required = fieldDef.IsRequired && fieldDef.IsStored();
        if (!fieldDef.DefaultsToToday)
            field->DefaultValue = DefaultOf(fieldDef);
    }
    if (ofMainView)
        SetLookupPaths(*this, fTable.Database().Def(), def);
    for (const CLookupDef& lookup : def.Lookups) {
        QStringList results;
        for (const int field : lookup.ResultFieldNos)
            results << def.Fields[field].Name;
        if (std::ranges::all_of(results, [&](const QString& name) { return FindField(name) != nullptr; }))
            AddLookup(def.Fields[lookup.KeyFieldNo].Name, results, lookup.Select);
    }
}

Variant CClassDataSet::InternalValue(int row, const TField& field) {
    Variant value = TCTL_Query::InternalValue(row, field);
    if (field.Index() < std::ssize(fTableFields) && fTableFields[field.Index()].IsSecret)
        return fEngine->Decipher(fTableFields[field.Index()], value);
    return value;
}

void CClassDataSet::InternalInitRow(CRow& values) {
    for (const CFieldDef& field : fTableFields)
        if (field.DefaultsToToday && values[field.No].IsNull())
            values[field.No] = DefaultOf(field);
    TCTL_Query::InternalInitRow(values);
}

CRow CClassDataSet::PrepareWrite(const CRow* oldValues, CRow values) const {
    const auto isSet = [&](int field) {
        return oldValues ? values[field] != (*oldValues)[field] : !values[field].IsNull();
    };
    bool writes = !oldValues;
    for (const CFieldDef& field : fTableFields) {
        if (!field.IsStored() || !isSet(field.No))
            continue;
        writes = true;
        if (field.IsSecret || field.IsHashed)
            values[field.No] = fEngine->Encipher(field, values[field.No]);
    }
    if (writes)
        fTable.Stamp(!oldValues, fEngine->Database().AuditInfo, isSet,
                     [&](int field, Variant value) { values[field] = std::move(value); });
    return values;
}

int CClassDataSet::InternalInsert(int row, const CRow& values) {
    try {
        row = TCTL_Query::InternalInsert(row, PrepareWrite(nullptr, values));
    } catch (const DB::XDatabase& error) {
        CValidator(*fEngine, fTable, values).ExplainWriteError(error);
        throw;
    }
    ++fTable.WriteCount;
    return row;
}

void CClassDataSet::InternalUpdate(int row, const CRow& oldValues, const CRow& values) {
    try {
        TCTL_Query::InternalUpdate(row, oldValues, PrepareWrite(&oldValues, values));
    } catch (const DB::XDatabase& error) {
        CValidator(*fEngine, fTable, values).ExplainWriteError(error);
        throw;
    }
    ++fTable.WriteCount;
}

void CClassDataSet::InternalDelete(int row) {
    const CKey key{InternalValue(row, *FieldByName(KeyField))};
    CheckDeletable(fTable.Def, key);
    try {
        TCTL_Query::InternalDelete(row);
    } catch (const DB::XDatabase& error) {
        ExplainDeleteError(*fEngine, fTable, key, error);
        throw;
    }
    ++fTable.WriteCount;
}

} // namespace RO
