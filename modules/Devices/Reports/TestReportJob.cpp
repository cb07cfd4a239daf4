#include "modules/Devices/Reports/TestReportJob.h"

#include "Base/Forms/Base_DbLST.h"
#include "Model/DeviceTest.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "modules/Devices/Inventory/DB_Device.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Reports/DB_TestReport.h"

namespace DEV {
namespace {

constexpr char kTemplate[] = "Prüfprotokoll";

/// The device as the report's snapshot has it or, without one, as it is now.
QString SelectDevice() {
    const QString select = R"(
        select D.DEV_NO, D.SERIAL_NO, nullif(T.TYPE_NAME, '-') as TYPE_NAME, nullif(K.DSCR, '-') as KIND_NAME,
               nullif(M.F_ACRONYM, '-') as MAKER, nullif(L.LOCATION_NAME, '-') as LOCATION_NAME,
               nullif(A.F_NAME, '-') as DEPARTMENT, nullif(C.CUST_NO, '-') as CUST_NO,
               coalesce(nullif(trim(coalesce(C.NAME1, '') || ' ' || coalesce(C.NAME2, '')), ''),
                        nullif(trim(coalesce(C.FIRST_NAME, '') || ' ' || coalesce(C.LAST_NAME, '')), ''),
                        C.F_ACRONYM) as CUST_NAME,
               C.ADDRESS_LINE1, C.ZIP, C.CITY from )";
    return select + R"(SNAPSHOT_DEVICE D
        left join SNAPSHOT_DEV_TYPE T on T.REPORT_ID = D.REPORT_ID
        left join SNAPSHOT_DEV_KIND K on K.REPORT_ID = D.REPORT_ID
        left join SNAPSHOT_MANUFACTURER M on M.REPORT_ID = D.REPORT_ID
        left join SNAPSHOT_LOCATION L on L.REPORT_ID = D.REPORT_ID
        left join SNAPSHOT_DEPARTMENT A on A.REPORT_ID = D.REPORT_ID
        left join SNAPSHOT_CUSTOMER C on C.REPORT_ID = D.REPORT_ID
        where D.REPORT_ID = :REPORT_ID
        union all )" +
           select + R"(DEVICE D
        left join DEV_TYPE T on T.TYPE_ID = D.TYPE_ID
        left join DEV_KIND K on K.DEV_KIND_ID = T.DEV_KIND_ID
        left join MANUFACTURER M on M.MANUFACTURER_ID = T.MANUFACTURER_ID
        left join LOCATION L on L.LOCATION_ID = D.LOCATION_ID
        left join T_DEPARTMENT A on A.K_ID = D.K_DEPARTMENT_ID
        left join CUSTOMER C on C.CUST_ID = D.CUST_ID
        where D.DEV_ID = :DEV_ID and not exists (select 1 from SNAPSHOT_DEVICE where REPORT_ID = :REPORT_ID))";
}

QString SelectEquipment() {
    QStringList selects;
    for (int number = 1; number <= VXRO::kMaxTestEquipment; ++number)
        selects << QString(
                       "select F_TE_MANUFACTURER_%1 as MAKER, F_TE_TYPE_%1 as TYPE_NAME, F_TE_SERIAL_NO_%1 as "
                       "SERIAL_NO, F_TE_NEXT_CALIBRATION_%1 as CALIBRATION from TEST_REPORT where REPORT_ID = "
                       ":REPORT_ID and (F_TE_MANUFACTURER_%1 <> '' or F_TE_TYPE_%1 <> '' or F_TE_SERIAL_NO_%1 <> '')")
                       .arg(number);
    return selects.join(" union all ");
}

/// A column of a row of the results.
using TColumnValue = std::function<Variant(const QString& column)>;

bool IsAnswer(const TColumnValue& value) {
    return value("VALUE_TYPE").ToInt() == VXRO::kVT_Answer;
}

QString UnitOf(const TColumnValue& value) {
    return value("PREFIX").ToString().trimmed() + value("UNIT").ToString();
}

/// Whose key is ":REPORT_ID".
const char kSelectResults[] = R"(
    select I.ITEM_NO, coalesce(nullif(I.WS_DSCR, ''), I.FUNC_NAME) as STEP, nullif(R.DSCR, I.WS_DSCR) as DSCR,
           R.VALUE_TYPE, R.LIMIT_MIN, R.LIMIT_MAX, R.RSLT_VALUE, R.PREFIX, R.UNIT, R.TEST_RSLT, V.TEXT as VERDICT
    from TEST_REPORT_ITEM I
    left join TEST_RSLT R on R.REPORT_ID = I.REPORT_ID and R.REPORT_ITEM_NO = I.ITEM_NO
    left join LU_TEST_RSLT V on V.LU_NO = R.TEST_RSLT
    where I.REPORT_ID = :REPORT_ID order by I.ITEM_NO, R.ITEM_NO)";

