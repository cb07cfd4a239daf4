#pragma once

#include "Data/Controls/GridColumn.h"

#include <QTableView>

class CGridDelegate;
class CGridModel;

/// What a user may do in a grid.
enum EGridOption : unsigned {
    /// A click on a header sorts.
    kGO_Sorting = 1,
    /// Cells are edited in place.
    kGO_Editing = 2,
    /// With editing: Insert adds a row, and so does Down in the last one.
    kGO_Insert = 4,
    /// Ctrl+Delete deletes the row, after a question.
    kGO_Delete = 8,
    kGO_MultiSelect = 16,
};

/// A dataset as a table. It fetches rows as it shows them, and its current row is the dataset's.
class TCTL_DBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TCTL_DBGrid(QWidget* parent = nullptr);

    void SetDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    /// Null while it is closed.
    TDataSet* DataSet() const;

    /// A grid starts with `kGO_Sorting` alone.
    void SetOptions(unsigned options);
    void SetOption(EGridOption option, bool on) { SetOptions(on ? fOptions | option : fOptions & ~option); }
    unsigned Options() const { return fOptions; }

    /// Without a list of columns, the visible fields are shown.
    void SetColumns(std::vector<CGridColumn> columns);
    /// Takes over changed labels and visibility of the fields.
    void RebuildColumns();
    void SetColumnVisible(const QString& fieldName, bool visible);
    /// The fields of the columns that are shown, from left to right.
    std::vector<TField*> VisibleFields() const;

    /// The field of the current column; null without one.
    TField* SelectedField() const;
    /// Does nothing for a field that is not shown.
    void SetSelectedField(const TField* field);
    /// The marked rows in their order, or else the current one, for `TDataSet::ValueAt` and `MoveTo`.
    std::vector<int> SelectedRows() const;
    /// Sorts as a click on the header does; false when the dataset cannot.
    bool OrderBy(const TField& field, bool ascending);

    /// The order, widths and visibility of the columns as one line of text.
    QString SaveLayout() const;
    /// May come before the dataset is open. What does not fit is skipped; the empty text restores the default.
    void LoadLayout(const QString& layout);

    /// A double click on a row, or Enter.
    std::function<void()> OnDblClick;
    // In place of what Insert and Ctrl+Delete do by themselves; with `OnDelete`, Delete alone does it too.
    std::function<void()> OnInsert;
    std::function<void()> OnDelete;
    /// Asked by Ctrl+Delete before its question; false keeps the row, and the handler has told the user why.
    std::function<bool()> CanDelete;
    TCellStyleEvent OnCellStyle;
    /// Shown in the empty grid while it has no dataset, such as what to do to fill it.
    QString NoDataSetText;

Q_SIGNALS:
    void SelectedFieldChanged();

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyboardSearch(const QString&) override {}
    int sizeHintForColumn(int column) const override;

private:
    /// What the user has made of a column.
    struct CColumnLayout {
        QString FieldName;
        /// In pixels; 0 while the user has not set it.
        int Width = 0;
        bool Visible = true;
    };

    void SetUpHeaders();
    void RowsChanged();
    void ShowCurrentRow();
    void ShowOrder();
    void MoveDataSet(int row);
    void HeaderClicked(int column);
    bool HandleKey(const QKeyEvent& event);
    bool HandleEditingKey(const QKeyEvent& event);
    bool ToggleFlag(const QModelIndex& index);

    std::vector<CGridColumn> WantedColumns() const;
    std::vector<int> ShownColumns() const;
    int DefaultWidth(int column) const;
    /// Widens the columns that the user has not sized to a text that new rows bring; none gets narrower.
    void WidenToRows();
    void ApplyLayout();
    void RememberLayout(int resizedColumn = -1);
    void ShowHeaderMenu(const QPoint& position);

    CGridModel* fModel;
    CGridDelegate* fDelegate;
    unsigned fOptions = 0;
    std::vector<CGridColumn> fColumns;
    std::vector<CColumnLayout> fLayout;
    /// The view is being changed by the grid itself, not by the user.
    bool fUpdating = false;
    /// The user is moving the dataset.
    bool fMoving = false;
    bool fWidthsFitRows = false;
    bool fWidening = false;
};
