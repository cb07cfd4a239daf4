#pragma once

#include "RO/RecordManager.h"

namespace RO {

/// Finds what the database has, or would have, against a row, and says it with the labels that the user knows.
class CValidator {
public:
    /// The row holds the table's fields.
    CValidator(CEngine& engine, CRecordManager& table, CRow row);

    CValidations Required() const;
    CValidations References() const;
    CValidations Unique() const;
    CValidations Unreferenced(bool includeOwned) const;

    /// Raises the error again in better words and with the field at fault; returns when it knows none.
    void ExplainWriteError(const DB::XDatabase& error) const;

private:
    bool TargetExists(const CReferenceDef& reference, const CKey& key) const;
    CValidation Duplicate(const CFieldNos& fields, int indexNo) const;
    /// Adds the rows that refer to this row of `table`, and goes on with the owned ones.
    void FindReferrers(const CRecordManager& table, const CRow& row, bool includeOwned, int depth,
                       CValidations& found) const;
    QString LabelOf(int field) const;

    CEngine& fEngine;
    CRecordManager& fTable;
    const CObjectDef& fDef;
    CRow fRow;
};

/// For a save that finds its row gone.
[[noreturn]] void RaiseDeleted(const CObjectDef& def);
/// Raises for a table's default row.
void CheckDeletable(const CObjectDef& def, const CKey& key);
/// Raises the error again, naming those who still use the row; returns when that is not the reason.
void ExplainDeleteError(CEngine& engine, CRecordManager& table, const CKey& key, const DB::XDatabase& error);

} // namespace RO
