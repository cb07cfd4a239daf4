#include "DB/Filter/Condition.h"

#include "DB/Database.h"
#include "Platform/Format.h"

#include <QCollator>
#include <QRegularExpression>

#include <cmath>

namespace DB {

namespace {

/// Far more than any text column holds, and less than Firebird takes in a literal.
constexpr int kMaxValueLength = 4000;

using enum CComparison::EUse;

// An expression is shown as the first entry that fits it.
constexpr CComparison kComparisons[] = {
    {"enthält", "LIKE", kFE_Pattern, "%", "%", kTexts},
    {"ist", "=", kFE_Value, "", "", kAll},
    {"ist nicht", "<>", kFE_Value, "", "", kAll},
    {"beginnt mit", "LIKE", kFE_Pattern, "", "%", kTexts},
    {"endet mit", "LIKE", kFE_Pattern, "%", "", kTexts},
    {"enthält nicht", "NOT LIKE", kFE_Pattern, "%", "%", kTexts},
    {"ist vor", "<", kFE_Value, "", "", kDates},
    {"ist spätestens", "<=", kFE_Value, "", "", kDates},
    {"ist nach", ">", kFE_Value, "", "", kDates},
    {"ist frühestens", ">=", kFE_Value, "", "", kDates},
    {"ist kleiner als", "<", kFE_Value, "", "", kTexts | kNumbers},
    {"ist höchstens", "<=", kFE_Value, "", "", kTexts | kNumbers},
    {"ist größer als", ">", kFE_Value, "", "", kTexts | kNumbers},
    {"ist mindestens", ">=", kFE_Value, "", "", kTexts | kNumbers},
    {"passt zum Muster", "LIKE", kFE_Pattern, "", "", kTexts | kNumbers | kDates},
    {"passt nicht zum Muster", "NOT LIKE", kFE_Pattern, "", "", kTexts | kNumbers | kDates},
    {"ist leer", "=", kFE_Null, "", "", kTexts | kNumbers | kDates},
    {"ist nicht leer", "<>", kFE_Null, "", "", kTexts | kNumbers | kDates},
};

bool IsDate(const CFilterColumn& column) {
    return column.Type == kFT_Date || column.Type == kFT_DateTime || column.Type == kFT_Time;
}

/// The expression with the one spelling of its meaning: callers may ask for a pattern by its type or its operator.
CFilterExpression Normalized(CFilterExpression expression, const CFilterColumn& column) {
    QString& compare = expression.Compare;
    compare = compare.simplified().toUpper();
    if (std::ranges::none_of(kComparisons, [&](const CComparison& known) { return compare == known.Compare; }))
        throw EDatabaseError(QString("„%1“ ist kein Vergleich, den ein Filter kennt.").arg(compare), column.Name);

    const bool isEquality = compare == "=" || compare == "<>";
    const bool isLike = compare.endsWith("LIKE");
    const bool affirms = compare == "=" || compare == "LIKE";
    const bool lacksValue = !column.IsText() && expression.Value.trimmed().isEmpty();
    if (expression.Type == kFE_Null || (isEquality && lacksValue)) {
        expression.Type = kFE_Null;
        compare = affirms ? "=" : "<>";
    } else if (isLike || (isEquality && expression.Type == kFE_Pattern)) {
        expression.Type = kFE_Pattern;
        compare = affirms ? "LIKE" : "NOT LIKE";
    } else {
        expression.Type = kFE_Value;
    }
    return expression;
}

[[noreturn]] void RefuseValue(const CFilterColumn& column, const QString& value, const QString& wanted) {
    throw EDatabaseError(
        QString("„%1“ passt nicht zum Feld „%2“. Bitte geben Sie %3 ein.").arg(value.left(40), column.Label, wanted),
        column.Name);
}

/// Free of backslashes and line breaks, so that the condition survives a line of an ini file.
QString TextLiteral(const QString& text) {
    QString literal = ToLiteral(text);
    for (const char16_t special : {u'\\', u'\r', u'\n', u'\t', u'\0'})
        literal.replace(QChar(special), QString("' || ascii_char(%1) || '").arg(int{special}));
    return literal;
}

QString NumberLiteral(const CFilterColumn& column, QString text) {
    static const QRegularExpression kGrouped(R"(^-?[1-9]\d{0,2}(\.\d{3})+(,\d*)?$)");
    const QString typed = text;
    text = text.trimmed();
    if (kGrouped.match(text).hasMatch())
        text.remove('.');
    if (const auto whole = Platform::ParseInt(text))
        return QString::number(*whole);
    bool isNumber = false;
    const double number = text.replace(',', '.').toDouble(&isNumber);
    if (!isNumber || !std::isfinite(number))
        RefuseValue(column, typed, "eine Zahl wie 12 oder 0,5");
    // Against whole numbers an exact decimal would scale the column's values, which overflows for the largest.
    const QString literal = QString::number(number, 'g', 15);
    const bool isWhole = column.Type == kFT_SmallInt || column.Type == kFT_Integer || column.Type == kFT_Largeint;
    return isWhole && !literal.contains('e') ? literal + "e0" : literal;
}

std::optional<bool> ParseFlag(const QString& text) {
    const QString word = text.trimmed().toLower();
    if (QStringList{"ja", "j", "wahr", "true", "1"}.contains(word))
        return true;
    if (QStringList{"nein", "n", "falsch", "false", "0"}.contains(word))
        return false;
    return std::nullopt;
}

/// "<>" must not hide the rows without a value, as SQL's own would.
QString Compare(const QString& left, const QString& compare, const QString& right) {
    return left + ' ' + (compare == "<>" ? "is distinct from" : compare) + ' ' + right;
}

/// Compares a time stamp with the span that a text names: a day, a minute or a second.
QString CompareTimeStamp(const QString& name, const QString& compare, const QString& text, TDateTime value) {
    const int seconds = std::array{24 * 60 * 60, 60, 1}[std::min<qsizetype>(text.count(':'), 2)];
    const QDateTime start(value.Date(), value.Time(), Qt::UTC);
    const auto literal = [](const QDateTime& time) {
        return "timestamp '" + time.toString("yyyy-MM-dd HH:mm:ss") + "'";
    };
    const QString from = literal(start), until = literal(start.addSecs(seconds));
    if (compare == "=")
        return QString("(%1 >= %2 and %1 < %3)").arg(name, from, until);
    if (compare == "<>")
        return QString("(%1 is null or %1 < %2 or %1 >= %3)").arg(name, from, until);
    if (compare == "<=")
        return name + " < " + until;
    if (compare == ">")
        return name + " >= " + until;
    return Compare(name, compare, from);
}

QString CompareDate(const CFilterColumn& column, const QString& compare, const QString& text) {
    const QString name = QuoteName(column.Name);
    const auto value = Platform::ParseDateTime(text);
    if (column.Type == kFT_Time) {
        if (!value || !text.contains(':'))
            RefuseValue(column, text, "eine Uhrzeit wie 14:30");
        return Compare(name, compare, "time '" + value->Time().toString("HH:mm:ss") + "'");
    }
    // A time alone names no day; a day typed without its dots (030325) does.
    if (!value || !(text.contains('.') || Platform::ParseDate(text)))
        RefuseValue(column, text, "ein Datum wie 31.12.2025");
    if (column.Type == kFT_DateTime)
        return CompareTimeStamp(name, compare, text, *value);
    return Compare(name, compare, "date '" + value->Date().toString(Qt::ISODate) + "'");
}

/// Whether a comparison with the text takes a missing value of the column for an empty text.
bool TakesNullAsEmpty(const CFilterColumn& column, const QString& text) {
    return text.isEmpty() || text.size() > column.Size;
}

QString CompareValue(const CFilterColumn& column, const QString& compare, const QString& text) {
    const QString name = QuoteName(column.Name);
    // The expression also keeps Firebird off the column's index, which fails on a text longer than its keys.
    if (column.IsText())
        return Compare(TakesNullAsEmpty(column, text) ? "coalesce(" + name + ", '')" : name, compare,
                       TextLiteral(text));
    if (IsDate(column))
        return CompareDate(column, compare, text);
    if (!column.IsFlag)
        return Compare(name, compare, NumberLiteral(column, text));
    const auto flag = ParseFlag(text);
    if (!flag)
        RefuseValue(column, text, "„Ja“ oder „Nein“");
    return QString("iif(%1 <> 0, 1, 0) %2 %3").arg(name, compare).arg(int{*flag});
}

/// How expressions are put together, in SQL or in words.
struct CSyntax {
    QString And, Or;
    std::function<QString(const CFilterExpression&)> Expression;
};

QString Chain(TExpressions expressions, const CSyntax& syntax) {
    QString text;
    size_t termStart = 0;
    for (size_t i = 0; i < expressions.size(); ++i) {
        const bool ends = EndsTerm(expressions, i);
        if (i == termStart && !ends)
            text += '(';
        text += syntax.Expression(expressions[i]);
        if (ends && i != termStart)
            text += ')';
        if (ends)
            termStart = i + 1;
        if (i + 1 < expressions.size())
            text += IsJoinedByOr(expressions[i]) ? syntax.Or : syntax.And;
    }
    return text;
}

QString Compose(TExpressions expressions, const CSyntax& syntax) {
    const size_t end = AlternativesEnd(expressions);
    if (end == 0 || end == expressions.size())
        return Chain(expressions, syntax);
    const QString alternatives = Chain(expressions.first(end), syntax);
    return (end > 1 ? '(' + alternatives + ')' : alternatives) + syntax.And + Chain(expressions.subspan(end), syntax);
}

/// A pattern of LIKE, with its wildcards, in upper case.
bool IsLike(const QString& text, const QString& pattern) {
    QString expression;
    for (const QChar c : pattern.toUpper())
        expression += c == '%' ? QString(".*") : c == '_' ? QString(".") : QRegularExpression::escape(c);
    return QRegularExpression(QRegularExpression::anchoredPattern(expression),
                              QRegularExpression::DotMatchesEverythingOption)
        .match(text.toUpper())
        .hasMatch();
}

template <typename T>
bool Holds(const T& left, const QString& compare, const T& right) {
    if (compare == "=")
        return left == right;
    if (compare == "<>")
        return left != right;
    if (compare == "<")
        return left < right;
    if (compare == "<=")
        return left <= right;
    if (compare == ">")
        return left > right;
    return left >= right;
}

/// The order of the databases' collation UNICODE: by the rules of Unicode, without regard to blanks at the end.
int CompareTexts(QStringView left, QStringView right) {
    static const QCollator collator{QLocale(QLocale::English)};
    const auto trimmed = [](QStringView text) {
        while (text.endsWith(u' '))
            text.chop(1);
        return text;
    };
    // By the keys, since a comparison of the collator takes any text for greater than an empty one.
    return collator.sortKey(trimmed(left).toString()).compare(collator.sortKey(trimmed(right).toString()));
}

/// Compares like `CompareValue`; a missing value meets only "<>".
bool HoldsValue(const CFilterColumn& column, const QString& compare, const QString& text, const Variant& value) {
    if (column.IsText() && value.IsNull() && !TakesNullAsEmpty(column, text))
        return compare == "<>";
    if (column.IsText())
        return Holds(CompareTexts(value.IsNull() ? QString() : value.ToString(), text), compare, 0);
    if (column.IsFlag && !IsDate(column)) { // A flag without a value is not set.
        CompareValue(column, compare, text);
        return Holds(int{!value.IsNull() && value.ToDouble() != 0}, compare, int{*ParseFlag(text)});
    }
    if (value.IsNull())
        return compare == "<>";
    if (IsDate(column)) {
        CompareDate(column, compare, text); // Raises for a value that its column cannot hold.
        const TDateTime typed = *Platform::ParseDateTime(text);
        if (column.Type == kFT_Time)
            return Holds(value.ToDateTime().Time(), compare, typed.Time());
        if (column.Type == kFT_Date)
            return Holds(value.ToDate(), compare, typed.Date());
        // The span that the text names: a day, a minute or a second.
        const int seconds = std::array{24 * 60 * 60, 60, 1}[std::min<qsizetype>(text.count(':'), 2)];
        const QDateTime start(typed.Date(), typed.Time(), Qt::UTC);
        const QDateTime time(value.ToDateTime().Date(), value.ToDateTime().Time(), Qt::UTC);
        const bool before = time < start, after = time >= start.addSecs(seconds);
        if (compare == "=")
            return !before && !after;
        if (compare == "<>")
            return before || after;
        if (compare == "<" || compare == ">=")
            return before == (compare == "<");
        return after == (compare == ">");
    }
    return Holds(value.ToDouble(), compare, NumberLiteral(column, text).toDouble());
}

/// Evaluates a chain of "1" and "0" joined by " and " and " or ", with brackets, AND before OR.
class CTruth {
public:
    explicit CTruth(const QString& text) : fText(text) {}
    bool Evaluate() { return Alternatives(); }

private:
    bool Take(QStringView word) {
        if (!fText.sliced(fAt).startsWith(word))
            return false;
        fAt += word.size();
        return true;
    }
    bool Alternatives() {
        bool result = Term();
        while (Take(u" or "))
            result = Term() || result;
        return result;
    }
    bool Term() {
        bool result = Factor();
        while (Take(u" and "))
            result = Factor() && result;
        return result;
    }
    bool Factor() {
        if (Take(u"(")) {
            const bool result = Alternatives();
            Take(u")");
            return result;
        }
        return fText[fAt++] == '1';
    }

