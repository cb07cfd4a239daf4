#pragma once

#include "RO/Transfer/Transfer.h"

#include <vector>

namespace RO {

class ADatabaseDef;

using CClassNos = std::vector<int>;

/// The records of a class that meet a condition, which is SQL on its main view; all when that is empty.
struct CIE_ExportFilter {
    int ClassNo = -1;
    QString Condition = {};
};

using CIE_ExportFilters = std::vector<CIE_ExportFilter>;

/// The record classes that an export of everything takes.
CClassNos GetExportableClasses(const ADatabaseDef& definitions);
/// All records of each class.
CIE_ExportFilters FiltersOf(const CClassNos& classes);

/// Writes records, with all that they refer to and own, into a file (docs/import-format.md). The file shows one
/// state of the database, and replaces an earlier one only when it is whole.
class CIE_StdExportMulti : public AIE_Transfer {
public:
    CIE_StdExportMulti(ADatabase& database, const QString& file, const QString& logFile = {},
                       BTL::CProgressShowFlags flags = {})
        : AIE_Transfer(database, file, logFile, flags) {}

    /// A container class stands for its items; a class without a table is skipped.
    EIE_Result Execute(const CIE_ExportFilters& filters);

private:
    QString Export(const CIE_ExportFilters& filters);
};

/// The export of one class.
class CIE_StdExport : public CIE_StdExportMulti {
public:
    CIE_StdExport(const QString& file, const QString& logFile, ADatabase& database, BTL::CProgressShowFlags flags = {})
        : CIE_StdExportMulti(database, file, logFile, flags) {}

    EIE_Result Execute(int classNo, const QString& condition = {}) {
        return CIE_StdExportMulti::Execute({{classNo, condition}});
    }
};

} // namespace RO
