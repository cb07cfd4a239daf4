#include "DB/QueryRows.h"

#include "DB/LongWork.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>
#include <limits>
#include <numeric>

namespace DB {
namespace {

/// About a screen.
constexpr int kPageRows = 50;
constexpr int kMaxRowsInMemory = 2000;
constexpr int kAllRows = std::numeric_limits<int>::max();
/// Keys read at once into places not yet read: some screens, in one statement whose cost grows with the place.
constexpr int kPlaceRows = 1000;
/// A row this near to those read is found by reading on.
constexpr int kNearRows = 2 * kPageRows;

CRow operator+(CRow left, const CRow& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

/// A key as the whole number that its text reads as, if it does: keys whose texts are alike meet in one set.
std::optional<std::int64_t> WholeNumberOf(const Variant& key, QString& text) {
    switch (key.Type()) {
    case kVar_SmallInt:
    case kVar_Integer:
    case kVar_Int64:
    case kVar_Byte:
    case kVar_UInt32:
        if (!key.IsText())
            return key.ToInt64();
        break;
    default:
        break;
    }
    text = key.ToString();
    bool isNumber = false;
    const qlonglong number = text.toLongLong(&isNumber);
    if (isNumber && QString::number(number) == text)
        return number;
    return std::nullopt;
}

} // namespace

CQueryRows::CQueryRows(TUDAC_Database& database, CSource source, TCTL_Query::EFetchMode mode,
                       std::optional<std::vector<Variant>> keys)
    : fDatabase(database),
      fSource(std::move(source)),
      fMode(mode),
      fCursor(keys && IsByKey() ? CResult() : OpenCursor()) {
    if (!keys || !IsByKey())
        return;
    fCursorOrder = KeyOrder(fDatabase, fSource);
    for (auto& key : *keys)
        fRows.push_back({std::move(key), {}});
    fCursorRows = int(fRows.size());
    fAllFetched = true;
}

QString CQueryRows::KeyOrder(TUDAC_Database& database, const CSource& source, bool* sorts) {
    const auto& select = source.Select;
    const QString key = QuoteName(source.Columns[source.KeyColumn].Name);
    // An index keeps equal rows in a steady order by itself, and could not serve the longer list.
    const bool sorted = !select.OrderBy.isEmpty() && database.NeedsSort(select.Compose(key));
    if (sorts)
        *sorts = sorted;
    // An order with a term of the key alone keeps equal rows apart by it.
    static const QRegularExpression plainTerm(
        R"re(^\s*("?)([\w$]+)\1(?:\s+(?:asc|ascending|desc|descending))?(?:\s+nulls\s+(?:first|last))?\s*$)re",
        QRegularExpression::CaseInsensitiveOption);
    const QString keyName = source.Columns[source.KeyColumn].Name.toUpper();
    const bool namesKey = std::ranges::any_of(select.OrderBy.split(','), [&](const QString& term) {
        const auto match = plainTerm.match(term);
        return match.hasMatch() && match.captured(2).toUpper() == keyName;
    });
    return sorted && !namesKey ? select.OrderBy + ", " + key : select.OrderBy;
}

std::optional<std::vector<Variant>> CQueryRows::ReadKeysAhead(TUDAC_Database& database, const CSource& source,
                                                              const CLookupOrder& lookup) {
    if (source.KeyColumn < 0)
        return {};
    bool sorts = false;
    auto select = source.Select;
    select.OrderBy = KeyOrder(database, source, &sorts);
    if (!sorts)
        return {};
    const QString sql = select.Compose(QuoteName(source.Columns[source.KeyColumn].Name));
    std::vector<Variant> keys;
    const CRow params = source.FromParams + source.WhereParams;
    RunCancellable(database, "Die Liste wird sortiert ...", [&](TUDAC_Database& connection) {
        if (auto ranked = KeysByRank(connection, source, lookup)) {
            keys = std::move(*ranked);
            return;
        }
        for (auto rows = connection.SelectWith(sql, params); rows.Next();)
            keys.push_back(rows[0]);
    });
    return keys;
}

namespace {

bool IsWholeNumber(const CColumn& column) {
    return column.Type == kFT_Integer || column.Type == kFT_Largeint || column.Type == kFT_SmallInt;
}

} // namespace

