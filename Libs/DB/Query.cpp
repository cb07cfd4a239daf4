#include "DB/Query.h"

#include "DB/QueryRows.h"
#include "DB/TableWriter.h"
#include "Platform/Events.h"

#include <QScopeGuard>

#include <QRegularExpression>

using namespace DB;

namespace {

CRow operator+(CRow left, const CRow& right) {
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

/// Longer than this, a wait within one event may be one for another program, which may have written meanwhile.
constexpr int kFreshMilliseconds = 1000;

/// The columns of a table that are not computed.
QStringList WritableColumns(TUDAC_Database& database, const QString& table) {
    QStringList names;
    auto rows = database.Select("select C.RDB$FIELD_NAME from RDB$RELATION_FIELDS C "
                                "join RDB$FIELDS D on D.RDB$FIELD_NAME = C.RDB$FIELD_SOURCE "
                                "where C.RDB$RELATION_NAME = ? and D.RDB$COMPUTED_BLR is null",
                                table.toUpper().remove('"'));
    while (rows.Next())
        names << rows[0].ToString();
    return names;
}

bool IsSameColumn(const CColumn& left, const CColumn& right) {
    return left.Name == right.Name && left.Type == right.Type && left.Size == right.Size;
}

/// The condition that a column matches a value, which is its one parameter unless it is null.
QString MatchCondition(const QString& column, const Variant& value, unsigned options) {
    if (value.IsNull())
        return column + " is null";
    if (!value.IsText())
        return column + " = ?";
    const QString compare = options & kLO_PartialKey ? " starting with " : " = ";
    if (options & kLO_CaseInsensitive)
        return "upper(" + column + ')' + compare + "upper(cast(? as varchar(255)))";
    return column + compare + '?';
}

} // namespace

TCTL_Query::TCTL_Query(QObject* owner, TUDAC_Database* database) : TDataSet(owner) {
    SetDatabase(database);
}

TCTL_Query::~TCTL_Query() = default;

TCTL_Query* TCTL_Query::Get(TDataSet* dataSet) {
    return qobject_cast<TCTL_Query*>(dataSet);
}

TUDAC_Database* TCTL_Query::Database() const {
    return fDatabase;
}

void TCTL_Query::SetDatabase(TUDAC_Database* database) {
    if (database == fDatabase)
        return;
    Close();
    if (fDatabase)
        fDatabase->disconnect(this);
    fDatabase = database;
    if (!database)
        return;
    Platform::Connect(database, &TUDAC_Database::Disconnecting, this, [this] { Close(); });
    Platform::Connect(database, &TUDAC_Database::RolledBack, this, [this] {
        if (fRows)
            fRows->Forget();
    });
}

TUDAC_Database& TCTL_Query::Connection() const {
    if (!fDatabase)
        throw EDatabaseError("Es besteht keine Verbindung zur Datenbank.");
    return *fDatabase;
}

// The statement

void TCTL_Query::SetSQL(const QString& sql, std::vector<Variant> params) {
    Close();
    setSQL_Select(sql);
    setSQL_Table({});
    fParams = std::move(params);
}

bool TCTL_Query::OpenSQL(const QString& sql, std::vector<Variant> params) {
    SetSQL(sql, std::move(params));
    Open();
    return !IsEmpty();
}

void TCTL_Query::ApplySQLChange() {
    if (IsActive())
        Refresh();
}

void TCTL_Query::CreateFields() {
    const auto parts = GetSelectParts();
    auto columns = Connection().Describe(CSelect{parts.Columns, parts.From, {}, {}, 0, parts.Statement}.Text());
    // A query that serves one statement after another takes each one's columns.
    if (!IsActive() && fCreatedFields == Fields().size() && !std::ranges::equal(columns, fColumns, IsSameColumn)) {
        ClearFields();
        fCreatedFields = 0;
    }
    fColumns = std::move(columns);

    std::optional<QStringList> writable;
    fColumnOfField.assign(Fields().size(), -1);
    for (int index = 0; index < std::ssize(fColumns); ++index) {
        const auto& column = fColumns[index];
        if (const auto* field = FindField(column.Name)) {
            if (fColumnOfField[field->Index()] < 0)
                fColumnOfField[field->Index()] = index;
            continue;
        }
        if (!writable && !UpdateTable.isEmpty())
            writable = WritableColumns(Connection(), UpdateTable);
        AddField(column.Name, column.Type, column.Size,
                 !writable || writable->contains(column.Name) ? kFK_Data : kFK_Lookup);
        fColumnOfField.push_back(index);
        ++fCreatedFields;
    }
}

int TCTL_Query::ColumnOf(const TField* field) const {
    return field && field->Index() < std::ssize(fColumnOfField) ? fColumnOfField[field->Index()] : -1;
}

QString TCTL_Query::SqlNameOf(const TField& field) const {
    const int column = ColumnOf(&field);
    return QuoteName(column < 0 ? field.FieldName.toUpper() : fColumns[column].Name);
}

bool TCTL_Query::OrderBy(const TField& field, bool ascending) {
    if (ColumnOf(&field) < 0 || field.IsBlob())
        return false;
    SetOrder(SqlNameOf(field) + (ascending ? "" : " desc"));
    return true;
}

void TCTL_Query::SetOrder(const QString& sorting) {
    if (IsActive())
        CheckBrowseMode();
    const QString oldSorting = getSQL_Sorting();
    const bool oldSorted = getSQL_Sorted();
    BeginSQLChange();
    setSQL_Sorting(sorting);
    setSQL_Sorted(!sorting.trimmed().isEmpty());
    if (IsActive() && fRows && fRows->IsByKey()) {
        try {
            auto source = Source();
            if (auto keys = CQueryRows::ReadKeysAhead(Connection(), source, LookedUpOrder(source.Select.OrderBy)))
                fKeysAhead = CKeysAhead{source.Select.Text(), source.FromParams + source.WhereParams, std::move(*keys)};
        } catch (...) {
            // The rows in memory are still those of the old order.
            setSQL_Sorting(oldSorting);
            setSQL_Sorted(oldSorted);
            EndSQLChange(false);
            throw;
        }
    }
    const auto forget = qScopeGuard([this] { fKeysAhead.reset(); });
    EndSQLChange(true);
}

CLookupOrder TCTL_Query::LookedUpOrder(const QString& sorting) const {
    static const QRegularExpression plainTerm(R"re(^\s*("?)([\w$]+)\1(?:\s+(asc|ascending|desc|descending))?\s*$)re",
                                              QRegularExpression::CaseInsensitiveOption);
    CLookupOrder order;
    for (const QString& text : sorting.split(',')) {
        const auto match = plainTerm.match(text);
        const TField* field = match.hasMatch() ? FindField(match.captured(2)) : nullptr;
        if (ColumnOf(field) < 0 || field->IsBlob())
            return {};
        order.Terms.push_back({match.captured(1) + match.captured(2) + match.captured(1),
                               LookupPathOf(match.captured(2)),
                               !match.captured(3).startsWith("desc", Qt::CaseInsensitive)});
    }
    if (!order.IsLookedUp())
        return {};
    return order;
}

