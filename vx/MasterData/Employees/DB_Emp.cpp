#include "vx/MasterData/Employees/DB_Emp.h"

#include "Base/Services/Numbers.h"
#include "DB/Query.h"
#include "VXRO/Classes.h"
#include "vx/MasterData/Employees/VX_DLG_Employee.h"
#include "vx/MasterData/Employees/VX_LST_Employee.h"
#include "vx/MasterData/TableManagers.h"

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
    fFormReport->AfterInsert = [](TDataSet* report) { report->SetFieldValue("F_REPORT_NO", VX::GenEmpFormNo()); };
}

TBase_DbLST* TDB_Emp::GetLSTForm() {
    return gVX_LST_Employee.CreateForm();
}

TBase_DbDLG* TDB_Emp::GetDLGForm() {
    return gVX_DLG_Employee.CreateForm();
}
