#include "modules/Devices/Module.h"

#include "Base/Services/Numbers.h"
#include "Base/Services/Service.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "modules/Devices/DueDates/DB_DueDate.h"
#include "modules/Devices/DueDates/UpdateDueDates.h"
#include "modules/Devices/Inventory/DB_Device.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Reports/DB_TestReport.h"
#include "modules/Devices/Reports/TestReportJob.h"
#include "modules/Devices/Specs/DB_TestSpec.h"
#include "modules/Devices/Testing/Testing.h"
#include "modules/Devices/Types/DB_DevType.h"
#include "modules/Devices/Types/DB_Task.h"

namespace DEV {
namespace {

/// The rules of a table whose only peculiarity is that its records get numbers.
class CNumberedTabMgr : public VX::ATableManager {
public:
    using TGenerate = QString (*)(DB::TID customer);

    CNumberedTabMgr(int classNo, const QString& noField, TGenerate generate)
        : ATableManager(classNo, "K_ID", noField), fGenerate(generate) {}

    void InitRecord(TDataSet* dataSet) override {
        ATableManager::InitRecord(dataSet);
        dataSet->SetFieldValue(GetNoFieldName(), fGenerate(VX::AFormService::Get().GetCurCustID()));
    }

private:
    TGenerate fGenerate;
};

/// The devices module. A table that is not named here has the generic list and dialog.
class CModule : public VX::ADeviceModule {
public:
    TBase_DB* GetDB(int classNo) override {
        switch (classNo) {
        case VXRO::kDevice:
            return gDB_Device.CreateForm();
        case VXRO::kTestReport:
            return gDB_TestReport.CreateForm();
        case VXRO::kDeviceDueDate:
            return gDB_DueDate.CreateForm();
        case VXRO::kDevType:
            return gDB_DevType.CreateForm();
        case VXRO::kDeviceTask:
            return gDB_Task.CreateForm();
        case VXRO::kTestSpec:
            return gDB_TestSpec.CreateForm();
        case VXRO::kTestSpecItem:
            return gDB_TestSpecItem.CreateForm();
        case VXRO::kRepair:
            return GenericWith(fRepairs);
        case VXRO::kDeviceEvent:
            return GenericWith(fEvents);
        case VXRO::kArticleType:
            return GenericWith(fArticles);
        default:
            return nullptr;
        }
    }

    DB::TID GetCurrCustID() override { return gDB_Device->GetCurrCustID(); }
    QString GetCurrTagNo() override { return gDB_Device->GetCurrTagNo(); }
    bool SetTagNo(const QString& tagNo, bool takeOver) override { return gDB_Device->SetTagNo(tagNo, takeOver); }
    DB::TID GetIDFromTagNo(const QString& tagNo) override { return gDB_Device->GetIDFromTagNo(tagNo); }
    bool LocateDevice(DB::TID deviceID) override { return gDB_Device->ForceLocate(deviceID); }

    DB::TID LocateTagNo(const QString& tagNo) override {
        const DB::TID id = GetIDFromTagNo(tagNo);
        return LocateDevice(id) ? id : 0;
    }

    bool ExecuteInsertDLG(DB::TID customerID, DB::TID typeID, const QString& deviceNo, const QString& serialNo,
                          const QString& tagNo) override {
        return gDB_Device->InsertDevice({customerID, typeID, deviceNo, serialNo, tagNo}) != 0;
    }

    bool ExecuteTestDLG(const QString& taskKind, const VX::CTestDialogOptions*) override {
        const DB::TID device = gDB_Device->GetCurrID();
        return ExecuteTest(device, FindDueDate(device, taskKind)) != 0;
    }

    void TestReportStored(DB::TID reportID) override {
        VXRO::CDeviceTest::CompleteReport(Database(), reportID, GetReportRules());
    }

    void RefreshLists() override { DEV::RefreshLists(); }
    void UpdateCurDevDueDates() override { UpdateDueDates(gDB_Device->GetCurrID()); }
    void UpdateAllDevDueDates(bool ask) override { UpdateAllDueDates(ask); }

    bool ExportCurTestReport() override {
        VX::CheckPrivilege(VXRO::kTestReport, UR::kTP_Export);
        const DB::TID report = GetLastReportID(gDB_Device->GetCurrID());
        return report != 0 &&
               VX::AFormService::Get().StdExport(VXRO::kTestReport, QString("REPORT_ID = %1").arg(report));
    }

    bool ImportTestReports() override {
        VX::CheckPrivilege(VXRO::kTestReport, UR::kTP_Import);
        const bool imported = VX::AFormService::Get().StdImport(VXRO::kTestReport);
        RefreshLists();
        return imported;
    }

    VX_FR::ADeviceTestReportManager* GetTestReportManager() override { return &gDB_TestReport->Reports(); }

private:
    TBase_DB* GenericWith(CNumberedTabMgr& manager) {
        auto& dataModule = fGeneric[manager.GetTableNo()];
        if (!dataModule)
            dataModule = Platform::Create<TBase_DB>(nullptr, &manager, manager.GetTableNo());
        return dataModule.get();
    }

    CNumberedTabMgr fRepairs{VXRO::kRepair, "F_ORDER_NO", VX::GenRepairOrderNo};
    CNumberedTabMgr fEvents{VXRO::kDeviceEvent, "F_NO", VX::GenEventNo};
    CNumberedTabMgr fArticles{VXRO::kArticleType, "F_NO", [](DB::TID) { return VX::GenArticleTypeNo(); }};
    std::map<int, Platform::GOwned<TBase_DB>> fGeneric;
};

} // namespace

std::unique_ptr<VX::ADeviceModule> CreateModule() {
    return std::make_unique<CModule>();
}

} // namespace DEV
