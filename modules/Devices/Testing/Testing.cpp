#include "modules/Devices/Testing/Testing.h"

#include "Base/Options/Options.h"
#include "Base/Services/FormService.h"
#include "Model/Device.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Testing/DLG_Test.h"

namespace DEV {
namespace {

bool MayTest(DB::TID device) {
    TUDAC_Database& connection = Database().Connection();
    auto row = connection.Select("select STATUS from DEVICE where DEV_ID = ?", device);
    if (!row.Next() || gDLG_Test->IsModal() || !VX::RefusalDialog(VXRO::kTestReport, UR::kTP_Insert))
        return false;
    // Cancelling whatever has opened the transaction would take the report with it.
    if (connection.InTransaction()) {
        Platform::ShowWarning("Solange ein Datensatz bearbeitet wird, kann nicht geprüft werden. "
                              "Bitte schließen Sie zuerst den geöffneten Dialog.");
        return false;
    }
    return row[0].ToInt() != VXRO::kDeviceStatus_Retired ||
           Platform::Confirm("Das Arbeitsmittel ist ausgemustert. Möchten Sie es trotzdem prüfen?");
}

} // namespace

VXRO::CReportRules GetReportRules() {
    const VX::COptions& options = VX::COptions::Values;
    return {.Protect = options.DefaultReportProtection,
            .SaveSnapshot = options.SaveSnapshotDefault,
            .SnapshotLimitKB = options.SnapshotBlobMemLimit,
            .CountFailed = options.ForceCalcNextTestDateInDev,
            .AlwaysCalcNextDate = options.CalcTestDatesAfterTestInTr};
}

std::array<QString, 4> GetTestingFirm() {
    const VX::COptions& options = VX::COptions::Values;
    if (options.ServiceProvider_Active)
        return {options.ServiceProvider_Name, options.ServiceProvider_Street, options.ServiceProvider_ZipCode,
                options.ServiceProvider_City};
    return {options.Licensee_Name, options.Licensee_Street, options.Licensee_ZipCode, options.Licensee_City};
}

DB::TID FindDueDate(DB::TID device, const QString& taskKind) {
    const auto* sql = R"(
        select first 1 U.K_ID from TD_DUE_DATE U
        left join TD_TASK T on T.K_ID = U.K_TASK_ID
        left join TD_TASK_KIND K on K.K_ID = coalesce(U.K_TASK_KIND_ID, T.K_KIND_ID)
        where U.K_OWNER_ID = ? and (U.F_STATUS <> ? or K.F_DSGN = ?)
        order by iif(K.F_DSGN = ?, 0, 1), U.F_DATE nulls first, U.K_ID)";
    return Database().Connection().SelectValue(sql, device, int{VXRO::kDS_Suspended}, taskKind, taskKind).ToInt64();
}

DB::TID ExecuteTest(DB::TID device, DB::TID dueDate) {
    if (!MayTest(device))
        return 0;

    VX::AFormService& service = VX::AFormService::Get();
    service.OnDialogEvent(KW::kDLG_TestReport, VX::kRE_BeforeInsert, 0);
    service.OnDialogEvent(KW::kDLG_TestReport, VX::kRE_Inserting, 0);
    const DB::TID report = gDLG_Test->Execute(device, dueDate);
    service.OnDialogEvent(KW::kDLG_TestReport, report != 0 ? VX::kRE_Stored : VX::kRE_Cancelled, report);
    if (report != 0)
        RefreshLists();
    return report;
}

} // namespace DEV
