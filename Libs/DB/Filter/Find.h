#pragma once

#include <QString>

class TDataSet;
class TCTL_Query;

namespace DB {

/// Finds a text in one column of the rows that a dataset shows, ignoring case, and moves there. Numbers and dates
/// are searched as they are shown. A list of any size (`kFM_ByKey`) is searched by the database.
class CFind {
public:
    enum EMatch { kContains, kBeginsWith, kWholeText };

    explicit CFind(TDataSet* dataSet) : fDataSet(dataSet) {}

    TDataSet* DataSet() const { return fDataSet; }

    // False, without moving, when nothing matches or there is nothing to look for.
    bool FindFirst() { return Find(false); }
    /// Searches below the current row.
    bool FindNext() { return Find(true); }

    /// Lets the user search, starting with this field; true when a row was found.
    bool Execute(const QString& fieldName = {});
    /// What F3 does: finds the next row or tells the user that there is none; at first it asks like `Execute`.
    bool ExecuteNext(const QString& fieldName = {});

    QString FieldName;
    QString Text;
    EMatch Match = kContains;

private:
    bool Find(bool below);
    bool FindInDatabase(TCTL_Query& query, bool below) const;
    bool FindInRows(bool below) const;

    TDataSet* fDataSet;
};

} // namespace DB
