#include "vx/Shell/Service.h"

#include "AddIn/Host/MenuItem.h"
#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Services/AddInService.h"
#include "Base/Tables/Base_DB.h"
#include "Model/Employee.h"
#include "VXRO/Classes.h"
#include "modules/ImportExport/Module.h"
#include "vx/MasterData/Customers/DB_Cust.h"
#include "vx/MasterData/Dictionary/DB_Dic.h"
#include "vx/MasterData/Employees/DB_Emp.h"
#include "vx/MasterData/Employees/VX_LST_Employee.h"
#include "vx/MasterData/Manufacturers/Manufacturers.h"
#include "vx/MasterData/Organisation/CostCentres.h"
#include "vx/MasterData/Organisation/Departments.h"
#include "vx/MasterData/Organisation/Locations.h"
#include "vx/MasterData/TestEquipment/TestEquipment.h"
#include "vx/MasterData/TestEquipment/TestEquipmentTypes.h"
#include "vx/Replication/ExportFilters.h"
#include "vx/Replication/ReplicationClients.h"
#include "vx/Replication/ReplicationLists.h"
#include "vx/Replication/ReplicationSchedules.h"
#include "vx/Shell/Modules.h"
#include "vx/Shell/Testers/SC_LST_Tester.h"
#include "vx/Shell/VX_Start.h"
#include "vx/Startup/Splash.h"
#include "vx/Startup/VX_DB.h"
#include "vx/Startup/VX_DLG_Login.h"

