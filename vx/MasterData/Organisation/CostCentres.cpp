#include "vx/MasterData/Organisation/CostCentres.h"

#include "VXRO/Classes.h"
#include "ui_VX_DLG_CostCentre.h"
#include "vx/MasterData/Customers/CustomerButtons.h"
#include "vx/MasterData/TableManagers.h"

BTL::GAuto_FormCreator<TDB_CC> gDB_CC;
BTL::GAuto_FormCreator<TVX_LST_CostCentre> gVX_LST_CostCentre;
BTL::GAuto_FormCreator<TVX_DLG_CostCentre> gVX_DLG_CostCentre;

TDB_CC::TDB_CC(QObject* owner) : TDB_CustLinked(owner, &VX::CCostCentreTabMgr::Mgr, VXRO::kCostCentre) {
    SetListForm(gVX_LST_CostCentre);
    SetDialogForm(gVX_DLG_CostCentre);
}

TVX_LST_CostCentre::TVX_LST_CostCentre(QObject* owner) : TVX_LST_CustLinked(owner, {gDB_CC.CreateForm(), 160000}) {}

TVX_DLG_CostCentre::TVX_DLG_CostCentre(QObject* owner) : TBase_DbDLG(owner, gDB_CC.CreateForm(), 161000) {
    Ui::VX_DLG_CostCentre ui;
    SetupContent(ui);
    ButtonPanel()->addWidget(new TCustomerButtons(this, true));
}
