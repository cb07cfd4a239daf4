#include "Platform/Format.h"

#include <QRegularExpression>

#include <fmt/args.h>
#include <fmt/printf.h>

#include <atomic>
#include <cmath>

namespace {

std::atomic<char16_t> gDecimalSeparator = u',';

/// A pattern of `FormatFloat`, taken apart.
struct CNumberPattern {
    explicit CNumberPattern(const QString& pattern) {
        QChar quote;
        for (const QChar character : pattern) {
            if (quote.isNull() && (character == '"' || character == '\''))
                quote = character;
            else if (!quote.isNull() && character == quote)
                quote = QChar();
            else if (quote.isNull() && QStringView(u"0#.,").contains(character))
                AddPlaceholder(character);
            else
                (HasNumber ? Suffix : Prefix) += character;
        }
    }

    void AddPlaceholder(QChar character) {
        HasNumber = true;
        if (character == '.') {
            HasPoint = true;
        } else if (character == ',') {
            Grouped = true;
        } else if (HasPoint) {
            ++MostDecimals;
            if (character == '0')
                LeastDecimals = MostDecimals;
        } else if (character == '0' || LeastDigits > 0) {
            ++LeastDigits;
        }
    }

    QString Prefix;
    QString Suffix;
    int LeastDigits = 0;
    int LeastDecimals = 0;
    int MostDecimals = 0;
    bool HasNumber = false;
    bool HasPoint = false;
    bool Grouped = false;
};

/// Rounds halves up as they are written: 2.675 is stored as a little less, and still becomes 2.68.
QString RoundedDigits(double magnitude, int decimals) {
    const double written = magnitude == std::floor(magnitude) ? magnitude : std::nextafter(magnitude, HUGE_VAL);
    return QString::number(written, 'f', decimals);
}

int FullYear(QStringView digits) {
    const int current = QDate::currentDate().year();
    if (digits.isEmpty())
        return current;
    if (digits.size() > 2)
        return digits.toInt();
    const int earliest = current - 50;
    return earliest + (digits.toInt() - earliest % 100 + 100) % 100;
}

/// A date without dots, as ddMMyy or ddMMyyyy, which may be invalid; none for a text of another form.
std::optional<QDate> CompactDate(const QString& text) {
    static const QRegularExpression compact(R"(^(\d\d)(\d\d)(\d\d|\d{4})$)");
    const QRegularExpressionMatch match = compact.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return QDate(FullYear(match.capturedView(3)), match.capturedView(2).toInt(), match.capturedView(1).toInt());
}

QString ArgumentText(const Platform::CFormatArg& argument) {
    if (const auto* integer = std::get_if<std::int64_t>(&argument.Value))
        return QString::number(*integer);
    if (const auto* number = std::get_if<double>(&argument.Value))
        return Platform::FloatToStr(*number);
    return std::get<QString>(argument.Value);
}

std::optional<QString> TrySprintf(QString format, std::span<const Platform::CFormatArg> arguments) {
    // A width like these would take all memory.
    static const QRegularExpression hugeWidth(R"(%[-+ #0-9.$]*(\d{5}|\*))");
    if (QString(format).remove("%%").contains(hugeWidth))
        return std::nullopt;

    fmt::dynamic_format_arg_store<fmt::printf_context> store;
    for (const auto& argument : arguments) {
        if (const auto* integer = std::get_if<std::int64_t>(&argument.Value))
            store.push_back(*integer);
        else if (const auto* number = std::get_if<double>(&argument.Value))
            store.push_back(*number);
        else
            store.push_back(std::get<QString>(argument.Value).toStdString());
    }
    try {
        const std::string utf8 = format.replace("%I64", "%ll").toStdString();
        return QString::fromStdString(fmt::vsprintf(fmt::string_view(utf8), fmt::printf_args(store)));
    } catch (const fmt::format_error&) {
        return std::nullopt;
    }
}

} // namespace