std::pair<TField*, bool> TCTL_Query::CurrentOrder() const {
    static const QRegularExpression firstTerm(R"re(^"?([\w$]+)"?(\s+desc)?)re",
                                              QRegularExpression::CaseInsensitiveOption);
    const auto match = firstTerm.match(GetSorting());
    return {FindField(match.captured(1)), match.capturedLength(2) == 0};
}

// Reading

CRowSource TCTL_Query::Source() {
    ResolveListFilter();
    CRowSource source{GetSelectParts(), fParams, {}, fColumns, ColumnOf(FindField(KeyField))};
    for (const auto& link : MasterMatches()) {
        source.Select.Where = AllOf({source.Select.Where, SqlNameOf(*link.Field) + " = ?"});
        source.WhereParams.push_back(link.Value);
    }
    return source;
}

bool TCTL_Query::IsFresh(const CRowSource& source) const {
    return fRows && fRead && fRead->InThisMoment && !fRead->Time.hasExpired(kFreshMilliseconds) &&
           fRead->Mode == FetchMode && fRead->Select == source.Select.Text() &&
           fRead->Params == source.FromParams + source.WhereParams &&
           fRead->Changes == TUDAC_Database::ChangeCountOfThread();
}

void TCTL_Query::InternalOpen() {
    CreateFields();
    auto source = Source();
    // As when a list that has just taken its order and row is shown: reading the same rows again would find them as
    // they are, at the cost of placing the current row anew.
    if (IsFresh(source))
        return;
    InternalClose();
    const bool lacksKeys = source.KeyColumn < 0 || !source.Select.Statement.isEmpty();
    const auto mode = FetchMode == kFM_ByKey && lacksKeys ? kFM_Buffered : FetchMode;
    std::optional<std::vector<Variant>> keys;
    if (auto ahead = std::exchange(fKeysAhead, std::nullopt);
        ahead && ahead->Select == source.Select.Text() && ahead->Params == source.FromParams + source.WhereParams)
        keys = std::move(ahead->Keys);
    // An order by a looked-up column takes its keys by rank, rather than have the engine sort the view's subselect of
    // every row. Without a window: a cancel here would leave the list closed.
    if (!keys && mode == kFM_ByKey)
        keys = CQueryRows::ReadKeysByRank(Connection(), source, LookedUpOrder(source.Select.OrderBy));
    if (!keys && mode == kFM_ByKey && source.Select.Limit > 0)
        keys = CQueryRows::ReadKeysWithinBound(Connection(), source);
    fRead = CRead{source.Select.Text(), source.FromParams + source.WhereParams, FetchMode,
                  TUDAC_Database::ChangeCountOfThread()};
    fRead->Time.start();
    Platform::Defer(this, [this] {
        if (fRead)
            fRead->InThisMoment = false;
    });
    fRows = std::make_unique<CQueryRows>(Connection(), std::move(source), mode, std::move(keys));
}

