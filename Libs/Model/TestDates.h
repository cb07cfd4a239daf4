#pragma once

#include "Data/DataSetUtilities.h"
#include "Model/DateRules.h"

#include <QDate>

#include <array>
#include <optional>

class TUDAC_Database;
namespace RO {
class ADatabase;
}

namespace VXRO {

/// Keeps the last and next test dates of devices, and their due dates, in step with their reports.
///
/// A report counts for the due date that it names, or else for the device's standard test. A last date only moves
/// forward, unless its report is deleted. Each call is all or nothing, and none changes a report.
class CTestDates {
public:
    /// With `countFailed` the next date also follows from a failed test; the last date never does.
    explicit CTestDates(RO::ADatabase& database, bool countFailed = false);

    /// What the dates need to know of a report that is about to be deleted.
    struct CDeletedReport {
        DB::TID Device = 0, DueDate = 0;
        QDate Date;
        bool Passed = false;
        /// The device's last and next safety and standard tests before the report was stored, as its snapshot keeps
        /// them; none without a snapshot.
        std::optional<std::array<QDate, 4>> Before;
    };
    /// Read before the report is deleted.
    static CDeletedReport BeforeDelete(RO::ADatabase& database, DB::TID reportId);

    /// A report that is older than the last test changes nothing.
    void ReportStored(DB::TID reportId);
    /// Takes back what the deleted report had moved: the device's dates are those from before the report, where it
    /// was the last to move them, else what the other reports give. Without a snapshot and an earlier test, the device
    /// is due since the report's day.
    void ReportDeleted(const CDeletedReport& report);

    /// Gives the device a due date for each enabled task of its type that has none.
    void AddMissingDueDates(DB::TID deviceId);
    /// Works all dates of the device out again from its last tests and the present intervals.
    void Recalculate(DB::TID deviceId);
    /// Both of the above.
    void Update(DB::TID deviceId);
    /// `Update` for each device that is not retired. When `progress` answers false, so does this, and nothing changes.
    bool UpdateAll(const std::function<bool(int done, int count)>& progress);

private:
    /// The dates of one due date, or of the standard test.
    struct CDates {
        QDate Last, Next;
        /// A failed test after the last one.
        QDate Failed;
    };

    /// A due date of 0 is the standard test.
    /// The latest passed test, or the latest report where that failed.
    QDate LatestTest(DB::TID deviceId, DB::TID dueDateId, bool passed) const;
    CDates Advance(DB::TID deviceId, DB::TID dueDateId, DB::TID taskId, int status, CDates stored) const;
    void RecalculateDueDates(DB::TID deviceId);

    RO::ADatabase& fDatabase;
    TUDAC_Database& fConnection;
    CDateRules fRules;
};

} // namespace VXRO
