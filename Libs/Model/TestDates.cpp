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

CTestDates::CMoved CTestDates::Moved(RO::ADatabase& database, DB::TID deviceId, DB::TID dueDateId) {
    const auto* sql = R"(
        select iif(U.K_ID is not null, U.F_LAST_DATE, D.F_LAST_STANDARD_TEST),
               iif(U.K_ID is not null, U.F_DATE, D.F_NEXT_STANDARD_TEST), D.LAST_SAFETY_TEST, D.NEXT_SAFETY_TEST,
               iif(U.K_ID is not null, U.F_STATUS, iif(%1, D.F_STATUS_OF_STANDARD_TEST, 0)),
               iif(U.K_ID is null and not %1, 1, 0)
        from DEVICE D left join TD_DUE_DATE U on U.K_ID = ? and U.K_OWNER_ID = D.DEV_ID where D.DEV_ID = ?)";
    auto row = database.Connection().Select(
        QString(sql).arg("exists (select 1 from TD_DUE_DATE where K_OWNER_ID = D.DEV_ID)"), dueDateId, deviceId);
    if (!row.Next())
        return {};
    return {row[0].ToDate(), row[1].ToDate(), row[2].ToDate(), row[3].ToDate(), row[4].ToInt(), row[5].ToBool()};
}

CTestDates::CDeletedReport CTestDates::BeforeDelete(RO::ADatabase& database, DB::TID reportId) {
    const auto* sql = R"(
        select R.DEV_ID, R.K_DUE_DATE_ID, R.TEST_DATE, R.F_NEXT_TEST_DATE, R.FINAL_RSLT, R.F_DATES_BEFORE,
               R.F_LAST_BEFORE, R.F_NEXT_BEFORE, R.F_LAST_SAFETY_BEFORE, R.F_NEXT_SAFETY_BEFORE, S.REPORT_ID,
               S.LAST_SAFETY_TEST, S.NEXT_SAFETY_TEST, S.F_LAST_STANDARD_TEST, S.F_NEXT_STANDARD_TEST
        from TEST_REPORT R left join SNAPSHOT_DEVICE S on S.REPORT_ID = R.REPORT_ID where R.REPORT_ID = ?)";
    auto row = database.Connection().Select(sql, reportId);
    if (!row.Next())
        return {};
    CDeletedReport report{reportId,
                          row[0].ToInt64(),
                          row[1].ToInt64(),
                          row[2].ToDate(),
                          row[3].ToDate(),
                          row[4] == Variant(int{kFR_Passed}),
                          {}};
    if (row[5].ToBool())
        report.Before = CMoved{row[6].ToDate(), row[7].ToDate(), row[8].ToDate(), row[9].ToDate()};
    // A report stored before the reports kept these dates may have a snapshot of the device, which knows those of
    // the standard test.
    else if (!row[10].IsNull() && report.DueDate == 0)
        report.Before = CMoved{row[13].ToDate(), row[14].ToDate(), row[11].ToDate(), row[12].ToDate()};
    return report;
}