std::optional<std::vector<Variant>> CQueryRows::ReadKeysWithinBound(TUDAC_Database& database, const CSource& source) {
    // Rows above the bound, in the limit's number of rows: some times as many, so that the sample rarely falls short.
    constexpr int kRanges = 100, kSampleRank = 30, kMargin = 3;
    static const QRegularExpression kDescending(R"re(^\s*("[^"]+"|[A-Za-z_][\w$]*)\s+desc(?:ending)?\s*$)re",
                                                QRegularExpression::CaseInsensitiveOption);
    const CSelect& select = source.Select;
    if (select.Limit <= 0 || select.Columns != "*" || !select.Statement.isEmpty() || source.KeyColumn < 0 ||
        !IsWholeNumber(source.Columns[source.KeyColumn]))
        return {};
    const auto first = kDescending.match(select.OrderBy.section(',', 0, 0));
    bool sorts = false;
    const QString order = first.hasMatch() ? KeyOrder(database, source, &sorts) : QString();
    if (!sorts)
        return {};
    const QString column = first.captured(1), key = QuoteName(source.Columns[source.KeyColumn].Name);
    const CRow params = source.FromParams + source.WhereParams;
    // Nulls come last in a descending order, below every bound.
    CSelect bounded = select;
    bounded.OrderBy = order;
    const QString above = bounded.Compose(key, column + " >= ?");
    if (database.Plan(above).contains("NATURAL"))
        return {};

    // The range of the keys, through their index.
    const QString next = CSelect{.From = select.From, .OrderBy = key, .Limit = 1}.Compose(key, key + " >= ?");
    const auto keyFrom = [&](std::int64_t from) -> std::optional<std::int64_t> {
        auto rows = database.SelectWith(next, source.FromParams + CRow{from});
        return rows.Next() ? std::optional(rows[0].ToInt64()) : std::nullopt;
    };
    const auto low = keyFrom(std::numeric_limits<std::int64_t>::min());
    if (!low)
        return {};
    std::int64_t high = *low, step = 1;
    for (;
         step < std::numeric_limits<std::int64_t>::max() / 4 && high < std::numeric_limits<std::int64_t>::max() - step;
         step *= 2) {
        const auto found = keyFrom(high + step);
        if (!found)
            break;
        high = *found;
    }
    for (; step > 1;) {
        step /= 2;
        if (const auto found = keyFrom(high + step))
            high = *found;
    }

    // A sample in ranges of keys, of which the rank's row is the bound.
    const double span = double(high) - double(*low) + 1;
    const double fraction = std::min(1.0, kSampleRank / double(kMargin * select.Limit));
    const auto width = std::int64_t(std::max(1.0, span * fraction / kRanges));
    QStringList ranges;
    CRow sampleParams = params;
    for (int range = 0; range < kRanges; ++range) {
        const auto start = *low + std::int64_t(span * range / kRanges);
        ranges << key + " between ? and ?";
        sampleParams.push_back(start);
        sampleParams.push_back(start + width - 1);
    }
    const int rank = int(std::ceil(kMargin * select.Limit * std::min(1.0, kRanges * double(width) / span)));
    CSelect sample = select;
    sample.OrderBy = column + " desc";
    sample.Limit = 0;
    auto bound = database.SelectWith(
        sample.Compose(QString("first 1 skip %1 %2").arg(rank - 1).arg(column), ranges.join(" or ")), sampleParams);
    if (!bound.Next() || bound[0].IsNull())
        return {};

    std::vector<Variant> keys;
    for (auto rows = database.SelectWith(above, params + CRow{bound[0]}); rows.Next();)
        keys.push_back(rows[0]);
    if (std::ssize(keys) < select.Limit)
        return {};
    return keys;
}

std::optional<std::vector<Variant>> CQueryRows::ReadKeysByRank(TUDAC_Database& database, const CSource& source,
                                                               const CLookupOrder& lookup) {
    if (source.KeyColumn < 0 || !lookup.IsLookedUp())
        return {};
    bool sorts = false;
    KeyOrder(database, source, &sorts);
    return sorts ? KeysByRank(database, source, lookup) : std::nullopt;
}

namespace {

/// The ranks of the texts of another record by its key, in the engine's own order of the texts, with its ties: equal
/// texts share a rank. Nulls come first in an ascending order and last in a descending one, and a row without a record
/// of its key shows null.
struct CTextRanks {
    CTextRanks(TUDAC_Database& connection, const CLookupPath& path, bool ascending) {
        std::optional<std::int64_t> nullRank;
        std::int64_t lastRank = 0;
        for (auto rows =
                 connection.Select(QString("select %1, dense_rank() over (order by %2%3), iif(%2 is null, 1, 0) "
                                           "from %4")
                                       .arg(QuoteName(path.SourceKey), QuoteName(path.SourceColumn),
                                            ascending ? "" : " desc", QuoteName(path.Source)));
             rows.Next();) {
            const std::int64_t rank = rows[1].ToInt64();
            if (!rows[0].IsNull())
                Ranks.insert(rows[0].ToInt64(), rank);
            if (rows[2].ToInt() == 1)
                nullRank = rank;
            lastRank = std::max(lastRank, rank);
        }
        WithoutRecord = nullRank.value_or(ascending ? 0 : lastRank + 1);
    }