QString GetTargetText(const TColumnValue& value) {
    const auto limit = [&](const char* column) {
        return value(column).IsNull() ? std::nullopt : std::optional(value(column).ToDouble());
    };
    if (!IsAnswer(value))
        return VXRO::GetLimitsText(limit("LIMIT_MIN"), limit("LIMIT_MAX"), UnitOf(value));
    const int expected = value("LIMIT_MAX").ToInt();
    return limit("LIMIT_MAX") && expected != VXRO::kAN_NotApplicable ? VXRO::GetAnswerText(expected) : QString();
}

QString GetActualText(const TColumnValue& value) {
    const Variant actual = value("RSLT_VALUE");
    if (actual.IsNull())
        return {};
    return IsAnswer(value) ? VXRO::GetAnswerText(actual.ToInt()) : (actual.ToString() + ' ' + UnitOf(value)).trimmed();
}

} // namespace

DB::TID GetLastReportID(DB::TID device) {
    const auto* sql = "select first 1 REPORT_ID from TEST_REPORT where DEV_ID = ? order by TEST_DATE desc, 1 desc";
    return Database().Connection().SelectValue(sql, device).ToInt64();
}

std::vector<CResultLine> GetResultLines(DB::TID report) {
    std::vector<CResultLine> lines;
    const QString sql = QString(kSelectResults).replace(":REPORT_ID", "?");
    for (auto row = Database().Connection().Select(sql, report); row.Next();) {
        const TColumnValue value = [&](const QString& column) { return row[column]; };
        lines.push_back({row["ITEM_NO"].ToString(), (row["STEP"].ToString() + '\n' + row["DSCR"].ToString()).trimmed(),
                         GetTargetText(value), GetActualText(value), row["VERDICT"].ToString()});
    }
    return lines;
}

void AddTestReportSections(FR::AJob& job) {
    job.AddDetail("Device", SelectDevice());
    job.AddDetail("Equipment", SelectEquipment());
    job.AddDetail("Results", kSelectResults);
    for (const auto& [name, getText] : {std::pair{"Target", &GetTargetText}, {"Actual", &GetActualText}})
        job.AddVariable(name, [getText](const FR::IRow& row) {
            return getText([&](const QString& column) { return row.Value(column); });
        });
}

CTestReportManager::CTestReportManager() {
    TCTL_Query* reports = Database().CreateDataSet(VXRO::kTestReport, {.Writable = false, .Owner = this});
    reports->Open();
    fJob = AddJobW(std::make_unique<FR::AJob>("TEST_REPORT", reports, "Prüfberichte"));
    fJob->Filtered = true;
    fJob->Filter = "REPORT_ID = 0";
    AddTestReportSections(*fJob);
}

bool CTestReportManager::Prepare(VX::EDeviceTestReport which, DB::TID reportID, bool choose) {
    VX::CheckPrivilege(VXRO::kTestReport, UR::kTP_Visible);
    if (which != VX::kDTR_ByID)
        reportID = GetLastReportID(gDB_Device->GetCurrID());
    if (choose)
        reportID = gDB_TestReport->GetLSTForm()->ChooseRecordID(reportID);
    fJob->Filter = which == VX::kDTR_All && !choose ? QString("DEV_ID = %1").arg(gDB_Device->GetCurrID())
                                                    : QString("REPORT_ID = %1").arg(reportID);
    return Database().GetRecordCount(VXRO::kTestReport, fJob->Filter) > 0;
}

void CTestReportManager::Preview(DB::TID reportID) {
    if (Prepare(VX::kDTR_ByID, reportID, false))
        fJob->PrintReport(kTemplate, true);
}

void CTestReportManager::ExportPdf(DB::TID reportID) {
    if (!Prepare(VX::kDTR_ByID, reportID, false))
        return;
    const QString number = Database()
                               .Connection()
                               .SelectValue("select REPORT_NO from TEST_REPORT where REPORT_ID = ?", reportID)
                               .ToString();
    fJob->ExportReport(kTemplate, {.FileName = QString("%1 %2").arg(kTemplate, number).trimmed()});
}

} // namespace DEV
