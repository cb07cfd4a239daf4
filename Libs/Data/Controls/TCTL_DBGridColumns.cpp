// The grid's columns: which there are, how wide, and what the user has made of them.

#include "Data/Controls/TCTL_DBGrid.h"

#include "Data/Controls/GridDelegate.h"
#include "Data/Controls/GridModel.h"
#include "Platform/Events.h"

#include <QHeaderView>
#include <QScopedValueRollback>

namespace {

constexpr int kRowsToMeasure = 25;
/// In characters.
constexpr int kWidestDefault = 45;
/// In pixels.
constexpr int kWidestColumn = 3000;

/// The width in characters that a field needs, whatever its first rows hold.
int UsualWidth(const TField& field) {
    switch (field.DataType) {
    case kFT_String:
        return field.Size > 0 ? std::min(field.Size, 14) : 14;
    case kFT_Memo:
        return 30;
    case kFT_Date:
    case kFT_DateTime:
        return 10;
    default:
        return field.IsFlag ? 3 : 8;
    }
}

} // namespace

void TCTL_DBGrid::SetColumns(std::vector<CGridColumn> columns) {
    fColumns = std::move(columns);
    RebuildColumns();
}

std::vector<CGridColumn> TCTL_DBGrid::WantedColumns() const {
    const TDataSet* dataSet = DataSource() ? DataSource()->DataSet() : nullptr;
    std::vector<CGridColumn> columns;
    if (!dataSet)
        return columns;
    if (!fColumns.empty()) {
        std::ranges::copy_if(fColumns, std::back_inserter(columns),
                             [&](const CGridColumn& column) { return dataSet->FindField(column.FieldName); });
        return columns;
    }
    for (const TField* field : dataSet->Fields()) {
        if (field->Visible && field->DataType != kFT_Blob)
            columns.push_back({field->FieldName});
    }
    return columns;
}

void TCTL_DBGrid::RebuildColumns() {
    {
        const QScopedValueRollback updating(fUpdating, true);
        fModel->SetColumns(WantedColumns());
    }
    ApplyLayout();
    ShowOrder();
}

std::vector<int> TCTL_DBGrid::ShownColumns() const {
    std::vector<int> columns;
    for (int place = 0; place < fModel->columnCount(); ++place) {
        if (const int column = horizontalHeader()->logicalIndex(place); !isColumnHidden(column))
            columns.push_back(column);
    }
    return columns;
}

std::vector<TField*> TCTL_DBGrid::VisibleFields() const {
    std::vector<TField*> fields;
    for (const int column : ShownColumns()) {
        if (TField* field = fModel->FieldAt(column))
            fields.push_back(field);
    }
    return fields;
}

void TCTL_DBGrid::SetColumnVisible(const QString& fieldName, bool visible) {
    if (const int column = fModel->ColumnOf(fieldName); column >= 0) {
        {
            const QScopedValueRollback updating(fUpdating, true);
            setColumnHidden(column, !visible);
        }
        RememberLayout();
        ShowCurrentRow();
    }
}

/// The width of the texts in a screen of rows, as they are drawn: a marked cell's text may be bold.
int TCTL_DBGrid::sizeHintForColumn(int column) const {
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics boldMetrics(bold);
    const int first = std::max(rowAt(0), 0);
    int width = 0;
    for (int row = first; row < std::min(first + kRowsToMeasure, fModel->rowCount()); ++row) {
        const QModelIndex cell = fModel->index(row, column);
        const QFontMetrics& metrics = fModel->StyleAt(cell).Bold ? boldMetrics : fontMetrics();
        width = std::max(width, metrics.horizontalAdvance(cell.data().toString()));
    }
    return width + 2 * CGridDelegate::kPadding + 4;
}

int TCTL_DBGrid::DefaultWidth(int column) const {
    const TField* field = fModel->FieldAt(column);
    if (!field)
        return horizontalHeader()->defaultSectionSize();
    const auto pixels = [this](int characters) {
        return characters * fontMetrics().horizontalAdvance(u'0') + 2 * CGridDelegate::kPadding;
    };
    const CGridColumn& definition = fModel->Columns()[column];
    const int given = definition.Width > 0 ? definition.Width : field->DisplayWidth;
    int width = pixels(given > 0 ? given : UsualWidth(*field));
    if (given <= 0 && !field->IsBlob() && !field->IsFlag)
        width = std::max(width, std::min(sizeHintForColumn(column), pixels(kWidestDefault)));
    return std::max(width, horizontalHeader()->sectionSizeHint(column));
}