    std::int64_t Of(const Variant& reference) const {
        return reference.IsNull() ? WithoutRecord : Ranks.value(reference.ToInt64(), WithoutRecord);
    }

    QHash<std::int64_t, std::int64_t> Ranks;
    std::int64_t WithoutRecord = 0;
};

} // namespace

std::optional<std::vector<Variant>> CQueryRows::KeysByRank(TUDAC_Database& connection, const CSource& source,
                                                           const CLookupOrder& lookup) {
    const CColumn& key = source.Columns[source.KeyColumn];
    if (!lookup.IsLookedUp() || !IsWholeNumber(key))
        return {};
    // Each term is read as a whole number: the reference of a looked-up one, ranked here, or the value of a column of
    // the list's own that is a whole number or a date. A text of its own would need the engine's sort of all rows.
    QStringList columns{QuoteName(key.Name)};
    std::vector<std::optional<CTextRanks>> texts;
    std::vector<bool> isDate;
    for (const auto& [column, path, ascending] : lookup.Terms) {
        const QString name = path                     ? path->KeyColumn.toUpper()
                             : column.startsWith('"') ? column.mid(1, column.size() - 2)
                                                      : column.toUpper();
        const auto found = std::ranges::find(source.Columns, name, &CColumn::Name);
        if (found == source.Columns.end() || !(IsWholeNumber(*found) || (!path && found->Type == kFT_Date)))
            return {};
        columns << QuoteName(found->Name);
        isDate.push_back(found->Type == kFT_Date);
    }
    for (const auto& term : lookup.Terms)
        texts.push_back(term.Path ? std::optional<CTextRanks>(std::in_place, connection, *term.Path, term.Ascending)
                                  : std::nullopt);
    // The engine's order of values of the list's own: nulls first in an ascending order and last in a descending one.
    const auto ownRank = [&](std::size_t term, const Variant& value) -> std::int64_t {
        const bool ascending = lookup.Terms[term].Ascending;
        if (value.IsNull())
            return ascending ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
        const std::int64_t number = isDate[term] ? value.ToDate().toJulianDay() : value.ToInt64();
        return ascending ? number : -number;
    };

    // Row by row: the ranks of the terms, then the key.
    const std::size_t width = lookup.Terms.size() + 1;
    std::vector<std::int64_t> values;
    for (auto result = connection.SelectWith(UnsortedSelect(source, columns.join(", "), true),
                                             source.FromParams + source.WhereParams);
         result.Next();) {
        for (std::size_t term = 0; term < lookup.Terms.size(); ++term) {
            const Variant& value = result[int(term) + 1];
            values.push_back(texts[term] ? texts[term]->Of(value) : ownRank(term, value));
        }
        values.push_back(result[0].ToInt64());
    }
    std::vector<std::size_t> rows(values.size() / width);
    std::iota(rows.begin(), rows.end(), std::size_t(0));
    std::ranges::sort(rows, [&](std::size_t left, std::size_t right) {
        return std::lexicographical_compare(values.begin() + left * width, values.begin() + (left + 1) * width,
                                            values.begin() + right * width, values.begin() + (right + 1) * width);
    });
    if (const int limit = source.Select.Limit; limit > 0 && std::ssize(rows) > limit)
        rows.resize(limit);

    std::vector<Variant> keys;
    keys.reserve(rows.size());
    for (const std::size_t row : rows)
        keys.emplace_back(values[row * width + width - 1]);
    return keys;
}

QString CQueryRows::ColumnName(int column) const {
    return QuoteName(fSource.Columns[column].Name);
}

QString CQueryRows::KeyName() const {
    return ColumnName(fSource.KeyColumn);
}

bool CQueryRows::IsBlob(int column) const {
    return fSource.Columns[column].Type == kFT_Memo || fSource.Columns[column].Type == kFT_Blob;
}

CResult CQueryRows::OpenCursor() {
    const auto params = fSource.FromParams + fSource.WhereParams;
    if (!IsByKey())
        return fDatabase.SelectWith(fSource.Select.Text(), params);
    auto select = fSource.Select;
    if (fCursorOrder.isNull())
        fCursorOrder = KeyOrder(fDatabase, fSource);
    select.OrderBy = fCursorOrder;
    // After a jump the cursor goes on from the row jumped to.
    return fDatabase.SelectWith(select.Compose(KeyName(), fCursorAfter), params + fCursorAfterParams);
}

