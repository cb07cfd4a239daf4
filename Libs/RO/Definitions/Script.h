#pragma once

#include "RO/ObjectDef.h"

/// The statements that follow from the definitions, for a new database and for the parts that an older one lacks.
namespace RO::DDL {

/// "NAME TYPE default ... not null", or the computed form; empty for a column of the view only.
QString ColumnDefinition(const CFieldDef& field);
QString CreateDomainStatement(const CFieldDef& field);
/// Without its domains, indexes and foreign keys.
QString CreateTableStatement(const CObjectDef& def);
/// Empty for an index that only the model knows.
QString IndexStatement(const CObjectDef& def, const CIndexDef& index);
QStringList ForeignKeyStatements(const ADatabaseDef& database, const CObjectDef& def);
QString KeyTriggerName(const CObjectDef& def);
QString KeyTriggerStatement(const CObjectDef& def);
/// With `onlyMissing`, each row only where the table has none of its key; rows without their key are left out.
QStringList FirstRowStatements(const CObjectDef& def, bool onlyMissing = false);

} // namespace RO::DDL
