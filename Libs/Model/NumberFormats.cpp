#include "Model/NumberFormats.h"

#include "Platform/Format.h"

#include <QRegularExpression>

QString VX::FormatNo(const QString& format, std::int64_t value) {
    if (format.trimmed().isEmpty())
        return QString::number(value);
    const auto unquoted = QString(format).remove(QRegularExpression(R"("[^"]*"?|'[^']*'?)"));
    const auto text = Platform::FormatFloat(format, static_cast<double>(value));
    return unquoted.contains(u'0') || unquoted.contains(u'#') ? text : text + QString::number(value);
}
