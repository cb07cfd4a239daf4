#include "Data/Controls/TCTL_DBGrid.h"

#include "Data/Controls/DataControls.h"
#include "Data/Controls/GridDelegate.h"
#include "Data/Controls/GridModel.h"
#include "Platform/Events.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

TCTL_DBGrid::TCTL_DBGrid(QWidget* parent)
    : QTableView(parent), fModel(new CGridModel(this, OnCellStyle)), fDelegate(new CGridDelegate(this, fModel)) {
    setModel(fModel);
    setItemDelegate(fDelegate);
    setSelectionBehavior(SelectRows);
    setAlternatingRowColors(true);
    setHorizontalScrollMode(ScrollPerPixel);
    setEditTriggers(DoubleClicked | EditKeyPressed | AnyKeyPressed);
    SetUpHeaders();
    SetOptions(kGO_Sorting);
    Platform::Connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) { ToggleFlag(index); });
}

void TCTL_DBGrid::SetUpHeaders() {
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);

    QHeaderView* header = horizontalHeader();
    header->setHighlightSections(false);
    header->setSectionsMovable(true);
    header->setTextElideMode(Qt::ElideRight);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSortIndicatorShown(true);
    header->setContextMenuPolicy(Qt::CustomContextMenu);
    Platform::Connect(header, &QHeaderView::sectionClicked, this, [this](int column) { HeaderClicked(column); });
    Platform::Connect(header, &QHeaderView::sectionMoved, this, [this] { RememberLayout(); });
    Platform::Connect(header, &QHeaderView::sectionResized, this,
                      [this](int column, int, int) { RememberLayout(column); });
    Platform::Connect(header, &QWidget::customContextMenuRequested, this,
                      [this](const QPoint& position) { ShowHeaderMenu(position); });
}

void TCTL_DBGrid::SetDataSource(TDataSource* source) {
    if (fModel->Source)
        fModel->Source->disconnect(this);
    fModel->Source = source;
    if (source) {
        Platform::Connect(source, &TDataSource::RowsChanged, this, [this] { RowsChanged(); });
        Platform::Connect(source, &TDataSource::DataChanged, this, [this](TField* field) {
            if (!field)
                ShowCurrentRow();
            viewport()->update();
        });
    }
    RebuildColumns();
    RowsChanged();
}

TDataSource* TCTL_DBGrid::DataSource() const {
    return fModel->Source;
}

TDataSet* TCTL_DBGrid::DataSet() const {
    return fModel->DataSet();
}

void TCTL_DBGrid::SetOptions(unsigned options) {
    fOptions = options;
    fModel->Editable = options & kGO_Editing;
    setTabKeyNavigation(options & kGO_Editing);
    setSelectionMode(options & kGO_MultiSelect ? ExtendedSelection : NoSelection);
    horizontalHeader()->setSectionsClickable(options & kGO_Sorting);
    clearSelection();
    ShowCurrentRow();
}

// Following the dataset

void TCTL_DBGrid::RowsChanged() {
    if (!std::ranges::equal(WantedColumns(), fModel->Columns(), {}, &CGridColumn::FieldName, &CGridColumn::FieldName))
        RebuildColumns();
    {
        const QScopedValueRollback updating(fUpdating, true);
        clearSelection();
        fModel->UpdateRowCount();
    }
    if (!fWidthsFitRows && fModel->rowCount() > 0 && DataSet()->State() == kDS_Browse)
        ApplyLayout();
    else if (fWidthsFitRows && DataSet() && DataSet()->State() == kDS_Browse && !std::exchange(fWidening, true))
        // With the rows as they are painted, not before: a refresh reads no row for it.
        QMetaObject::invokeMethod(
            this,
            [this] {
                fWidening = false;
                if (DataSet() && DataSet()->State() == kDS_Browse)
                    Platform::Guard([this] { WidenToRows(); });
            },
            Qt::QueuedConnection);
    ShowOrder();
    ShowCurrentRow();
    viewport()->update();
}

void TCTL_DBGrid::ShowCurrentRow() {
    if (fMoving || !DataSet())
        return;
    const QScopedValueRollback updating(fUpdating, true);
    const int row = DataSet()->RowIndex();
    if (row >= fModel->rowCount())
        fModel->UpdateRowCount();

    int column = currentIndex().column();
    if (column < 0 || isColumnHidden(column)) {
        const std::vector<int> shown = ShownColumns();
        column = shown.empty() ? -1 : shown.front();
    }
    const QModelIndex index = fModel->index(row, column);
    const bool marks = fOptions & kGO_MultiSelect;
    if (index == currentIndex() && (!marks || selectionModel()->hasSelection()))
        return;
    // Only the row is brought into view; the user's place among the columns stays.
    const int left = horizontalScrollBar()->value();
    selectionModel()->setCurrentIndex(index, marks ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                                                   : QItemSelectionModel::NoUpdate);
    updateGeometries();
    scrollTo(index);
    horizontalScrollBar()->setValue(left);
}

void TCTL_DBGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    viewport()->update();
    if (!fUpdating && current.isValid() && DataSet() && current.row() != DataSet()->RowIndex())
        MoveDataSet(current.row());
    if (current.column() != previous.column())
        Q_EMIT SelectedFieldChanged();
}

void TCTL_DBGrid::MoveDataSet(int row) {
    {
        const QScopedValueRollback moving(fMoving, true);
        Platform::Guard([&] {
            TDataSet* dataSet = DataSet();
            // An untouched new row vanishes when it is left, and the rows below it move up.
            const bool vanishes = dataSet->State() == kDS_Insert && !dataSet->Modified();
            dataSet->MoveTo(vanishes && row > dataSet->RowIndex() ? row - 1 : row);
        });
    }
    if (DataSet() && DataSet()->RowIndex() != currentIndex().row())
        ShowCurrentRow();
}

