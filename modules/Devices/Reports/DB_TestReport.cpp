#include "modules/Devices/Reports/DB_TestReport.h"

#include "Base/Tables/TableManager.h"
#include "Model/Device.h"
#include "Model/TestDates.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "modules/Devices/DueDates/UpdateDueDates.h"
#include "modules/Devices/Inventory/DB_Device.h"
#include "modules/Devices/Inventory/LST_Device.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Reports/DLG_TestReport.h"
#include "modules/Devices/Reports/LST_TestReport.h"
#include "modules/Devices/Reports/TestReportJob.h"
#include "modules/Devices/Testing/Testing.h"

BTL::GAuto_FormCreator<TDB_TestReport> gDB_TestReport;

namespace {

VX::ACustOwnerTabMgr gManager(VXRO::kTestReport, "REPORT_ID", "REPORT_NO", "LD_CUST_ID");

} // namespace

TDB_TestReport::TDB_TestReport(QObject* owner) : TBase_DB_CustOwner(owner, &gManager, VXRO::kTestReport) {
    SetListForm(gLST_DTestReport);
    SetDialogForm(gDLG_TestReport);
}

TDB_TestReport::~TDB_TestReport() = default;

DEV::CTestReportManager& TDB_TestReport::Reports() {
    if (!fReports)
        fReports = std::make_unique<DEV::CTestReportManager>();
    return *fReports;
}

void TDB_TestReport::AfterConstruction() {
    TBase_DB_CustOwner::AfterConstruction();
    TDataSet* reports = GetMainDataSet();
    for (const char* field : {"DEV_ID", "TEST_DATE", "FINAL_RSLT", "F_NEXT_TEST_DATE", "K_DUE_DATE_ID", "K_TASK_ID"})
        reports->FieldByName(field)->ReadOnly = true;

    DEV::Chain(reports->BeforeDelete, [this](TDataSet* report) {
        fDeleted = VXRO::CTestDates::BeforeDelete(DEV::Database(), DB::GetID(report, "REPORT_ID"));
    });
    DEV::Chain(reports->AfterDelete, [this](TDataSet*) {
        DEV::TestDates().ReportDeleted(fDeleted);
        DEV::RefreshListsSoon(this);
    });
}

DB::TID TDB_TestReport::DLG_InsertRecord(const QString&) {
    if (!VX::RefusalDialog(VXRO::kTestReport, UR::kTP_Insert))
        return 0;
    const DB::TID device = gVX_LST_Device->ChooseRecordID2(gDB_Device->GetCurrID(), gLST_DTestReport->GetCurrCustID());
    const DB::TID report = DEV::ExecuteTest(device, DEV::FindDueDate(device));
    if (report != 0)
        getIQuery()->ForceLocateID(report);
    return report;
}

bool TDB_TestReport::IsRecordInsertable(TDataSet*) {
    Platform::ShowInformation("Ein Prüfbericht entsteht nur durch eine Prüfung.");
    return false;
}

void TDB_TestReport::BeforePost(TDataSet* report) {
    TBase_DB_CustOwner::BeforePost(report);
    TField* tester = report->FieldByName("TESTER_NAME");
    if (tester->IsChanged()) {
        VX::CheckTestingPrivilege(VX::kTSP_SetTester);
        if (tester->AsString().trimmed().isEmpty())
            throw EDatabaseError("Bitte geben Sie den Namen des Prüfers an.", tester->FieldName);
        report->FieldByName("F_EMPLOYEE_NO")->Clear();
    }
}
