#pragma once

#include <QStringList>

/// Routines for texts. Positions count from 0, and -1 means "not found".
namespace BTL {

/// The number in a pattern of `Platform::FormatFloat`, such as "000000000" or "F_TEXT_0#".
QString FormatInt(const QString& pattern, int value);
/// Replaces the placeholder by the number, filled with zeros to the placeholder's length.
QString InsertNumber(QString pattern, const QString& placeholder, int number);

// Unlike Qt's, these give the empty text for a count of 0 or less.
QString LeftSubString(const QString& text, qsizetype count);
QString RightSubString(const QString& text, qsizetype count);
QString MidSubString(const QString& text, qsizetype start, qsizetype count);

/// An empty `searched` occurs nowhere.
QString ReplaceAll(QString text, const QString& searched, const QString& replacement);
/// A `cap` above 0 limits the length of the result.
QString ReplaceFirst(QString text, const QString& searched, const QString& replacement, qsizetype cap = 0);
/// Turns \n, \r, \t and \\ into their characters, one kind after the other.
QString DecodeEscapeSequences(QString text);
/// Keeps a caption's "&" from becoming an access key.
QString DoubleAmpersands(QString text);
/// Appends a part that is not empty, after the separator unless the text is still empty.
void AddString(QString& text, const QString& part, const QString& separator);

bool IsIdentifierChar(QChar character);
/// The first occurrence of the word, unless an identifier goes on behind it.
qsizetype FindWord(const QString& text, const QString& word);
/// What stands between the first `open` from `start` on and the next `close`.
QString TextBetween(const QString& text, QChar open, QChar close, qsizetype start = 0);

/// The value in the brackets that follow `position` after blanks or, without `skipBlanks`, anywhere later. Brackets
/// nest, and `escape` (unless null) protects the next character. `position` ends behind the closing bracket.
QString ReadBracketed(const QString& text, qsizetype& position, bool skipBlanks, QChar escape, QChar close, QChar open);
/// `ReadBracketed` behind the keyword; empty when `FindWord` does not find that.
QString GetBracketedAfter(const QString& text, const QString& keyword, QChar open, QChar close, QChar escape = {});

/// A list that stays sorted and compares without regard to case.
class CSortedStringList {
public:
    enum EDuplicates { kIgnore, kAccept, kError };

    explicit CSortedStringList(EDuplicates duplicates = kIgnore) : Duplicates(duplicates) {}

    /// Answers the text's index. Under `kError` a duplicate raises `EListError`.
    qsizetype Add(const QString& text);
    qsizetype IndexOf(const QString& text) const;
    bool Find(const QString& text) const { return IndexOf(text) >= 0; }
    const QStringList& Strings() const { return fStrings; }

    EDuplicates Duplicates;

private:
    qsizetype LowerBound(const QString& text) const;

    QStringList fStrings;
};

} // namespace BTL

namespace UTL {

qsizetype FindFirstOf(QStringView text, QChar first, QChar second, qsizetype start = 0);

} // namespace UTL
