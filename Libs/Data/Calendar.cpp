#include "Data/Calendar.h"

namespace BCL {

QDate NextDate(QDate start, int interval, int unit) {
    constexpr int kLastYear = 9999;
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
    return result.year() <= kLastYear ? result : QDate();
}

} // namespace BCL
