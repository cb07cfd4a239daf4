#include "vx/MasterData/Manufacturers/Manufacturers.h"

#include "VXRO/Classes.h"
#include "ui_VX_DLG_Manufacturer.h"
#include "vx/MasterData/TableManagers.h"

BTL::GAuto_FormCreator<TDB_M> gDB_M;
BTL::GAuto_FormCreator<TVX_LST_Manufacturer> gVX_LST_Manufacturer;
BTL::GAuto_FormCreator<TVX_DLG_Manufacturer> gVX_DLG_Manufacturer;

TDB_M::TDB_M(QObject* owner) : TBase_DB(owner, &VX::CManufacturerTabMgr::Mgr, VXRO::kManufacturer) {
    SetListForm(gVX_LST_Manufacturer);
    SetDialogForm(gVX_DLG_Manufacturer);
}

TVX_LST_Manufacturer::TVX_LST_Manufacturer(QObject* owner) : TBase_DbLST(owner, {gDB_M.CreateForm(), 140000}) {
    setWindowTitle("Hersteller / Lieferanten");
}

TVX_DLG_Manufacturer::TVX_DLG_Manufacturer(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_M.CreateForm(), 141000) {
    Ui::VX_DLG_Manufacturer ui;
    SetupContent(ui);
    AddMemoPage("MEMO");
}