// Selecting and sorting

TField* TCTL_DBGrid::SelectedField() const {
    if (currentIndex().isValid())
        return fModel->FieldAt(currentIndex().column());
    const std::vector<TField*> fields = VisibleFields();
    return fields.empty() ? nullptr : fields.front();
}

void TCTL_DBGrid::SetSelectedField(const TField* field) {
    const int column = field ? fModel->ColumnOf(field->FieldName) : -1;
    if (column >= 0 && !isColumnHidden(column))
        selectionModel()->setCurrentIndex(currentIndex().siblingAtColumn(column), QItemSelectionModel::NoUpdate);
}

std::vector<int> TCTL_DBGrid::SelectedRows() const {
    std::vector<int> rows;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::ranges::sort(rows);
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    if (rows.empty() && DataSet() && !DataSet()->IsEmpty())
        rows.push_back(DataSet()->RowIndex());
    return rows;
}

bool TCTL_DBGrid::OrderBy(const TField& field, bool ascending) {
    const bool sorted = DataSet() && DataSet()->OrderBy(field, ascending);
    ShowOrder();
    return sorted;
}

void TCTL_DBGrid::ShowOrder() {
    const auto [field, ascending] = DataSet() ? DataSet()->CurrentOrder() : std::pair<TField*, bool>();
    horizontalHeader()->setSortIndicator(field ? fModel->ColumnOf(field->FieldName) : -1,
                                         ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TCTL_DBGrid::HeaderClicked(int column) {
    ShowOrder(); // The header has turned its arrow before anything is sorted.
    const TField* field = fModel->FieldAt(column);
    if (!field || !DataSet())
        return;
    SetSelectedField(field);
    const auto [sortedBy, ascending] = DataSet()->CurrentOrder();
    OrderBy(*field, sortedBy != field || !ascending);
}

// Keys and mouse

void TCTL_DBGrid::keyPressEvent(QKeyEvent* event) {
    bool handled = true;
    Platform::Guard([&] { handled = DataSet() && state() != EditingState && HandleKey(*event); });
    if (handled)
        event->accept();
    else
        QTableView::keyPressEvent(event);
}

bool TCTL_DBGrid::HandleKey(const QKeyEvent& event) {
    TDataSet* dataSet = DataSet();
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const int key = event.key();

    if (control && key == Qt::Key_Home) {
        dataSet->First();
    } else if (control && key == Qt::Key_End) {
        dataSet->Last();
    } else if (event.matches(QKeySequence::SelectAll) && fOptions & kGO_MultiSelect) {
        dataSet->FetchRows(std::numeric_limits<int>::max() - 1);
        fModel->UpdateRowCount();
        selectAll();
    } else if (plain && (key == Qt::Key_Return || key == Qt::Key_Enter) && OnDblClick && !dataSet->IsEmpty()) {
        OnDblClick();
    } else if (plain && key == Qt::Key_Insert && OnInsert) {
        OnInsert();
    } else if ((plain || control) && key == Qt::Key_Delete && OnDelete && !dataSet->IsEmpty()) {
        OnDelete();
    } else if (control && key == Qt::Key_Delete && fOptions & kGO_Delete) {
        if (dataSet->CanModify() && !dataSet->IsEmpty() && (!CanDelete || CanDelete()) && DB::ConfirmDelete(*dataSet))
            dataSet->Delete();
    } else {
        return fOptions & kGO_Editing && dataSet->CanModify() && HandleEditingKey(event);
    }
    return true;
}

bool TCTL_DBGrid::HandleEditingKey(const QKeyEvent& event) {
    TDataSet* dataSet = DataSet();
    const bool inserts = fOptions & kGO_Insert;
    const int next = dataSet->RowIndex() + 1;
    const bool untouched = dataSet->State() == kDS_Insert && !dataSet->Modified();

    if (event.key() == Qt::Key_Escape && dataSet->IsEditing()) {
        dataSet->Cancel();
    } else if (event.key() == Qt::Key_Insert && inserts) {
        dataSet->Insert();
    } else if (event.key() == Qt::Key_Down && inserts && !untouched && dataSet->FetchRows(next + 1) <= next) {
        dataSet->Append();
    } else if (event.key() == Qt::Key_Space) {
        return ToggleFlag(currentIndex());
    } else {
        // Typing into an empty grid begins its first row.
        if (inserts && dataSet->IsEmpty() && !event.text().isEmpty() && event.text().front().isPrint())
            dataSet->Append();
        return false;
    }
    return true;
}

bool TCTL_DBGrid::ToggleFlag(const QModelIndex& index) {
    TField* field = fModel->FieldAt(index.column());
    if (!field || !field->IsFlag || !(index.flags() & Qt::ItemIsEditable) || index.row() != DataSet()->RowIndex())
        return false;
    DataSet()->Edit();
    field->SetValue(field->AsBoolean() ? 0 : 1);
    return true;
}

void TCTL_DBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (OnDblClick && event->button() == Qt::LeftButton && DataSet() && index.isValid() &&
        index.row() == DataSet()->RowIndex())
        Platform::Guard(OnDblClick);
    else
        QTableView::mouseDoubleClickEvent(event);
}

void TCTL_DBGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    auto* control = dynamic_cast<IDataControl*>(editor);
    if (control && hint == QAbstractItemDelegate::RevertModelCache)
        Platform::Guard([control] { control->DropInput(); });
    QTableView::closeEditor(editor, hint);
}

void TCTL_DBGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    fDelegate->Painted();
    if (fModel->rowCount() > 0 || (!DataSet() && NoDataSetText.isEmpty()))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(viewport()->rect(), Qt::AlignCenter, DataSet() ? QString("Keine Einträge") : NoDataSetText);
}
