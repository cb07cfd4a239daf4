#pragma once

#include "Data/Calendar.h"

namespace BCL {

/// The calendar by which the system computes next-test dates: the interval arithmetic of `BCL::NextDate` under the
/// rules that the user has set for this installation (working days, days off). Every calendar reads the rules that
/// are saved when it is made, so that a change holds for all programs from their next date on.
class CCalender {
public:
    CCalender();

    void _setDate(QDate start);
    QDate _getDate() const { return fDate; }
    /// The date that many units after the start (1 years, 2 months, 3 weeks, 4 days); invalid when none can be
    /// computed, which stands for the "not greater than 0" of stored dates.
    QDate NextDate(int interval, int unit) const;

    /// The calendar's own settings dialog. After OK the rules are saved, and true.
    bool Configure();

    const CCalendarRules& Rules() const { return fRules; }
    /// The saved rules; the defaults while none are saved.
    static CCalendarRules LoadRules();
    /// Raises `EFileError` when they cannot be written.
    static void SaveRules(const CCalendarRules& rules);
    /// The file that holds them: Calendar.ini among the installation's ini files.
    static QString RulesFile();

private:
    QDate fDate;
    CCalendarRules fRules;
};

} // namespace BCL
