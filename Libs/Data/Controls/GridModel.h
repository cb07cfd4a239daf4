#pragma once

#include "Data/Controls/GridColumn.h"

#include <QAbstractTableModel>

/// The rows that a dataset has fetched so far, for a grid. It keeps no values and never moves the dataset.
class CGridModel : public QAbstractTableModel {
public:
    CGridModel(QObject* owner, const TCellStyleEvent& onCellStyle)
        : QAbstractTableModel(owner), fOnCellStyle(onCellStyle) {}

    /// Null while it is closed.
    TDataSet* DataSet() const { return Source ? Source->ActiveDataSet() : nullptr; }
    const std::vector<CGridColumn>& Columns() const { return fColumns; }
    void SetColumns(std::vector<CGridColumn> columns);
    TField* FieldAt(int column) const;
    /// -1 when the field has no column.
    int ColumnOf(const QString& fieldName) const;
    /// Takes over the dataset's number of rows, after fetching the current row and a screen more.
    void UpdateRowCount();

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : fRowCount; }
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    /// The style of a cell; the usual one when its values cannot be read.
    CCellStyle StyleAt(const QModelIndex& index) const;

    /// True or false for a flag.
    static constexpr int kFlagRole = Qt::UserRole;

    QPointer<TDataSource> Source;
    bool Editable = false;

private:
    void SetRowCount(int count);
    const TField* FieldOfKnownCell(const QModelIndex& index) const;
    QString TextAt(const QModelIndex& index, const TField& field) const;
    Qt::Alignment AlignmentOf(int column) const;

    const TCellStyleEvent& fOnCellStyle;
    std::vector<CGridColumn> fColumns;
    int fRowCount = 0;
    /// Keeps the view from asking again and again once a fetch has failed.
    bool fFetchFailed = false;
};
