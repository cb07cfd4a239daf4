#include "Model/DeviceTest.h"

#include "Model/DateRules.h"
#include "Model/Device.h"
#include "Model/TestDates.h"
#include "Model/TestReport.h"
#include "RO/Database.h"
#include "VXRO/Classes.h"

namespace VXRO {
namespace {

Variant ToVariant(std::optional<double> value) {
    return value ? Variant(*value) : Variant(nullptr);
}

Variant KeyOrNull(DB::TID id) {
    return id != 0 ? Variant(id) : Variant(nullptr);
}

/// A report keeps the instruments' data as texts, so that it outlives changes to them.
void SetEquipment(RO::ARecord& report, const std::vector<DB::TID>& equipment) {
    const QStringList fields{"F_TE_MANUFACTURER_", "F_TE_TYPE_", "F_TE_SERIAL_NO_", "F_TE_NEXT_CALIBRATION_",
                             "F_TE_LAST_CALIBRATION_"};
    const auto* sql = "select L_MANUFACTURER, L_TYPE, F_SERIAL_NO, F_CALIBRATION, F_LAST_CALIBRATION "
                      "from C_TEST_EQUIPMENT where K_ID = ?";
    for (int number = 1; const DB::TID id : equipment) {
        auto row = report.Database().Connection().Select(sql, id);
        if (!row.Next())
            throw Exception("Eines der Prüfmittel wurde inzwischen gelöscht. Bitte entfernen Sie es aus der Liste.");
        for (int column = 0; column < fields.size(); ++column)
            report.Set(fields[column] + QString::number(number), row[column]);
        ++number;
    }
}

void InsertStep(TUDAC_Database& connection, DB::TID reportId, int itemNo, const CTestStep& step) {
    connection.Execute(
        "insert into TEST_REPORT_ITEM (REPORT_ID, ITEM_NO, EVAL_ID, FUNC_NAME, WS_DSCR) values (?, ?, ?, ?, ?)",
        reportId, itemNo, step.EvalId, step.Function, step.Description);

    const ETestResult result = step.Result() == kTR_Open ? kTR_NotEvaluated : step.Result();
    connection.Execute("insert into TEST_RSLT (REPORT_ID, REPORT_ITEM_NO, ITEM_NO, DSCR, UNIT, VALUE_TYPE, LIMIT_MIN, "
                       "LIMIT_MAX, RSLT_VALUE, TEST_RSLT) values (?, ?, 1, ?, ?, ?, ?, ?, ?, ?)",
                       reportId, itemNo, step.Question, step.Unit, int{step.IsMeasurement ? kVT_Measured : kVT_Answer},
                       ToVariant(step.Min), step.IsMeasurement ? ToVariant(step.Max) : Variant(step.Expected),
                       ToVariant(step.Value), int{result});
}

} // namespace

void CDeviceTest::Check() const {
    if (const char* refusal = CDateRules::RefusalOfTestDate(Date))
        throw EDatabaseError(refusal, "TEST_DATE");
    if (Tester.trimmed().isEmpty())
        throw EDatabaseError("Bitte geben Sie den Namen des Prüfers an.", "TESTER_NAME");
    if (std::ssize(Equipment) > kMaxTestEquipment)
        throw Exception(QString("Ein Prüfbericht nimmt höchstens %1 Prüfmittel auf.").arg(kMaxTestEquipment));
    if (Plan.Result() != kTR_Open)
        return;

    const auto open = std::ranges::find(Plan.Steps, kTR_Open, &CTestStep::Result);
    if (open == Plan.Steps.end())
        throw Exception("Mindestens ein Prüfschritt muss bewertet sein.");
    throw Exception(QString("Prüfschritt %1 hat noch kein Ergebnis. Bitte tragen Sie alle Ergebnisse ein.")
                        .arg(open - Plan.Steps.begin() + 1));
}

CDeviceTest::CExpectedDate CDeviceTest::ExpectedNextDate(RO::ADatabase& database, const CReportRules& rules) const {
    // While results are open the test counts as passed.
    return ExpectedNextDate(database, DeviceId, DueDateId, Date, Plan.Result() != kTR_Failed, rules);
}

DB::TID CDeviceTest::Store(RO::ADatabase& database, const QString& reportNo, const CReportRules& rules) const {
    Check();
    TUDAC_Database& connection = database.Connection();
    RO::CTransaction transaction(database);

    const RO::CRecordPtr report = database.CreateRecord(kTestReport);
    report->Set("DEV_ID", DeviceId);
    report->Set("REPORT_NO", reportNo);
    report->Set("TEST_DATE", Date);
    report->Set("TESTER_NAME", Tester.trimmed());
    report->Set("F_EMPLOYEE_NO", EmployeeNo);
    report->Set("TEST_SPEC_NAME", Plan.Name);
    report->Set("TEST_KIND", KeyOrNull(TestKind));
    report->Set("F_TEST_KIND", connection.SelectValue("select TEXT from LU_TEST_KIND where LU_NO = ?", TestKind));
    report->Set("FINAL_RSLT", int{Plan.Result() == kTR_Passed ? kFR_Passed : kFR_Failed});
    report->Set("K_DUE_DATE_ID", KeyOrNull(DueDateId));
    report->Set("K_TASK_ID", KeyOrNull(CDeviceRules::GetTaskOfDueDate(database, DueDateId)));
    if (!Memo.isEmpty())
        report->Set("MEMO", Memo);
    for (int part = 0; const char* field : {"RL_INS_NAME", "RL_INS_STREET", "RL_INS_ZIP", "RL_INS_CITY"})
        report->Set(field, Firm[part++]);
    SetEquipment(*report, Equipment);
    report->Save();

    const DB::TID id = report->GetId();
    for (int itemNo = 1; const CTestStep& step : Plan.Steps)
        InsertStep(connection, id, itemNo++, step);
    CompleteReport(database, id, rules);
    transaction.Commit();
    return id;
}

void CDeviceTest::CompleteReport(RO::ADatabase& database, DB::TID reportId, const CReportRules& rules) {
    TUDAC_Database& connection = database.Connection();
    RO::CTransaction transaction(database);
    auto report = connection.Select("select DEV_ID, K_DUE_DATE_ID, TEST_DATE, FINAL_RSLT, F_NEXT_TEST_DATE, "
                                    "F_PROTECTED from TEST_REPORT where REPORT_ID = ?",
                                    reportId);
    if (!report.Next())
        return;

    // The report keeps the date that the device will have, as the test dialog showed it.
    const bool keepsNextDate = !report["F_NEXT_TEST_DATE"].IsNull() && !rules.AlwaysCalcNextDate;
    if (!keepsNextDate && !report["F_PROTECTED"].ToBool()) {
        const DB::TID device = report["DEV_ID"].ToInt64(), dueDate = report["K_DUE_DATE_ID"].ToInt64();
        const CInterval interval = CDeviceRules::GetIntervalOfDueDate(database, device, dueDate);
        const bool passed = report["FINAL_RSLT"] == Variant(int{kFR_Passed});
        connection.Execute(
            "update TEST_REPORT set F_NEXT_TEST_DATE = ?, F_INTERVAL = ?, F_INTERVAL_UNIT = ? where REPORT_ID = ?",
            ExpectedNextDate(database, device, dueDate, report["TEST_DATE"].ToDate(), passed, rules).Next,
            interval.Count, interval.Unit, reportId);
    }
    // The report keeps the dates as they were before the test moved them, so that deleting it can bring them back;
    // so does the snapshot.
    const CTestDates::CMoved before =
        CTestDates::Moved(database, report["DEV_ID"].ToInt64(), report["K_DUE_DATE_ID"].ToInt64());
    connection.Execute("update TEST_REPORT set F_DATES_BEFORE = 1, F_LAST_BEFORE = ?, F_NEXT_BEFORE = ?, "
                       "F_LAST_SAFETY_BEFORE = ?, F_NEXT_SAFETY_BEFORE = ? where REPORT_ID = ? and "
                       "coalesce(F_DATES_BEFORE, 0) = 0",
                       before.Last, before.Next, before.SafetyLast, before.SafetyNext, reportId);
    if (rules.SaveSnapshot)
        CReportSnapshots::InsertSnapshot(database, reportId, rules.SnapshotLimitKB);
    CTestDates(database, rules.CountFailed).ReportStored(reportId);
    if (rules.Protect)
        connection.Execute("update TEST_REPORT set F_PROTECTED = 1 where REPORT_ID = ?", reportId);
    transaction.Commit();
}

CDeviceTest::CExpectedDate CDeviceTest::ExpectedNextDate(RO::ADatabase& database, DB::TID deviceId, DB::TID dueDateId,
                                                         QDate testDate, bool passed, const CReportRules& rules) {
    if (!testDate.isValid())
        return {};
    const CTestDates::CMoved moved = CTestDates::Moved(database, deviceId, dueDateId);
    if (testDate < moved.TestedLast())
        return {moved.TestedNext(),
                QString("die Prüfung vom %1 ist neuer").arg(Variant(moved.TestedLast()).ToString())};
    if (!passed && !rules.CountFailed)
        return {testDate, "sofort fällig, da nicht bestanden"};
    const QDate next = GetNextDate(database, deviceId, dueDateId, testDate);
    if (!next.isValid() && IsDateComputed(moved.Status))
        return {CDateRules::NextAfter(testDate, {}, moved.TestedNext()),
                "wird nicht berechnet: Es gilt kein Prüfintervall."};
    if (!next.isValid())
        return {{}, "Der feste Termin ist erreicht. Bitte legen Sie beim Termin einen neuen fest."};
    return {next, {}};
}

QDate CDeviceTest::GetNextDate(RO::ADatabase& database, DB::TID deviceId, DB::TID dueDateId, QDate testDate) {
    auto dueDate = database.Connection().Select("select F_STATUS, F_DATE from TD_DUE_DATE where K_ID = ?", dueDateId);
    if (dueDate.Next() && !IsDateComputed(dueDate[0].ToInt()))
        return dueDate[1].ToDate() > testDate ? dueDate[1].ToDate() : QDate();
    return CDeviceRules::GetIntervalOfDueDate(database, deviceId, dueDateId).After(testDate);
}

} // namespace VXRO
