#include "Model/TestDates.h"

#include "Model/DateRules.h"
#include "Model/Device.h"
#include "RO/Database.h"

namespace VXRO {
namespace {

/// The kind of task that every database starts with.
constexpr DB::TID kTaskKind_SafetyTest = 1;

} // namespace

CTestDates::CTestDates(RO::ADatabase& database, bool countFailed)
    : fDatabase(database), fConnection(database.Connection()), fRules{countFailed} {}

void CTestDates::ReportStored(DB::TID reportId) {
    const auto* sql = R"(
        select R.DEV_ID, R.TEST_DATE, R.FINAL_RSLT,
               case when R.K_DUE_DATE_ID is not null then U.F_LAST_DATE
                    when exists (select 1 from TD_DUE_DATE where K_OWNER_ID = D.DEV_ID) then D.F_LAST_STANDARD_TEST
                    else D.LAST_SAFETY_TEST end
        from TEST_REPORT R join DEVICE D on D.DEV_ID = R.DEV_ID left join TD_DUE_DATE U on U.K_ID = R.K_DUE_DATE_ID
        where R.REPORT_ID = ?)";
    auto report = fConnection.Select(sql, reportId);
    if (!report.Next())
        return;
    // A failed test dates the device as well: it is due at once, or, when failed tests count, the interval runs from
    // it.
    const QDate date = report[1].ToDate();
    if (date.isValid() && date >= report[3].ToDate())
        Recalculate(report[0].ToInt64());
}

CTestDates::CDeletedReport CTestDates::BeforeDelete(RO::ADatabase& database, DB::TID reportId) {
    const auto* sql = R"(
        select R.DEV_ID, R.K_DUE_DATE_ID, R.TEST_DATE, R.FINAL_RSLT, S.REPORT_ID, S.LAST_SAFETY_TEST,
               S.NEXT_SAFETY_TEST, S.F_LAST_STANDARD_TEST, S.F_NEXT_STANDARD_TEST
        from TEST_REPORT R left join SNAPSHOT_DEVICE S on S.REPORT_ID = R.REPORT_ID where R.REPORT_ID = ?)";
    auto row = database.Connection().Select(sql, reportId);
    if (!row.Next())
        return {};
    CDeletedReport report{row[0].ToInt64(), row[1].ToInt64(), row[2].ToDate(), row[3] == Variant(int{kFR_Passed}), {}};
    if (!row[4].IsNull())
        report.Before = {row[5].ToDate(), row[6].ToDate(), row[7].ToDate(), row[8].ToDate()};
    return report;
}

void CTestDates::ReportDeleted(const CDeletedReport& report) {
    const DB::TID deviceId = report.Device, dueDateId = report.DueDate;
    const QDate testDate = report.Date;
    const bool passed = report.Passed;
    RO::CTransaction transaction(fDatabase);
    // Where the report was the last to move the device, its dates from before the report come back; a later test, or
    // a date that the user has typed since, stays. Recalculating then adds what the other reports give.
    const auto* moved = "DEV_ID = ? and (LAST_SAFETY_TEST = ? or NEXT_SAFETY_TEST = ?) and not exists (select 1 from "
                        "TEST_REPORT where DEV_ID = ? and TEST_DATE > ?)";
    if (report.Before && dueDateId == 0) {
        const auto& before = *report.Before;
        // A later report that this one had dated now stands on the dates from before this one.
        fConnection.Execute("update SNAPSHOT_DEVICE set LAST_SAFETY_TEST = ?, NEXT_SAFETY_TEST = ?, "
                            "F_LAST_STANDARD_TEST = ?, F_NEXT_STANDARD_TEST = ? where LAST_SAFETY_TEST = ? and "
                            "REPORT_ID in (select REPORT_ID from TEST_REPORT where DEV_ID = ? and TEST_DATE > ? and "
                            "F_PROTECTED = 0 and K_DUE_DATE_ID is null)",
                            before[0], before[1], before[2], before[3], testDate, deviceId, testDate);
        fConnection.Execute(QString("update DEVICE set LAST_SAFETY_TEST = ?, NEXT_SAFETY_TEST = ?, "
                                    "F_LAST_STANDARD_TEST = ?, F_NEXT_STANDARD_TEST = ? where ") +
                                moved,
                            before[0], before[1], before[2], before[3], deviceId, testDate, testDate, deviceId,
                            testDate);
        Recalculate(deviceId);
        transaction.Commit();
        return;
    }
    // Recalculating finds the earlier tests, if there are any.
    int takenBack = fConnection.Execute(
        "update DEVICE set LAST_SAFETY_TEST = null, NEXT_SAFETY_TEST = LAST_SAFETY_TEST where DEV_ID = ? and "
        "LAST_SAFETY_TEST = ?",
        deviceId, passed ? testDate : QDate());
    if (passed && dueDateId != 0)
        takenBack += fConnection.Execute("update TD_DUE_DATE set F_LAST_DATE = null, F_DATE = iif(F_STATUS in (?, ?), "
                                         "F_DATE, ?) where K_ID = ? and F_LAST_DATE = ?",
                                         int{kDS_Fixed}, int{kDS_Suspended}, testDate, dueDateId, testDate);
    else if (passed)
        takenBack += fConnection.Execute("update DEVICE set F_LAST_STANDARD_TEST = null, F_NEXT_STANDARD_TEST = "
                                         "iif(F_STATUS_OF_STANDARD_TEST in (?, ?), F_NEXT_STANDARD_TEST, ?) "
                                         "where DEV_ID = ? and F_LAST_STANDARD_TEST = ?",
                                         int{kDS_Fixed}, int{kDS_Suspended}, testDate, deviceId, testDate);
    if (takenBack > 0 || !passed)
        Recalculate(deviceId);
    transaction.Commit();
}

