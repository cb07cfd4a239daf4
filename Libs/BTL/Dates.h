#pragma once

#include "Platform/DateTime.h"

/// Dates as a user types them: in the order of the short date format, and possibly incomplete.
namespace BTL {

/// Fails with an assertion for a year outside 1..9999 or a month outside 1..12.
int GetDaysInMonth(int year, int month);
/// The letters of the short date format in their order: "dmy".
QString GetDateFormatOrder();
/// The text from `position` (counted from 0) up to the next date separator; `position` ends behind that.
QString NextDateToken(const QString& text, qsizetype& position);
QString TrimDateSeparators(const QString& text);
void SplitDateText(const QString& text, QString& year, QString& month, QString& day);
/// Always a valid date: each part is clamped. A two-digit year is not widened.
TDateTime TextToDateLenient(const QString& text);

} // namespace BTL
