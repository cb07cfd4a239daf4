#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace BCL {

/// The units of a test interval, as the database stores them.
enum EIntervalUnit : int { kIU_None = 0, kIU_Years = 1, kIU_Months = 2, kIU_Weeks = 3, kIU_Days = 4 };

/// A day off that the user has named: every year, or once when it has a year.
struct CHoliday {
    int Day = 0;
    int Month = 0;
    /// 0 for every year.
    int Year = 0;

    /// "24.12." or "31.12.2025"; none for anything else, such as the 30 February.
    static std::optional<CHoliday> FromText(const QString& text);
    QString Text() const;
    bool Matches(QDate date) const;
    bool operator==(const CHoliday&) const = default;
};

/// When a next date falls on a day on which nobody tests. By default every day is a working day, and dates stay as
/// the interval gives them.
struct CCalendarRules {
    /// Moves a date that falls on a free day to the last working day before it, but never to the start or before;
    /// where there is no such day, to the first working day after it.
    bool WorkingDaysOnly = false;
    /// By day of the week, Monday first.
    std::array<bool, 7> WorkingDays = {true, true, true, true, true, false, false};
    /// The public holidays of all German states: New Year, Good Friday, Easter Monday, 1 May, Ascension Day, Whit
    /// Monday, 3 October and the two days of Christmas.
    bool PublicHolidays = true;
    std::vector<CHoliday> Holidays;

    bool IsWorkingDay(QDate date) const;
    bool operator==(const CCalendarRules&) const = default;
};

/// The public holidays above, in one year.
std::vector<QDate> PublicHolidaysOf(int year);

/// The date an interval later. Every next-test date of the system comes from here. A day that the target month lacks
/// becomes its last day; then the rules may move the date off a free day. The answer is invalid for an invalid start,
/// an interval below 1, any other unit, or a result after the year 9999.
QDate NextDate(QDate start, int interval, int unit, const CCalendarRules& rules = {});

} // namespace BCL
