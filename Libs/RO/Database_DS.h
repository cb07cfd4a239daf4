#pragma once

#include "DB/Query.h"
#include "RO/Record.h"

namespace RO {

/// How `ADatabase_DS::CreateDataSet` makes a dataset.
struct CDataSetMode {
    /// The main view, or else the bare table.
    bool MainView = true;
    bool Writable = true;
    TCTL_Query::EFetchMode FetchMode = TCTL_Query::kFM_ByKey;
    QObject* Owner = nullptr;
};

/// A database as the datasets of its classes: the main dataset behind each class's list, the shared lookup datasets,
/// and the records of their rows. What is not there is null; failures raise.
class ADatabase_DS : public QObject {
    Q_OBJECT
public:
    ~ADatabase_DS() override;

    /// A closed dataset of a class: fields with labels and defaults, keys drawn, lookups following their keys,
    /// bookkeeping filled, the default sorting. Without an owner the caller frees it.
    TCTL_Query* CreateDataSet(int classNo, const CDataSetMode& mode = {});
    /// Gives the fields of any dataset the labels and looks of the class's fields of the same names.
    void InitFieldsOf(TDataSet* dataSet, int classNo);

    /// The dataset behind the class's list, or null while there is none.
    TCTL_Query* getMainDataSet(int classNo);
    void setMainDataSet(int classNo, TCTL_Query* dataSet);
    /// Store the current row of any dataset as a record of the class, by the fields of the same names.
    void InsertRecord(int classNo, const TDataSet* dataSet);
    void UpdateRecord(int classNo, const TDataSet* dataSet);
    /// The record of the main dataset's current row.
    CRecordPtr GetCurRecord(int classNo);
    /// That record is read again; the main dataset's current row is read again.
    void SyncCurRecord(int classNo);
    void SyncMainDataSet(int classNo);

    /// The shared, open, read-only dataset of a class's main view, for combo boxes and lookups. Asking for it
    /// refreshes it when it was invalidated, which writing the table through this object does.
    TCTL_Query* getLookupTable(int classNo);

    // After a change behind the engine's back. Invalidating refreshes at the next use, updating at once.
    void InvalidateDS(int classNo);
    void InvalidateLookupDS(int classNo);
    void UpdateMainDS(int classNo);
    void UpdateLookupDS(int classNo);
    /// The lookup datasets of the classes that this class refers to.
    void UpdateLookupDSOf(int classNo);
    /// Every open lookup dataset that shows rows of this class: its own and those that take texts from it.
    void RefreshLookupDS(int classNo);

    /// Every held record drops its changes and will be read again.
    void ClearCaches();

protected:
    explicit ADatabase_DS(std::shared_ptr<CEngine> engine);

    /// Shared with the records, which may outlive this object.
    const std::shared_ptr<CEngine> fEngine;
};

} // namespace RO
