#pragma once

#include "Data/DataSetUtilities.h"

class TBase_DB;

namespace VX {

/// One insert, duplicate or edit through the record dialog, from the check of the right to the commit.
///
/// `Execute` runs Prepare, opens the transaction, then BeforeAction, AfterAction and ExecuteDLG, in which OK calls
/// `Post`; then CompleteAction, and the commit or the rollback. Whatever raises, all is undone and the lock released.
class ADB_Action {
public:
    explicit ADB_Action(TBase_DB* dataModule);
    virtual ~ADB_Action();

    /// True when the record was stored.
    bool Execute();
    /// Stores master and details; when that fails, nothing of this attempt stays and all input is kept.
    void Post();
    void Cancel();

    TBase_DB* DataModule() const;
    TDataSet* DataSet() const;
    /// Of the record being worked on.
    DB::TID RecordID() const;

    /// The name of the page that the dialog starts on; may be empty.
    QString PageName;

protected:
    /// False refuses the action.
    virtual bool Prepare();
    /// Brings the dataset into its insert or edit state.
    virtual void BeforeAction() = 0;
    /// The record is being edited, and the dialog not yet shown.
    virtual void AfterAction();
    virtual bool ExecuteDLG() = 0;
    virtual void DoPost();
    virtual void DoCancel();
    virtual void CompleteAction(bool ok);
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
};

} // namespace VX
