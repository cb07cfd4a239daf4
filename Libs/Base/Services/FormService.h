#pragma once

#include "AddIn/Interface/Events.h"
#include "AddIn/Interface/Numbers.h"
#include "Data/DataSetUtilities.h"

class TBase_DB;
class TBase_DbLST;
class TBase_Form;
class TUDAC_Database;

namespace RO {
class ADatabase;
}

namespace VX {

/// What the base forms and data modules ask of the program that they run in. The main program's `VX::AService`
/// extends it; a program without customers, locks or add-ins supplies the database alone.
class AFormService {
public:
    virtual ~AFormService() = default;

    /// Raises while none is registered.
    static AFormService& Get();
    /// Null while none is registered.
    static AFormService* Find();
    static void Register(AFormService* service);

    virtual RO::ADatabase* GetRoDB() = 0;
    virtual TUDAC_Database* GetDatabase();

    /// The data module that serves a record class, or null; the base forms then use the generic one.
    virtual TBase_DB* GetDB(int classNo);

    /// Whether another connection holds the record; with `showMessage` the user is told who.
    virtual bool IsRecordLocked(int classNo, DB::TID id, bool showMessage);
    /// Takes or releases the lock, counting; false when another holds it.
    virtual bool LockRecord(int classNo, DB::TID id, bool lock, bool showMessage);
    /// After the connection was lost: whether the lock that this program took is still its own.
    virtual bool KeepRecordLock(int classNo, DB::TID id);

    /// 0 is none.
    virtual DB::TID GetCurCustID();
    virtual bool LocateCustID(DB::TID id);
    /// 0 when cancelled.
    virtual DB::TID ChooseCustomerID(DB::TID preselection);

    virtual void NotifyOfFormConstruction(TBase_Form* form);
    /// A data module has made its list, which it now hands out; lists are made when first needed.
    virtual void NotifyOfListMade(TBase_DbLST* list);
    virtual void NotifyOfFormDestruction(TBase_Form* form);
    /// Gives a list its reports; by default the one that prints its visible columns.
    virtual void InitPrintModule(TBase_DbLST* list);

    // The standard import and export of a list, with their dialogs; true when they have run. The condition is SQL on
    // the class's main view.
    virtual bool StdImport(int classNo);
    virtual bool StdExport(int classNo, const QString& condition);

    virtual void OnPrepareDialog(KW::EDialog dialog);
    virtual void OnOpenDialog(KW::EDialog dialog);
    virtual void OnCloseDialog(KW::EDialog dialog);
    virtual void OnDialogEvent(KW::EDialog dialog, ERecordEvent event, DB::TID id);
};

} // namespace VX
