#pragma once

#include "RO/ObjectDef.h"

class TUDAC_Database;

/// What an installation changes in the definitions: custom columns, which the database itself records, and the
/// presentation of fields, which stands in one file per table. After a change, `ADatabase::CheckDatabaseFormat` takes
/// it in.
namespace RO {

inline constexpr char kCustomFieldPrefix[] = "CF_";

/// A custom column as it is to be.
struct CCustomField {
    /// Its name so far; empty for a new column.
    QString OldName;
    /// Without quotes, in the case that it is to have.
    QString Name;
    EFieldType Type = kFT_String;
    int Size = 0;
};

/// Takes the database's custom columns and the files of `PresentationFolder` into the definitions.
void ReadCustomDefs(TUDAC_Database& connection, ADatabaseDef& definitions);

/// Makes these the table's custom columns, all at once or not at all: drops, then retypes and renames, then adds,
/// rebuilds the view and raises the custom number. False when nothing had to change. No transaction may be open.
bool ChangeCustomFields(TUDAC_Database& connection, const ADatabaseDef& definitions, int classNo,
                        const std::vector<CCustomField>& wanted);

/// Stores what `ADatabaseDef::SetPresentation` takes from these fields of the table.
void WritePresentation(const ADatabaseDef& definitions, int classNo, const std::vector<CFieldDef>& fields);

} // namespace RO
