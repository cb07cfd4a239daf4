#pragma once

#include "Base/Services/FormService.h"

class TBase_DbDLG;

namespace VX {

class CUnitOfWork;

/// One insert, duplicate or edit through the record dialog, from the check of the right to the commit.
///
/// `Execute` runs Prepare, opens the transaction, then BeforeAction, AfterAction and ExecuteDLG, in which OK calls
/// `Accept`; without that, Cancel, CompleteAction and the rollback follow. Whatever raises, all is undone and the lock
/// released.
class ADB_Action {
public:
    explicit ADB_Action(TBase_DB* dataModule);
    virtual ~ADB_Action();

    /// The running actions, the innermost last.
    static const std::vector<ADB_Action*>& Running();

    /// True when the record was stored.
    bool Execute();
    /// Stores master and details; when that fails, nothing of this attempt stays and all input is kept.
    void Post();
    /// Posts, and goes on editing.
    void PostAndEdit();
    /// Posts, runs `afterPost` and CompleteAction, and commits; a failure anywhere is undone like that of the post.
    void Accept(const std::function<void()>& afterPost = {});
    void Cancel();

    bool IsAccepted() const { return fAccepted; }
    /// Why the record is only shown; empty when it can be changed.
    const QString& ReadOnlyReason() const { return fReadOnlyReason; }
    /// The labels of other records, stored from within this action, that cancelling it would undo too.
    QStringList WorkAtStake() const;

    TBase_DB* DataModule() const;
    TDataSet* DataSet() const;
    /// Of the record being worked on.
    DB::TID RecordID() const;

    /// The name of the page that the dialog starts on; may be empty.
    QString PageName;
    /// What the number field of a new record starts with; may be empty.
    QString InitialNo;

protected:
    /// False refuses the action.
    virtual bool Prepare();
    /// Brings the dataset into its insert or edit state.
    virtual void BeforeAction() = 0;
    /// The record is being edited, and the dialog not yet shown.
    virtual void AfterAction();
    virtual bool ExecuteDLG() = 0;
    // Storing: PreparePost, a new master's first post when its details need it, DoBeforePostMasterAndDetails, the data
    // module's BeforePostMasterAndDetails, DoPost, the data module's AfterPostMasterAndDetails and
    // DoAfterPostMasterAndDetails. Each may run again after a failure.
    virtual void PreparePost() {}
    virtual void DoBeforePostMasterAndDetails() {}
    virtual void DoPost();
    virtual void DoAfterPostMasterAndDetails() {}
    /// Before the data module's AfterCancelMasterAndDetails.
    virtual void DoCancel();
    virtual void DoAfterCancelMasterAndDetails() {}
    virtual void CompleteAction(bool ok);

private:
    friend class CDB_ActionInsert;
    friend class CDB_ActionDup;
    friend class CDB_ActionEdit;
    friend class ::TBase_DbDLG;

    /// The innermost running action on a record that owns this one, or null.
    ADB_Action* OwnerAction() const;
    bool MayInsert();
    void Run();
    void Finish(DB::TID formerID);
    void Store();
    void Attempt(const std::function<void()>& work);
    std::vector<TDataSet*> Queries() const;
    void CopyDetailsOnce();
    /// After the connection was lost: whether another workstation has taken the record meanwhile.
    bool IsLockLost() const;
    void Notify(ERecordEvent event, DB::TID id) const;

    TBase_DB* fDataModule;
    TDataSet* fDataSet;
    TBase_DbDLG* fDialog = nullptr;
    std::unique_ptr<CUnitOfWork> fUnit;
    DB::TID fRecordID = 0;
    /// Of a duplicate.
    DB::TID fSourceID = 0;
    ERecordEvent fBegunEvent = kRE_Editing;
    QString fReadOnlyReason;
    /// Empty unless the record is locked for this action.
    std::shared_ptr<void> fLock;
    bool fDetailsCopied = false;
    bool fAttempting = false;
    bool fCompleted = false;
    bool fConnectionLost = false;
    bool fAccepted = false;
};

class CDB_ActionInsert : public ADB_Action {
public:
    using ADB_Action::ADB_Action;

protected:
    bool Prepare() override;
    void BeforeAction() override;
    bool ExecuteDLG() override;
};

class CDB_ActionDup : public ADB_Action {
public:
    using ADB_Action::ADB_Action;

    DB::TID SourceID() const;

protected:
    bool Prepare() override;
    void BeforeAction() override;
    bool ExecuteDLG() override;
};

/// Shows the record read-only when it cannot be changed.
class CDB_ActionEdit : public ADB_Action {
public:
    CDB_ActionEdit(TBase_DB* dataModule, TField* field);

protected:
    bool Prepare() override;
    void BeforeAction() override;
    bool ExecuteDLG() override;

private:
    QString LockOrExplain();

    TField* fField;
};

} // namespace VX
