#pragma once

#include "RO/Transfer/Transfer.h"

namespace RO {

/// How many records of a file were new, changed a stored one, or left it as it was.
struct CIE_Counts {
    int Inserted = 0;
    int Updated = 0;
    int Unchanged = 0;
};

/// Reads a file (docs/import-format.md) into a database, in one transaction.
class AIE_Import : public AIE_Transfer {
public:
    /// With `keepExisting` the records that the database has already keep their values.
    AIE_Import(const QString& file, const QString& logFile, ADatabase& database, BTL::CProgressShowFlags flags = {},
               bool keepExisting = false)
        : AIE_Transfer(database, file, logFile, flags), fKeepExisting(keepExisting) {}

    EIE_Result Execute();
    /// Of the last successful run.
    const CIE_Counts& Counts() const { return fCounts; }

    /// Called before a table is first written to; refuses the whole import by raising.
    std::function<void(int classNo)> BeforeWrite;

private:
    QString Import();

    const bool fKeepExisting;
    CIE_Counts fCounts;
};

} // namespace RO
