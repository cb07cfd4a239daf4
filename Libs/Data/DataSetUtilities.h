#pragma once

#include "Data/DataSet.h"

namespace DB {

/// A record's key. 0 is no record, -1 none or the table's default row.
using TID = std::int64_t;

/// 0 for null.
TID GetID(const TField* field);
TID GetID(const TDataSet* dataSet, const QString& field);
/// 0 is stored as null.
void SetID(TField* field, TID id);

// Each does nothing when the dataset is already in the state that it leads to.
void EditTable(TDataSet* dataSet);
void PostTable(TDataSet* dataSet);
void CancelTable(TDataSet* dataSet);

/// Sets a field only when the value differs, starting to edit if need be.
void UpdateValue(TField* field, const Variant& value);
/// Refreshes an open dataset; without `keepPosition` it then stands on the first row.
void RefreshDataSet(TDataSet* dataSet, bool keepPosition = true);
/// A field's text in every row.
QStringList GetDataSetValues(TDataSet* dataSet, const QString& field);
void SetFieldsReadOnly(TDataSet* dataSet, bool readOnly);
/// Makes `handler` run after the one that the event has, which it keeps.
void AddHandler(TDataSetEvent& event, TDataSetEvent handler);

/// Disables a dataset's controls for a scope.
class CDisableControls {
public:
    explicit CDisableControls(TDataSet* dataSet);
    CDisableControls(const CDisableControls&) = delete;
    ~CDisableControls();

private:
    QPointer<TDataSet> fDataSet;
};

/// Holds a dataset in an editing state; what has not been posted by the end of the scope is cancelled.
class CDataSetAction {
public:
    enum EMode { kEdit = 1, kInsert = 2, kDuplicate = 3 };

    CDataSetAction(TDataSet* dataSet, EMode mode);
    CDataSetAction(const CDataSetAction&) = delete;
    ~CDataSetAction();

    /// A failed post leaves the action open.
    void Post();
    void Cancel();

private:
    QPointer<TDataSet> fDataSet;
};

/// Datasets that are opened, posted and cancelled together, such as the details of one master. It owns none.
class CDataSetList : public std::vector<TDataSet*> {
public:
    using vector::vector;

    void SetActive(bool active) const;
    void SetReadOnly(bool readOnly) const;
    void Post() const;
    void Cancel() const;
};

} // namespace DB
