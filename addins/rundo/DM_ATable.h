#pragma once

#include "Base/Tables/Base_DB.h"

#include <functional>
#include <memory>

class QLineEdit;
class TCTL_DBEdit;
class TFRM_Base_DBFrame;

namespace P_RU {
class CTabMgr;

/// Keeps a dataset quiet for a scope: its controls are disabled and its post, delete and edit handlers are off.
class CDataSetEventGuard {
public:
    explicit CDataSetEventGuard(TDataSet* dataSet);
    CDataSetEventGuard(const CDataSetEventGuard&) = delete;
    ~CDataSetEventGuard();

private:
    TDataSet* fDataSet;
    TDataSetErrorEvent fOnPostError, fOnDeleteError;
    TDataSetEvent fAfterEdit, fAfterPost, fBeforePost;
};
} // namespace P_RU

/// The data module of one of the module's tables. A table has the key K_ID, mostly an owner K_OWNER_ID and a
/// designation F_DSGN; its row -1 is a template that is never shown or deleted. New records are named by the text for
/// a new entry, copies by their source's designation and the copy mark, each made unique by " (n)"; a copy takes the
/// records along that depend on it.
///
/// The table query T writes; the view query V is what lists and frames show.
class TDM_ATable : public TBase_DB {
    Q_OBJECT
public:
    TDM_ATable(QObject* owner, P_RU::CTabMgr& manager, int classNo);
    ~TDM_ATable() override;

    TDataSet* GetMainDataSet() override;
    TDataSet* GetTableDataSet() const;
    TDataSet* GetViewDataSet() const;

    /// A new record below the owner; its key, or -1 when it could not be stored, after the user has been told why.
    virtual DB::TID InsertRecord(DB::TID ownerID, DB::TID key2);
    /// A copy with the records that depend on it; the copy's key, or `key1` when nothing was copied.
    DB::TID DuplicateRecord(DB::TID key1, DB::TID key2);
    /// True when the record is gone, or is the template row, which the user is told stays.
    bool DeleteRecord(DB::TID id, DB::TID key2);
    /// The record's designation, empty when it has none.
    virtual QString GetDesignation(DB::TID id);
    /// Moves the table query to the record; key2 serves the link tables.
    virtual bool LocateKey(DB::TID key1, DB::TID key2);
    /// Reads the queries again, staying on the current record.
    void RefreshTables();

    // A transaction of this module's own, unless one is open already; the two ends touch only its own.
    void StartOwnTransaction();
    void CommitOwnTransaction();
    void RollbackOwnTransaction();

    /// Whether another workstation holds the record.
    bool IsRecordLocked(DB::TID id) const;
    /// Takes or gives back this workstation's lock; false when another holds the record.
    bool LockRecord(bool lock, DB::TID id) const;

    /// Stores the edit's trimmed text in its field; an empty one is refused with the field's label, and the edit
    /// turns yellow until it is filled.
    bool CheckRequiredEdit(TCTL_DBEdit* edit);

    /// A free row of the table as scratch space for the keys, reused from a former run or made; its key. The row
    /// is free again after `ReleaseTmpRecord`, and becomes a record of its own after `ForgetTmpRecord`.
    DB::TID RecordTmpInit(DB::TID key1, DB::TID key2);
    /// The scratch row is a record now: it is not given back.
    void ForgetTmpRecord() { fTmpRecordID = -1; }
    /// Gives the scratch row back, and forgets it: another workstation may take it next.
    void ReleaseTmpRecord();
    DB::TID TmpRecordID() const { return fTmpRecordID; }

    /// The module's record frame, without making it; null before the first `GetOrCreateFrame`.
    TFRM_Base_DBFrame* GetFrame() const { return fFrame.get(); }
    /// The module's one record frame, made on first use; it lives as long as the module. Null for a module without one.
    virtual TFRM_Base_DBFrame* GetOrCreateFrame();
    /// Takes the frame out of its window without asking about a pending edit.
    void CancelFrame();

    /// A dataset's OnPostError after a duplicate: tells the user and lets the failure reach the caller.
    void PostErrorAfterDup(TDataSet* dataSet, const EDatabaseError& error, EDataAction& action);
    /// A copy made in the record dialog takes along what depends on its source, as `DuplicateRecord` does.
    void CopyDetails(TDataSet* dataSet, DB::TID sourceID) override;

    /// Runs a statement on the host's connection, in a transaction of its own when none is open.
    /// ", RA_UPDATE_TIMESTAMP = ..." that stamps a row of the table changed by SQL of our own, as a record's save does.
    static QString StampsOf(const QString& table);
    static void ExecSQL(const QString& sql, DB::TParams params = {});
    /// Raises the failure in the module's words: a name or pair that exists, a record that is still in use.
    [[noreturn]] static void ReportDbError(const std::exception& error);
    /// Whether the failure is a clash of a unique value.
    static bool IsUniqueViolation(const std::exception& error);
    /// Posts the row under the first designation that no other holds; `nameOf` gives the one of each attempt.
    static void PostUnderFreeName(TDataSet& table, const std::function<QString(int attempt)>& nameOf);
    /// The designation of a copy: the source's with the copy mark, shortened so that it fits, counted up from
    /// `firstCounter` (0: no count) until no record of the table bears it.
    QString CopyDesignation(const QString& source, int firstCounter = 0) const;

protected:
    /// Binds the queries: the table, and the view with the condition that leaves the template row out.
    void InitDataSets(const QString& viewCondition);
    /// Copies the records that depend on the record `sourceID` to `newID`; the whole copy is undone when it raises.
    virtual void DupDetails(DB::TID /*sourceID*/, DB::TID /*newID*/) {}
    /// Fills the scratch row for the keys; it is posted next.
    virtual void FillTmpRecord(DB::TID /*key1*/, DB::TID /*key2*/) {}
    /// Mends the scratch row after a refused post, so that the next post may succeed.
    virtual void RepairTmpRecord(DB::TID /*key1*/, DB::TID /*key2*/) {}
    /// Returns the row to a free scratch row.
    virtual void ResetTmpRecord(DB::TID /*id*/) {}
    /// The module's record frame; a module without one makes none.
    virtual std::unique_ptr<TFRM_Base_DBFrame> NewFrame();

    /// Inserts the template row when it is missing.
    void EnsureTemplateRow(const QString& insert);

    P_RU::CTabMgr& Manager() const { return fManager; }

    TCTL_Query* fTable = nullptr;
    TCTL_Query* fView = nullptr;

private:
    bool DesignationExists(const QString& designation, DB::TID except) const;
    /// The condition of a free scratch row of the table.
    QString FreeRowCondition() const;
    void ReleaseTmpRecordOnClose();
    int DesignationSize() const;

    P_RU::CTabMgr& fManager;
    std::uint64_t fOwnTransactions = 0;
    DB::TID fTmpRecordID = -1;
    std::unique_ptr<TFRM_Base_DBFrame> fFrame;
};
