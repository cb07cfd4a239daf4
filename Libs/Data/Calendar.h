#pragma once

#include <QDate>

namespace BCL {

/// The units of a test interval, as the database stores them.
enum EIntervalUnit : int { kIU_None = 0, kIU_Years = 1, kIU_Months = 2, kIU_Weeks = 3, kIU_Days = 4 };

/// The date an interval later. Every next-test date of the system comes from here. A day that the target month lacks
/// becomes its last day. The answer is invalid for an invalid start, an interval below 1, any other unit, or a
/// result after the year 9999.
QDate NextDate(QDate start, int interval, int unit);

} // namespace BCL
