#include "BTL/Convert.h"

#include "Platform/Exception.h"
#include "Platform/Format.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace {

/// Reads the number at the start of the text, and answers whether there is one.
template <class Number>
bool ReadLeadingNumber(QStringView text, Number& value, int base = 10) {
    const QByteArray digits = text.trimmed().toLatin1();
    const char* begin = digits.constData();
    if (digits.startsWith('+') && !digits.startsWith("+-"))
        ++begin;
    return std::from_chars(begin, digits.constData() + digits.size(), value, base).ec == std::errc();
}

} // namespace

namespace BTL {

bool ToInt(QStringView text, int& value) {
    return ReadLeadingNumber(text, value);
}

bool ToInt(QStringView text, std::int64_t& value) {
    return ReadLeadingNumber(text, value);
}

int StrToIntDef(QStringView text, int defaultValue) {
    const std::int64_t value = StrToInt64Def(text, defaultValue);
    return std::in_range<int>(value) ? static_cast<int>(value) : defaultValue;
}

std::int64_t StrToInt64Def(QStringView text, std::int64_t defaultValue) {
    return Platform::ParseInt(text).value_or(defaultValue);
}

bool ToHex(QStringView text, unsigned& value) {
    text = text.trimmed();
    return ReadLeadingNumber(text.startsWith(u"0x", Qt::CaseInsensitive) ? text.mid(2) : text, value, 16);
}

QString NormalizeDecimalSeparator(QString text) {
    const qsizetype position = text.indexOf(text.contains('.') ? '.' : ',');
    if (position >= 0)
        text[position] = Platform::DecimalSeparator();
    return text;
}

bool ToDouble(const QString& text, double& value) {
    const std::optional<double> number = Platform::ParseFloat(NormalizeDecimalSeparator(text));
    value = number.value_or(value);
    return number.has_value();
}

double ToDoubleDef(const QString& text, double defaultValue) {
    ToDouble(text, defaultValue);
    return defaultValue;
}

bool IsFloat(const QString& text) {
    double ignored = 0;
    return ToDouble(text, ignored);
}

TDateTime StrToDateTimeDef(const QString& text) {
    return Platform::ParseDateTime(text).value_or(TDateTime());
}

TDateTime TextToDateTime(const QString& text) {
    const double days = ToDoubleDef(text, 0);
    return days != 0 ? TDateTime(days) : StrToDateTimeDef(text);
}

bool ToInt64(const Variant& variant, std::int64_t& value) {
    if (variant.IsText())
        return ToInt(variant.ToString(), value);
    if (variant.Type() == kVar_Date || (variant.Type() & kVar_Array))
        return false;
    try {
        value = variant.ToInt64();
        return true;
    } catch (const EConvertError&) {
        return false; // A number beyond 64 bits.
    }
}

std::int64_t VariantToInt64(const Variant& variant) {
    std::int64_t value = 0;
    if (!ToInt64(variant, value))
        throw EConvertError("Variant-To-Int64-Convert-Error, invalid type.");
    return value;
}

std::int64_t ToInt64Def(const Variant& variant, std::int64_t defaultValue) {
    ToInt64(variant, defaultValue);
    return defaultValue;
}

} // namespace BTL

bool UTL::StrToIntW(QStringView text, int& value) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber || text.back().isSpace())
        return false;
    value = number;
    return true;
}
