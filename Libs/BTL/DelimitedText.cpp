#include "BTL/DelimitedText.h"

#include "Platform/Exception.h"

namespace BTL {

namespace {

constexpr QChar kQuote = u'"';

bool IsLineEnd(QChar character) {
    return character == u'\r' || character == u'\n';
}

/// Takes one value off the front of the text, and leaves the separator or line end behind it.
QString TakeValue(QStringView& text, QChar separator, qsizetype line) {
    QString value;
    while (text.startsWith(kQuote)) {
        const qsizetype close = text.indexOf(kQuote, 1);
        if (close < 0)
            throw EConvertError(QString("In Zeile %1 fehlt ein schließendes Anführungszeichen.").arg(line));
        value += text.sliced(1, close - 1);
        text = text.sliced(close + 1);
        if (text.startsWith(kQuote))
            value += kQuote;
    }
    for (; !text.isEmpty() && text[0] != separator && !IsLineEnd(text[0]); text = text.sliced(1))
        value += text[0];
    return value;
}

} // namespace

QString JoinDelimited(const QStringList& values, QChar separator) {
    QStringList written;
    for (QString value : values) {
        if (value.contains(separator) || value.contains(kQuote) || std::ranges::any_of(value, IsLineEnd))
            value = kQuote + value.replace(kQuote, "\"\"") + kQuote;
        written << value;
    }
    // A line of nothing would read as one without values.
    if (written == QStringList{QString()})
        return QString(2, kQuote);
    return written.join(separator);
}

QList<QStringList> SplitDelimited(QStringView text, QChar separator) {
    QList<QStringList> lines;
    while (!text.isEmpty()) {
        QStringList& values = lines.emplace_back();
        if (!IsLineEnd(text[0]))
            values << TakeValue(text, separator, lines.size());
        while (text.startsWith(separator)) {
            text = text.sliced(1);
            values << TakeValue(text, separator, lines.size());
        }
        text = text.mid(text.startsWith(u"\r\n") ? 2 : 1);
    }
    return lines;
}

} // namespace BTL
