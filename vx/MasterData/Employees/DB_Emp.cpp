#include "vx/MasterData/Employees/DB_Emp.h"

#include "Base/Services/Numbers.h"
#include "Base/Tables/DB_Action.h"
#include "DB/Query.h"
#include "Platform/Events.h"
#include "VXRO/Classes.h"
#include "modules/Forms/Module.h"
#include "vx/MasterData/Employees/VX_DLG_Employee.h"
#include "vx/MasterData/Employees/VX_LST_Employee.h"
#include "vx/MasterData/TableManagers.h"

#include <QScopeGuard>

BTL::GAuto_FormCreator<TDB_Emp> gDB_Emp;

TDB_Emp::TDB_Emp(QObject* owner)
    : TBase_DB_CustOwner(owner, &VX::CEmployeeTabMgr::Mgr, VXRO::kEmployee),
      fApprenticeship(AddDetail(VXRO::kEmpApprenticeship, "K_EMPLOYEE_ID")),
      fTraining(AddDetail(VXRO::kEmpTraining, "K_EMPLOYEE_ID")),
      fInstruction(AddDetail(VXRO::kEmpInstruction, "K_EMPLOYEE_ID")),
      fQualification(AddDetail(VXRO::kEmpQualification, "K_EMPLOYEE_ID")),
      fFunction(AddDetail(VXRO::kEmpFunction, "K_EMPLOYEE_ID")),
      fJob(AddDetail(VXRO::kEmpJob, "K_EMPLOYEE_ID")),
      fFormReport(AddDetail(VXRO::kEmpFormReport, "K_EMPLOYEE_ID")) {
    SetListForm(gVX_LST_Employee);
    SetDialogForm(gVX_DLG_Employee);
    fFormReport->AfterInsert = [](TDataSet* report) { report->SetFieldValue("F_REPORT_NO", VX::GenEmpFormNo()); };
}

void TDB_Emp::CompleteAction(bool ok) {
    TBase_DB_CustOwner::CompleteAction(ok);
    TDataSet* employees = GetLST_DataSet();
    if ((!ok || fRefreshMark) && !employees->IsEditing()) {
        const DB::TID id = GetRecordID(employees);
        DB::RefreshDataSet(employees);
        if (auto* query = TCTL_Query::Get(employees); query && id != 0)
            query->LocateID(id);
    }
    fRefreshMark = false;
}

bool TDB_Emp::InsertFormReport(const QString& text) {
    return WithFormReports([&](TBase_DB& reports) { return reports.DLG_InsertRecord(text) != 0; });
}

bool TDB_Emp::EditFormReport(TField* field, const QString& text) {
    return WithFormReports([&](TBase_DB& reports) { return reports.DLG_EditRecord(field, text); });
}

bool TDB_Emp::WithFormReports(const std::function<bool(TBase_DB& reports)>& work) {
    TDataSet* employees = Action() ? Action()->DataSet() : GetDLG_DataSet();
    const DB::TID id = GetRecordID(employees);
    DLG_Commit();
    const auto restore = qScopeGuard([this, employees, id] {
        // This runs while an exception may be passing, which nothing must leave; a failure is shown instead.
        Platform::Guard([&] {
            auto* query = TCTL_Query::Get(employees);
            if (GetRecordID(employees) == id || (query && query->ForceLocateID(id)))
                DB::EditTable(employees);
        });
        fRefreshMark = true;
    });

    TBase_DB* reports = AF::GetAF_EmpFormReport_DB()->Idle();
    reports->SetTargetDataSet(fFormReport);
    const auto untarget = qScopeGuard([reports] { reports->SetTargetDataSet(nullptr); });
    return work(*reports);
}
