#include "vx/MasterData/TestEquipment/TestEquipmentTypes.h"

#include "VXRO/Classes.h"
#include "ui_VX_DLG_TestEquipmentType.h"
#include "vx/MasterData/TableManagers.h"

BTL::GAuto_FormCreator<TDB_TEquipType> gDB_TEquipType;
BTL::GAuto_FormCreator<TVX_LST_TestEquipmentType> gVX_LST_TestEquipmentType;
BTL::GAuto_FormCreator<TVX_DLG_TestEquipmentType> gVX_DLG_TestEquipmentType;

TDB_TEquipType::TDB_TEquipType(QObject* owner)
    : TBase_DB(owner, &VX::CTestEquipmentType::Mgr, VXRO::kTestEquipmentType) {
    SetListForm(gVX_LST_TestEquipmentType);
    SetDialogForm(gVX_DLG_TestEquipmentType);
}

TVX_LST_TestEquipmentType::TVX_LST_TestEquipmentType(QObject* owner)
    : TBase_DbLST(owner, {gDB_TEquipType.CreateForm(), 410000}) {}

TVX_DLG_TestEquipmentType::TVX_DLG_TestEquipmentType(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_TEquipType.CreateForm(), 411000) {
    Ui::VX_DLG_TestEquipmentType ui;
    SetupContent(ui);
    AddMemoPage("F_MEMO");
}
