#include "DB/SqlText.h"

#include "DB/Database.h"

#include <QRegularExpression>

namespace DB {
namespace {

/// Behind the next `end`, or the text's end where it is never closed.
qsizetype Behind(QStringView sql, qsizetype from, QStringView end) {
    const auto found = sql.indexOf(end, from);
    return found < 0 ? sql.size() : found + end.size();
}

qsizetype SkipComment(QStringView sql, qsizetype at) {
    if (sql.sliced(at).startsWith(u"--"))
        return Behind(sql, at + 2, u"\n");
    if (sql.sliced(at).startsWith(u"/*"))
        return Behind(sql, at + 2, u"*/");
    return at;
}

/// Behind the literal, quoted name or comment that begins here, or else behind this character.
qsizetype SkipToken(QStringView sql, qsizetype at) {
    if (sql[at] == u'\'' || sql[at] == u'"')
        return Behind(sql, at + 1, sql.sliced(at, 1));
    return std::max(SkipComment(sql, at), at + 1);
}

qsizetype SkipBlanks(QStringView sql, qsizetype at) {
    while (at < sql.size()) {
        const auto next = sql[at].isSpace() ? at + 1 : SkipComment(sql, at);
        if (next == at)
            break;
        at = next;
    }
    return at;
}

QStringView FirstWord(QStringView sql) {
    const auto begin = SkipBlanks(sql, 0);
    auto end = begin;
    while (end < sql.size() && sql[end].isLetter())
        ++end;
    return sql.sliced(begin, end - begin);
}

} // namespace

std::vector<CScriptStatement> SplitScript(const QString& script) {
    static const QRegularExpression setTerm(R"(^set\s+term\s+(\S+)$)", QRegularExpression::CaseInsensitiveOption);
    const QStringView text(script);
    std::vector<CScriptStatement> statements;
    QString terminator = ";";
    int line = 1;
    qsizetype counted = 0;
    for (auto begin = SkipBlanks(text, 0); begin < text.size();) {
        auto end = begin;
        while (end < text.size() && !text.sliced(end).startsWith(terminator))
            end = SkipToken(text, end);
        line += int(text.sliced(counted, begin - counted).count(u'\n'));
        counted = begin;
        const auto statement = text.sliced(begin, end - begin).trimmed().toString();
        begin = SkipBlanks(text, std::min(end + terminator.size(), text.size()));

        if (const auto match = setTerm.match(statement); match.hasMatch())
            terminator = match.captured(1);
        else if (!statement.isEmpty())
            statements.push_back({statement, line});
    }
    return statements;
}

std::vector<qsizetype> FindParameterMarks(const QString& sql) {
    std::vector<qsizetype> marks;
    for (qsizetype at = 0; at < sql.size(); at = SkipToken(sql, at))
        if (sql[at] == u'?')
            marks.push_back(at);
    return marks;
}

qsizetype FindKeyword(const QString& sql, QStringView keyword) {
    const auto isInName = [&sql](qsizetype at) {
        return at >= 0 && at < sql.size() && (sql[at].isLetterOrNumber() || sql[at] == u'_' || sql[at] == u'$');
    };
    int depth = 0;
    for (qsizetype at = 0; at < sql.size(); at = SkipToken(sql, at)) {
        depth += (sql[at] == u'(') - (sql[at] == u')');
        if (depth == 0 && QStringView(sql).sliced(at).startsWith(keyword, Qt::CaseInsensitive) && !isInName(at - 1) &&
            !isInName(at + keyword.size()))
            return at;
    }
    return -1;
}

QString FirstKeyword(const QString& sql) {
    return FirstWord(sql).toString().toUpper();
}

bool ChangesMetadata(const QString& sql) {
    static constexpr QStringView keywords[] = {u"create",  u"alter",   u"drop",  u"recreate",
                                               u"declare", u"comment", u"grant", u"revoke"};
    const auto word = FirstWord(sql);
    return std::ranges::any_of(keywords, [word](QStringView keyword) {
        return word.size() == keyword.size() && word.compare(keyword, Qt::CaseInsensitive) == 0;
    });
}

QString MaskLiterals(const QString& sql) {
    QString masked;
    for (qsizetype at = 0, next = 0; at < sql.size(); at = next) {
        next = SkipToken(sql, at);
        masked += sql[at] == u'\'' ? QStringView(u"'***'") : QStringView(sql).sliced(at, next - at);
    }
    return masked;
}

QStringList WordsOf(const QString& sql) {
    const auto isInWord = [&sql](qsizetype at) {
        return at < sql.size() && (sql[at].isLetterOrNumber() || sql[at] == u'_' || sql[at] == u'$');
    };
    QStringList words;
    for (qsizetype at = 0, next = 0; at < sql.size(); at = next) {
        next = SkipToken(sql, at);
        if (sql[at] == u'"') {
            words << sql.mid(at + 1, next - at - 2);
        } else if (isInWord(at)) {
            while (isInWord(next))
                ++next;
            if (!sql[at].isDigit())
                words << sql.mid(at, next - at).toUpper();
        }
    }
    return words;
}

QString QuoteName(const QString& name) {
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

bool IsIdentifier(const QString& text) {
    static const QRegularExpression identifier(R"(\A[A-Za-z][A-Za-z0-9_$]{0,30}\z)");
    return identifier.match(text).hasMatch();
}

QString ToLiteral(const Variant& value) {
    if (value.IsNull())
        return "null";
    if (value.IsText())
        return '\'' + value.ToString().replace('\'', "''") + '\'';
    switch (value.Type()) {
    case kVar_Date: {
        const auto moment = value.ToDateTime();
        const auto date = moment.Date().toString(Qt::ISODate);
        if (moment.Time() == QTime(0, 0))
            return "date '" + date + '\'';
        return "timestamp '" + date + moment.Time().toString(" HH:mm:ss.zzz") + '\'';
    }
    case kVar_Single:
    case kVar_Double:
        return QString::number(value.ToDouble(), 'g', QLocale::FloatingPointShortest);
    case kVar_Currency:
    case kVar_Decimal:
        return value.ToString().replace(',', '.');
    case kVar_Bytes:
        return "x'" + value.ToBytes().toHex() + '\'';
    default:
        return QString::number(value.ToInt64());
    }
}

} // namespace DB
