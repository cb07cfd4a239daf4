#pragma once

#include "Base/Services/Service.h"

namespace VX {

/// The main program's service: it routes each request to the data module, window or module that answers it.
class CService final : public AService {
public:
    static void Register();

    RO::ADatabase* GetRoDB() override;
    TUDAC_Database* GetDatabase() override;
    TBase_DB* GetDB(int classNo) override;
    bool IsRecordLocked(int classNo, DB::TID id, bool showMessage) override;
    bool LockRecord(int classNo, DB::TID id, bool lock, bool showMessage) override;
    bool KeepRecordLock(int classNo, DB::TID id) override;
    DB::TID GetCurCustID() override;
    bool LocateCustID(DB::TID id) override;
    DB::TID ChooseCustomerID(DB::TID preselection) override;
    void NotifyOfFormConstruction(TBase_Form* form) override;
    void NotifyOfFormDestruction(TBase_Form* form) override;
    void NotifyOfListMade(TBase_DbLST* list) override;
    void InitPrintModule(TBase_DbLST* list) override;
    void OnPrepareDialog(KW::EDialog dialog) override;
    void OnOpenDialog(KW::EDialog dialog) override;
    void OnCloseDialog(KW::EDialog dialog) override;
    void OnDialogEvent(KW::EDialog dialog, ERecordEvent event, DB::TID id) override;

    void OpenSplash() override;
    void ExecuteSupportDLG() override;
    void ExecuteAddInsDLG() override;
    bool ExecuteOptionsDLG(TForm* owner) override;
    bool ExecuteLoginDLG(CDBOptions& options) override;
    int TesterListCall(bool detect, bool pcMode, QMenu* multimeterMenu) override;
    void ShowTesterList() override;
    int GenDevNo(DB::TID customer) override;
    int GenMachineNo(DB::TID customer) override;
    int GenTestOrderNo(DB::TID customer) override;
    int GenCustNo() override;
    int GenEmployeeNo() override;
    int GenFacilityNo() override;
    int GenVDE0100No() override;
    int GenTestReportNo() override;
    int GenRepairOrderNo() override;
    int GenEventNo() override;
    int GenArticleTypeNo() override;
    int GenCustFormNo() override;
    int GenEmpFormNo() override;
    QString GetCurCustNo() override;
    QString GetCustAddress() override;
    QString GetCustAddressOf(DB::TID customer) override;
    QString GetDevNoFormat() override;
    QString GetMachineNoFormat() override;
    QString GetRepairNoFormat() override;
    QString GetEventNoFormat() override;
    QString GetReportNoFormat() override;
    QStringList GetCustAddressLines(DB::TID customer) override;
    DB::TID ChooseManufacturerID(DB::TID preselection) override;
    bool ChooseManufacturerToField(TField* idField, TField* displayField) override;
    bool EditManufacturer(TField* displayField, DB::TID id) override;
    void SetLocationPrimaryFilter(DB::TID customer) override;
    DB::TID ChooseLocationID(DB::TID customer, DB::TID preselection) override;
    bool EditLocation(DB::TID id) override;
    void SetCostCentrePrimaryFilter(DB::TID customer) override;
    DB::TID ChooseCostCentreID(DB::TID customer, DB::TID preselection) override;
    bool EditCostCentre(DB::TID id) override;
    void SetDepartmentPrimaryFilter(DB::TID customer) override;
    DB::TID ChooseDepartmentID(DB::TID customer, DB::TID preselection) override;
    bool EditDepartment(DB::TID id) override;
    DB::TID ChooseEmployeeID(DB::TID customer, DB::TID preselection) override;
    DB::TID ChooseEmployeeName(QString& name, QString& no) override;
    bool EditEmployee(DB::TID id) override;
    QString GetEmployeeShortInfo(DB::TID id) override;
    QString GetEmployeeLongInfo(DB::TID id) override;
    DB::TID ChooseTestEquipment(CTestEquipmentChoice& choice, const QString& employeeNo) override;
    DB::TID ChooseTestEquipmentToNumberedFields(TDataSet* report, int number) override;
    ADeviceModule& DeviceModule() override;
    AElecInstModule& ElecInstModule() override;
    AMachineModule& MachineModule() override;
    void ExecModuleDialog(int dialog, TForm* owner) override;
    void ExecImportExportDialog3() override;
    QString GetYesNo(int value) override;
    QString GetYesNoNotApplicable(int value) override;
    QString GetShortTestResult(int value) override;
    TLookupList getLU_List_YesNoNotApplicable() override;
    TLookupList getLU_List_ShortTestResults() override;
    TLookupList getLU_List_EvalCondition() override;
    TLookupList getLU_List_EvalLimitGenerator() override;
    TLookupList getLU_List_TestKind() override;
    TLookupList getLU_List_FinalResult() override;
    void UpdateDevTestKinds() override;
};

} // namespace VX
