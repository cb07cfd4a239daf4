#pragma once

#include "Model/Device.h"

#include <QDate>

namespace VXRO {

/// The rules by which tests date a device. Every command that dates a device, in the program and in its add-ins,
/// dates it by these, so that the dates do not depend on which of them ran last.
struct CDateRules {
    /// The next date also follows from a failed test; the last date never does.
    bool CountFailed = false;

    /// The last test: a stored one that is later, such as one typed by hand or carried forward, stays.
    static QDate Last(QDate stored, QDate latestPassed);
    /// The day of the latest test where that failed, and no later last test stands; invalid for none. `latestFailed` is
    /// the day of the latest report where that report failed: a failed and a passed test of one day count in the
    /// order in which they were stored, and a failed test comes after a last test that was typed for its day.
    static QDate FailedSince(QDate last, QDate latestFailed);
    /// The day from which the interval runs: the last test, or a later failed one when failed tests count.
    QDate Start(QDate last, QDate latestFailed) const;
    /// Where no interval gives a date, one that is stored holds until a test on or after that day reaches it.
    static QDate NextAfter(QDate start, const CInterval& interval, QDate stored);
    /// The next date after the last test. A device whose latest test failed is due on that test's day, unless
    /// failed tests count; then the interval runs from it. Either way a failed device never goes without a date.
    QDate Next(QDate last, QDate latestFailed, const CInterval& interval, QDate stored) const;
    /// The device's next safety test: its earliest due date where its type prescribes tasks, else `Next` by the
    /// type's interval.
    QDate NextSafetyTest(QDate firstDue, bool prescribesTasks, QDate last, QDate latestFailed,
                         const CInterval& typeInterval, QDate stored) const;

    /// The type's interval for the class, where it has one with a unit, else its general one in months.
    static CInterval TypeInterval(int classInterval, int classUnit, int months);

    /// A next date of today or earlier is overdue; within the warning days it is due soon.
    static bool IsOverdue(QDate next, QDate today = QDate::currentDate());
    static bool IsDueSoon(QDate next, int days, QDate today = QDate::currentDate());

    /// A test dated after today, or before the first year in which a test is plausible, is refused with the message
    /// that this answers; null when a test may bear that date.
    static const char* RefusalOfTestDate(QDate date, QDate today = QDate::currentDate());
    static bool MayTestOn(QDate date, QDate today = QDate::currentDate()) { return !RefusalOfTestDate(date, today); }
    static constexpr const char* kFutureTest = "Das Prüfdatum darf nicht in der Zukunft liegen.";
    static constexpr const char* kImplausibleTest =
        "Bitte geben Sie ein gültiges Prüfdatum an, zum Beispiel 31.01.2025.";
    /// An earlier year is a slip of the keyboard.
    static constexpr int kFirstTestYear = 1970;
};

} // namespace VXRO
