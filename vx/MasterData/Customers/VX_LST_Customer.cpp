#include "vx/MasterData/Customers/VX_LST_Customer.h"

#include "Base/Options/ApplicationIni.h"
#include "Base/Services/StdTransfer.h"
#include "DB/Query.h"
#include "VXRO/Classes.h"
#include "vx/MasterData/Customers/DB_Cust.h"

BTL::GAuto_FormCreator<TVX_LST_Customer> gVX_LST_Customer;

TVX_LST_Customer::TVX_LST_Customer(QObject* owner) : TBase_DbLST(owner, {gDB_Cust.CreateForm(), 100000}) {
    AddExport("fMenu_StdExport_Device", "Standard (Arbeitsmittel)...", VXRO::kDevice, "CUST_ID");
    // Machines have no module of their own, so there is nothing to export.
    AddCommand(FMenu_Export, "fMenu_StdExport_Machine", "Standard (Maschinen)...", [] {})->setVisible(false);
    AddExport("fMenu_StdExport_ElecInst", "Standard (Anlagen)...", VXRO::kEI_Facility, "K_CUSTOMER_ID");
    AddExport("fMenu_StdExport_VDE0100", "Standard (VDE 0100 Berichte)...", VXRO::kVDE0100_Report, "K_CUSTOMER_ID")
        ->setVisible(VXB::CApplicationIni::Get().VDE0100Reports);
}

QString TVX_LST_Customer::GetOwnerCondition(const QString& ownerField) const {
    const QString filter = DataModule()->getIQuery()->GetSelectFilter();
    return filter.isEmpty() ? filter : ownerField + " in ( select CUST_ID from CUSTOMER where " + filter + ")";
}

QAction* TVX_LST_Customer::AddExport(const QString& name, const QString& caption, int classNo,
                                     const QString& ownerField) {
    return AddCommand(FMenu_Export, name, caption, [=, this] { VX::StdExport(classNo, GetOwnerCondition(ownerField)); },
                      {}, {}, {.Privilege = UR::kTP_Export, .ClassNo = classNo});
}
