#pragma once

#include "Data/DataSet.h"

#include <list>

/// What has happened to a row since the change log was switched on.
enum EUpdateStatus { kUS_Unmodified, kUS_Modified, kUS_Inserted, kUS_Deleted };

/// A dataset whose rows live in memory: add the fields, open, append. Closing drops the rows.
class TMemTable : public TDataSet {
    Q_OBJECT
public:
    using TDataSet::TDataSet;

    /// Appends and posts a row, opening the table if need be; the values go to the fields in their order.
    void AppendRecord(const CRow& values);
    /// Drops all rows and the change log.
    void EmptyTable();

    /// Keeps the rows sorted by these fields, separated by ";". Texts sort without regard to case.
    void SetSortFields(const QString& fields, bool ascending = true);
    bool OrderBy(const TField& field, bool ascending) override;
    std::pair<TField*, bool> CurrentOrder() const override;

    /// Shows only the rows that `accept` agrees to, given their values by field index; null shows all.
    void SetFilter(std::function<bool(const CRow&)> accept);
    const std::function<bool(const CRow&)>& Filter() const { return fFilter; }

    /// Whether changes are logged from now on.
    bool LogChanges = false;
    /// The number of rows that were changed, inserted or deleted.
    int ChangeCount() const;
    /// Accepts the logged changes and empties the log.
    void MergeChangeLog();
    /// Shows the logged deleted rows, read-only, in place of the present ones.
    void ShowDeleted(bool deleted);
    /// Of the current row.
    EUpdateStatus UpdateStatus() const;
    /// A value of the current row before its first logged change.
    Variant OriginalValue(const TField& field) const;

protected:
    void InternalOpen() override;
    void InternalClose() override;
    int InternalFetch(int) override { return static_cast<int>(fShown.size()); }
    bool InternalAllFetched() const override { return true; }
    Variant InternalValue(int row, const TField& field) override;
    int InternalInsert(int row, const CRow& values) override;
    void InternalUpdate(int row, const CRow& oldValues, const CRow& values) override;
    int InternalPlaceUpdated(int row) override;
    void InternalDelete(int row) override;
    bool InternalCanModify() const override { return !fShowDeleted; }

private:
    /// A row with its entry in the change log.
    struct CRecord {
        CRow Values;
        CRow Original;
        EUpdateStatus Status = kUS_Unmodified;
    };
    using CPlace = std::list<CRecord>::iterator;

    bool SortsBefore(CPlace left, CPlace right) const;
    int Show(CPlace record, int row);
    void Rearrange();
    const CRecord* StoredRecord() const;

    std::list<CRecord> fRecords;
    std::vector<CPlace> fShown;
    QStringList fSortNames;
    std::vector<TField*> fSortFields;
    bool fAscending = true;
    bool fShowDeleted = false;
    std::function<bool(const CRow&)> fFilter;
};
