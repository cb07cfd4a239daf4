#include "Data/Calendar.h"

#include <QRegularExpression>

#include <algorithm>

namespace BCL {
namespace {

constexpr int kLastYear = 9999;

/// The Gregorian date of Easter Sunday (the anonymous Gregorian algorithm).
QDate EasterSunday(int year) {
    const int a = year % 19, b = year / 100, c = year % 100, d = b / 4, e = b % 4;
    const int f = (b + 8) / 25, g = (b - f + 1) / 3, h = (19 * a + b - d - g + 15) % 30;
    const int i = c / 4, k = c % 4, l = (32 + 2 * e + 2 * i - h - k) % 7;
    const int m = (a + 11 * h + 22 * l) / 451;
    const int month = (h + l - 7 * m + 114) / 31;
    const int day = (h + l - 7 * m + 114) % 31 + 1;
    return {year, month, day};
}

/// The working day to which a date moves, or the date itself.
QDate OnWorkingDay(QDate start, QDate date, const CCalendarRules& rules) {
    // Enough for any rules with one working day a week, and the limit for those with none.
    constexpr int kLongestSearch = 366;
    if (!rules.WorkingDaysOnly || rules.IsWorkingDay(date))
        return date;
    for (QDate earlier = date.addDays(-1); earlier > start; earlier = earlier.addDays(-1))
        if (rules.IsWorkingDay(earlier))
            return earlier;
    for (int days = 1; days <= kLongestSearch; ++days)
        if (const QDate later = date.addDays(days); rules.IsWorkingDay(later))
            return later.year() <= kLastYear ? later : QDate();
    return date;
}

} // namespace

std::optional<CHoliday> CHoliday::FromText(const QString& text) {
    static const QRegularExpression pattern(R"(^\s*(\d{1,2})\.(\d{1,2})\.(\d{4})?\s*$)");
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const CHoliday holiday{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
    // Any leap year admits the 29 February as a yearly day off.
    if (!QDate(holiday.Year == 0 ? 2000 : holiday.Year, holiday.Month, holiday.Day).isValid())
        return std::nullopt;
    return holiday;
}

QString CHoliday::Text() const {
    const QString dayAndMonth = QString("%1.%2.").arg(Day, 2, 10, QChar('0')).arg(Month, 2, 10, QChar('0'));
    return Year == 0 ? dayAndMonth : dayAndMonth + QString::number(Year);
}

bool CHoliday::Matches(QDate date) const {
    return date.day() == Day && date.month() == Month && (Year == 0 || date.year() == Year);
}

bool CCalendarRules::IsWorkingDay(QDate date) const {
    if (!WorkingDays[date.dayOfWeek() - 1])
        return false;
    if (std::ranges::any_of(Holidays, [&](const CHoliday& holiday) { return holiday.Matches(date); }))
        return false;
    if (!PublicHolidays)
        return true;
    const std::vector<QDate> publicHolidays = PublicHolidaysOf(date.year());
    return std::ranges::find(publicHolidays, date) == publicHolidays.end();
}

std::vector<QDate> PublicHolidaysOf(int year) {
    const QDate easter = EasterSunday(year);
    return {{year, 1, 1},       easter.addDays(-2), easter.addDays(1), {year, 5, 1},  easter.addDays(39),
            easter.addDays(50), {year, 10, 3},      {year, 12, 25},    {year, 12, 26}};
}

QDate NextDate(QDate start, int interval, int unit, const CCalendarRules& rules) {
    // No longer interval can end in time, and Qt's year arithmetic could overflow on it.
    constexpr int kLongestInterval = kLastYear * 366;
    if (!start.isValid() || interval < 1 || interval > kLongestInterval)
        return {};

    QDate result;
    switch (unit) {
    case kIU_Years:
        result = start.addYears(interval);
        break;
    case kIU_Months:
        result = start.addMonths(interval);
        break;
    case kIU_Weeks:
        result = start.addDays(interval * 7);
        break;
    case kIU_Days:
        result = start.addDays(interval);
        break;
    }
    if (!result.isValid() || result.year() > kLastYear)
        return {};
    return OnWorkingDay(start, result, rules);
}

} // namespace BCL
