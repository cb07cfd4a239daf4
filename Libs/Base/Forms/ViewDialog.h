#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/DataSetViewDialog.h"
#include "Data/DataSetUtilities.h"

namespace RO {

class ADatabase;

/// What the view dialog shows: the table of a record class, which of its columns, and on which record it opens.
struct CViewDialogParameters {
    CViewDialogParameters(ADatabase& database, int classNo) : Database(&database), ClassNo(classNo) {}

    ADatabase* Database;
    int ClassNo;
    /// Empty: the class's display label.
    QString Caption;
    /// "*" for all columns, or else the names of the columns to show, separated by commas.
    QString Columns = "*";
    DB::TID ID = 0;
    /// Whether the view opens on the record `ID`, or else on the first one.
    bool LocateID = false;
};

} // namespace RO

/// Shows the table of a record class as it is stored, read-only; for looking at a record among its neighbours.
class TRO_ViewDialog : public TDB_DataSetViewDialog {
    Q_OBJECT
public:
    explicit TRO_ViewDialog(QObject* owner = nullptr);

    /// Shows the table modally; nothing when the database has no such class.
    void Execute(const RO::CViewDialogParameters& parameters);
};

extern BTL::GAuto_FormCreator<TRO_ViewDialog> gRO_ViewDialog;