const std::optional<std::vector<CQueryRows::COrderTerm>>& CQueryRows::OrderTerms() {
    if (fOrderTerms)
        return *fOrderTerms;
    static const QRegularExpression term(
        R"re(^\s*("[^"]+"|[A-Za-z_][\w$]*)(?:\s+(asc|ascending|desc|descending))?(?:\s+nulls\s+(first|last))?\s*$)re",
        QRegularExpression::CaseInsensitiveOption);
    std::vector<COrderTerm> terms;
    // Columns of their own may be expressions that a condition cannot name.
    const bool plain = IsByKey() && fSource.Select.Limit <= 0 && fSource.Select.Columns == "*" &&
                       !fCursorOrder.isEmpty() &&
                       std::ranges::all_of(fCursorOrder.split(','), [&terms](const QString& text) {
                           const auto match = term.match(text);
                           if (!match.hasMatch())
                               return false;
                           const bool descending = match.captured(2).startsWith("desc", Qt::CaseInsensitive);
                           // As the engine places nulls where the order does not say.
                           const bool nullsFirst = match.capturedLength(3) == 0
                                                       ? !descending
                                                       : match.captured(3).compare("first", Qt::CaseInsensitive) == 0;
                           terms.push_back({match.captured(1), descending, nullsFirst});
                           return true;
                       });
    fOrderTerms = plain ? std::optional(std::move(terms)) : std::nullopt;
    return *fOrderTerms;
}

QString CQueryRows::TieCondition(const CRow& values, CRow& params) const {
    QStringList equal;
    for (std::size_t index = 0; index < values.size(); ++index) {
        const auto& column = (*fOrderTerms)->at(index).Column;
        if (values[index].IsNull()) {
            equal << column + " is null";
        } else {
            equal << column + " = ?";
            params.push_back(values[index]);
        }
    }
    return AllOf(equal);
}

QString CQueryRows::OrderCondition(const CRow& values, bool before, bool orEqual, CRow& params, bool firstNotNull) {
    const auto& terms = *OrderTerms();
    QStringList alternatives;
    for (std::size_t index = 0; index < terms.size(); ++index) {
        const auto& [column, descending, nullsFirst] = terms[index];
        const bool last = index + 1 == terms.size();
        // Whether the nulls lie on the side asked for.
        const bool nullsOnSide = nullsFirst == before && !(index == 0 && firstNotNull);
        QString differs;
        CRow differsParams;
        if (values[index].IsNull()) {
            if (last && orEqual) // The nulls themselves, and where they lie on the other side, every row beyond.
                differs = nullsOnSide ? column + " is null" : QString();
            else if (nullsOnSide)
                continue; // Nothing sorts beyond the nulls on that side.
            else
                differs = column + " is not null";
        } else {
            const QString compare = descending == before ? " >" : " <";
            differs =
                column + compare + (last && orEqual ? "= ?" : " ?") + (nullsOnSide ? " or " + column + " is null" : "");
            differsParams.push_back(values[index]);
        }
        const CRow leading(values.begin(), values.begin() + qsizetype(index));
        CRow alternativeParams;
        QStringList parts;
        if (!leading.empty())
            parts << TieCondition(leading, alternativeParams);
        parts << differs;
        const auto alternative = AllOf(parts);
        if (alternative.isEmpty())
            return {}; // Every row.
        alternatives << alternative;
        params.insert(params.end(), alternativeParams.begin(), alternativeParams.end());
        params.insert(params.end(), differsParams.begin(), differsParams.end());
    }
    if (alternatives.isEmpty())
        return "1 = 0";
    return alternatives.size() == 1 ? alternatives.front() : '(' + alternatives.join(") or (") + ')';
}

CResult CQueryRows::SelectKeysAt(int first, int count, const Variant& exclude) {
    auto select = fSource.Select;
    select.OrderBy = fCursorOrder;
    CRow params = fSource.FromParams + fSource.WhereParams;
    QString condition;
    if (!exclude.IsNull()) {
        condition = KeyName() + " <> ?";
        params.push_back(exclude);
    }
    return fDatabase.SelectWith(
        select.Compose(KeyName(), condition) + QString(" rows %1 to %2").arg(first + 1).arg(first + count), params);
}

QString CQueryRows::UnsortedSelect(const CSource& source, const QString& columns, bool filtered,
                                   const QString& condition) {
    CSelect select{.From = source.Select.From, .Where = filtered ? source.Select.Where : QString()};
    if (source.Select.Columns != "*") // The columns may be expressions, with names of their own.
        select = {.From = '(' + select.Compose(source.Select.Columns) + ')'};
    return select.Compose(columns, condition);
}

CResult CQueryRows::SelectUnsorted(const QString& columns, bool filtered, const QString& condition,
                                   const CRow& params) {
    return fDatabase.SelectWith(UnsortedSelect(fSource, columns, filtered, condition),
                                fSource.FromParams + (filtered ? fSource.WhereParams : CRow()) + params);
}