void TCTL_Query::InternalClose() {
    fRows.reset();
    fWriter.reset();
    fRead.reset();
}

int TCTL_Query::InternalFetch(int wanted) {
    return fRows->Fetch(wanted);
}

bool TCTL_Query::InternalAllFetched() const {
    return !fRows || fRows->AllFetched();
}

int TCTL_Query::InternalCount() {
    return fRows->Count();
}

Variant TCTL_Query::InternalValue(int row, const TField& field) {
    const int column = ColumnOf(&field);
    return column < 0 ? nullptr : fRows->Value(row, column);
}

bool TCTL_Query::InternalReload(int row) {
    return fRows->Reload(row);
}

std::optional<int> TCTL_Query::InternalFind(const std::vector<CMatch>& matches, unsigned options) {
    if (fRows->IsByKey() && matches.size() == 1 && options == 0 && matches[0].Field == FindField(KeyField))
        return fRows->FindKey(matches[0].Value);
    if (!fRows->IsByKey() || std::ranges::any_of(matches, [this](auto& match) { return ColumnOf(match.Field) < 0; }))
        return TDataSet::InternalFind(matches, options);

    QStringList conditions;
    CRow params;
    for (const auto& [field, value] : matches) {
        conditions << MatchCondition(SqlNameOf(*field), value, options);
        if (!value.IsNull())
            params.push_back(value);
    }
    return fRows->FindWhere(AllOf(conditions), params);
}

bool TCTL_Query::LocateID(TID id) {
    return Locate(KeyField, id);
}

bool TCTL_Query::ForceLocateID(TID id) {
    if (LocateID(id))
        return true;
    if (!fRows->HasKeys() || !fRows->Exists(id))
        return false;
    // The row may also be newer than the list.
    Reselect([&]() -> std::optional<int> {
        if (const auto row = InternalFind({{FieldByName(KeyField), id}}, 0))
            return row;
        fRows->Inserted(0, id);
        return 0;
    });
    MoveTo(RowIndex());
    return true;
}

TID TCTL_Query::GetCurrID() const {
    return IsActive() ? GetID(this, KeyField) : 0;
}

QString TCTL_Query::RowOrder() const {
    return fRows ? fRows->Order() : GetSorting();
}

