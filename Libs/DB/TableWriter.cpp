#include "DB/TableWriter.h"

namespace DB {
namespace {

QString NameOf(const TField& field) {
    return QuoteName(field.FieldName.toUpper());
}

bool IsChanged(const TField& field, const CRow& oldValues, const CRow& values) {
    const auto& value = values[field.Index()];
    const auto& old = oldValues[field.Index()];
    // A memo that was never read may hold anything.
    return field.Kind == kFK_Data && (old.Type() == kVar_Empty ? value.Type() != kVar_Empty : value != old);
}

} // namespace

CTableWriter::CTableWriter(TUDAC_Database& database, const TDataSet& dataSet, QString table)
    : fDatabase(database), fDataSet(dataSet), fTable(std::move(table)), fKey(*dataSet.FieldByName(dataSet.KeyField)) {}

QString CTableWriter::InsertStatement(const std::vector<const TField*>& fields) const {
    if (fields.empty())
        return "insert into " + fTable + " default values";
    QStringList names;
    for (const auto* field : fields)
        names << NameOf(*field);
    return QString("insert into %1 (%2) values (%3)")
        .arg(fTable, names.join(", "), QStringList(names.size(), "?").join(", "));
}

Variant CTableWriter::Insert(const CRow& values) {
    std::vector<const TField*> fields;
    fields.reserve(values.size());
    fParams.clear();
    for (const auto* field : fDataSet.Fields()) {
        // A field that has lost its default was cleared on purpose; the database must not fill it again.
        if (field->Kind == kFK_Data && !(values[field->Index()].IsNull() && field->DefaultValue.IsNull())) {
            fields.push_back(field);
            fParams.push_back(values[field->Index()]);
        }
    }
    if (fInsertSql.isEmpty() || fields != fInsertFields) {
        fInsertSql = InsertStatement(fields);
        fInsertFields = std::move(fields);
    }
    if (const auto& key = values[fKey.Index()]; !key.IsNull()) {
        fDatabase.ExecuteWith(fInsertSql, fParams);
        return key;
    }
    auto inserted = fDatabase.SelectWith(fInsertSql + " returning " + NameOf(fKey), fParams);
    inserted.Next();
    return inserted[0];
}

bool CTableWriter::HasChanges(const CRow& oldValues, const CRow& values) const {
    return std::ranges::any_of(fDataSet.Fields(),
                               [&](const TField* field) { return IsChanged(*field, oldValues, values); });
}

void CTableWriter::Update(const CRow& oldValues, const CRow& values) {
    QStringList assignments;
    CRow params;
    for (const auto* field : fDataSet.Fields()) {
        if (IsChanged(*field, oldValues, values)) {
            assignments << NameOf(*field) + " = ?";
            params.push_back(values[field->Index()]);
        }
    }
    if (assignments.isEmpty())
        return;
    params.push_back(oldValues[fKey.Index()]);
    const auto sql = QString("update %1 set %2 where %3 = ?").arg(fTable, assignments.join(", "), NameOf(fKey));
    CheckHit(fDatabase.ExecuteWith(sql, params));
}

void CTableWriter::Delete(const Variant& key) {
    CheckHit(fDatabase.Execute(QString("delete from %1 where %2 = ?").arg(fTable, NameOf(fKey)), key));
}

void CTableWriter::CheckHit(int rows) const {
    if (rows == 0)
        throw EDatabaseError("Der Datensatz wurde inzwischen an anderer Stelle gelöscht. Bitte aktualisieren Sie die "
                             "Liste.");
}

} // namespace DB
