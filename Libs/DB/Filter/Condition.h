#pragma once

#include "DB/Filter/FilterColumns.h"
#include "DB/Filter/FilterManager.h"
#include "Data/DataSet.h"

#include <span>

/// What filter expressions mean: as SQL, and in words.
namespace DB {

using TExpressions = std::span<const CFilterExpression>;

/// Raises for a field, operator or value that does not fit.
QString ToCondition(const CFilterExpression& expression, const CFilterColumns& columns);
QString ToCondition(TExpressions expressions, const CFilterColumns& columns);
/// The same condition for running a statement now, never for keeping: a condition on a column that shows a text
/// of another record goes to that record's key, by the keys that the database holds at this moment.
QString ToRunCondition(TExpressions expressions, const CFilterColumns& columns);
QString ToDisplayText(TExpressions expressions, const CFilterColumns& columns);
/// Whether a row of a dataset that holds its rows itself meets the expressions, as the database would judge it;
/// `row` holds the values by field index. Raises like `ToCondition`.
bool Matches(TExpressions expressions, const CFilterColumns& columns, const TDataSet& dataSet, const CRow& row);

/// The expression that keeps the rows whose field holds the current row's value, or with `keep` false drops them.
CFilterExpression ExpressionOfValue(const TField& field, bool keep = true);

/// SQL for a column's value as a list shows it, in upper case.
QString UpperTextOf(const CFilterColumn& column);

bool IsJoinedByOr(const CFilterExpression& expression);
/// Whether the expression's join leads out of its bracket, or it stands in none.
bool EndsTerm(TExpressions expressions, size_t index);
/// The number of leading expressions that form alternatives; all later ones narrow their result.
size_t AlternativesEnd(TExpressions expressions);

/// A comparison as users know it.
struct CComparison {
    enum EUse { kTexts = 1, kNumbers = 2, kDates = 4, kFlags = 8, kAll = 15 };

    const char* Words;
    const char* Compare;
    EFilterExpType Type;
    /// What a pattern has before and after the user's text.
    const char* Prefix;
    const char* Suffix;
    /// The kinds of columns that it is offered for.
    int Use;

    bool Fits(const CFilterColumn& column) const;
};

std::span<const CComparison> Comparisons();
/// The index of the comparison that an expression makes, and the text that the user sees as its value.
std::pair<int, QString> ToComparison(const CFilterExpression& expression, const CFilterColumn& column);

} // namespace DB