void CTestDates::AddMissingDueDates(DB::TID deviceId) {
    const auto* sql = R"(
        select T.K_ID, T.K_KIND_ID, D.LAST_SAFETY_TEST, D.NEXT_SAFETY_TEST
        from DEVICE D join TD_TASK_LIST L on L.K_DEV_TYPE_ID = D.TYPE_ID join TD_TASK T on T.K_ID = L.K_TASK_ID
        where D.DEV_ID = ? and L.F_ENABLED = 1 order by L.F_ITEM_NO)";
    RO::CTransaction transaction(fDatabase);
    const bool hadNone = fConnection.SelectValue("select 1 from TD_DUE_DATE where K_OWNER_ID = ?", deviceId).IsNull();
    for (auto task = fConnection.Select(sql, deviceId); task.Next();) {
        const Variant existing =
            fConnection.SelectValue("select 1 from TD_DUE_DATE where K_OWNER_ID = ? and (K_TASK_ID = ? or "
                                    "F_TASK_KIND_ACTIVE = 1 and K_TASK_KIND_ID = ?)",
                                    deviceId, task[0], task[1]);
        if (!existing.IsNull())
            continue;
        // The device stays due when it was. Its earlier tests were safety tests, and count for no other task.
        const bool byKind = !task[1].IsNull();
        const bool inheritsLast = hadNone && task[1].ToInt64() == kTaskKind_SafetyTest;
        fConnection.Execute("insert into TD_DUE_DATE (K_OWNER_ID, F_TASK_KIND_ACTIVE, K_TASK_ID, K_TASK_KIND_ID, "
                            "F_LAST_DATE, F_DATE) values (?, ?, ?, ?, ?, ?)",
                            deviceId, int{byKind}, byKind ? Variant(nullptr) : task[0], task[1],
                            inheritsLast ? task[2] : Variant(nullptr), task[3]);
    }
    transaction.Commit();
}