void TCTL_DBGrid::ApplyLayout() {
    const QScopedValueRollback updating(fUpdating, true);
    QHeaderView* header = horizontalHeader();
    fWidthsFitRows = fModel->rowCount() > 0;
    for (int column = 0; column < fModel->columnCount(); ++column) {
        header->moveSection(header->visualIndex(column), column);
        setColumnHidden(column, false);
        setColumnWidth(column, DefaultWidth(column));
        setColumnHidden(column, !fModel->Columns()[column].Visible);
    }

    int place = 0;
    for (const CColumnLayout& layout : fLayout) {
        const int column = fModel->ColumnOf(layout.FieldName);
        if (column < 0 || header->visualIndex(column) < place)
            continue;
        header->moveSection(header->visualIndex(column), place++);
        if (layout.Width > 0)
            setColumnWidth(column, layout.Width);
        setColumnHidden(column, !layout.Visible);
    }
    if (ShownColumns().empty() && fModel->columnCount() > 0)
        setColumnHidden(0, false); // Without a header there would be no way to bring a column back.
    ShowCurrentRow();
}

void TCTL_DBGrid::WidenToRows() {
    const QScopedValueRollback updating(fUpdating, true);
    for (int column = 0; column < fModel->columnCount(); ++column) {
        const QString& name = fModel->Columns()[column].FieldName;
        const auto known = std::ranges::find(fLayout, name, &CColumnLayout::FieldName);
        if (known != fLayout.end() && known->Width > 0)
            continue;
        if (const int width = DefaultWidth(column); width > columnWidth(column))
            setColumnWidth(column, width);
    }
}

void TCTL_DBGrid::RememberLayout(int resizedColumn) {
    if (fUpdating)
        return;
    std::vector<CColumnLayout> layouts;
    for (int place = 0; place < fModel->columnCount(); ++place) {
        const int column = horizontalHeader()->logicalIndex(place);
        const QString& name = fModel->Columns()[column].FieldName;
        const auto known = std::ranges::find(fLayout, name, &CColumnLayout::FieldName);
        const int knownWidth = known == fLayout.end() ? 0 : known->Width;
        layouts.push_back({name, column == resizedColumn ? columnWidth(column) : knownWidth, !isColumnHidden(column)});
    }
    fLayout = std::move(layouts);
}

QString TCTL_DBGrid::SaveLayout() const {
    QStringList entries;
    for (const CColumnLayout& layout : fLayout)
        entries.append(QString("%1:%2:%3").arg(layout.FieldName).arg(layout.Width).arg(layout.Visible));
    return entries.join(u',');
}

void TCTL_DBGrid::LoadLayout(const QString& layout) {
    fLayout.clear();
    for (const QString& entry : layout.split(u',')) {
        if (const QStringList parts = entry.split(u':'); parts.size() == 3)
            fLayout.push_back({parts[0], std::clamp(parts[1].toInt(), 0, kWidestColumn), parts[2] != "0"});
    }
    ApplyLayout();
}

void TCTL_DBGrid::ShowHeaderMenu(const QPoint& position) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    Platform::SetOnClick(menu->addAction("Spalten zurücksetzen"), [this] { LoadLayout({}); });
    menu->addSeparator();
    const bool lastOne = ShownColumns().size() == 1;
    for (int place = 0; place < fModel->columnCount(); ++place) {
        const int column = horizontalHeader()->logicalIndex(place);
        const bool shown = !isColumnHidden(column);
        QAction* item =
            menu->addAction(fModel->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().replace("&", "&&"));
        item->setCheckable(true);
        item->setChecked(shown);
        item->setEnabled(!shown || !lastOne);
        Platform::SetOnClick(
            item, [this, shown, name = fModel->Columns()[column].FieldName] { SetColumnVisible(name, !shown); });
    }
    menu->popup(horizontalHeader()->viewport()->mapToGlobal(position));
}
