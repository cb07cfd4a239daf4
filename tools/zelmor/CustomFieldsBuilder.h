#pragma once

#include <QString>

class TMemTable;

namespace RO {
class ADatabase;
}

namespace ZLM {

/// A typed custom column name as the database takes it: one identifier, upper-cased, or one quoted name with its
/// inner quotes doubled, of at most 31 bytes. Answers the name without quotes; raises for anything else.
QString CheckedCustomName(const QString& typed);

/// Turns the logged changes of the field definitions of one table into the table's custom columns: drops, retypes,
/// renames and adds them all at once or not at all, and rebuilds its view. Each row has "FieldName", "FieldType",
/// "Size" and "OldName", the column's name so far, which is empty for a new one.
class CCustomFieldsBuilder {
public:
    CCustomFieldsBuilder(RO::ADatabase& database, int classNo, TMemTable& fieldDefs);

    /// False, doing nothing, when the rows have no logged change. Afterwards the database's definitions hold the new
    /// columns; after a failure they, the table, its view and its data are as they were.
    bool Execute();

private:
    RO::ADatabase& fDatabase;
    int fClassNo;
    TMemTable& fFieldDefs;
};

} // namespace ZLM