void CTestDates::Recalculate(DB::TID deviceId) {
    const auto* sql = R"(
        select LAST_SAFETY_TEST, NEXT_SAFETY_TEST, F_LAST_STANDARD_TEST, F_NEXT_STANDARD_TEST, F_STATUS_OF_STANDARD_TEST,
               (select count(*) from TD_DUE_DATE where K_OWNER_ID = D.DEV_ID) as DUE_DATES,
               (select min(F_DATE) from TD_DUE_DATE where K_OWNER_ID = D.DEV_ID) as FIRST_DUE,
               (select max(F_LAST_DATE) from TD_DUE_DATE where K_OWNER_ID = D.DEV_ID) as LAST_DONE,
               (select count(*) from TD_TASK_LIST where K_DEV_TYPE_ID = D.TYPE_ID and F_ENABLED = 1) as TASKS
        from DEVICE D where DEV_ID = ?)";
    RO::CTransaction transaction(fDatabase);
    RecalculateDueDates(deviceId);
    auto device = fConnection.Select(sql, deviceId);
    if (!device.Next())
        return;

    const CDates standard = Advance(deviceId, 0, 0, device[4].ToInt(), {device[2].ToDate(), device[3].ToDate(), {}});
    const bool hasDueDates = device["DUE_DATES"].ToInt() > 0;
    const QDate last = CDateRules::Last(device[0].ToDate(), hasDueDates ? device["LAST_DONE"].ToDate() : standard.Last);
    const QDate next = fRules.NextSafetyTest(device["FIRST_DUE"].ToDate(), device["TASKS"].ToInt() > 0, last,
                                             hasDueDates ? QDate() : standard.Failed,
                                             CDeviceRules::GetInterval(fDatabase, deviceId), device[1].ToDate());

    if (last != device[0].ToDate() || next != device[1].ToDate() || standard.Last != device[2].ToDate() ||
        standard.Next != device[3].ToDate())
        fConnection.Execute("update DEVICE set LAST_SAFETY_TEST = ?, NEXT_SAFETY_TEST = ?, F_LAST_STANDARD_TEST = ?, "
                            "F_NEXT_STANDARD_TEST = ? where DEV_ID = ?",
                            last, next, standard.Last, standard.Next, deviceId);
    transaction.Commit();
}

void CTestDates::Update(DB::TID deviceId) {
    RO::CTransaction transaction(fDatabase);
    AddMissingDueDates(deviceId);
    Recalculate(deviceId);
    transaction.Commit();
}

bool CTestDates::UpdateAll(const std::function<bool(int, int)>& progress) {
    std::vector<DB::TID> devices;
    const auto* sql = "select DEV_ID from DEVICE where STATUS is distinct from ?";
    for (auto rows = fConnection.Select(sql, kDeviceStatus_Retired); rows.Next();)
        devices.push_back(rows[0].ToInt64());

    RO::CTransaction transaction(fDatabase);
    for (int done = 0; const DB::TID device : devices) {
        Update(device);
        if (!progress(++done, static_cast<int>(devices.size())))
            return false;
    }
    transaction.Commit();
    return true;
}

QDate CTestDates::LatestTest(DB::TID deviceId, DB::TID dueDateId, bool passed) const {
    // The latest report, where it failed.
    const auto* sql = passed ? "select max(TEST_DATE) from TEST_REPORT where DEV_ID = ? and coalesce(K_DUE_DATE_ID, 0) "
                               "= ? and FINAL_RSLT = 0"
                             : "select first 1 iif(FINAL_RSLT is distinct from 0, TEST_DATE, null) from TEST_REPORT "
                               "where DEV_ID = ? and coalesce(K_DUE_DATE_ID, 0) = ? order by TEST_DATE + 0 desc, "
                               "REPORT_ID + 0 desc";
    return fConnection.SelectValue(sql, deviceId, dueDateId).ToDate();
}

CTestDates::CDates CTestDates::Advance(DB::TID deviceId, DB::TID dueDateId, DB::TID taskId, int status,
                                       CDates dates) const {
    dates.Last = CDateRules::Last(dates.Last, LatestTest(deviceId, dueDateId, true));
    dates.Failed = CDateRules::FailedSince(dates.Last, LatestTest(deviceId, dueDateId, false));
    const bool lacksTask = dueDateId != 0 && (taskId == 0 || taskId == -1);
    if (IsDateComputed(status) && !lacksTask)
        dates.Next =
            fRules.Next(dates.Last, dates.Failed, CDeviceRules::GetInterval(fDatabase, deviceId, taskId), dates.Next);
    return dates;
}

void CTestDates::RecalculateDueDates(DB::TID deviceId) {
    const auto* sql = "select K_ID, F_STATUS, F_LAST_DATE, F_DATE from TD_DUE_DATE where K_OWNER_ID = ?";
    for (auto row = fConnection.Select(sql, deviceId); row.Next();) {
        const DB::TID id = row[0].ToInt64();
        const CDates stored{row[2].ToDate(), row[3].ToDate(), {}};
        const CDates dates =
            Advance(deviceId, id, CDeviceRules::GetTaskOfDueDate(fDatabase, id), row[1].ToInt(), stored);
        if (dates.Last != stored.Last || dates.Next != stored.Next)
            fConnection.Execute("update TD_DUE_DATE set F_LAST_DATE = ?, F_DATE = ? where K_ID = ?", dates.Last,
                                dates.Next, id);
    }
}

} // namespace VXRO
