#pragma once

#include "BTL/FormCreator.h"
#include "Data/DataSetUtilities.h"
#include "Platform/Form.h"

#include <optional>

class TCTL_Query;
class TDataSet;

namespace BTL {
class CProgressDialog;
}
namespace RO {
class ADatabase;
class ARecord;
class CRecordManager;
} // namespace RO

/// The data behind the conflict dialog: the replication conflicts, the database conflicts that the validation finds,
/// and the records that are marked for deletion. It validates the database class by class and checks the logged
/// entries again; each run is one transaction, which a cancelled run leaves uncommitted.
class TVX_Conflict_DB : public TDataModule {
    Q_OBJECT
public:
    explicit TVX_Conflict_DB(QObject* owner = nullptr);
    ~TVX_Conflict_DB() override;

    void AfterConstruction() override;

    /// Opens the lists and shows the conflict dialog.
    void Execute();

    /// Asks whether to validate the whole database or to check the logged conflicts again, and reports the outcome.
    void ValidateDatabase(bool extended);
    // Each answers whether no record failed, or nothing when the user has cancelled.
    std::optional<bool> Validate(bool extended);
    std::optional<bool> RevalidateConflictLog(bool extended);
    /// Checks the replication conflicts again, and reports the outcome.
    void RevalidateReplicationConflicts();
    /// False when the class has a record that fails; the class is skipped when validation does not concern it.
    bool ValidateRecordClasses(int classNo, bool extended);
    /// Logs the record when it fails.
    bool ValidateRecord(RO::ARecord& record, bool extended);
    /// What keeps a replicated change from standing: for a deletion, what still uses the record. Empty when nothing.
    QString CheckConflictEntry(RO::CRecordManager& manager, DB::TID id, bool deletion);

    // The records marked for deletion: carried out, then the entries dropped; all of a run or nothing.
    void DeleteCurDelRecord();
    /// Those that the list's filter lets through.
    void DeleteAllDelRecords();

    // The record that an entry names.
    void CountRecords(TDataSet* dataSet);
    void OpenRecordDialog(const QString& table, DB::TID id);
    void OpenDbRecordDialog(const QString& table, DB::TID id);
    void OpenDbTableDialog(const QString& table, DB::TID id);

    /// What the condition check of the engine finds against a record, in lines; the extended check also reports the
    /// references that may dangle by design.
    static QString GetConditionError(RO::ARecord& record, bool extended);

    TCTL_Query* fRLog;
    TCTL_Query* fLog;
    TCTL_Query* fRDel;

private:
    void DataModuleCreate();
    RO::ADatabase& Database() const;
    /// Counts a checked record, and lets the engine drop what it holds now and then.
    void CountChecked();
    /// The entries of a conflict log that its list shows, checked again.
    std::optional<bool>
    Revalidate(TCTL_Query* log,
               const std::function<QString(RO::CRecordManager&, DB::TID, const QString& operation)>& check);

    /// While a validation or a check runs.
    BTL::CProgressDialog* fProgress = nullptr;
};

extern BTL::GAuto_FormCreator<TVX_Conflict_DB> gVX_Conflict_DB;