    QString fText;
    qsizetype fAt = 0;
};

} // namespace

QString UpperTextOf(const CFilterColumn& column) {
    const QString name = QuoteName(column.Name);
    const QString text = QString("cast(%1 as varchar(40))").arg(name);
    const QString date = QString("lpad(extract(day from %1), 2, '0') || '.' || "
                                 "lpad(extract(month from %1), 2, '0') || '.' || extract(year from %1)")
                             .arg(name);
    if (column.IsFlag)
        return QString("trim(iif(%1 <> 0, 'JA', 'NEIN'))").arg(name);
    switch (column.Type) {
    case kFT_Float:
    case kFT_Currency:
        return QString("replace(trim(trailing '.' from trim(trailing '0' from %1)), '.', ',')").arg(text);
    case kFT_Date:
        return '(' + date + ')';
    case kFT_DateTime:
        return QString("(%1 || substring(%2 from 11 for 9))").arg(date, text);
    case kFT_Time:
        return QString("left(%1, 8)").arg(text);
    default:
        return column.IsText() ? "upper(" + name + ')' : text;
    }
}

namespace {

/// At most this many keys stand in a condition as they are; Firebird takes 1,500 values in a list.
constexpr int kMaxListedKeys = 1000;

/// Whether the comparison fails on a missing value, as it does on a record that is not there.
bool FailsWithoutValue(const CFilterColumn& column, const CFilterExpression& expression) {
    if (column.IsFlag)
        return false;
    if (expression.Type == kFE_Pattern)
        return expression.Compare == "LIKE";
    if (expression.Type != kFE_Value || expression.Compare == "<>")
        return false;
    return !column.IsText() || !TakesNullAsEmpty(column, expression.Value);
}

QString Condition(const CFilterColumn& column, const CFilterExpression& raw, TUDAC_Database* keysFrom);

/// The condition on the key of the column's record that meets the same rows: the keys listed as the database holds
/// them now, or, where they are many, a select of them.
QString KeyCondition(const CFilterColumn& column, const CFilterExpression& expression, TUDAC_Database& database) {
    const CLookupPath& path = *column.Lookup;
    CFilterColumn source = column;
    source.Name = path.SourceColumn;
    source.Lookup = path.Next;
    const QString keys = QString("select %1 from %2 where %3")
                             .arg(QuoteName(path.SourceKey), path.Source, Condition(source, expression, &database));
    QStringList listed;
    for (auto rows = database.Select(QString("select first %1 %2").arg(kMaxListedKeys + 1).arg(keys.mid(7)));
         rows.Next();)
        listed << ToLiteral(rows[0]);
    const QString key = QuoteName(path.KeyColumn);
    if (listed.size() > kMaxListedKeys)
        return key + " in (" + keys + ')';
    // "1 = 0" would have the engine read every row of the list's order to find none.
    return key + " in (" + (listed.isEmpty() ? QString("null") : listed.join(", ")) + ')';
}

QString Condition(const CFilterColumn& column, const CFilterExpression& raw, TUDAC_Database* keysFrom) {
    const CFilterExpression expression = Normalized(raw, column);
    const QString name = QuoteName(column.Name);
    if (expression.Type == kFE_Null)
        return name + (expression.Compare == "=" ? " is null" : " is not null");
    if (column.Type == kFT_Blob)
        throw EDatabaseError(QString("Nach dem Inhalt von „%1“ kann nicht gefiltert werden.").arg(column.Label));
    if (expression.Value.size() > kMaxValueLength)
        RefuseValue(column, expression.Value, "einen kürzeren Wert");
    // A view finds such a text for each of its rows; the keys of the records with it are found through an index.
    if (keysFrom && column.Lookup && FailsWithoutValue(column, expression))
        return KeyCondition(column, expression, *keysFrom);
    if (expression.Type == kFE_Value)
        return CompareValue(column, expression.Compare, expression.Value);

    const QString like = UpperTextOf(column) + " like upper(" + TextLiteral(expression.Value) + ')';
    return expression.Compare == "LIKE" ? like : '(' + like + ") is not true";
}

} // namespace

QString ToCondition(const CFilterExpression& raw, const CFilterColumns& columns) {
    return Condition(columns.Get(raw.FieldName), raw, nullptr);
}

QString ToCondition(TExpressions expressions, const CFilterColumns& columns) {
    return Compose(expressions, {" and ", " or ", [&](const auto& one) { return ToCondition(one, columns); }});
}

QString ToRunCondition(TExpressions expressions, const CFilterColumns& columns) {
    TUDAC_Database* database = columns.Database();
    return Compose(expressions, {" and ", " or ", [&](const auto& one) {
                                     return Condition(columns.Get(one.FieldName), one, database);
                                 }});
}

QString ToDisplayText(TExpressions expressions, const CFilterColumns& columns) {
    const auto describe = [&](const CFilterExpression& expression) {
        const CFilterColumn column = columns.Get(expression.FieldName);
        const auto [index, value] = ToComparison(expression, column);
        const QString words = column.Label + ' ' + kComparisons[index].Words;
        if (kComparisons[index].Type == kFE_Null)
            return words;
        return column.IsText() ? QString("%1 „%2“").arg(words, value) : QString(words + ' ' + value);
    };
    return Compose(expressions, {" und ", " oder ", describe});
}

bool Matches(TExpressions expressions, const CFilterColumns& columns, const TDataSet& dataSet, const CRow& row) {
    const auto holds = [&](const CFilterExpression& raw) {
        const CFilterColumn column = columns.Get(raw.FieldName);
        const CFilterExpression expression = Normalized(raw, column);
        const TField& field = *dataSet.FindField(column.Name);
        const Variant& value = row.at(field.Index());
        bool result = false;
        if (expression.Type == kFE_Null) {
            result = value.IsNull() == (expression.Compare == "=");
        } else {
            ToCondition(raw, columns); // Raises for what the database would refuse.
            if (expression.Type == kFE_Value) {
                result = HoldsValue(column, expression.Compare, expression.Value, value);
            } else {
                QString shown = value.IsNull() ? QString() : field.TextOf(value);
                if (column.IsFlag && !value.IsNull())
                    shown = value.ToDouble() != 0 ? "JA" : "NEIN";
                const bool like = !value.IsNull() && IsLike(shown, expression.Value);
                result = expression.Compare == "LIKE" ? like : !like;
            }
        }
        return QString(result ? "1" : "0");
    };
    return CTruth(Compose(expressions, {" and ", " or ", holds})).Evaluate();
}

bool IsJoinedByOr(const CFilterExpression& expression) {
    return expression.Join.trimmed().toUpper() == "OR";
}

bool EndsTerm(TExpressions expressions, size_t index) {
    const int group = expressions[index].GroupId;
    return group == 0 || index + 1 == expressions.size() || expressions[index + 1].GroupId != group;
}

size_t AlternativesEnd(TExpressions expressions) {
    size_t end = expressions.size();
    while (end > 0 && !(EndsTerm(expressions, end - 1) && IsJoinedByOr(expressions[end - 1])))
        --end;
    return end;
}

bool CComparison::Fits(const CFilterColumn& column) const {
    if (column.IsFlag)
        return Use & kFlags;
    return Use & (column.IsText() ? kTexts : IsDate(column) ? kDates : kNumbers);
}

std::span<const CComparison> Comparisons() {
    return kComparisons;
}

std::pair<int, QString> ToComparison(const CFilterExpression& raw, const CFilterColumn& column) {
    const CFilterExpression expression = Normalized(raw, column);
    QString value = expression.Value;
    if (const auto flag = ParseFlag(value); flag && column.IsFlag && expression.Type == kFE_Value)
        value = *flag ? "Ja" : "Nein";

    std::pair<int, QString> result;
    for (int index = 0; index < std::ssize(kComparisons); ++index) {
        const CComparison& comparison = kComparisons[index];
        const QString prefix = comparison.Prefix, suffix = comparison.Suffix;
        const qsizetype marks = prefix.size() + suffix.size();
        if (comparison.Type != expression.Type || expression.Compare != comparison.Compare ||
            !value.startsWith(prefix) || !value.endsWith(suffix) || (marks > 0 && value.size() <= marks))
            continue;
        result = {index, value.mid(prefix.size(), value.size() - marks)};
        if (comparison.Fits(column))
            break;
    }
    return result;
}

CFilterExpression ExpressionOfValue(const TField& field, bool keep) {
    CFilterExpression expression{.FieldName = field.FieldName, .Compare = keep ? "=" : "<>"};
    if (field.IsFlag)
        expression.Value = field.AsBoolean() ? "Ja" : "Nein";
    else if (field.AsString().isEmpty())
        expression.Type = kFE_Null;
    else
        expression.Value = field.DataType == kFT_Memo ? field.AsString() : field.EditTextOf(field.Value());
    return expression;
}

} // namespace DB