namespace Platform {

QChar DecimalSeparator() {
    return gDecimalSeparator.load();
}

void SetDecimalSeparator(QChar separator) {
    gDecimalSeparator = separator.unicode();
}

QString FloatToStr(double value) {
    return QString::number(value == 0 ? 0.0 : value, 'G', 15).remove('+').replace('.', DecimalSeparator());
}

QString FormatFloat(const QString& pattern, double value) {
    if (pattern.isEmpty() || !std::isfinite(value))
        return FloatToStr(value);
    const CNumberPattern parts(pattern);
    if (!parts.HasNumber)
        return parts.Prefix;

    const QString digits = RoundedDigits(std::abs(value), parts.MostDecimals);
    QString whole = digits.section('.', 0, 0);
    whole = (whole == "0" ? QString() : whole).rightJustified(parts.LeastDigits, '0');
    if (parts.Grouped)
        for (qsizetype position = whole.size() - 3; position > 0; position -= 3)
            whole.insert(position, DecimalSeparator() == '.' ? ',' : '.');

    QString decimals = digits.section('.', 1);
    while (decimals.size() > parts.LeastDecimals && decimals.endsWith('0'))
        decimals.chop(1);
    if (!decimals.isEmpty())
        decimals.prepend(DecimalSeparator());

    const bool isNegative = value < 0 && digits.toDouble() != 0;
    return (isNegative ? "-" : "") + parts.Prefix + whole + decimals + parts.Suffix;
}

QString DateToStr(TDateTime value) {
    const auto date = QCalendar().partsFromDate(value.Date());
    return QString::asprintf("%02d.%02d.%04d", date.day, date.month, date.year);
}

QString TimeToStr(TDateTime value) {
    return value.Time().toString(Qt::ISODate);
}

QString DateTimeToStr(TDateTime value) {
    return value.Time() == QTime(0, 0) ? DateToStr(value) : DateToStr(value) + ' ' + TimeToStr(value);
}

std::optional<std::int64_t> ParseInt(QStringView text) {
    bool isValid = false;
    const std::int64_t value = text.trimmed().toLongLong(&isValid);
    return isValid ? std::optional(value) : std::nullopt;
}

std::optional<double> ParseFloat(QStringView text) {
    // "1.234" may mean a thousand or one, so the other separator is refused.
    if (text.contains(DecimalSeparator() == '.' ? ',' : '.'))
        return std::nullopt;
    bool isValid = false;
    const double value = text.trimmed().toString().replace(DecimalSeparator(), '.').toDouble(&isValid);
    return isValid && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

std::optional<QDate> ParseDate(QStringView text) {
    const QString trimmed = text.trimmed().toString();
    if (const auto date = CompactDate(trimmed))
        return date->isValid() ? std::optional(*date) : std::nullopt;
    const auto value = ParseDateTime(trimmed);
    if (!value || value->Time() != QTime(0, 0) || !trimmed.contains(kDateSeparator))
        return std::nullopt;
    return value->Date();
}

std::optional<TDateTime> ParseDateTime(QStringView text) {
    if (const auto date = CompactDate(text.trimmed().toString()))
        return date->isValid() ? std::optional(TDateTime(*date)) : std::nullopt;
    static const QRegularExpression form(R"(^(?:(\d\d?)\.(\d\d?)(?:\.(\d{4}|\d\d?)?)?(?: +|$))?)"
                                         R"((?:(\d\d?):(\d\d?)(?::(\d\d?)(?:[.,](\d{1,3}))?)?)?$)");
    const QRegularExpressionMatch match = form.match(text.trimmed().toString());
    if (!match.hasMatch() || match.capturedLength() == 0)
        return std::nullopt;

    const auto number = [&](int group) { return match.capturedView(group).toInt(); };
    const QDate date =
        match.hasCaptured(1) ? QDate(FullYear(match.capturedView(3)), number(2), number(1)) : TDateTime().Date();
    const QTime time(number(4), number(5), number(6), match.captured(7).leftJustified(3, '0').toInt());
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return TDateTime(date, time);
}

QString VSprintf(const QString& format, std::span<const CFormatArg> arguments) {
    if (const auto text = TrySprintf(format, arguments))
        return *text;
    QString text = format;
    for (const auto& argument : arguments)
        text += ' ' + ArgumentText(argument);
    return text;
}

} // namespace Platform
