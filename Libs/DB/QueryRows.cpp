#include "DB/QueryRows.h"

#include "DB/LongWork.h"

#include <QHash>

#include <limits>

namespace DB {
namespace {

/// About a screen.
constexpr int kPageRows = 50;
constexpr int kMaxRowsInMemory = 2000;
constexpr int kAllRows = std::numeric_limits<int>::max();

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
    for (auto& key : *keys)
        fRows.push_back({std::move(key), {}});
    fCursorRows = int(fRows.size());
    fAllFetched = true;
}

QString CQueryRows::KeySelect(TUDAC_Database& database, const CSource& source, bool* sorts) {
    // The key keeps equal rows in a steady order. An index does that by itself, and could not serve the longer list.
    const QString key = QuoteName(source.Columns[source.KeyColumn].Name);
    auto select = source.Select;
    const bool sorted = !select.OrderBy.isEmpty() && database.NeedsSort(select.Compose(key));
    if (sorted)
        select.OrderBy += ", " + key;
    if (sorts)
        *sorts = sorted;
    return select.Compose(key);
}

std::optional<std::vector<Variant>> CQueryRows::ReadKeysAhead(TUDAC_Database& database, const CSource& source,
                                                              const CLookupOrder& lookup) {
    bool sorts = false;
    const QString sql = source.KeyColumn < 0 ? QString() : KeySelect(database, source, &sorts);
    if (!sorts)
        return {};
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

std::optional<std::vector<Variant>> CQueryRows::KeysByRank(TUDAC_Database& connection, const CSource& source,
                                                           const CLookupOrder& lookup) {
    const auto isWhole = [](const CColumn& column) {
        return column.Type == kFT_Integer || column.Type == kFT_Largeint || column.Type == kFT_SmallInt;
    };
    const CColumn& key = source.Columns[source.KeyColumn];
    if (!lookup.Path || !isWhole(key))
        return {};
    const CLookupPath& path = *lookup.Path;
    const auto reference = std::ranges::find(source.Columns, path.KeyColumn.toUpper(), &CColumn::Name);
    if (reference == source.Columns.end() || !isWhole(*reference))
        return {};

    // The engine's own order of the texts, with its ties: equal texts share a rank. Nulls come first in an ascending
    // order and last in a descending one, and a row without a record of its key shows null.
    const QString direction = lookup.Ascending ? "" : " desc";
    QHash<std::int64_t, std::int64_t> ranks;
    std::optional<std::int64_t> nullRank;
    std::int64_t lastRank = 0;
    for (auto rows = connection.Select(
             QString("select %1, dense_rank() over (order by %2%3), iif(%2 is null, 1, 0) "
                     "from %4")
                 .arg(QuoteName(path.SourceKey), QuoteName(path.SourceColumn), direction, QuoteName(path.Source)));
         rows.Next();) {
        const std::int64_t rank = rows[1].ToInt64();
        if (!rows[0].IsNull())
            ranks.insert(rows[0].ToInt64(), rank);
        if (rows[2].ToInt() == 1)
            nullRank = rank;
        lastRank = std::max(lastRank, rank);
    }
    const std::int64_t withoutRecord = nullRank.value_or(lookup.Ascending ? 0 : lastRank + 1);

    struct CRanked {
        std::int64_t Rank;
        std::int64_t Key;
    };
    std::vector<CRanked> rows;
    for (auto result =
             connection.SelectWith(UnsortedSelect(source, QuoteName(key.Name) + ", " + QuoteName(path.KeyColumn), true),
                                   source.FromParams + source.WhereParams);
         result.Next();)
        rows.push_back({result[1].IsNull() ? withoutRecord : ranks.value(result[1].ToInt64(), withoutRecord),
                        result[0].ToInt64()});
    std::ranges::sort(rows, {}, [](const CRanked& row) { return std::pair(row.Rank, row.Key); });
    if (const int limit = source.Select.Limit; limit > 0 && std::ssize(rows) > limit)
        rows.resize(limit);

    std::vector<Variant> keys;
    keys.reserve(rows.size());
    for (const CRanked& row : rows)
        keys.emplace_back(row.Key);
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
    return fDatabase.SelectWith(KeySelect(fDatabase, fSource), params);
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
        if (fRows[index].Values.empty())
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

template <class Predicate>
std::optional<int> CQueryRows::FindFrom(int row, Predicate matches) {
    for (; row < std::ssize(fRows) || FetchOne(); ++row)
        if (matches(fRows[row].Key))
            return row;
    return {};
}

std::optional<int> CQueryRows::FindKey(const Variant& key) {
    const auto known = std::ranges::find(fRows, key, &CEntry::Key);
    if (known != fRows.end())
        return int(known - fRows.begin());
    if (fAllFetched || !SelectUnsorted(KeyName(), true, KeyName() + " = ?", {key}).Next())
        return {};
    return FindFrom(int(fRows.size()), [&key](const Variant& candidate) { return candidate == key; });
}

std::optional<int> CQueryRows::FindWhere(const QString& condition, const CRow& params) {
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
    fRows.insert(fRows.begin() + row, CEntry{key});
    NoteWritten(key);
    if (fCount)
        ++*fCount;
}

void CQueryRows::Updated(int row, const Variant& key) {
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
