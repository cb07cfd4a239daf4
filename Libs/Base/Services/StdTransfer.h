#pragma once

#include <QString>

/// The standard export and import of the data database, each with its dialog. Both answer whether it was carried out,
/// and raise `UR::XPrivilege` for a user who lacks the class's right.
namespace VX {

/// The condition is SQL on the class's main view; an empty one takes all records.
bool StdExport(int classNo, const QString& condition = {});
/// A file may hold any table, so it takes the import right of each that it would change.
bool StdImport(int classNo);
bool StdImport();
bool StdExportAll();
/// What holds for any customer: manufacturers, types, tasks, specifications and templates.
bool StdExportCatalog();

} // namespace VX
