#pragma once

#include "DB/Database.h"
#include "DB/SelectBuilder.h"
#include "Data/DataSet.h"

#include <QElapsedTimer>

#include <memory>

namespace DB {
class CQueryRows;
struct CRowSource;
class CTableWriter;
struct CLookupPath;
struct CLookupOrder;
} // namespace DB

/// The dataset over a select. It reads a view and, given `UpdateTable` and `KeyField`, writes that view's table:
/// only the fields of kind `kFK_Data`, and of those only the changed ones. After a post it reads the row again.
class TCTL_Query : public TDataSet, public DB::ASQLSelectBuilder {
    Q_OBJECT
public:
    /// How rows are fetched; always only when they are asked for.
    enum EFetchMode {
        /// Whole rows, which are kept.
        kFM_Buffered,
        /// Whole rows, of which only the current one is kept; the dataset only moves forward, and only reads.
        kFM_Unidirectional,
        /// For lists of any size: the select delivers only keys, whole rows are read by key a screen at a time, memos
        /// and pictures one by one, and counting and locating run in the database. Needs a table and `KeyField`.
        kFM_ByKey,
    };

    explicit TCTL_Query(QObject* owner = nullptr, TUDAC_Database* database = nullptr);
    ~TCTL_Query() override;

    /// The dataset as a query, or null when it is none.
    static TCTL_Query* Get(TDataSet* dataSet);

    TUDAC_Database* Database() const;
    void SetDatabase(TUDAC_Database* database);

    /// A whole statement in place of the builder's parts.
    void SetSQL(const QString& sql, std::vector<Variant> params = {});
    /// Opens on that statement; true when it has a row.
    bool OpenSQL(const QString& sql, std::vector<Variant> params = {});
    /// Adds the select's columns as fields without opening.
    void CreateFields();

    bool LocateID(DB::TID id);
    /// Like `LocateID`, but a row that the filter hides is taken in until the next refresh.
    bool ForceLocateID(DB::TID id);
    DB::TID GetCurrID() const;
    /// The condition that selects the current row alone.
    QString GetCurrRecFilter() const;
    /// The "order by" of the open rows, as the database gives them; a select of the same order finds them alike.
    QString RowOrder() const;

    /// While a row is edited, a change of `keyField` sets `resultFields` to the row of `sql`, whose one parameter is
    /// the new key, or to null.
    void AddLookup(const QString& keyField, const QStringList& resultFields, const QString& sql);
    /// Tells a filter how a column of the select shows a text of another record, so that a condition on it can go to
    /// the key.
    void SetLookupPath(const QString& column, std::shared_ptr<const DB::CLookupPath> path);
    std::shared_ptr<const DB::CLookupPath> LookupPathOf(const QString& column) const;

    /// Orders the list by `sorting`, and an empty one not at all, and reads it anew where it is open. Where the new
    /// order has the engine sort the whole list, its keys are read first, with a window that offers "Abbrechen" once
    /// that takes long (`DB::RunCancellable`). A cancel raises `DB::XCancelled` and leaves the list in its order and
    /// on its row.
    ///
    /// An order by columns that show a text of another record (`SetLookupPath`) ranks those records' texts rather than
    /// have the engine sort the view's subselect of every row, however the sorting was set: here, by
    /// `setSQL_Sorting` before an open or a refresh, which rank at once and without a window.
    void SetOrder(const QString& sorting);
    /// `SetOrder` by one field.
    bool OrderBy(const TField& field, bool ascending) override;
    std::pair<TField*, bool> CurrentOrder() const override;

    EFetchMode FetchMode = kFM_Buffered;
    QString UpdateTable;
    /// Gives a new row its key at once, before the post.
    QString KeyGenerator;
    /// The record class of the rows, or -1.
    int ClassNo = -1;

    // For the layer that has made the query; unlike the events, nobody else replaces these.
    /// May add to the values that a post is about to write, or refuse by raising.
    std::function<void(CRow& values, bool isNew)> BeforeWrite;
    /// May raise a better error in place of that of a failed write or delete.
    std::function<void(const DB::XDatabase& error, bool deleting)> ExplainError;
    /// May refuse to delete the row of this key by raising.
    std::function<void(const Variant& key)> BeforeDeleteRow;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    int InternalFetch(int wanted) override;
    bool InternalAllFetched() const override;
    Variant InternalValue(int row, const TField& field) override;
    int InternalInsert(int row, const CRow& values) override;
    void InternalUpdate(int row, const CRow& oldValues, const CRow& values) override;
    void InternalDelete(int row) override;
    void InternalForget(int row) override;
    int InternalCount() override;
    std::optional<int> InternalFind(const std::vector<CMatch>& matches, unsigned options) override;
    bool InternalReload(int row) override;
    void InternalInitRow(CRow& values) override;
    bool InternalCanModify() const override;
    void InternalFieldChanged(TField& field) override;
    void ApplySQLChange() override;

private:
    /// See `AddLookup`.
    struct CLookup {
        QString KeyField;
        QStringList ResultFields;
        QString Sql;
    };

    /// What the open rows were selected by, and when.
    struct CRead {
        QString Select;
        CRow Params;
        EFetchMode Mode;
        std::uint64_t Changes;
        QElapsedTimer Time;
        /// Until the program has gone on to its next event.
        bool InThisMoment = true;
    };

    /// The keys of a select, read before it is opened.
    struct CKeysAhead {
        QString Select;
        CRow Params;
        std::vector<Variant> Keys;
    };

    TUDAC_Database& Connection() const;
    /// What `InternalOpen` selects, with the filter resolved to keys.
    DB::CRowSource Source();
    /// The terms of `sorting` where some show a text of another record; empty where none does, or where a term is
    /// not a plain column of the list with its direction.
    DB::CLookupOrder LookedUpOrder(const QString& sorting) const;
    /// -1 for a field that the select does not deliver.
    int ColumnOf(const TField* field) const;
    QString SqlNameOf(const TField& field) const;
    CRow LookUp(const CLookup& lookup, const Variant& key);
    /// Whether the open rows are still those that `source` selects: read in the same moment, without the program
    /// having gone on to another event or waited long, and nothing written or undone since on any connection.
    bool IsFresh(const DB::CRowSource& source) const;
    DB::CTableWriter& Writer();
    template <class Work>
    auto Explained(bool deleting, Work work);

    QPointer<TUDAC_Database> fDatabase;
    std::vector<Variant> fParams;
    std::vector<CLookup> fLookups;
    QHash<QString, std::shared_ptr<const DB::CLookupPath>> fLookupPaths;
    std::vector<DB::CColumn> fColumns;
    /// By field index.
    std::vector<int> fColumnOfField;
    std::size_t fCreatedFields = 0;
    std::unique_ptr<DB::CQueryRows> fRows;
    std::unique_ptr<DB::CTableWriter> fWriter;
    std::optional<CKeysAhead> fKeysAhead;
    std::optional<CRead> fRead;
};

namespace DB {

/// What code that is handed a dataset asks for with `AIQuery::Get`.
using AIQuery = TCTL_Query;

/// A query that keeps the rows it has read.
using TDB_RealQuery = TCTL_Query;

/// A query for a list of any size, which reads its rows by key.
class TDB_VirtualQuery : public TCTL_Query {
public:
    TDB_VirtualQuery(QObject* owner, TUDAC_Database* database, const QString& keyField) : TCTL_Query(owner, database) {
        FetchMode = kFM_ByKey;
        KeyField = keyField;
    }
};

} // namespace DB
