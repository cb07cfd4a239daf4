#pragma once

#include <QDateTime>

#include <compare>

/// A local date and time as days since 30 December 1899; the fraction is the time of day, also before that day
/// (-1.25 is 29 December 1899, 06:00). No time zone is ever applied.
class TDateTime {
public:
    constexpr TDateTime() = default;
    constexpr explicit TDateTime(double days) : fDays(days) {}
    /// An invalid date gives day 0.
    TDateTime(QDate date, QTime time = QTime(0, 0));

    static TDateTime Now();
    static TDateTime Today();

    constexpr double Days() const { return fDays; }
    QDate Date() const;
    /// Rounded to the millisecond.
    QTime Time() const;

    constexpr auto operator<=>(const TDateTime&) const = default;

private:
    double fDays = 0;
};
