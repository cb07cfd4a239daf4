#pragma once

#include "DB/Database.h"
#include "DB/SelectBuilder.h"
#include "Data/DataSet.h"

namespace DB {
class CQueryRows;
class CTableWriter;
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

    /// While a row is edited, a change of `keyField` sets `resultFields` to the row of `sql`, whose one parameter is
    /// the new key, or to null.
    void AddLookup(const QString& keyField, const QStringList& resultFields, const QString& sql);

    bool OrderBy(const TField& field, bool ascending) override;
    std::pair<TField*, bool> CurrentOrder() const override;

    EFetchMode FetchMode = kFM_Buffered;
    QString UpdateTable;
    /// Gives a new row its key at once, before the post.
    QString KeyGenerator;
    /// The record class of the rows, or -1.
    int ClassNo = -1;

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

    TUDAC_Database& Connection() const;
    /// -1 for a field that the select does not deliver.
    int ColumnOf(const TField* field) const;
    QString SqlNameOf(const TField& field) const;
    CRow LookUp(const CLookup& lookup, const Variant& key);
    DB::CTableWriter& Writer();

    QPointer<TUDAC_Database> fDatabase;
    std::vector<Variant> fParams;
    std::vector<CLookup> fLookups;
    std::vector<DB::CColumn> fColumns;
    /// By field index.
    std::vector<int> fColumnOfField;
    std::size_t fCreatedFields = 0;
    std::unique_ptr<DB::CQueryRows> fRows;
    std::unique_ptr<DB::CTableWriter> fWriter;
};
