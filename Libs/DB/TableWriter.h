#pragma once

#include "DB/Database.h"

namespace DB {

/// Writes the rows of a dataset to a table, by key. Rows hold their values by field index.
class CTableWriter {
public:
    CTableWriter(TUDAC_Database& database, const TDataSet& dataSet, QString table);

    /// Answers the row's key, which the database may have supplied.
    Variant Insert(const CRow& values);
    /// These two raise when the row is gone.
    void Update(const CRow& oldValues, const CRow& values);
    void Delete(const Variant& key);

    bool HasChanges(const CRow& oldValues, const CRow& values) const;
    const TField& Key() const { return fKey; }

private:
    QString InsertStatement(const std::vector<const TField*>& fields) const;
    void CheckHit(int rows) const;

    TUDAC_Database& fDatabase;
    const TDataSet& fDataSet;
    const QString fTable;
    const TField& fKey;

    // The latest insert; rows that follow each other mostly fill the same fields.
    std::vector<const TField*> fInsertFields;
    QString fInsertSql;
    CRow fParams;
};

} // namespace DB
