#pragma once

#include "AddIn/Interface/Numbers.h"
#include "Data/DataSetUtilities.h"

class TBase_DB;
class TBase_Form;
class TDataSet;
class TUDAC_Database;

namespace RO {
class ADatabase;
}

namespace KW {

class ATester;

/// What the host's side of the add-in interface asks of the main program. Numbers without a meaning give null.
class AService {
public:
    virtual ~AService() = default;

    static void Init(AService* service);
    /// Raises while none is registered.
    static AService* GetService();

    virtual RO::ADatabase* GetRoDB() = 0;
    virtual TUDAC_Database* GetDatabase() = 0;
    /// The users, groups and rights; null before the login.
    virtual RO::ADatabase* GetAdminRoDB() = 0;
    bool GetInTransaction();
    void StartTransaction();
    void Commit();
    void Rollback();

    virtual TBase_DB* GetDB(ETableDialog table) = 0;
    /// Makes the window when it is not there yet.
    virtual TBase_Form* GetDLG(EDialog dialog) = 0;
    /// Whether the window of that number is a list, which is made when it is first shown or asked for.
    virtual bool IsListDLG(EDialog dialog) = 0;
    /// A list of the conflict dialog's data module: 0 the replication conflicts, 1 the replicated deletions, 2 the
    /// database conflicts; null for another number.
    virtual TDataSet* GetConflictDataSet(int which) = 0;

    virtual void SetCurrCustID(DB::TID customer) = 0;
    virtual QString GenDevNo(DB::TID customer) = 0;
    virtual QString GenReportNo(DB::TID device) = 0;
    virtual int GetBasicStandard(DB::TID standard) = 0;
    /// The path of the program's ini file.
    virtual QString GetCardo() = 0;

    virtual bool IsStartDialogHidden() = 0;
    virtual void HideStartDLG() = 0;
    virtual void ShowStartDLG() = 0;
    virtual void ExecuteSupportDLG() = 0;
    virtual void ExecuteInfoDLG() = 0;
    virtual void ExecuteLogoDLG() = 0;
    virtual bool ExecuteOptionsDLG() = 0;
    virtual void ExecuteAddInsDLG() = 0;
    virtual void ExecuteTesterAddInsDLG() = 0;
    /// The number of testers found, or -1 when the user may not test.
    virtual int ExecuteTesterDetection(bool show) = 0;
    /// The measurements of a found instrument; true when the window was closed with OK.
    virtual bool ExecuteMultimeterDLG(ATester* tester) = 0;

private:
    static AService* smService;
};

} // namespace KW
