#include "BTL/Controls/TextVerifier.h"

#include "BTL/Assert.h"
#include "BTL/Convert.h"
#include "BTL/Dates.h"
#include "BTL/Translation.h"
#include "Platform/Format.h"

namespace BTL {
namespace {

constexpr int kPartCount = 3;

bool HasWildcard(const QString& text) {
    return text.contains(u'%') || text.contains(u'_');
}

bool Replace(QString& text, const QString& corrected) {
    return std::exchange(text, corrected) != corrected;
}

} // namespace

bool IsSign(const QString& text) {
    return text == u"-" || text == u"+";
}

bool CNumberTextVerifier::IsValid(const QString& text) const {
    int value = 0;
    return UTL::StrToIntW(text, value) || IsSign(text);
}

bool CNumberTextVerifier::Correct(QString& text) const {
    int value = 0;
    if (!IsValid(text))
        return !text.isEmpty() && Replace(text, QString::number(qint64(fMinimum)));
    const bool changed = !UTL::StrToIntW(text, value) && Replace(text, "0");
    if (Clamp(value) == value)
        return changed;
    text = QString::number(qint64(Clamp(value)));
    return true;
}

double CNumberTextVerifier::Clamp(double value) const {
    if (fMinimum == fMaximum)
        return value;
    return value < fMinimum ? fMinimum : std::min(value, fMaximum);
}

bool CFloatTextVerifier::IsValid(const QString& text) const {
    return IsFloat(text) || IsSign(text);
}

bool CFloatTextVerifier::Correct(QString& text) const {
    QString corrected = text;
    if (corrected.endsWith(Platform::DecimalSeparator()))
        corrected.chop(1);
    double value = 0;
    if (IsSign(corrected))
        corrected = "0";
    else if (ToDouble(corrected, value) && Clamp(value) != value)
        corrected = Platform::FloatToStr(Clamp(value));
    return Replace(text, corrected);
}

bool CUnitTextVerifier::IsValid(const QString& text) const {
    QString number = text;
    if (const qsizetype position = number.indexOf(fUnit); position >= 0)
        number.remove(position, fUnit.size());
    return CFloatTextVerifier::IsValid(number);
}

CCurrencyTextVerifier::CCurrencyTextVerifier() : CUnitTextVerifier(GetBTLString(kBTL_Currency)) {}

bool CTimeTextVerifier::IsValid(const QString& text) const {
    if (HasWildcard(text))
        return true;
    QStringList parts = text.split(fSeparator);
    if (parts.size() > kPartCount)
        return false;
    if (parts.last().isEmpty())
        parts.removeLast();
    for (int index = 0, value = 0; index < parts.size(); ++index)
        if (!UTL::StrToIntW(parts[index], value) || !IsPartValid(value, index))
            return false;
    return true;
}

bool CTimeTextVerifier::IsPartValid(int value, int index) const {
    UTL::Assert(index >= 0 && index < kPartCount);
    return value >= 0 && value <= (index == 0 ? 23 : index == 1 ? 59 : 999);
}

CDateTextVerifier::CDateTextVerifier() : CTimeTextVerifier(QChar(Platform::kDateSeparator)) {}

bool CDateTextVerifier::IsValid(const QString& text) const {
    QString year, month, day;
    SplitDateText(text, year, month, day);
    const auto isNumber = [](QString part) {
        part.remove(u'%').remove(u'_');
        return part.isEmpty() || StrToIntDef(part, -1) != -1;
    };
    return text.count(fSeparator) < kPartCount && isNumber(year) && isNumber(month) && isNumber(day);
}

bool CDateTextVerifier::Correct(QString& text) const {
    if (HasWildcard(text))
        return Replace(text, TrimDateSeparators(text));

    QString year, month, day;
    SplitDateText(text, year, month, day);
    // Filled in before the day is clamped, because the length of the month depends on month and year.
    const QDate today = QDate::currentDate();
    const auto filled = [](const QString& part, int value) { return part.isEmpty() ? QString::number(value) : part; };
    const QStringList parts{filled(day, today.day()), filled(month, today.month()), filled(year, today.year())};
    return Replace(text, Platform::DateToStr(TextToDateLenient(parts.join(fSeparator))));
}

bool CDateTextVerifier::IsPartValid(int value, int index) const {
    UTL::Assert(index >= 0 && index < kPartCount);
    if (index == 2)
        return value >= 0 && value <= 9999;
    return value >= 1 && value <= (index == 0 ? 31 : 12);
}

} // namespace BTL