void CTestDates::ReportDeleted(const CDeletedReport& report) {
    const DB::TID deviceId = report.Device, dueDateId = report.DueDate;
    const QDate testDate = report.Date;
    const bool passed = report.Passed;
    const QString stamps = fDatabase.UpdateStamps("DEVICE");
    RO::CTransaction transaction(fDatabase);
    // The due date's key is a parameter of each, 0 for the standard test.
    const QString ofLine = dueDateId != 0 ? "K_DUE_DATE_ID = ?" : "K_DUE_DATE_ID is null and 0 = ?";
    const auto* later = "DEV_ID = ? and (TEST_DATE > ? or TEST_DATE = ? and REPORT_ID > ?)";
    if (report.Before) {
        const CMoved& before = *report.Before;
        // A last date that the report gave is its day, a next date the one that it keeps.
        const QDate gaveLast = passed ? testDate : QDate();
        // The next report of its line stood on the dates that this one gave, and now stands on those before it.
        const QString laterOfLine = QString(later) + " and " + ofLine;
        const auto chain = [&](const char* field, const QDate& gave, const QDate& was) {
            if (gave.isValid())
                fConnection.Execute(
                    QString("update TEST_REPORT set %1 = ? where F_DATES_BEFORE = 1 and %1 = ? and ").arg(field) +
                        laterOfLine,
                    was, gave, deviceId, testDate, testDate, report.Id, dueDateId);
        };
        chain("F_LAST_BEFORE", gaveLast, before.Last);
        chain("F_NEXT_BEFORE", report.Next, before.Next);
        chain("F_LAST_SAFETY_BEFORE", gaveLast, before.SafetyLast);
        chain("F_NEXT_SAFETY_BEFORE", report.Next, before.SafetyNext);
        if (dueDateId == 0)
            fConnection.Execute("update SNAPSHOT_DEVICE set LAST_SAFETY_TEST = ?, NEXT_SAFETY_TEST = ?, "
                                "F_LAST_STANDARD_TEST = ?, F_NEXT_STANDARD_TEST = ? where LAST_SAFETY_TEST = ? and "
                                "REPORT_ID in (select REPORT_ID from TEST_REPORT where F_PROTECTED = 0 and " +
                                    laterOfLine + ")",
                                before.SafetyLast, before.SafetyNext, before.Last, before.Next, testDate, deviceId,
                                testDate, testDate, report.Id, dueDateId);

        // Each date that is still the one that the report gave comes back, unless a later report gave it too; one
        // typed since stays.
        // Whether a later report of the line, or of the device, has moved a date too.
        const auto follows = [&](bool ofLineOnly, bool passedOnly) {
            QString sql = QString("select 1 from TEST_REPORT where ") + later;
            if (passedOnly)
                sql += QString(" and FINAL_RSLT = %1").arg(int{kFR_Passed});
            if (!ofLineOnly)
                return !fConnection.SelectValue(sql, deviceId, testDate, testDate, report.Id).IsNull();
            return !fConnection.SelectValue(sql + " and " + ofLine, deviceId, testDate, testDate, report.Id, dueDateId)
                        .IsNull();
        };
        const auto back = [](QDate current, QDate gave, QDate was, bool taken) {
            return !taken && gave.isValid() && current == gave ? was : current;
        };
        // The next date that the report gave may have followed a changed interval since. Where the last date before it
        // is that of a remaining report, the next date comes back as that report gives it now; a typed one as typed.
        const CInterval interval = CDeviceRules::GetIntervalOfDueDate(fDatabase, deviceId, dueDateId);
        const QDate gaveNow = passed || fRules.CountFailed ? interval.After(testDate) : testDate;
        const auto nextBack = [&](QDate current, QDate beforeLast, QDate beforeNext, bool ofLineOnly, bool taken) {
            QString sql = QString("select 1 from TEST_REPORT where DEV_ID = ? and TEST_DATE = ? and FINAL_RSLT = %1")
                              .arg(int{kFR_Passed});
            const bool reported =
                beforeLast.isValid() &&
                !(ofLineOnly ? fConnection.SelectValue(sql + " and " + ofLine, deviceId, beforeLast, dueDateId)
                             : fConnection.SelectValue(sql, deviceId, beforeLast))
                     .IsNull();
            const QDate was =
                reported ? fRules.Next(beforeLast, LatestTest(deviceId, dueDateId, false), interval, beforeNext)
                         : beforeNext;
            return back(current, current == gaveNow ? gaveNow : report.Next, was, taken);
        };
        const CMoved now = Moved(fDatabase, deviceId, dueDateId);
        const QDate last = back(now.Last, gaveLast, before.Last, follows(true, true));
        const QDate next = nextBack(now.Next, before.Last, before.Next, true, follows(true, false));
        const QDate safetyLast = back(now.SafetyLast, gaveLast, before.SafetyLast, follows(false, true));
        QDate safetyNext = back(now.SafetyNext, report.Next, before.SafetyNext, follows(false, false));
        if (dueDateId == 0)
            safetyNext = nextBack(now.SafetyNext, before.SafetyLast, before.SafetyNext, false, follows(false, false));
        const bool hasDueDates =
            !fConnection.SelectValue("select 1 from TD_DUE_DATE where K_OWNER_ID = ?", deviceId).IsNull();
        if (dueDateId != 0)
            fConnection.Execute("update TD_DUE_DATE set F_LAST_DATE = ?, F_DATE = ? where K_ID = ?", last, next,
                                dueDateId);
        else
            fConnection.Execute("update DEVICE set F_LAST_STANDARD_TEST = ?, F_NEXT_STANDARD_TEST = ?" + stamps +
                                    " where DEV_ID = ?",
                                last, next, deviceId);
        // Where the type prescribes tasks, the device is due with its first due date.
        auto due = fConnection.Select(
            "select min(U.F_DATE + 0), (select count(*) from TD_TASK_LIST L join DEVICE D on D.TYPE_ID = "
            "L.K_DEV_TYPE_ID where D.DEV_ID = ? and L.F_ENABLED = 1) from TD_DUE_DATE U where U.K_OWNER_ID = ?",
            deviceId, deviceId);
        if (hasDueDates && due.Next() && due[1].ToInt() > 0)
            safetyNext = fRules.NextSafetyTest(due[0].ToDate(), true, safetyLast, {}, {}, safetyNext);
        fConnection.Execute("update DEVICE set LAST_SAFETY_TEST = ?, NEXT_SAFETY_TEST = ?" + stamps +
                                " where DEV_ID = ?",
                            safetyLast, safetyNext, deviceId);
        transaction.Commit();
        return;
    }
    // Recalculating finds the earlier tests, if there are any.
    int takenBack =
        fConnection.Execute("update DEVICE set LAST_SAFETY_TEST = null, NEXT_SAFETY_TEST = LAST_SAFETY_TEST" + stamps +
                                " where DEV_ID = ? and LAST_SAFETY_TEST = ?",
                            deviceId, passed ? testDate : QDate());
    if (passed && dueDateId != 0)
        takenBack += fConnection.Execute("update TD_DUE_DATE set F_LAST_DATE = null, F_DATE = iif(F_STATUS in (?, ?), "
                                         "F_DATE, ?) where K_ID = ? and F_LAST_DATE = ?",
                                         int{kDS_Fixed}, int{kDS_Suspended}, testDate, dueDateId, testDate);
    else if (passed)
        takenBack += fConnection.Execute("update DEVICE set F_LAST_STANDARD_TEST = null, F_NEXT_STANDARD_TEST = "
                                         "iif(F_STATUS_OF_STANDARD_TEST in (?, ?), F_NEXT_STANDARD_TEST, ?)" +
                                             stamps + " where DEV_ID = ? and F_LAST_STANDARD_TEST = ?",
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
               (select min(F_DATE) from TD_DUE_DATE where K_OWNER_ID = D.DEV_ID group by K_OWNER_ID) as FIRST_DUE,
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
                            "F_NEXT_STANDARD_TEST = ?" +
                                fDatabase.UpdateStamps("DEVICE") + " where DEV_ID = ?",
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
    // The latest report, where it failed. Grouped by the device, the latest passed one is found through the device's
    // key, not by walking the index of all reports by date.
    const auto* sql = passed ? "select max(TEST_DATE) from TEST_REPORT where DEV_ID = ? and coalesce(K_DUE_DATE_ID, 0) "
                               "= ? and FINAL_RSLT = 0 group by DEV_ID"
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
