#pragma once

#include "Base/Modules/Module.h"
#include "Data/DataSetUtilities.h"
#include "Report/Manager.h"

namespace VX {

/// Which test reports are printed.
enum EDeviceTestReport : int {
    /// The one of a given key.
    kDTR_ByID = -1,
    /// The newest one of the current device.
    kDTR_Last = 0,
    /// All of the current device.
    kDTR_All = 1,
};

/// What an add-in may pass to the test dialog; the add-in interface defines it.
struct CTestDialogOptions;

} // namespace VX

namespace VX_FR {

/// Prints the test reports that `Prepare` has selected.
class ADeviceTestReportManager : public FR::CManager {
public:
    /// With `choose` the user picks the report instead. False when there is none to print.
    virtual bool Prepare(VX::EDeviceTestReport which, DB::TID reportID, bool choose) = 0;
};

} // namespace VX_FR

namespace VX {

/// What the program and the add-ins ask of the devices module. The current device is that of the device list.
class ADeviceModule : public MP::AModule {
public:
    /// 0 when cancelled.
    virtual DB::TID ChooseDevTypeID(DB::TID preselection);
    /// True when the type was changed.
    virtual bool EditDevType(DB::TID id);

    // Without a current device these answer 0, the empty text or false.
    virtual DB::TID GetCurrCustID() = 0;
    virtual QString GetCurrTagNo() = 0;
    /// The empty text removes the tag. One that another device carries is refused or, with `takeOver`, taken from it.
    virtual bool SetTagNo(const QString& tagNo, bool takeOver) = 0;

    /// 0 when no device carries the tag.
    virtual DB::TID GetIDFromTagNo(const QString& tagNo) = 0;
    // These two also find a device that the list's filter hides.
    virtual bool LocateDevice(DB::TID deviceID) = 0;
    virtual DB::TID LocateTagNo(const QString& tagNo) = 0;

    /// The dialog for a new device. What is 0 or empty keeps its default.
    virtual bool ExecuteInsertDLG(DB::TID customerID, DB::TID typeID, const QString& deviceNo, const QString& serialNo,
                                  const QString& tagNo) = 0;
    /// Tests the current device, for its due date of this kind of task if it has one. True when a report was stored.
    virtual bool ExecuteTestDLG(const QString& taskKind, const CTestDialogOptions* options) = 0;

    /// To be called for a report that was stored without the test dialog, in the transaction that stores it: moves the
    /// device's dates, and adds snapshot and protection as the options say.
    virtual void TestReportStored(DB::TID reportID) = 0;
    /// Reads the module's open lists again.
    virtual void RefreshLists() = 0;
    virtual void UpdateCurDevDueDates() = 0;
    /// With progress; a cancel changes nothing. `ask` lets the user confirm first.
    virtual void UpdateAllDevDueDates(bool ask) = 0;

    // The standard export of the current device's newest report, and the standard import of reports.
    virtual bool ExportCurTestReport() = 0;
    virtual bool ImportTestReports() = 0;
    virtual VX_FR::ADeviceTestReportManager* GetTestReportManager() = 0;
};

} // namespace VX
