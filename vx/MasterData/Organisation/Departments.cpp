#include "vx/MasterData/Organisation/Departments.h"

#include "VXRO/Classes.h"
#include "ui_VX_DLG_Department.h"
#include "vx/MasterData/Customers/CustomerButtons.h"
#include "vx/MasterData/TableManagers.h"

BTL::GAuto_FormCreator<TDB_Dept> gDB_Dept;
BTL::GAuto_FormCreator<TVX_LST_Department> gVX_LST_Department;
BTL::GAuto_FormCreator<TVX_DLG_Department> gVX_DLG_Department;

TDB_Dept::TDB_Dept(QObject* owner) : TDB_CustLinked(owner, &VX::CDepartmentTabMgr::Mgr, VXRO::kDepartment) {
    SetListForm(gVX_LST_Department);
    SetDialogForm(gVX_DLG_Department);
}

TVX_LST_Department::TVX_LST_Department(QObject* owner) : TVX_LST_CustLinked(owner, {gDB_Dept.CreateForm(), 165000}) {}

TVX_DLG_Department::TVX_DLG_Department(QObject* owner) : TBase_DbDLG(owner, gDB_Dept.CreateForm(), 166000) {
    Ui::VX_DLG_Department ui;
    SetupContent(ui);
    ButtonPanel()->addWidget(new TCustomerButtons(this, true));
}
