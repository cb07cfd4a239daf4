#pragma once

#include "Base/Tables/TableManager.h"
#include "DB/Query.h"
#include "Platform/Form.h"

class TBase_DbDLG;
class TBase_DbLST;

namespace RO {
class ADatabase;
}
namespace VX {
class ADB_Action;
}

/// The data module of one table: its main dataset, its list, its dialog, and the actions on its records.
///
/// As it stands it serves any table, with the generic list and dialog. One action is one transaction: OK stores the
/// master and its details, Cancel nothing. Rights, locks and protection are checked here, whoever calls.
class TBase_DB : public TDataModule {
    Q_OBJECT
public:
    /// Without a manager the table's definition supplies the rules.
    TBase_DB(QObject* owner, VX::ATableManager* manager, int classNo);
    ~TBase_DB() override;

    /// The program's data module of a class or else a generic one, which is kept; null for a class without a table.
    static TBase_DB* Of(int classNo);

    void AfterConstruction() override;

    int getClassNo() const;
    VX::ATableManager* getTableManager() const;
    RO::ADatabase* getRoDB() const;
    TCTL_Query* getLookupTable(int classNo) const;

    /// Each is made on first use.
    virtual TBase_DbLST* GetLSTForm();
    virtual TBase_DbDLG* GetDLGForm();
    /// By default a query on the class's main view. It is open whenever it is handed out.
    virtual TDataSet* GetMainDataSet();
    TCTL_Query* getIQuery();
    TDataSet* GetLST_DataSet();
    /// The main dataset, or the target dataset while there is one.
    TDataSet* GetDLG_DataSet();
    /// Lets the dialog work on another dataset of the class, such as a detail list; null ends that.
    void SetTargetDataSet(TDataSet* dataSet);

    /// The details made by `AddDetail`.
    const DB::CDataSetList& Details() const;

    DB::TID GetCurrID();
    DB::TID GetRecordID(TDataSet* dataSet);
    bool LocateID(DB::TID id);
    // Each answers the key of the row found, or 0.
    DB::TID LocateNo(const QString& no);
    DB::TID LocateValues(const QString& fields, const Variant& values);

    // The actions. They show their own refusals; a text is what the number field of a new record starts with.
    /// The new key, or 0.
    DB::TID DLG_InsertRecord(const QString& text = {});
    DB::TID DLG_DupRecord(const QString& text = {});
    virtual bool DLG_EditRecord(TField* field = nullptr, const QString& text = {});
    /// Also for a record that the list's filter hides.
    virtual bool DLG_EditRecordWithID(DB::TID id);
    /// Asks, then deletes the current record.
    virtual bool DLG_DeleteRecord();
    DB::TID DLG_ChooseRecord();
    /// Stores the dialog's record inside the action's transaction and goes on editing it; raises on failure.
    void DLG_Commit();
    /// Deletes all that the list shows, or nothing.
    void DeleteAllRecords(bool ask);

    virtual std::unique_ptr<VX::ADB_Action> GetNewInsertAction();
    virtual std::unique_ptr<VX::ADB_Action> GetNewDupAction();
    virtual std::unique_ptr<VX::ADB_Action> GetNewEditAction(TField* field);

    virtual bool IsRecordInsertable(TDataSet* dataSet);
    virtual bool IsRecordEditable(TDataSet* dataSet);
    virtual bool IsRecordDeleteable(TDataSet* dataSet);

    // The steps of an action, in their order. The defaults open, post, cancel and close the details.
    virtual void PrepareAction();
    /// For a duplicate, which has been stored by then.
    virtual void CopyDetails(TDataSet* dataSet, DB::TID sourceID);
    virtual void BeforePostMasterAndDetails();
    /// The main dataset's handler: checks rights and unique fields.
    virtual void BeforePost(TDataSet* dataSet);
    virtual void AfterPostMasterAndDetails();
    virtual void AfterCancelMasterAndDetails();
    virtual void CompleteAction(bool ok);

    /// Before the tables are used again.
    virtual void SyncTables();

protected:
    /// A query on the rows of another class that belong to the dialog's record; open during an action.
    TCTL_Query* AddDetail(int classNo, const QString& ownerField);
    /// Gives a dataset the checks of a main dataset: rights, locks, protection, unique fields.
    void InitMainDataSet(TDataSet* dataSet);
};

/// The data module of a table whose records belong to customers.
class TBase_DB_CustOwner : public TBase_DB {
    Q_OBJECT
public:
    TBase_DB_CustOwner(QObject* owner, VX::ACustOwnerTabMgr* manager, int classNo);

    QString GetOwnerFieldName() const;
    /// The customer of the current record.
    DB::TID GetCurrCustID();
    QString GetCustAddress(DB::TID customer);
    /// True when that has changed a column.
    bool HideCustFileds(bool hide);
};
