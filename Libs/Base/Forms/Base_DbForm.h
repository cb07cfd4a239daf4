#pragma once

#include "Data/DataSetUtilities.h"

/// What the list and the record dialog of a table have in common, for those that handle either: the dataset, whether
/// it may be changed, and how the window is open.
class TBase_DbForm {
public:
    enum EOpenMode { kOM_Closed = 0, kOM_Edit = 1, kOM_Choose = 2 };

    virtual TDataSet* getDataSet() const = 0;
    virtual EOpenMode GetOpenMode() const = 0;
    /// False while the records are only shown.
    virtual bool getCanModify() const = 0;
    /// Shows the records without letting them be changed, or ends that.
    virtual void SetReadOnly(bool readOnly) = 0;
    /// Lets the user choose a record of the table, starting at `id`; true, and the key in `id`, when one was chosen.
    virtual bool ChooseRecord(DB::TID& id) = 0;

protected:
    ~TBase_DbForm() = default;
};