namespace VX {
namespace {

using namespace VXRO;

TBase_DbLST& ListOf(EClass classNo) {
    return *TBase_DB::Of(classNo)->GetLSTForm();
}

DB::TID Choose(EClass classNo, DB::TID customer, DB::TID preselection) {
    auto& list = ListOf(classNo);
    auto* ownerList = qobject_cast<TBase_DbLST_CustOwner*>(&list);
    return ownerList ? ownerList->ChooseRecordID2(preselection, customer) : list.ChooseRecordID(preselection);
}

void Restrict(EClass classNo, DB::TID customer) {
    if (auto* list = qobject_cast<TBase_DbLST_CustOwner*>(&ListOf(classNo)))
        list->SetPrimaryFilter(customer);
}

bool Edit(EClass classNo, DB::TID id) {
    return TBase_DB::Of(classNo)->DLG_EditRecordWithID(id);
}

void ShowManufacturerIn(TField* field, DB::TID id) {
    if (field)
        DB::UpdateValue(
            field, VX_DB->FDatabase.SelectValue("select F_ACRONYM from MANUFACTURER where MANUFACTURER_ID = ?", id));
}

} // namespace

void CService::Register() {
    static CService service;
    Init(&service);
}

RO::ADatabase* CService::GetRoDB() {
    return &VX_DB->getRoDB();
}

TUDAC_Database* CService::GetDatabase() {
    return &VX_DB->FDatabase;
}

TBase_DB* CService::GetDB(int classNo) {
    switch (classNo) {
    case kCustomer:
        return gDB_Cust.CreateForm();
    case kCostCentre:
        return gDB_CC.CreateForm();
    case kDepartment:
        return gDB_Dept.CreateForm();
    case kLocation:
        return gDB_L.CreateForm();
    case kManufacturer:
        return gDB_M.CreateForm();
    case kTestEquipmentType:
        return gDB_TEquipType.CreateForm();
    case kTestEquipment:
        return gDB_TEquip.CreateForm();
    case kEmployee:
        return gDB_Emp.CreateForm();
    case kDictionary:
        return gDB_Dic.CreateForm();
    case kReplicationClient:
        return gVX_ReplicationClient_DB.CreateForm();
    case kExportFilter:
        return gVX_ExportFilter_DB.CreateForm();
    case kReplicationManagementLog:
        return gVX_ReplicationLog_DB.CreateForm();
    case kReplicationSchedule:
        return gVX_ReplicationSchedule_DB.CreateForm();
    default:
        return CModules::GetModules().GetDB(classNo);
    }
}

bool CService::IsRecordLocked(int classNo, DB::TID id, bool showMessage) {
    return VX_DB->IsRecordLocked(classNo, id, showMessage);
}

bool CService::LockRecord(int classNo, DB::TID id, bool lock, bool showMessage) {
    return VX_DB->LockRecord(classNo, id, lock, showMessage);
}

bool CService::KeepRecordLock(int classNo, DB::TID id) {
    return VX_DB->KeepRecordLock(classNo, id);
}

DB::TID CService::GetCurCustID() {
    return gDB_Cust->GetCurCustID();
}

bool CService::LocateCustID(DB::TID id) {
    return gDB_Cust->LocateCustID(id) != nullptr;
}

DB::TID CService::ChooseCustomerID(DB::TID preselection) {
    return ListOf(kCustomer).ChooseRecordID(preselection);
}

void CService::NotifyOfFormConstruction(TBase_Form*) {}

void CService::NotifyOfFormDestruction(TBase_Form*) {}

void CService::NotifyOfListMade(TBase_DbLST* list) {
    KW::CMenuItem::PlaceWaitingIn(list);
}

void CService::InitPrintModule(TBase_DbLST* list) {
    AFormService::InitPrintModule(list);
    InitPrintModuleDictionary();
}

void CService::OnPrepareDialog(KW::EDialog dialog) {
    AAddInService::GetService()->OnPrepareDialog(dialog);
}

void CService::OnOpenDialog(KW::EDialog dialog) {
    AAddInService::GetService()->OnOpenDialog(dialog);
}

void CService::OnCloseDialog(KW::EDialog dialog) {
    AAddInService::GetService()->OnCloseDialog(dialog);
}

void CService::OnDialogEvent(KW::EDialog dialog, ERecordEvent event, DB::TID id) {
    AAddInService::GetService()->OnDialogEvent(dialog, event, id);
}

void CService::OpenSplash() {
    ::OpenSplash();
}

void CService::ExecuteSupportDLG() {
    VX_Start->ExecuteSupportDLG();
}

void CService::ExecuteAddInsDLG() {
    VX_Start->ExecuteAddInsDLG();
}

int CService::TesterListCall(bool detect, bool pcMode, QMenu* multimeterMenu) {
    return gSC_LST_Tester->Run(detect, pcMode, multimeterMenu);
}

void CService::ShowTesterList() {
    VX_Start->ShowTesterList();
}

bool CService::ExecuteOptionsDLG(TForm* owner) {
    const BTL::CHideForm hidden(owner);
    return VX_Start->ExecuteOptionsDLG();
}

bool CService::ExecuteLoginDLG(CDBOptions& options) {
    return gVX_DLG_Login->Execute(options);
}

int CService::GenDevNo(DB::TID customer) {
    return VX_DB->GenDevNo(customer);
}

int CService::GenMachineNo(DB::TID customer) {
    return VX_DB->GenMachineNo(customer);
}

int CService::GenTestOrderNo(DB::TID customer) {
    return VX_DB->GenTestOrderNo(customer);
}

int CService::GenCustNo() {
    return VX_DB->GenCustNo();
}

int CService::GenEmployeeNo() {
    return VX_DB->GenEmployeeNo();
}

int CService::GenFacilityNo() {
    return VX_DB->GenFacilityNo();
}

int CService::GenVDE0100No() {
    return VX_DB->GenVDE0100No();
}

int CService::GenTestReportNo() {
    return VX_DB->GenTestReportNo();
}

int CService::GenRepairOrderNo() {
    return VX_DB->GenRepairOrderNo();
}

int CService::GenEventNo() {
    return VX_DB->GenEventNo();
}

int CService::GenArticleTypeNo() {
    return VX_DB->GenArticleTypeNo();
}

int CService::GenCustFormNo() {
    return VX_DB->GenCustFormNo();
}

int CService::GenEmpFormNo() {
    return VX_DB->GenEmpFormNo();
}

QString CService::GetCurCustNo() {
    return gDB_Cust->GetCurCustNo();
}

QString CService::GetCustAddress() {
    return GetCustAddressOf(0);
}

QString CService::GetCustAddressOf(DB::TID customer) {
    auto lines = GetCustAddressLines(customer != 0 ? customer : gDB_Cust->GetCurrID());
    lines.removeAll(QString());
    return lines.join(", ");
}

QString CService::GetDevNoFormat() {
    return gDB_Cust->GetDevNoFormat();
}

QString CService::GetMachineNoFormat() {
    return gDB_Cust->GetMachineNoFormat();
}

QString CService::GetRepairNoFormat() {
    return gDB_Cust->GetRepairNoFormat();
}

QString CService::GetEventNoFormat() {
    return gDB_Cust->GetEventNoFormat();
}

QString CService::GetReportNoFormat() {
    return gDB_Cust->GetReportNoFormat();
}

QStringList CService::GetCustAddressLines(DB::TID customer) {
    auto row = GetDatabase()->Select("select C_ADDR_1, C_ADDR_2, C_ADDR_3 from C_CUSTOMER where CUST_ID = ?", customer);
    if (!row.Next())
        return {};
    return {row[0].ToString(), row[1].ToString(), row[2].ToString()};
}

DB::TID CService::ChooseManufacturerID(DB::TID preselection) {
    return ListOf(kManufacturer).ChooseRecordID(preselection);
}

bool CService::ChooseManufacturerToField(TField* idField, TField* displayField) {
    if (!ListOf(kManufacturer).ChooseRecordAndSetID(idField))
        return false;
    ShowManufacturerIn(displayField, DB::GetID(idField));
    return true;
}

bool CService::EditManufacturer(TField* displayField, DB::TID id) {
    if (!Edit(kManufacturer, id))
        return false;
    ShowManufacturerIn(displayField, id);
    return true;
}

void CService::SetLocationPrimaryFilter(DB::TID customer) {
    Restrict(kLocation, customer);
}

DB::TID CService::ChooseLocationID(DB::TID customer, DB::TID preselection) {
    return Choose(kLocation, customer, preselection);
}

bool CService::EditLocation(DB::TID id) {
    return Edit(kLocation, id);
}

void CService::SetCostCentrePrimaryFilter(DB::TID customer) {
    Restrict(kCostCentre, customer);
}

DB::TID CService::ChooseCostCentreID(DB::TID customer, DB::TID preselection) {
    return Choose(kCostCentre, customer, preselection);
}

bool CService::EditCostCentre(DB::TID id) {
    return Edit(kCostCentre, id);
}

void CService::SetDepartmentPrimaryFilter(DB::TID customer) {
    Restrict(kDepartment, customer);
}

DB::TID CService::ChooseDepartmentID(DB::TID customer, DB::TID preselection) {
    return Choose(kDepartment, customer, preselection);
}

bool CService::EditDepartment(DB::TID id) {
    return Edit(kDepartment, id);
}

DB::TID CService::ChooseEmployeeID(DB::TID customer, DB::TID preselection) {
    return Choose(kEmployee, customer, preselection);
}

DB::TID CService::ChooseEmployeeName(QString& name, QString& no) {
    return gVX_LST_Employee->ChooseEmployeeName(name, no);
}

bool CService::EditEmployee(DB::TID id) {
    return Edit(kEmployee, id);
}

QString CService::GetEmployeeShortInfo(DB::TID id) {
    return CEmployeeInfo::GetShortInfo(*GetRoDB(), id);
}

QString CService::GetEmployeeLongInfo(DB::TID id) {
    return CEmployeeInfo::GetLongInfo(*GetRoDB(), id);
}

DB::TID CService::ChooseTestEquipment(CTestEquipmentChoice& choice, const QString& employeeNo) {
    return gVX_LST_TestEquipment->ChooseTestEquipment(choice, employeeNo);
}

DB::TID CService::ChooseTestEquipmentToNumberedFields(TDataSet* report, int number) {
    return gVX_LST_TestEquipment->ChooseTestEquipmentToNumberedFields(report, number);
}

ADeviceModule& CService::DeviceModule() {
    return *CModules::GetModules().Devices.getModule();
}

AElecInstModule& CService::ElecInstModule() {
    return *CModules::GetModules().ElecInst.getModule();
}

AMachineModule& CService::MachineModule() {
    return *CModules::GetModules().Machines.getModule();
}

void CService::ExecModuleDialog(int dialog, TForm* owner) {
    if (auto* module = CModules::GetModules().GetDialogModule(dialog))
        module->ExecDialog(dialog, owner);
}

void CService::ExecImportExportDialog3() {
    CModules::GetModules().ImportExport.ExecDialog(IE::kMD_StdTransfer, nullptr);
}

QString CService::GetYesNo(int value) {
    return VX_DB->GetYesNo(value);
}

QString CService::GetYesNoNotApplicable(int value) {
    return VX_DB->GetYesNoNotApplicable(value);
}

QString CService::GetShortTestResult(int value) {
    return VX_DB->GetShortTestResult(value);
}

TLookupList CService::getLU_List_YesNoNotApplicable() {
    return VX_DB->getLU_List_YesNoNotApplicable();
}

TLookupList CService::getLU_List_ShortTestResults() {
    return VX_DB->getLU_List_ShortTestResults();
}

TLookupList CService::getLU_List_EvalCondition() {
    return VX_DB->getLU_List_EvalCondition();
}

TLookupList CService::getLU_List_EvalLimitGenerator() {
    return VX_DB->getLU_List_EvalLimitGenerator();
}

TLookupList CService::getLU_List_TestKind() {
    return VX_DB->getLU_List_TestKind();
}

TLookupList CService::getLU_List_FinalResult() {
    return VX_DB->getLU_List_FinalResult();
}

void CService::UpdateDevTestKinds() {
    VX_DB->UpdateDevTestKinds();
}

} // namespace VX
