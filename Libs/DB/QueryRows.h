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

/// An order by columns of which some show a text of another record, such as a device's customer.
struct CLookupOrder {
    struct CTerm {
        /// As the order names it.
        QString Column;
        /// Null for a column of the list's own rows.
        std::shared_ptr<const CLookupPath> Path;
        bool Ascending = true;
    };
    std::vector<CTerm> Terms;

    bool IsLookedUp() const {
        return std::ranges::any_of(Terms, [](const CTerm& term) { return term.Path != nullptr; });
    }
};

/// The rows of an open `TCTL_Query`, in any of its fetch modes. Values are addressed by the select's columns.
///
/// A row whose key is known can be dropped from memory and is then read again when it is asked for. One that has
/// been deleted meanwhile keeps its place and its key, and is otherwise null.
///
/// By key, finding a row far down the list reads no keys before it: the database counts the rows that sort before
/// it, the rows up to it stand as places whose keys are read a stretch at a time when they are asked for, and the
/// cursor goes on from the row. Rows of equal order values keep the order that the list's own select gives them.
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
    /// are ranked by their text, and the rows by their ranks term by term, where the order names columns of the list's
    /// own too by the values of those that are whole numbers or dates, and then by key, which is the view's order.
    static std::optional<std::vector<Variant>> ReadKeysAhead(TUDAC_Database& database, const CSource& source,
                                                             const CLookupOrder& lookup = {});
    /// The keys of a list ordered by `lookup` as `ReadKeysAhead` ranks them, but on `database` itself, at once and
    /// without a window: the cost of reading the other records' texts and the rows' keys. Empty where they cannot be
    /// told so, or where the engine reads the rows in their order through an index.
    static std::optional<std::vector<Variant>> ReadKeysByRank(TUDAC_Database& database, const CSource& source,
                                                              const CLookupOrder& lookup);

    /// The keys of a select by key with a limit, in its order, where that order has the engine sort all rows but a
    /// bound on its first column, which runs descending, lets an index give the rows above it alone: the bound is
    /// taken from a sample of the rows in ranges of whole-number keys spread over all of them, so that some times the
    /// limit's number of rows lie above it. Empty where it cannot, or where the rows above the bound are too few.
    static std::optional<std::vector<Variant>> ReadKeysWithinBound(TUDAC_Database& database, const CSource& source);

    bool IsByKey() const { return fMode == TCTL_Query::kFM_ByKey; }
    /// Whether the rows can be told apart and read one by one.
    bool HasKeys() const { return fSource.KeyColumn >= 0 && fMode != TCTL_Query::kFM_Unidirectional; }
    /// How the database orders the rows; by key the key follows where no index keeps equal rows in a steady order.
    QString Order() const { return IsByKey() ? fCursorOrder : fSource.Select.OrderBy; }

    int Fetch(int wanted);
    bool AllFetched() const { return fAllFetched; }
    int Count();
    Variant Value(int row, int column);
    const Variant& Key(int row);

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
        /// False for a place whose key has not been read yet.
        bool Known = true;
    };
    /// One term of the order, as conditions on its column.
    struct COrderTerm {
        QString Column;
        bool Descending;
        bool NullsFirst;
    };

    /// The order in which a list by key reads its keys: the key keeps equal rows in a steady order where the engine
    /// sorts. `sorts` tells whether it does.
    static QString KeyOrder(TUDAC_Database& database, const CSource& source, bool* sorts = nullptr);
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
    /// The order of the cursor term by term, or nothing when it is not made of plain columns.
    const std::optional<std::vector<COrderTerm>>& OrderTerms();
    /// The condition that a row sorts before (or after) one of these order values, ties only with `orEqual`; empty
    /// for every row.
    /// `firstNotNull` leaves out the nulls of the first term, where the rows asked for have none.
    QString OrderCondition(const CRow& values, bool before, bool orEqual, CRow& params, bool firstNotNull = false);
    /// The condition that a row has these order values.
    QString TieCondition(const CRow& values, CRow& params) const;
    /// The keys of the list's rows from `first` (from 0) on, in its order, without the row of `exclude`.
    CResult SelectKeysAt(int first, int count, const Variant& exclude);
    /// Goes to a row that the database has, without reading the keys before it; nothing where the order cannot.
    std::optional<int> Jump(const Variant& key, std::optional<CRow> orderValues);
    std::optional<int> FindKnown(const Variant& key) const;
    /// Reads the keys of the places around `row`.
    void ReadPlaces(int row);
    /// Reads the keys of all places, before a row of that key is written; its row stands at `writtenRow`, if at all.
    void ReadAllPlaces(const Variant& written, int writtenRow);
    void ReadPlaces(int first, int end, const Variant& exclude, int dbFirst);
    /// Reads the places just above a known row backwards from it, through the order's index rather than past all the
    /// rows before them; false where it cannot.
    bool ReadPlacesBefore(int first, int end);
    /// Fills the places above the known row at `end` with `keys`, all the rows that the database still has before it,
    /// where the list does not show them already.
    void PlaceAllAbove(int end, std::vector<Variant> keys);
    /// Reads the places from `first` on, the place of the first row of these order values.
    void ReadPlacesFrom(int first, const CRow& orderValues);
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
    /// Where the cursor goes on from a row that was jumped to: its condition and parameters.
    QString fCursorAfter;
    CRow fCursorAfterParams;
    QString fCursorOrder;
    std::optional<std::optional<std::vector<COrderTerm>>> fOrderTerms;
    /// The places not yet read.
    int fPlaces = 0;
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