CResult CQueryRows::SelectByKeys(const QString& columns, const CRow& keys) {
    const auto marks = QStringList(qsizetype(keys.size()), "?").join(',');
    return SelectUnsorted(columns, false, KeyName() + " in (" + marks + ')', keys);
}

bool CQueryRows::NextOfCursor() {
    try {
        const bool found = fCursor.Next();
        fCursorRows += found;
        return found;
    } catch (const XDatabase& error) {
        if (error.Code() != kErr_ConnectionLost)
            throw;
    }
    // Where the connection is still lost, this says so.
    fCursor = OpenCursor();
    const int passed = std::exchange(fCursorRows, 0);
    while (fCursorRows < passed && fCursor.Next())
        ++fCursorRows;
    const bool found = fCursorRows == passed && fCursor.Next();
    fCursorRows += found;
    return found;
}

bool CQueryRows::FetchOne() {
    while (!fAllFetched && NextOfCursor()) {
        auto key = fSource.KeyColumn < 0 ? Variant() : fCursor[IsByKey() ? 0 : fSource.KeyColumn];
        if (IsOwnKey(key))
            continue;
        fRows.push_back({std::move(key), IsByKey() ? CRow() : fCursor.Row()});
        return true;
    }
    fAllFetched = true;
    return false;
}

int CQueryRows::Fetch(int wanted) {
    if (fMode == TCTL_Query::kFM_Unidirectional) {
        while (fRowsPassed < wanted && !fAllFetched) {
            fAllFetched = !NextOfCursor();
            fRowsPassed += !fAllFetched;
        }
        return fRowsPassed;
    }
    while (std::ssize(fRows) < wanted && FetchOne()) {
    }
    return int(fRows.size());
}

int CQueryRows::Count() {
    if (fAllFetched || fMode == TCTL_Query::kFM_Buffered || (fHasOwnRows && !fCount))
        return Fetch(kAllRows);
    if (!fCount) {
        auto count = SelectUnsorted("count(*)", true, {}, {});
        count.Next();
        fCount = std::min(count[0].ToInt(), fSource.Select.Limit > 0 ? fSource.Select.Limit : kAllRows);
    }
    return *fCount;
}

Variant CQueryRows::Value(int row, int column) {
    if (fMode == TCTL_Query::kFM_Unidirectional) {
        if (row != fRowsPassed - 1)
            throw EDatabaseError("Diese Daten können nur einmal von vorn nach hinten gelesen werden.");
        return fCursor[column];
    }
    if (!fRows.at(row).Known)
        ReadPlaces(row);
    auto& entry = fRows.at(row);
    if (column == fSource.KeyColumn)
        return entry.Key;
    if (entry.Values.empty())
        LoadAround(row);
    if (entry.Values[column].Type() == kVar_Empty) {
        auto blob = SelectByKeys(ColumnName(column), {entry.Key});
        entry.Values[column] = blob.Next() ? blob[0] : nullptr;
    }
    return entry.Values[column];
}

void CQueryRows::LoadAround(int row) {
    MakeRoom(row);
    const int first = row - row % kPageRows;
    const int end = std::min(first + kPageRows, IsByKey() ? Fetch(first + kPageRows) : int(fRows.size()));
    std::vector<int> missing;
    for (int index = first; index < end; ++index)
        if (fRows[index].Known && fRows[index].Values.empty())
            missing.push_back(index);
    Load(missing);
}

void CQueryRows::MakeRoom(int row) {
    if (!IsByKey() || fRowsInMemory < kMaxRowsInMemory)
        return;
    for (int distance = -row; auto& entry : fRows)
        if (std::abs(distance++) > 2 * kPageRows && !entry.Values.empty())
            entry.Values = CRow();
    fRowsInMemory = 0;
}

int CQueryRows::Load(const std::vector<int>& rows) {
    std::vector<int> columns{fSource.KeyColumn};
    QStringList names{KeyName()};
    const CRow unread(fSource.Columns.size());
    for (int column = 0; column < std::ssize(fSource.Columns); ++column) {
        if (column != fSource.KeyColumn && !IsBlob(column)) {
            columns.push_back(column);
            names << ColumnName(column);
        }
    }
    CRow keys;
    for (const int row : rows)
        keys.push_back(fRows[row].Key);
    // Only two statements come about: that for one row and that for a page.
    if (keys.size() > 1)
        keys.resize(kPageRows, keys.front());

    QHash<QString, CRow> found;
    for (auto result = SelectByKeys(names.join(','), keys); result.Next();) {
        auto& values = found[result[0].ToString()] = unread;
        for (int index = 0; index < std::ssize(columns); ++index)
            values[columns[index]] = result[index];
    }
    for (const int row : rows)
        fRows[row].Values = found.value(fRows[row].Key.ToString(), CRow(unread.size(), nullptr));
    fRowsInMemory += int(rows.size());
    return int(found.size());
}

