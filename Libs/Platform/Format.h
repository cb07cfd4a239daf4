#pragma once

#include "Platform/DateTime.h"

#include <QString>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <variant>

/// Numbers and dates as text. The formats are German whatever the locale: dd.MM.yyyy, HH:mm:ss, decimal comma.
namespace Platform {

inline constexpr char16_t kDateSeparator = u'.';
inline constexpr char kShortDateFormat[] = "dd.MM.yyyy";
inline constexpr char kLongTimeFormat[] = "HH:mm:ss";

/// The process-wide decimal separator, ',' unless a scope has changed it.
QChar DecimalSeparator();
void SetDecimalSeparator(QChar separator);

/// The shortest text with up to 15 significant digits.
QString FloatToStr(double value);
/// Formats by a pattern: '0' a digit, '#' an optional digit, '.' the decimal separator, ',' thousands, quoted text
/// and all other characters as they stand.
QString FormatFloat(const QString& pattern, double value);
QString DateToStr(TDateTime value);
QString TimeToStr(TDateTime value);
/// The date, followed by the time unless that is midnight.
QString DateTimeToStr(TDateTime value);

// The whole text must be the value, blanks around it aside.
std::optional<std::int64_t> ParseInt(QStringView text);
std::optional<double> ParseFloat(QStringView text);
/// A date, a date with a time, or a time. A missing year is the current one; a two-digit year is the nearest.
/// A date may also be written without dots, as ddMMyy or ddMMyyyy.
std::optional<TDateTime> ParseDateTime(QStringView text);
/// A date alone, as Germans type it: 3.3.25, 03.03.2025, 3.3. for this year, 030325 or 03032025.
std::optional<QDate> ParseDate(QStringView text);

/// One argument of `Sprintf`.
struct CFormatArg {
    CFormatArg(std::integral auto number) : Value(static_cast<std::int64_t>(number)) {}
    CFormatArg(double number) : Value(number) {}
    CFormatArg(const QString& text) : Value(text) {}
    CFormatArg(const char* text) : Value(QString::fromUtf8(text)) {}

    std::variant<std::int64_t, double, QString> Value;
};

/// Fills a printf format that may come from a file. A format that does not fit its arguments never fails: the
/// result is then the format as it stands, followed by the arguments.
QString VSprintf(const QString& format, std::span<const CFormatArg> arguments);

template <class... Args>
QString Sprintf(const QString& format, const Args&... arguments) {
    const std::initializer_list<CFormatArg> list{CFormatArg(arguments)...};
    return VSprintf(format, {list.begin(), list.size()});
}

} // namespace Platform
