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

    /// The dates that a report moves: of its due date or the standard test, and the device's safety test.
    struct CMoved {
        QDate Last, Next, SafetyLast, SafetyNext;
        /// Of the due date, or of the standard test.
        int Status = kDS_Active;
        /// A standard test of a device without due dates, which has the safety test's dates.
        bool OfDevice = false;
        QDate TestedLast() const { return OfDevice ? SafetyLast : Last; }
        QDate TestedNext() const { return OfDevice ? SafetyNext : Next; }
    };
    /// What the dates need to know of a report that is about to be deleted.
    struct CDeletedReport {
        DB::TID Id = 0, Device = 0, DueDate = 0;
        QDate Date, Next;
        bool Passed = false;
        /// The dates as they were before the report was stored; none in a report of an older database without a
        /// snapshot.
        std::optional<CMoved> Before;
    };
    /// The dates that a report of the device and due date (0: the standard test) moves, as they are now.
    static CMoved Moved(RO::ADatabase& database, DB::TID deviceId, DB::TID dueDateId);
    /// Read before the report is deleted.
    static CDeletedReport BeforeDelete(RO::ADatabase& database, DB::TID reportId);

    /// A report that is older than the last test changes nothing.
    void ReportStored(DB::TID reportId);
    /// Takes back what the deleted report had moved: each date that still is what the report gave it is again the
    /// one from before the report, unless a later report follows; then the other reports give the dates. A report
    /// that knows nothing of the dates before it leaves them to the other reports; without one, the device is due
    /// since the report's day.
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