const Variant& CQueryRows::Key(int row) {
    if (!fRows.at(row).Known)
        ReadPlaces(row);
    return fRows[row].Key;
}

template <class Predicate>
std::optional<int> CQueryRows::FindFrom(int row, Predicate matches) {
    for (; row < std::ssize(fRows) || FetchOne(); ++row)
        if (matches(Key(row)))
            return row;
    return {};
}

std::optional<int> CQueryRows::FindKnown(const Variant& key) const {
    const auto known =
        std::ranges::find_if(fRows, [&key](const CEntry& entry) { return entry.Known && entry.Key == key; });
    return known == fRows.end() ? std::nullopt : std::optional(int(known - fRows.begin()));
}

std::optional<int> CQueryRows::FindKey(const Variant& key) {
    if (const auto known = FindKnown(key))
        return known;
    if (fAllFetched && fPlaces == 0)
        return {};
    if (!fHasOwnRows && OrderTerms())
        return Jump(key, {});
    if (!SelectUnsorted(KeyName(), true, KeyName() + " = ?", {key}).Next())
        return {};
    return FindFrom(int(fRows.size()), [&key](const Variant& candidate) { return candidate == key; });
}

std::optional<int> CQueryRows::Jump(const Variant& key, std::optional<CRow> values) {
    if (!values) {
        QStringList columns;
        for (const auto& term : *OrderTerms())
            columns << term.Column;
        auto unsorted = fSource.Select;
        unsorted.OrderBy.clear();
        auto at = fDatabase.SelectWith(unsorted.Compose(columns.join(','), KeyName() + " = ?"),
                                       fSource.FromParams + fSource.WhereParams + CRow{key});
        if (!at.Next())
            return {};
        values = at.Row();
    }

    CRow beforeParams;
    auto unsorted = fSource.Select;
    unsorted.OrderBy.clear();
    const auto countBefore = unsorted.Compose("count(*)", OrderCondition(*values, true, false, beforeParams));
    auto counted = fDatabase.SelectWith(countBefore, fSource.FromParams + fSource.WhereParams + beforeParams);
    counted.Next();
    const int before = counted[0].ToInt();
    const auto matches = [&key](const Variant& candidate) { return candidate == key; };
    std::optional<int> row;
    if (before < std::ssize(fRows)) {
        if (!fRows[before].Known)
            ReadPlacesFrom(before, *values);
        row = FindFrom(before, matches);
    } else if (fAllFetched || before - std::ssize(fRows) < kNearRows) {
        row = FindFrom(int(fRows.size()), matches);
    } else {
        // The rows before it become places, and the cursor goes on from the first row of its order values.
        fPlaces += before - int(fRows.size());
        fRows.resize(before, CEntry{.Known = false});
        fCursorAfterParams.clear();
        fCursorAfter = OrderCondition(*values, false, true, fCursorAfterParams);
        fCursorRows = 0;
        fCursor = OpenCursor();
        row = FindFrom(before, matches);
    }
    // Where its values have changed meanwhile, or do not come back exactly as the engine compares them, the row is
    // looked for among all.
    return row ? row : FindFrom(0, matches);
}

void CQueryRows::ReadPlaces(int row) {
    int first = row, end = row + 1;
    while (first > 0 && !fRows[first - 1].Known)
        --first;
    while (end < std::ssize(fRows) && !fRows[end].Known)
        ++end;
    // Next to known rows, as the user scrolls over their edge; else around the row.
    if (end - first > kPlaceRows) {
        if (end - row <= kPlaceRows)
            first = end - kPlaceRows;
        else if (row - first >= kPlaceRows)
            first = row - kPlaceRows / 2;
        end = first + kPlaceRows;
    }
    if (end - row > kPlaceRows || !ReadPlacesBefore(first, end))
        ReadPlaces(first, end, {}, first);
}

void CQueryRows::ReadPlacesFrom(int first, const CRow& orderValues) {
    int end = first;
    while (end < std::ssize(fRows) && !fRows[end].Known && end - first < kPlaceRows)
        ++end;
    CRow params = fSource.FromParams + fSource.WhereParams;
    auto select = fSource.Select;
    select.OrderBy = fCursorOrder;
    const auto from = OrderCondition(orderValues, false, true, params);
    auto keys = fDatabase.SelectWith(select.Compose(KeyName(), from) + QString(" rows %1").arg(end - first), params);
    for (int row = first; row < end && keys.Next(); ++row, --fPlaces)
        fRows[row] = {keys[0]};
}

