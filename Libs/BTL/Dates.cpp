#include "BTL/Dates.h"

#include "BTL/Assert.h"
#include "BTL/Convert.h"
#include "Platform/Format.h"

namespace BTL {
namespace {

constexpr int kMaxYear = 9999;
constexpr QChar kSeparator = Platform::kDateSeparator;

/// "_" and "%" are the blanks of an input mask.
int ClampedPart(QString text, int maximum) {
    return std::clamp(StrToIntDef(text.remove('_').remove('%'), 1), 1, maximum);
}

} // namespace

int GetDaysInMonth(int year, int month) {
    UTL::Require(year >= 1 && year <= kMaxYear);
    UTL::Require(month >= 1 && month <= 12);
    return QDate(year, month, 1).daysInMonth();
}

QString GetDateFormatOrder() {
    QString order;
    for (const QChar letter : QString(Platform::kShortDateFormat).toLower()) {
        if (letter != kSeparator && !order.endsWith(letter))
            order += letter;
    }
    return order;
}

QString NextDateToken(const QString& text, qsizetype& position) {
    const QString token = text.mid(position).section(kSeparator, 0, 0);
    position += token.size() + 1;
    return token;
}

QString TrimDateSeparators(const QString& text) {
    QStringView rest = QStringView(text).trimmed();
    while (rest.startsWith(kSeparator))
        rest = rest.mid(1);
    while (rest.endsWith(kSeparator))
        rest.chop(1);
    return rest.toString();
}

void SplitDateText(const QString& text, QString& year, QString& month, QString& day) {
    const QStringList parts = TrimDateSeparators(text).split(kSeparator);
    const QString order = GetDateFormatOrder();
    year = parts.value(order.indexOf('y'));
    month = parts.value(order.indexOf('m'));
    day = parts.value(order.indexOf('d'));
}

TDateTime TextToDateLenient(const QString& text) {
    QString yearText, monthText, dayText;
    SplitDateText(text, yearText, monthText, dayText);
    const int year = ClampedPart(yearText, kMaxYear);
    const int month = ClampedPart(monthText, 12);
    return QDate(year, month, ClampedPart(dayText, GetDaysInMonth(year, month)));
}

} // namespace BTL
