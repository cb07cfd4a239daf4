#include "AddIn/Interface/DateTime.h"

#include "Platform/Exception.h"
#include "Platform/Format.h"

namespace KW {
namespace {

TDateTime Encode(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0) {
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, millisecond);
    if (year < 1 || year > 9999 || !date.isValid() || !time.isValid())
        throw EConvertError(QString("Kein gültiges Datum: %1-%2-%3 %4:%5:%6.%7")
                                .arg(year)
                                .arg(month)
                                .arg(day)
                                .arg(hour)
                                .arg(minute)
                                .arg(second)
                                .arg(millisecond));
    return TDateTime(date, time);
}

} // namespace

void CDateTime::AssignFrom(TDateTime value) {
    const QDate date = value.Date();
    const QTime time = value.Time();
    Year = date.year();
    Month = date.month();
    Day = date.day();
    Hour = time.hour();
    Minute = time.minute();
    Second = time.second();
    Millisecond = time.msec();
}

TDateTime CDateTime::ToDateTime() const {
    return Encode(Year, Month, Day, Hour, Minute, Second, Millisecond);
}

TDateTime CDateTime::DateToDateTime() const {
    if (IsDateEmpty())
        return TDateTime();
    // Read as a signed number, as the records' two-digit years always were.
    int year = static_cast<std::int16_t>(Year);
    if (year < 50)
        year += 2000;
    else if (year < 100)
        year += 1900;
    return Encode(year, Month, Day);
}

QString CDateTime::DateToText() const {
    const TDateTime value = DateToDateTime();
    return value.Days() < 1 && value.Days() >= 0 ? Platform::TimeToStr(value) : Platform::DateTimeToStr(value);
}

} // namespace KW