bool CQueryRows::ReadPlacesBefore(int first, int end) {
    if (end == std::ssize(fRows) || fRows[end].Key.IsNull())
        return false;
    const auto& terms = *OrderTerms();
    QStringList columns, reversed;
    for (const auto& [column, descending, nullsFirst] : terms) {
        columns << column;
        reversed << column + (descending ? " asc" : " desc") + (nullsFirst ? " nulls last" : " nulls first");
    }
    auto unsorted = fSource.Select;
    unsorted.OrderBy.clear();
    const CRow params = fSource.FromParams + fSource.WhereParams;
    auto known =
        fDatabase.SelectWith(unsorted.Compose(columns.join(','), KeyName() + " = ?"), params + CRow{fRows[end].Key});
    if (!known.Next())
        return false;
    const CRow below = known.Row();
    auto ordered = fSource.Select;
    ordered.OrderBy = fCursorOrder;

    // The rows of its order values above it, in the list's own order.
    std::vector<Variant> keys;
    CRow tieParams;
    const auto tied = ordered.Compose(KeyName(), TieCondition(below, tieParams));
    bool found = false;
    for (auto rows = fDatabase.SelectWith(tied, params + tieParams); !found && rows.Next();)
        if (!(found = rows[0] == fRows[end].Key))
            keys.push_back(rows[0]);
    if (!found)
        return false; // Its values do not come back exactly as the engine compares them.

    if (std::ssize(keys) < end - first) {
        // Counted back from its values in the reverse order, the first of the rows wanted; ties in any order.
        CRow beforeParams;
        auto backwards = unsorted;
        backwards.OrderBy = reversed.join(", ");
        const auto farthest = backwards.Compose(columns.join(','), OrderCondition(below, true, false, beforeParams)) +
                              QString(" rows %1 to %1").arg(end - first - std::ssize(keys));
        auto top = fDatabase.SelectWith(farthest, params + beforeParams);
        if (top.Next()) {
            // From there down to its values, in the list's own order.
            const CRow above = top.Row();
            CRow rangeParams;
            const bool notNull = !above.front().IsNull() && terms.front().NullsFirst;
            const auto from = OrderCondition(above, false, true, rangeParams);
            const auto to = OrderCondition(below, true, false, rangeParams, notNull);
            std::vector<Variant> range;
            for (auto rows = fDatabase.SelectWith(ordered.Compose(KeyName(), AllOf({from, to})), params + rangeParams);
                 rows.Next();)
                range.push_back(rows[0]);
            keys.insert(keys.begin(), range.begin(), range.end());
        } else {
            // Others have deleted rows above it meanwhile: these are all the rows that are left there.
            CRow allParams;
            std::vector<Variant> range;
            const auto before = OrderCondition(below, true, false, allParams);
            for (auto rows = fDatabase.SelectWith(ordered.Compose(KeyName(), before), params + allParams); rows.Next();)
                range.push_back(rows[0]);
            keys.insert(keys.begin(), range.begin(), range.end());
            if (std::ssize(keys) < end - first) {
                PlaceAllAbove(end, std::move(keys));
                return true;
            }
        }
    }
    const int start = end - int(keys.size());
    // Changed meanwhile: more rows above it than there are rows in the list, or too few to fill the places.
    if (start < 0 || start > first)
        return false;
    for (int row = start; row < end; ++row)
        if (fRows[row].Known && fRows[row].Key != keys[row - start])
            return false;
    // Others have written rows above meanwhile, which move a row that the list shows above them among these.
    QSet<QString> shownAbove;
    for (int row = 0; row < start; ++row)
        if (fRows[row].Known && !fRows[row].Key.IsNull())
            shownAbove.insert(fRows[row].Key.ToString());
    for (const Variant& key : keys)
        if (shownAbove.contains(key.ToString()))
            return false;
    for (int row = start; row < end; ++row) {
        if (!fRows[row].Known) {
            --fPlaces;
            fRows[row] = {keys[row - start]};
        }
    }
    return true;
}

void CQueryRows::PlaceAllAbove(int end, std::vector<Variant> keys) {
    QSet<QString> shown;
    for (const CEntry& entry : fRows)
        if (entry.Known && !entry.Key.IsNull())
            shown.insert(entry.Key.ToString());
    std::erase_if(keys, [&shown](const Variant& key) { return shown.contains(key.ToString()); });
    // Nearest to the row below, as the list had them; the places left over are rows that have gone.
    for (int row = end - 1; row >= 0 && fPlaces > 0; --row) {
        if (fRows[row].Known)
            continue;
        fRows[row] = {keys.empty() ? Variant(nullptr) : keys.back()};
        if (!keys.empty())
            keys.pop_back();
        --fPlaces;
    }
}

