#pragma once

#include "DB/Filter/FilterColumns.h"
#include "DB/Query.h"

#include <QSet>

#include <deque>

namespace DB {

/// What the rows of a `TCTL_Query` are selected by.
struct CRowSource {
    CSelect Select;
    /// The values of the marks in `Select.From` and `Select.Columns`, and of those in `Select.Where`.
    CRow FromParams;
    CRow WhereParams;
    std::vector<CColumn> Columns;
    /// -1 without a key.
    int KeyColumn;
};

/// An order by a column that shows a text of another record, such as a device's customer.
struct CLookupOrder {
    std::shared_ptr<const CLookupPath> Path;
    bool Ascending = true;
};

/// The rows of an open `TCTL_Query`, in any of its fetch modes. Values are addressed by the select's columns.
///
/// A row whose key is known can be dropped from memory and is then read again when it is asked for. One that has
/// been deleted meanwhile keeps its place and its key, and is otherwise null.
class CQueryRows {
public:
    using CSource = CRowSource;

    /// By key, `keys` may be the keys that the select delivers, read ahead by `ReadKeysAhead`.
    CQueryRows(TUDAC_Database& database, CSource source, TCTL_Query::EFetchMode mode,
               std::optional<std::vector<Variant>> keys = {});

    /// The keys of a list by key whose order has the engine sort all rows, which may take long: read whole, on a
    /// connection of their own, with a window that offers to cancel (`DB::RunCancellable`, which raises
    /// `XCancelled`). Empty where the engine reads the rows in their order through an index.
    ///
    /// Ordered by `lookup`, whole-number keys are not sorted by the view's subselect of each row: the other records
    /// are ranked by their text, and the rows by the rank of theirs and then by key, which is the view's order.
    static std::optional<std::vector<Variant>> ReadKeysAhead(TUDAC_Database& database, const CSource& source,
                                                             const CLookupOrder& lookup = {});

    bool IsByKey() const { return fMode == TCTL_Query::kFM_ByKey; }
    /// Whether the rows can be told apart and read one by one.
    bool HasKeys() const { return fSource.KeyColumn >= 0 && fMode != TCTL_Query::kFM_Unidirectional; }

    int Fetch(int wanted);
    bool AllFetched() const { return fAllFetched; }
    int Count();
    Variant Value(int row, int column);
    const Variant& Key(int row) const { return fRows.at(row).Key; }

    std::optional<int> FindKey(const Variant& key);
    /// The first row that meets a condition on the columns.
    std::optional<int> FindWhere(const QString& condition, const CRow& params);
    /// Whether the table or view has a row of that key, whatever the conditions say.
    bool Exists(const Variant& key);

    /// False when the row is gone.
    bool Reload(int row);
    void Inserted(int row, const Variant& key);
    void Updated(int row, const Variant& key);
    void Deleted(int row);
    /// After a rollback: drops what may have been read from the work undone.
    void Forget();

private:
    /// A row's key, and its values while they are in memory. Memos and pictures not yet read are empty.
    struct CEntry {
        Variant Key;
        CRow Values;
    };

    /// The select that delivers the keys of a list by key, in its order.
    static QString KeySelect(TUDAC_Database& database, const CSource& source, bool* sorts = nullptr);
    QString KeyName() const;
    QString ColumnName(int column) const;
    bool IsBlob(int column) const;
    CResult OpenCursor();
    /// The select without sorting or limit; `filtered` keeps its conditions.
    static QString UnsortedSelect(const CSource& source, const QString& columns, bool filtered,
                                  const QString& condition = {});
    /// The keys in the order of `lookup`; empty where that cannot be told without the engine's sort.
    static std::optional<std::vector<Variant>> KeysByRank(TUDAC_Database& connection, const CSource& source,
                                                          const CLookupOrder& lookup);
    /// Without sorting or limit.
    CResult SelectUnsorted(const QString& columns, bool filtered, const QString& condition, const CRow& params);
    CResult SelectByKeys(const QString& columns, const CRow& keys);
    /// The cursor's next row. One that the connection lost, as when the server was restarted, is opened again once the
    /// connection stands again, and brought to where it stood.
    bool NextOfCursor();
    bool FetchOne();
    void NoteWritten(const Variant& key);
    bool IsOwnKey(const Variant& key) const;
    template <class Predicate>
    std::optional<int> FindFrom(int row, Predicate matches);

    /// Answers how many of these rows still exist.
    int Load(const std::vector<int>& rows);
    void LoadAround(int row);
    void MakeRoom(int row);

    TUDAC_Database& fDatabase;
    const CSource fSource;
    const TCTL_Query::EFetchMode fMode;
    CResult fCursor;
    /// The rows that the cursor has delivered.
    int fCursorRows = 0;
    bool fAllFetched = false;

    std::deque<CEntry> fRows;
    /// Moving only forward, no row is kept but the cursor's own.
    int fRowsPassed = 0;
    int fRowsInMemory = 0;
    std::optional<int> fCount;
    /// The rows written or taken in while the cursor is open, which it may still come across. Their keys match as their
    /// texts do; whole numbers, as nearly all keys are, are kept as such.
    QSet<std::int64_t> fOwnNumbers;
    QSet<QString> fOwnTexts;
    bool fHasOwnRows = false;
};

} // namespace DB
