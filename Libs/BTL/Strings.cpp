#include "BTL/Strings.h"

#include "BTL/Assert.h"
#include "Platform/Format.h"

namespace BTL {

QString FormatInt(const QString& pattern, int value) {
    return Platform::FormatFloat(pattern, value);
}

QString InsertNumber(QString pattern, const QString& placeholder, int number) {
    const QString digits = QString::number(number).rightJustified(placeholder.size(), '0');
    return ReplaceFirst(std::move(pattern), placeholder, digits);
}

QString LeftSubString(const QString& text, qsizetype count) {
    return count > 0 ? text.left(count) : QString();
}

QString RightSubString(const QString& text, qsizetype count) {
    return count > 0 ? text.right(count) : QString();
}

QString MidSubString(const QString& text, qsizetype start, qsizetype count) {
    return count > 0 ? text.mid(start, count) : QString();
}

QString ReplaceAll(QString text, const QString& searched, const QString& replacement) {
    return searched.isEmpty() ? text : text.replace(searched, replacement);
}

QString ReplaceFirst(QString text, const QString& searched, const QString& replacement, qsizetype cap) {
    const qsizetype position = searched.isEmpty() ? -1 : text.indexOf(searched);
    if (position >= 0)
        text.replace(position, searched.size(), replacement);
    return cap > 0 ? text.left(cap) : text;
}

QString DecodeEscapeSequences(QString text) {
    if (!text.contains('\\'))
        return text;
    return text.replace("\\n", "\n").replace("\\r", "\r").replace("\\t", "\t").replace("\\\\", "\\");
}

QString DoubleAmpersands(QString text) {
    return text.replace('&', "&&");
}

void AddString(QString& text, const QString& part, const QString& separator) {
    if (!part.isEmpty())
        text += text.isEmpty() ? part : separator + part;
}

bool IsIdentifierChar(QChar character) {
    const char16_t code = character.unicode();
    if (code < 0x80)
        return character.isLetterOrNumber() || code == '_';
    return code == 0x8E || code == 0x9E || code == 0x9F || (code >= 0xC0 && code <= 0xFF && code != 0xF7);
}

qsizetype FindWord(const QString& text, const QString& word) {
    const qsizetype position = word.isEmpty() ? -1 : text.indexOf(word);
    const qsizetype end = position + word.size();
    return position >= 0 && end < text.size() && IsIdentifierChar(text[end]) ? -1 : position;
}

QString TextBetween(const QString& text, QChar open, QChar close, qsizetype start) {
    const qsizetype begin = text.indexOf(open, start) + 1;
    const qsizetype end = begin > 0 ? text.indexOf(close, begin) : -1;
    return end < 0 ? QString() : text.mid(begin, end - begin);
}

QString ReadBracketed(const QString& text, qsizetype& position, bool skipBlanks, QChar escape, QChar close,
                      QChar open) {
    while (position < text.size() && text[position] != open && (!skipBlanks || text[position] <= u' '))
        ++position;
    if (position >= text.size() || text[position] != open)
        return {};

    QString value;
    int depth = 1;
    while (++position < text.size()) {
        const QChar character = text[position];
        if (!escape.isNull() && character == escape && position + 1 < text.size()) {
            value += text[++position];
            continue;
        }
        if (character == close)
            --depth;
        else if (character == open)
            ++depth;
        if (depth == 0) {
            ++position;
            return value;
        }
        value += character;
    }
    return {};
}

QString GetBracketedAfter(const QString& text, const QString& keyword, QChar open, QChar close, QChar escape) {
    const qsizetype found = FindWord(text, keyword);
    qsizetype position = found + keyword.size();
    return found < 0 ? QString() : ReadBracketed(text, position, true, escape, close, open);
}

qsizetype CSortedStringList::LowerBound(const QString& text) const {
    const auto less = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    return std::lower_bound(fStrings.begin(), fStrings.end(), text, less) - fStrings.begin();
}

qsizetype CSortedStringList::IndexOf(const QString& text) const {
    const qsizetype index = LowerBound(text);
    return index < fStrings.size() && fStrings[index].compare(text, Qt::CaseInsensitive) == 0 ? index : -1;
}

qsizetype CSortedStringList::Add(const QString& text) {
    const qsizetype index = LowerBound(text);
    if (Duplicates == kAccept || !Find(text))
        fStrings.insert(index, text);
    else if (Duplicates == kError)
        throw EListError(QString("Der Eintrag '%1' ist bereits in der Liste enthalten.").arg(text));
    return index;
}

} // namespace BTL

qsizetype UTL::FindFirstOf(QStringView text, QChar first, QChar second, qsizetype start) {
    Require(start >= 0);
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] == first || text[i] == second)
            return i;
    }
    return -1;
}
