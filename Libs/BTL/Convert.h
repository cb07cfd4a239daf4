#pragma once

#include "Platform/Variant.h"

/// Tolerant readers of numbers and dates. Those that answer a bool leave `value` alone when they fail.
namespace BTL {

/// Reads the number that the text begins with, so "12abc" is 12. A number too large for the type fails.
bool ToInt(QStringView text, int& value);
bool ToInt(QStringView text, std::int64_t& value);
/// The whole text must be the number.
int StrToIntDef(QStringView text, int defaultValue);
std::int64_t StrToInt64Def(QStringView text, std::int64_t defaultValue);
/// Reads the hexadecimal number that the text begins with.
bool ToHex(QStringView text, unsigned& value);

/// Makes the first "." (without one, the first ",") the current decimal separator.
QString NormalizeDecimalSeparator(QString text);
/// Accepts either decimal separator.
bool ToDouble(const QString& text, double& value);
double ToDoubleDef(const QString& text, double defaultValue);
bool IsFloat(const QString& text);

/// Day 0 when the text is no date or time.
TDateTime StrToDateTimeDef(const QString& text);
/// A number of days, else as `StrToDateTimeDef`.
TDateTime TextToDateTime(const QString& text);

/// Null is 0; dates and arrays fail.
bool ToInt64(const Variant& variant, std::int64_t& value);
/// Raises `EConvertError` where `ToInt64` fails.
std::int64_t VariantToInt64(const Variant& variant);
std::int64_t ToInt64Def(const Variant& variant, std::int64_t defaultValue);

} // namespace BTL

namespace UTL {

/// True only when the whole text is a decimal integer.
bool StrToIntW(QStringView text, int& value);

} // namespace UTL