QString TCTL_Query::GetCurrRecFilter() const {
    // Through the key's index even where none is meant: "1 = 0" would have the engine read a list in its order.
    return IsEmpty() ? KeyField + " in (null)" : KeyField + " = " + ToLiteral(FieldByName(KeyField)->Value());
}

// Lookups

void TCTL_Query::AddLookup(const QString& keyField, const QStringList& resultFields, const QString& sql) {
    fLookups.push_back({keyField, resultFields, sql});
}

void TCTL_Query::SetLookupPath(const QString& column, std::shared_ptr<const DB::CLookupPath> path) {
    fLookupPaths.insert(column.toUpper(), std::move(path));
}

std::shared_ptr<const DB::CLookupPath> TCTL_Query::LookupPathOf(const QString& column) const {
    return fLookupPaths.value(column.toUpper());
}

CRow TCTL_Query::LookUp(const CLookup& lookup, const Variant& key) {
    CRow results;
    if (!key.IsNull())
        if (auto rows = Connection().Select(lookup.Sql, key); rows.Next())
            results = rows.Row();
    results.resize(lookup.ResultFields.size(), nullptr);
    return results;
}

void TCTL_Query::InternalFieldChanged(TField& field) {
    for (const auto& lookup : fLookups) {
        if (FindField(lookup.KeyField) != &field)
            continue;
        const auto results = LookUp(lookup, field.Value());
        for (int index = 0; index < lookup.ResultFields.size(); ++index)
            if (auto* result = FindField(lookup.ResultFields[index]))
                result->SetValue(results[index]);
    }
}

void TCTL_Query::InternalInitRow(CRow& values) {
    if (!KeyGenerator.isEmpty())
        if (auto& key = values[Writer().Key().Index()]; key.IsNull() || key == Variant(0))
            key = Connection().IncGenerator(KeyGenerator);

    for (const auto& lookup : fLookups) {
        const auto* key = FindField(lookup.KeyField);
        if (!key || values[key->Index()].IsNull())
            continue;
        const auto results = LookUp(lookup, values[key->Index()]);
        for (int index = 0; index < lookup.ResultFields.size(); ++index)
            if (const auto* result = FindField(lookup.ResultFields[index]))
                values[result->Index()] = ToFieldValue(results[index], result->DataType, result->Size);
    }
}

// Writing

bool TCTL_Query::InternalCanModify() const {
    return !UpdateTable.isEmpty() && !KeyField.isEmpty() && (!fRows || fRows->HasKeys());
}

CTableWriter& TCTL_Query::Writer() {
    if (!fWriter)
        fWriter = std::make_unique<CTableWriter>(Connection(), *this, UpdateTable);
    return *fWriter;
}

template <class Work>
auto TCTL_Query::Explained(bool deleting, Work work) {
    try {
        return work();
    } catch (const XDatabase& error) {
        if (ExplainError)
            ExplainError(error, deleting);
        throw;
    }
}

int TCTL_Query::InternalInsert(int row, const CRow& values) {
    CRow completed;
    if (BeforeWrite)
        BeforeWrite(completed = values, true);
    const auto key = Explained(false, [&] { return Writer().Insert(BeforeWrite ? completed : values); });
    const int place = row == kAtEnd ? fRows->Fetch(0) : row;
    fRows->Inserted(place, key);
    return place;
}

void TCTL_Query::InternalUpdate(int row, const CRow& oldValues, const CRow& values) {
    if (!Writer().HasChanges(oldValues, values))
        return;
    auto completed = values;
    if (BeforeWrite)
        BeforeWrite(completed, false);
    Explained(false, [&] { Writer().Update(oldValues, completed); });
    fRows->Updated(row, completed[Writer().Key().Index()]);
}

void TCTL_Query::InternalDelete(int row) {
    if (BeforeDeleteRow)
        BeforeDeleteRow(fRows->Key(row));
    Explained(true, [&] { Writer().Delete(fRows->Key(row)); });
    fRows->Deleted(row);
}

void TCTL_Query::InternalForget(int row) {
    fRows->Deleted(row);
}