void CQueryRows::ReadPlaces(int first, int end, const Variant& exclude, int dbFirst) {
    // Where others have written rows above meanwhile, the rows at these places may be some that the list shows
    // already: they are not shown twice.
    QSet<QString> shown;
    for (const CEntry& entry : fRows)
        if (entry.Known && !entry.Key.IsNull())
            shown.insert(entry.Key.ToString());
    int row = first;
    for (auto keys = SelectKeysAt(dbFirst, end - first, exclude); row < end && keys.Next();)
        if (!shown.contains(keys[0].ToString()))
            fRows[row++] = {keys[0]};
    // Rows that have gone meanwhile keep their places, without a key.
    for (; row < end; ++row)
        fRows[row] = {nullptr};
    fPlaces -= end - first;
}

void CQueryRows::ReadAllPlaces(const Variant& written, int writtenRow) {
    for (int first = 0; fPlaces > 0 && first < std::ssize(fRows); ++first) {
        if (fRows[first].Known)
            continue;
        int end = first + 1;
        while (end < std::ssize(fRows) && !fRows[end].Known)
            ++end;
        // The database has the written row at its own place: the places count without it.
        ReadPlaces(first, end, written, writtenRow >= 0 && writtenRow < first ? first - 1 : first);
        first = end;
    }
}

std::optional<int> CQueryRows::FindWhere(const QString& condition, const CRow& params) {
    if (!fHasOwnRows && OrderTerms()) {
        // The first row in the list's order that meets the condition, and where it stands.
        QStringList columns;
        for (const auto& term : *OrderTerms())
            columns << term.Column;
        const auto bare = [](QString name) { return name.remove('"').toUpper(); };
        auto keyAt = std::ranges::find(columns, bare(KeyName()), bare) - columns.begin();
        if (keyAt == columns.size())
            columns << KeyName(); // Named twice, the key would make the order ambiguous.
        auto select = fSource.Select;
        select.OrderBy = fCursorOrder;
        auto first = fDatabase.SelectWith("select first 1" + select.Compose(columns.join(','), condition).mid(6),
                                          fSource.FromParams + fSource.WhereParams + params);
        if (!first.Next())
            return {};
        auto values = first.Row();
        const Variant key = values[keyAt];
        values.resize(OrderTerms()->size());
        if (const auto known = FindKnown(key))
            return known;
        return Jump(key, std::move(values));
    }
    QSet<QString> keys;
    // A row that was written here stays in the list even if the filter would hide it.
    for (auto result = SelectUnsorted(KeyName(), !fHasOwnRows, condition, params); result.Next();)
        keys.insert(result[0].ToString());
    if (keys.isEmpty())
        return {};
    return FindFrom(0, [&keys](const Variant& candidate) { return keys.contains(candidate.ToString()); });
}

bool CQueryRows::Exists(const Variant& key) {
    return SelectByKeys(KeyName(), {key}).Next();
}

bool CQueryRows::Reload(int row) {
    MakeRoom(row);
    return !HasKeys() || Load({row}) > 0;
}

void CQueryRows::NoteWritten(const Variant& key) {
    fHasOwnRows = true;
    if (fAllFetched)
        return;
    QString text;
    if (const auto number = WholeNumberOf(key, text))
        fOwnNumbers.insert(*number);
    else
        fOwnTexts.insert(text);
}

bool CQueryRows::IsOwnKey(const Variant& key) const {
    if (fOwnNumbers.isEmpty() && fOwnTexts.isEmpty())
        return false;
    QString text;
    const auto number = WholeNumberOf(key, text);
    return number ? fOwnNumbers.contains(*number) : fOwnTexts.contains(text);
}

void CQueryRows::Inserted(int row, const Variant& key) {
    if (fPlaces > 0)
        ReadAllPlaces(key, -1);
    fRows.insert(fRows.begin() + row, CEntry{key});
    NoteWritten(key);
    if (fCount)
        ++*fCount;
}

void CQueryRows::Updated(int row, const Variant& key) {
    if (fPlaces > 0)
        ReadAllPlaces(key, row);
    fRows.at(row) = {key};
    NoteWritten(key);
}

void CQueryRows::Deleted(int row) {
    fRows.erase(fRows.begin() + row);
    if (fCount)
        --*fCount;
}

void CQueryRows::Forget() {
    fCount.reset();
    if (!HasKeys() || (IsByKey() ? fRowsInMemory == 0 : !fHasOwnRows))
        return;
    for (auto& entry : fRows)
        entry.Values = CRow();
    fRowsInMemory = 0;
}

} // namespace DB
