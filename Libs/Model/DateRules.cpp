#include "Model/DateRules.h"

#include "DB/Calender.h"

namespace VXRO {
namespace {

constexpr int kUnitNotSet = -1;

/// An invalid date counts as the earliest.
QDate Later(QDate a, QDate b) {
    return std::max(a, b);
}

} // namespace

QDate CDateRules::Last(QDate stored, QDate latestPassed) {
    return Later(stored, latestPassed);
}

QDate CDateRules::FailedSince(QDate last, QDate latestFailed) {
    return latestFailed.isValid() && latestFailed >= last ? latestFailed : QDate();
}

QDate CDateRules::Start(QDate last, QDate latestFailed) const {
    return CountFailed ? Later(last, latestFailed) : last;
}

QDate CDateRules::NextAfter(QDate start, const CInterval& interval, QDate stored) {
    if (!start.isValid())
        return stored;
    const QDate next = interval.After(start);
    return next.isValid() || stored <= start ? next : stored;
}

QDate CDateRules::Next(QDate last, QDate latestFailed, const CInterval& interval, QDate stored) const {
    const QDate failed = FailedSince(last, latestFailed);
    if (failed.isValid() && !CountFailed)
        return failed;
    const QDate next = NextAfter(Start(last, failed), interval, stored);
    return next.isValid() ? next : failed;
}

QDate CDateRules::NextSafetyTest(QDate firstDue, bool prescribesTasks, QDate last, QDate latestFailed,
                                 const CInterval& typeInterval, QDate stored) const {
    if (firstDue.isValid() && prescribesTasks)
        return firstDue;
    return Next(last, latestFailed, typeInterval, firstDue.isValid() ? firstDue : stored);
}

CInterval CDateRules::TypeInterval(int classInterval, int classUnit, int months) {
    if (classInterval > 0 && classUnit != kUnitNotSet)
        return {classInterval, classUnit};
    return {months, BCL::kIU_Months};
}

bool CDateRules::IsOverdue(QDate next, QDate today) {
    return next.isValid() && next <= today;
}

bool CDateRules::IsDueSoon(QDate next, int days, QDate today) {
    return next.isValid() && !IsOverdue(next, today) && today.daysTo(next) <= days;
}

const char* CDateRules::RefusalOfTestDate(QDate date, QDate today) {
    if (!date.isValid() || date.year() < kFirstTestYear)
        return kImplausibleTest;
    return date > today ? kFutureTest : nullptr;
}

} // namespace VXRO
