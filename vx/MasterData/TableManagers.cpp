#include "vx/MasterData/TableManagers.h"

#include "Base/Options/Options.h"
#include "Base/Services/FormService.h"
#include "Base/Services/Numbers.h"
#include "DB/Database.h"
#include "Data/DataSetUtilities.h"
#include "VXRO/Classes.h"

namespace VX {

namespace {

constexpr DB::TID kDefaultRecord = -1;

} // namespace

CCustTabMgr CCustTabMgr::Mgr;
CManufacturerTabMgr CManufacturerTabMgr::Mgr;
CCostCentreTabMgr CCostCentreTabMgr::Mgr;
CDepartmentTabMgr CDepartmentTabMgr::Mgr;
CLocationTabMgr CLocationTabMgr::Mgr;
CTestOrderTabMgr CTestOrderTabMgr::Mgr;
CEmployeeTabMgr CEmployeeTabMgr::Mgr;
CExportFilterTabMgr CExportFilterTabMgr::Mgr;
CReplicationClientTabMgr CReplicationClientTabMgr::Mgr;
CReplicationScheduleTabMgr CReplicationScheduleTabMgr::Mgr;
CReplicationManagementLogTabMgr CReplicationManagementLogTabMgr::Mgr;
CTestEquipmentType CTestEquipmentType::Mgr;
CTestEquipment CTestEquipment::Mgr;
CDicTabMgr CDicTabMgr::Mgr;

// The tables without a data module of their own follow their managers too.
const bool gRegistered = [] {
    for (ATableManager* manager : std::initializer_list<ATableManager*>{
             &CCustTabMgr::Mgr, &CManufacturerTabMgr::Mgr, &CCostCentreTabMgr::Mgr, &CDepartmentTabMgr::Mgr,
             &CLocationTabMgr::Mgr, &CTestOrderTabMgr::Mgr, &CEmployeeTabMgr::Mgr, &CExportFilterTabMgr::Mgr,
             &CReplicationClientTabMgr::Mgr, &CReplicationScheduleTabMgr::Mgr, &CReplicationManagementLogTabMgr::Mgr,
             &CTestEquipmentType::Mgr, &CTestEquipment::Mgr, &CDicTabMgr::Mgr})
        ATableManager::Register(*manager);
    return true;
}();

CCustTabMgr::CCustTabMgr() : ATableManager(VXRO::kCustomer, "CUST_ID", "CUST_NO") {}

void CCustTabMgr::InitRecord(TDataSet* dataSet) {
    ATableManager::InitRecord(dataSet);
    if (!dataSet)
        return;
    const CNoGeneratorFormats formats;
    dataSet->SetFieldValue("CUST_NO", GenCustNo());
    dataSet->SetFieldValue("STATUS", 0);
    dataSet->SetFieldValue("DEV_NO_FORMAT", formats.DevNoFormat);
    dataSet->SetFieldValue("F_MACHINE_NO_FORMAT", formats.MachineNoFormat);
    dataSet->SetFieldValue("TEST_ORDER_NO_FORMAT", formats.TestOrderNoFormat);
    dataSet->SetFieldValue("F_REPAIR_NO_FORMAT", formats.RepairNoFormat);
    dataSet->SetFieldValue("REPORT_NO_FORMAT", formats.TestReportNoFormat);
}

void CCustTabMgr::GetUniqueFields(QStringList& fields) {
    fields << "F_ACRONYM"
           << "CUST_NO";
}

bool CCustTabMgr::IsRecordProtected(TDataSet* dataSet) {
    return GetID(dataSet) == kDefaultRecord;
}

CManufacturerTabMgr::CManufacturerTabMgr() : ATableManager(VXRO::kManufacturer, "MANUFACTURER_ID") {
    fDefaultRecordID = kDefaultRecord;
}

void CManufacturerTabMgr::GetUniqueFields(QStringList& fields) {
    fields << "F_ACRONYM";
}

ACustLinkedTabMgr::ACustLinkedTabMgr(int classNo, const QString& idField, const QString& ownerField, const bool& option)
    : ACustOwnerTabMgr(classNo, idField, {}, ownerField), fOption(option) {
    fDefaultRecordID = kDefaultRecord;
}

void ACustLinkedTabMgr::InitRecordAfterInsert(TDataSet* dataSet) {
    if (IsLinked())
        return ACustOwnerTabMgr::InitRecordAfterInsert(dataSet);
    ATableManager::InitRecordAfterInsert(dataSet);
    dataSet->SetFieldValue(GetOwnerFieldName(), kDefaultRecord);
}

CCostCentreTabMgr::CCostCentreTabMgr()
    : ACustLinkedTabMgr(VXRO::kCostCentre, "COST_CENTRE_ID", "CUST_ID", COptions::Values.CustomerCostCentres) {}

CDepartmentTabMgr::CDepartmentTabMgr()
    : ACustLinkedTabMgr(VXRO::kDepartment, "K_ID", "K_CUST_ID", COptions::Values.CustomerDepartments) {}

CLocationTabMgr::CLocationTabMgr()
    : ACustLinkedTabMgr(VXRO::kLocation, "LOCATION_ID", "CUST_ID", COptions::Values.CustomerLocations) {}

CTestOrderTabMgr::CTestOrderTabMgr() : ACustOwnerTabMgr(VXRO::kTestOrder, "ORDER_ID", "ORDER_NO", "CUST_ID") {}

void CTestOrderTabMgr::InitRecord(TDataSet* dataSet) {
    ACustOwnerTabMgr::InitRecord(dataSet);
    dataSet->SetFieldValue("ORDER_NO", GenTestOrderNo(GetOwnerID(dataSet)));
    dataSet->SetFieldValue("STATUS", 0);
    dataSet->SetFieldValue("TEST_DATE", QDate::currentDate());
}

void CTestOrderTabMgr::DelOrders(DB::TID customer) {
    AFormService::Get().GetDatabase()->Execute("delete from TEST_ORDER where CUST_ID = ?", customer);
}

CEmployeeTabMgr::CEmployeeTabMgr() : ACustOwnerTabMgr(VXRO::kEmployee, "K_ID", {}, "K_CUSTOMER_ID") {}

void CEmployeeTabMgr::InitRecord(TDataSet* dataSet) {
    ACustOwnerTabMgr::InitRecord(dataSet);
    if (dataSet)
        dataSet->SetFieldValue("F_NO", GenEmployeeNo());
}

CExportFilterTabMgr::CExportFilterTabMgr() : ACustOwnerTabMgr(VXRO::kExportFilter, "K_ID", {}, "K_CUSTOMER_ID") {}

void CExportFilterTabMgr::InitRecordAfterInsert(TDataSet* dataSet) {
    ACustOwnerTabMgr::InitRecordAfterInsert(dataSet);
    dataSet->FieldByName("K_CUSTOMER_ID")->Clear();
}

CReplicationClientTabMgr::CReplicationClientTabMgr() : ATableManager(VXRO::kReplicationClient, "K_ID") {}

CReplicationScheduleTabMgr::CReplicationScheduleTabMgr() : ATableManager(VXRO::kReplicationSchedule, "K_ID", "F_NO") {}

void CReplicationScheduleTabMgr::InitRecord(TDataSet* dataSet) {
    ATableManager::InitRecord(dataSet);
    if (dataSet)
        dataSet->SetFieldValue("F_NO", GenReplicationScheduleNo());
}

CReplicationManagementLogTabMgr::CReplicationManagementLogTabMgr()
    : ATableManager(VXRO::kReplicationManagementLog, "K_ID") {}

CTestEquipmentType::CTestEquipmentType() : ATableManager(VXRO::kTestEquipmentType, "K_ID") {
    fDefaultRecordID = kDefaultRecord;
}

CTestEquipment::CTestEquipment() : ATableManager(VXRO::kTestEquipment, "K_ID") {}

void CTestEquipment::InitRecordAfterInsert(TDataSet* dataSet) {
    ATableManager::InitRecordAfterInsert(dataSet);
    dataSet->SetFieldValue("K_TYPE_ID", kDefaultRecord);
}

CDicTabMgr::CDicTabMgr() : ATableManager(VXRO::kDictionary, "K_ID") {}

void CDicTabMgr::GetUniqueFields(QStringList& fields) {
    fields << "F_KEY";
}

} // namespace VX
