#pragma once

#include "RO/Engine.h"

namespace RO {

/// The dataset of a record class. Its posts and deletes keep the rules that saving and deleting a record keep.
class CClassDataSet : public TCTL_Query {
public:
    CClassDataSet(CEngine& engine, int classNo, const CDataSetMode& mode);

protected:
    Variant InternalValue(int row, const TField& field) override;
    void InternalInitRow(CRow& values) override;
    int InternalInsert(int row, const CRow& values) override;
    void InternalUpdate(int row, const CRow& oldValues, const CRow& values) override;
    void InternalDelete(int row) override;

private:
    void AddFields(bool ofMainView);
    /// The values as they are to be stored. `oldValues` is null for a new row.
    CRow PrepareWrite(const CRow* oldValues, CRow values) const;

    const std::shared_ptr<CEngine> fEngine;
    CRecordManager& fTable;
    /// The dataset's first fields are the table's, in the same order; these are their definitions when it was made.
    CFieldDefs fTableFields;
};

/// Gives a field the label and looks of its definition.
void InitField(TField& field, const CFieldDef& def);

} // namespace RO
