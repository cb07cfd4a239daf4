#pragma once

#include "AddIn/Interface/Numbers.h"
#include "BTL/FormCreator.h"
#include "Base/Tables/TableManager.h"
#include "DB/Query.h"
#include "Platform/Form.h"

class TBase_DbDLG;
class TBase_DbLST;

namespace RO {
class ADatabase;
struct CObjectDef;
} // namespace RO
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
    /// The manager is not taken over. Without one the table's definition supplies the rules.
    TBase_DB(QObject* owner, VX::ATableManager* manager, int classNo);
    ~TBase_DB() override;

    /// The program's data module of a class or else a generic one, which is kept; null for a class without a table.
    static TBase_DB* Of(int classNo);

    /// After a rollback: has the main datasets and the lookup tables drop the rows that never were.
    static void RefreshAll();

    void AfterConstruction() override;

    /// This module or, while an action keeps its dataset and its dialog busy, a stand-in with the same rules.
    TBase_DB* Idle();
    /// A stand-in with the same rules that shows the generic list and the dialog with all fields.
    TBase_DB* AllFields();
    /// The running action, or null.
    VX::ADB_Action* Action() const { return fAction; }
    /// The number under which add-ins hear of the record events.
    virtual KW::EDialog DialogNo() const;
    const RO::CObjectDef& Def() const;

    int getClassNo() const;
    VX::ATableManager* getTableManager() const;
    RO::ADatabase* getRoDB() const;
    TCTL_Query* getLookupTable(int classNo) const;

    /// Each is made on first use: the form named by `SetListForm` or `SetDialogForm`, or else the generic one. The
    /// service hears of each list that this makes.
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
    bool HasTargetDataSet() const { return fTarget; }

    /// A query on the rows of another class that belong to the dialog's record; open during an action.
    /// The items of a list are sorted and numbered. Asking again gives the same query.
    TCTL_Query* AddDetail(int classNo, const QString& ownerField);
    /// The details made by `AddDetail`.
    const DB::CDataSetList& Details() const;

    DB::TID GetCurrID();
    DB::TID GetRecordID(TDataSet* dataSet);
    bool LocateID(DB::TID id);
    // Each answers the key of the row found, or 0.
    DB::TID LocateNo(const QString& no);
    /// Also finds a record that the list's filter hides.
    DB::TID ForceLocateNo(const QString& no);
    DB::TID LocateValues(const QString& fields, const Variant& values);

    // The actions. They show their own refusals; a text is what the number field of a new record starts with.
    /// The new key, or 0.
    virtual DB::TID DLG_InsertRecord(const QString& text = {});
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

    // False refuses the action, after the user has been told why.
    virtual bool IsRecordInsertable(TDataSet* dataSet);
    virtual bool IsRecordEditable(TDataSet* dataSet);
    virtual bool IsRecordDeleteable(TDataSet* dataSet);

    // The steps of an action, in their order. The defaults open, post and cancel the details. All but
    // `PrepareAction` may run again when a failure has rolled them back.
    virtual void PrepareAction();
    /// For a duplicate, as soon as it has first been stored.
    virtual void CopyDetails(TDataSet* dataSet, DB::TID sourceID);
    virtual void BeforePostMasterAndDetails();
    /// The main dataset's last check before a post: rights, lock, unique fields and `DoBeforePost`. It refuses by
    /// raising.
    virtual void BeforePost(TDataSet* dataSet);
    /// A derived module's own check; false refuses the post, after the user has been told why.
    virtual bool DoBeforePost(TDataSet* /*dataSet*/) { return true; }
    /// A handler for a dataset's OnPostError: tells the user what went wrong and answers abort, so that the post
    /// ends quietly.
    void PostError(TDataSet* dataSet, const EDatabaseError& error, EDataAction& action);
    virtual void AfterPostMasterAndDetails();
    virtual void AfterCancelMasterAndDetails();
    virtual void CompleteAction(bool ok);

    /// Before the tables are used again. Where the list's rows are read again, `at`, a row's key, is where they
    /// stand then, in the same step; 0 keeps the current row.
    virtual void SyncTables(DB::TID at = 0);

protected:
    // Name the table's own list and dialog, in place of the generic ones.
    template <class List>
    void SetListForm(BTL::GAuto_FormCreator<List>& list) {
        fListCreator = [&list]() -> TBase_DbLST* { return list.CreateForm(); };
    }
    template <class Dialog>
    void SetDialogForm(BTL::GAuto_FormCreator<Dialog>& dialog) {
        fDialogCreator = [&dialog]() -> TBase_DbDLG* { return dialog.CreateForm(); };
    }
    /// For `CopyDetails`: gives a record copies of the rows that the source has in a container class.
    void CopyContainer(int containerClassNo, DB::TID sourceID, DB::TID targetID);
    /// Gives a dataset the checks of a main dataset: rights, locks, protection, unique fields.
    void InitMainDataSet(TDataSet* dataSet);

private:
    friend class VX::ADB_Action;
    class CStandIn;

    static TBase_DB* CreateGeneric(int classNo);
    TBase_DB* StandIn();
    DB::TID Run(const std::function<std::unique_ptr<VX::ADB_Action>()>& create, const QString& text);
    bool IsActionOn(const TDataSet* dataSet) const;
    void CheckEdit(TDataSet* dataSet);
    void CheckDelete(TDataSet* dataSet);
    void CheckNotLocked(TDataSet* dataSet);
    void DeleteRows(TDataSet* dataSet, const std::function<void()>& work);

    const int fClassNo;
    std::unique_ptr<VX::ATableManager> fOwnManager;
    VX::ATableManager* fManager;
    TCTL_Query* fMainDataSet = nullptr;
    QList<QPointer<TDataSet>> fGuarded;
    QPointer<TDataSet> fTarget;
    bool fGuardsTarget = false;
    /// The master of the details.
    TDataSource* fMasterSource;
    DB::CDataSetList fDetails;
    VX::ADB_Action* fAction = nullptr;
    bool fDeleteIsChecked = false;
    bool fIsGeneric = false;
    Platform::GOwned<TBase_DB> fStandIn;
    std::function<TBase_DbLST*()> fListCreator;
    std::function<TBase_DbDLG*()> fDialogCreator;
    Platform::GOwned<TBase_DbLST> fList;
    /// The list that the service was last told of.
    QPointer<TBase_DbLST> fMadeList;
    Platform::GOwned<TBase_DbDLG> fDialog;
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
