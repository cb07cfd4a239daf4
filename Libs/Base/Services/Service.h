#pragma once

#include "Base/Services/FormService.h"

#include <QDate>
#include <QMap>
#include <QStringList>

class QMenu;
class TDataSet;
class TField;
class TForm;

namespace VX {

class ADeviceModule;
class AElecInstModule;
class AMachineModule;
class CDBOptions;

/// The texts of a code table by their keys.
using TLookupList = QMap<std::int64_t, QString>;

/// The test equipment that the user has chosen.
struct CTestEquipmentChoice {
    QString Manufacturer;
    QString Type;
    QString SerialNo;
    QDate NextCalibration;
    QDate LastCalibration;
};

/// What the modules and add-ins ask of the main program. Choosers answer 0 when cancelled; whatever is handed out is
/// made on first use and lives until the program ends.
class AService : public AFormService {
public:
    /// Also registers it as the forms' service.
    static void Init(AService* service);
    /// Raises while none is registered.
    static AService* GetService();

    /// Shows the list of a record class modally, then that of each class which a list names with `CloseEx`.
    static void ExecLST(int classNo, TForm* owner = nullptr);

    // Windows
    virtual void OpenSplash() = 0;
    virtual void ExecuteSupportDLG() = 0;
    virtual void ExecuteAddInsDLG() = 0;
    /// The owner, which may be null, is hidden meanwhile.
    virtual bool ExecuteOptionsDLG(TForm* owner) = 0;
    virtual bool ExecuteLoginDLG(CDBOptions& options) = 0;
    /// The tester list, on its detection page with a detection when asked to, and told whether the program works the
    /// instruments. The menu, which may be null, then offers the instruments that were found. Answers how many
    /// instruments and devices the last detection has found.
    virtual int TesterListCall(bool detect, bool pcMode, QMenu* multimeterMenu) = 0;
    /// The main window's tester-list command: the list's modules page, for a user with the right to use testers.
    virtual void ShowTesterList() = 0;

    // The main connection's transaction
    bool GetInTransaction();
    void StartTransaction();
    void Commit();
    void Rollback();

    // Counters; "Base/Services/Numbers.h" has the numbers as the user sees them.
    virtual int GenDevNo(DB::TID customer) = 0;
    virtual int GenMachineNo(DB::TID customer) = 0;
    virtual int GenTestOrderNo(DB::TID customer) = 0;
    virtual int GenCustNo() = 0;
    virtual int GenEmployeeNo() = 0;
    virtual int GenFacilityNo() = 0;
    virtual int GenVDE0100No() = 0;
    virtual int GenTestReportNo() = 0;
    virtual int GenRepairOrderNo() = 0;
    virtual int GenEventNo() = 0;
    virtual int GenArticleTypeNo() = 0;
    virtual int GenCustFormNo() = 0;
    virtual int GenEmpFormNo() = 0;

    // The current customer
    virtual QString GetCurCustNo() = 0;
    virtual QString GetCustAddress() = 0;
    virtual QString GetCustAddressOf(DB::TID customer) = 0;
    virtual QString GetDevNoFormat() = 0;
    virtual QString GetMachineNoFormat() = 0;
    virtual QString GetRepairNoFormat() = 0;
    virtual QString GetEventNoFormat() = 0;
    virtual QString GetReportNoFormat() = 0;
    /// Name, street and town; empty when there is no such customer.
    virtual QStringList GetCustAddressLines(DB::TID customer) = 0;

    // Master data. The editors answer whether the record was changed.
    virtual DB::TID ChooseManufacturerID(DB::TID preselection) = 0;
    /// The display field, which may be null, follows the choice.
    virtual bool ChooseManufacturerToField(TField* idField, TField* displayField) = 0;
    virtual bool EditManufacturer(TField* displayField, DB::TID id) = 0;
    virtual void SetLocationPrimaryFilter(DB::TID customer) = 0;
    virtual DB::TID ChooseLocationID(DB::TID customer, DB::TID preselection) = 0;
    virtual bool EditLocation(DB::TID id) = 0;
    virtual void SetCostCentrePrimaryFilter(DB::TID customer) = 0;
    virtual DB::TID ChooseCostCentreID(DB::TID customer, DB::TID preselection) = 0;
    virtual bool EditCostCentre(DB::TID id) = 0;
    virtual void SetDepartmentPrimaryFilter(DB::TID customer) = 0;
    virtual DB::TID ChooseDepartmentID(DB::TID customer, DB::TID preselection) = 0;
    virtual bool EditDepartment(DB::TID id) = 0;
    virtual DB::TID ChooseEmployeeID(DB::TID customer, DB::TID preselection) = 0;
    /// The name is "Title First Last"; a cancelled choice leaves both texts alone.
    virtual DB::TID ChooseEmployeeName(QString& name, QString& no) = 0;
    virtual bool EditEmployee(DB::TID id) = 0;
    virtual QString GetEmployeeShortInfo(DB::TID id) = 0;
    virtual QString GetEmployeeLongInfo(DB::TID id) = 0;
    /// The options may restrict the choice to the equipment of that employee.
    virtual DB::TID ChooseTestEquipment(CTestEquipmentChoice& choice, const QString& employeeNo) = 0;
    /// Writes the choice into the fields F_TE_..._<number> of a report.
    virtual DB::TID ChooseTestEquipmentToNumberedFields(TDataSet* report, int number) = 0;

    // Modules
    virtual ADeviceModule& DeviceModule() = 0;
    virtual AElecInstModule& ElecInstModule() = 0;
    virtual AMachineModule& MachineModule() = 0;
    /// Opens a `VX::EModuleDialog` in whichever module has it.
    virtual void ExecModuleDialog(int dialog, TForm* owner) = 0;
    /// The standard import or export of the data, as the user chooses.
    virtual void ExecImportExportDialog3() = 0;

    // Display texts
    virtual QString GetYesNo(int value) = 0;
    virtual QString GetYesNoNotApplicable(int value) = 0;
    virtual QString GetShortTestResult(int value) = 0;
    virtual TLookupList getLU_List_YesNoNotApplicable() = 0;
    virtual TLookupList getLU_List_ShortTestResults() = 0;
    virtual TLookupList getLU_List_EvalCondition() = 0;
    virtual TLookupList getLU_List_EvalLimitGenerator() = 0;
    virtual TLookupList getLU_List_TestKind() = 0;
    virtual TLookupList getLU_List_FinalResult() = 0;
    /// After the test kinds have been changed.
    virtual void UpdateDevTestKinds() = 0;

private:
    static AService* smService;
};

} // namespace VX
