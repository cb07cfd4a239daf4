#include "Platform/DateTime.h"

#include <cmath>

namespace {

constexpr qint64 kJulianDayOfZero = 2415019;
constexpr qint64 kMillisecondsPerDay = 86'400'000;

/// A value as whole days and the milliseconds since midnight.
struct CParts {
    qint64 Day;
    int Milliseconds;
};

CParts Split(double days) {
    // Beyond this lies no calendar date, and the conversions below would overflow.
    if (!(std::abs(days) < 1e9))
        return {0, 0};
    const auto day = static_cast<qint64>(days);
    const qint64 milliseconds = std::llround(std::abs(days - day) * kMillisecondsPerDay);
    return milliseconds == kMillisecondsPerDay ? CParts{day + 1, 0} : CParts{day, static_cast<int>(milliseconds)};
}

} // namespace

TDateTime::TDateTime(QDate date, QTime time) {
    const qint64 day = date.isValid() ? date.toJulianDay() - kJulianDayOfZero : 0;
    const double fraction = static_cast<double>(time.msecsSinceStartOfDay()) / kMillisecondsPerDay;
    fDays = day < 0 ? day - fraction : day + fraction;
}

TDateTime TDateTime::Now() {
    const QDateTime now = QDateTime::currentDateTime();
    return {now.date(), now.time()};
}

TDateTime TDateTime::Today() {
    return QDate::currentDate();
}

QDate TDateTime::Date() const {
    return QDate::fromJulianDay(kJulianDayOfZero + Split(fDays).Day);
}

QTime TDateTime::Time() const {
    return QTime::fromMSecsSinceStartOfDay(Split(fDays).Milliseconds);
}
