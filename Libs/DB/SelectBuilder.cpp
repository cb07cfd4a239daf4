#include "DB/SelectBuilder.h"

#include "DB/Database.h"
#include "DB/SqlText.h"

#include <QRegularExpression>

namespace DB {

QString ReversedOrder(const QString& orderBy) {
    static const QRegularExpression kDirection(R"(\s+(asc|ascending|desc|descending)\b)",
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kNulls(R"(\s+nulls\s+(first|last)\s*$)", QRegularExpression::CaseInsensitiveOption);
    QStringList terms;
    int depth = 0;
    qsizetype begin = 0;
    for (qsizetype i = 0; i <= orderBy.size(); ++i) {
        const QChar c = i < orderBy.size() ? orderBy[i] : QChar(',');
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        if (c != ',' || depth > 0)
            continue;
        QString term = orderBy.mid(begin, i - begin).trimmed();
        begin = i + 1;
        if (term.isEmpty())
            continue;
        QString nulls;
        if (const auto match = kNulls.match(term); match.hasMatch()) {
            nulls = match.captured(1).compare("first", Qt::CaseInsensitive) == 0 ? " nulls last" : " nulls first";
            term.truncate(match.capturedStart());
        }
        const auto direction = kDirection.match(term);
        const bool isDescending = direction.hasMatch() && direction.capturedEnd() == term.size() &&
                                  direction.captured(1).startsWith("desc", Qt::CaseInsensitive);
        if (direction.hasMatch() && direction.capturedEnd() == term.size())
            term.truncate(direction.capturedStart());
        terms << term + (isDescending ? "" : " desc") + nulls;
    }
    return terms.join(", ");
}

QString AllOf(const QStringList& conditions) {
    QStringList terms;
    for (const auto& condition : conditions)
        if (!QStringView(condition).trimmed().isEmpty())
            terms << '(' + condition + ')';
    return terms.join(" and ");
}

QString CSelect::Compose(const QString& columns, const QString& alsoWhere) const {
    auto sql = "select " + columns + " from " + From;
    if (const auto condition = alsoWhere.isEmpty() ? Where : AllOf({Where, alsoWhere}); !condition.isEmpty())
        sql += " where " + condition;
    if (!OrderBy.isEmpty())
        sql += " order by " + OrderBy;
    if (Limit > 0)
        sql += " rows " + QString::number(Limit);
    return sql;
}

QString CSelect::Text() const {
    const bool asItStands = !Statement.isEmpty() && Where.isEmpty() && OrderBy.isEmpty() && Limit <= 0;
    return asItStands ? Statement : Compose(Columns);
}

QString ASQLSelectBuilder::GetSelectFilter() const {
    QStringList conditions{fPrimaryFilter1, fPrimaryFilter2, fResolvedListFilter.value_or(fListFilter)};
    if (fFiltered)
        conditions << fFilter << fFilter2;
    return AllOf(conditions);
}

QString ASQLSelectBuilder::GetSorting() const {
    return fSorted ? fSorting.trimmed() : QString();
}

CSelect ASQLSelectBuilder::GetSelectParts() const {
    CSelect select{"*", fTable, GetSelectFilter(), GetSorting(), fRowCountLimit};
    auto text = fSelect.trimmed();
    if (text.endsWith(';'))
        text.chop(1);
    const auto start = FindKeyword(text, u"select");
    const auto columnsAt = start == 0 ? qsizetype(std::size("select") - 1) : 0;
    const auto from = FindKeyword(text, u"from");
    const auto source = from < 0 ? fTable : text.mid(from + std::size("from") - 1).trimmed();

    if (from < 0 ? !fTable.isEmpty() : start == 0 && IsIdentifier(source)) {
        if (const auto columns = text.left(from).mid(columnsAt).trimmed(); !columns.isEmpty())
            select.Columns = columns;
        select.From = source;
    } else {
        select.Statement = text;
        select.From = '(' + text + "\n) " + (IsIdentifier(fTable) ? fTable : "Q");
    }
    return select;
}

QString ASQLSelectBuilder::GetSelect() const {
    return GetSelectParts().Text();
}

void ASQLSelectBuilder::BeginSQLChange() {
    ++fChangeDepth;
}

void ASQLSelectBuilder::EndSQLChange(bool refresh) {
    fRefreshWanted |= refresh;
    fChangeDepth = std::max(fChangeDepth - 1, 0);
    if (fChangeDepth == 0 && std::exchange(fRefreshWanted, false))
        ApplySQLChange();
}

} // namespace DB
