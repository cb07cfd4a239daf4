#include "vx/MasterData/TestEquipment/TestEquipment.h"

#include "BTL/Assert.h"
#include "Base/Forms/DueDateMarks.h"
#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "DB/Filter/FilterManager.h"
#include "RO/Database.h"
#include "VXRO/Classes.h"
#include "ui_VX_DLG_TestEquipment.h"
#include "vx/MasterData/TableManagers.h"

BTL::GAuto_FormCreator<TDB_TEquip> gDB_TEquip;
BTL::GAuto_FormCreator<TVX_LST_TestEquipment> gVX_LST_TestEquipment;
BTL::GAuto_FormCreator<TVX_DLG_TestEquipment> gVX_DLG_TestEquipment;

TDB_TEquip::TDB_TEquip(QObject* owner) : TBase_DB(owner, &VX::CTestEquipment::Mgr, VXRO::kTestEquipment) {
    SetListForm(gVX_LST_TestEquipment);
    SetDialogForm(gVX_DLG_TestEquipment);
}

bool TDB_TEquip::ReadChoice(DB::TID id, VX::CTestEquipmentChoice& choice) {
    auto row = getRoDB()->Connection().Select("select L_MANUFACTURER, L_TYPE, F_SERIAL_NO, F_CALIBRATION, "
                                              "F_LAST_CALIBRATION from C_TEST_EQUIPMENT where K_ID = ?",
                                              id);
    if (!row.Next())
        return false;
    choice = {row[0].ToString(), row[1].ToString(), row[2].ToString(), row[3].ToDate(), row[4].ToDate()};
    return true;
}

TVX_LST_TestEquipment::TVX_LST_TestEquipment(QObject* owner) : TBase_DbLST(owner, {gDB_TEquip.CreateForm(), 420000}) {
    VX::MarkDueDates(FDBGrid, "F_CALIBRATION");
}

void TVX_LST_TestEquipment::FilterByUser(const QString& employeeNo) {
    DB::CFilterManager* filter = getFilterManager();
    filter->ClearPrimaryFilter(false);
    filter->ClearFilter(false);
    filter->AddExpression({.FieldName = "LU_NO", .Value = employeeNo, .Join = "OR"});
    filter->AddExpression({.FieldName = "LU_NO", .Type = DB::kFE_Null, .Join = "OR"});
    filter->ApplyFilter();
}

DB::TID TVX_LST_TestEquipment::ChooseTestEquipment(VX::CTestEquipmentChoice& choice, const QString& employeeNo) {
    if (VX::COptions::Values.AutoFilterOfTestEquipment && !employeeNo.isEmpty())
        FilterByUser(employeeNo);
    const DB::TID id = ChooseRecordID(0);
    return gDB_TEquip->ReadChoice(id, choice) ? id : 0;
}

DB::TID TVX_LST_TestEquipment::ChooseTestEquipmentToFields(TField* manufacturer, TField* type, TField* serialNo,
                                                           TField* nextCalibration, TField* lastCalibration,
                                                           const QString& employeeNo) {
    VX::CTestEquipmentChoice choice;
    const DB::TID id = ChooseTestEquipment(choice, employeeNo);
    if (id == 0)
        return 0;
    UTL::Assert(manufacturer->DataSet() == type->DataSet() && type->DataSet() == serialNo->DataSet());
    DB::EditTable(manufacturer->DataSet());
    manufacturer->SetValue(choice.Manufacturer);
    type->SetValue(choice.Type);
    serialNo->SetValue(choice.SerialNo);
    if (nextCalibration)
        nextCalibration->SetValue(choice.NextCalibration);
    if (lastCalibration)
        lastCalibration->SetValue(choice.LastCalibration);
    return id;
}

DB::TID TVX_LST_TestEquipment::ChooseTestEquipmentToNumberedFields(TDataSet* report, int number) {
    const auto field = [=](const char* name) {
        return report->FieldByName(QString("F_TE_%1_%2").arg(name).arg(number));
    };
    return ChooseTestEquipmentToFields(field("MANUFACTURER"), field("TYPE"), field("SERIAL_NO"),
                                       field("NEXT_CALIBRATION"), field("LAST_CALIBRATION"),
                                       report->FieldByName("F_EMPLOYEE_NO")->AsString());
}

TVX_DLG_TestEquipment::TVX_DLG_TestEquipment(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_TEquip.CreateForm(), 421000) {
    Ui::VX_DLG_TestEquipment ui;
    SetupContent(ui);
    fSerialNo = ui.fE_F_SERIAL_NO;
    for (TCTL_DBLookupCombo* combo :
         {ui.fCB_L_TYPE, ui.fCB_L_STATUS, ui.fCB_L_LOCATION, ui.fCB_L_COST_CENTRE, ui.fE_LU_NO}) {
        BindLookup(combo); // The buttons to choose and open.
        BindLookup(combo, {.DropDown = true});
        combo->AddButton(TCTL_DBLookupCombo::kRefresh);
    }
    ui.fE_LU_NO->SetList(ui.fE_LU_NO->List(), "K_ID", "C_NO_AND_NAME");
    AddMemoPage("F_MEMO");
    AddExtrasPage();
    AddDocLinkPage(VXRO::kTestEquipmentDocLink);
}

QWidget* TVX_DLG_TestEquipment::StartControl() const {
    return fSerialNo;
}
