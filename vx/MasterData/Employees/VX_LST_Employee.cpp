#include "vx/MasterData/Employees/VX_LST_Employee.h"

#include "BTL/Strings.h"
#include "RO/Database.h"
#include "VXRO/Classes.h"
#include "vx/MasterData/Employees/DB_Emp.h"

BTL::GAuto_FormCreator<TVX_LST_Employee> gVX_LST_Employee;

TVX_LST_Employee::TVX_LST_Employee(QObject* owner) : TBase_DbLST_CustOwner(owner, {gDB_Emp.CreateForm(), 170000}) {}

DB::TID TVX_LST_Employee::ChooseEmployeeName(QString& name, QString& no) {
    const RO::CRecordPtr employee = DataModule()->getRoDB()->GetRecord(VXRO::kEmployee, ChooseRecordID(0));
    if (!employee)
        return 0;
    name.clear();
    for (const char* part : {"F_TITEL", "F_FIRST_NAME", "F_LAST_NAME"})
        BTL::AddString(name, employee->Get(part).ToString(), " ");
    no = employee->Get("F_NO").ToString();
    return employee->GetId();
}
