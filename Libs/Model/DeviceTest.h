#pragma once

#include "Model/TestStep.h"

#include <QDate>
#include <array>

namespace VXRO {

/// A report has room for this many test instruments.
inline constexpr int kMaxTestEquipment = 8;

/// What the installation wants done with each new report.
struct CReportRules {
    bool Protect = false;
    bool SaveSnapshot = true;
    int SnapshotLimitKB = 100;
    /// The next date also follows from a failed test.
    bool CountFailed = false;
    /// Replaces a next date that the report came with.
    bool AlwaysCalcNextDate = false;
};

/// One test of a device, on its way to becoming a report.
struct CDeviceTest {
    DB::TID DeviceId = 0;
    /// 0 is the standard test.
    DB::TID DueDateId = 0;
    QDate Date;
    /// "First Last".
    QString Tester;
    QString EmployeeNo;
    DB::TID TestKind = 0;
    std::vector<DB::TID> Equipment;
    CTestPlan Plan;
    QString Memo;
    /// Name, street, postcode and town of the firm that tests.
    std::array<QString, 4> Firm;

    /// Raises, saying what is missing, unless the test can be stored.
    void Check() const;
    /// The next date that storing the test gives its due date, or the device, and that its report keeps; with a note
    /// where it is not the interval's date after the test.
    struct CExpectedDate {
        QDate Next;
        QString Note;
    };
    CExpectedDate ExpectedNextDate(RO::ADatabase& database, const CReportRules& rules) const;
    /// Writes the report with its results and completes it, all or nothing. Answers its key.
    DB::TID Store(RO::ADatabase& database, const QString& reportNo, const CReportRules& rules) const;
    /// For a report that has just been written: fills in its next date, moves the device's dates, takes the snapshot
    /// and protects it.
    static void CompleteReport(RO::ADatabase& database, DB::TID reportId, const CReportRules& rules);
    /// `ExpectedNextDate` of a test of that day and result, before it is stored.
    static CExpectedDate ExpectedNextDate(RO::ADatabase& database, DB::TID deviceId, DB::TID dueDateId, QDate testDate,
                                          bool passed, const CReportRules& rules);
    /// The date for which a passed test on that day makes the due date (0: the standard test) due again; may be
    /// invalid. A fixed due date holds until a test reaches it.
    static QDate GetNextDate(RO::ADatabase& database, DB::TID deviceId, DB::TID dueDateId, QDate testDate);
};

} // namespace VXRO
