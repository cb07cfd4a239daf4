#include "Data/Controls/GridModel.h"

#include "Platform/Events.h"

namespace {

constexpr int kRowsAhead = 100;
constexpr int kLargestFetch = 5000;
constexpr int kLongestCellText = 300;

} // namespace

void CGridModel::SetColumns(std::vector<CGridColumn> columns) {
    beginResetModel();
    fColumns = std::move(columns);
    endResetModel();
}

TField* CGridModel::FieldAt(int column) const {
    if (!Source || !Source->DataSet() || column < 0 || column >= columnCount())
        return nullptr;
    return Source->DataSet()->FindField(fColumns[column].FieldName);
}

int CGridModel::ColumnOf(const QString& fieldName) const {
    const auto found = std::ranges::find_if(fColumns, [&](const CGridColumn& column) {
        return column.FieldName.compare(fieldName, Qt::CaseInsensitive) == 0;
    });
    return found == fColumns.end() ? -1 : static_cast<int>(found - fColumns.begin());
}

void CGridModel::UpdateRowCount() {
    fFetchFailed = false;
    SetRowCount(DataSet() ? DataSet()->FetchRows(DataSet()->RowIndex() + kRowsAhead) : 0);
}

/// Rows come and go only at the end: a reset would cost the view its scroll position and its open editor.
void CGridModel::SetRowCount(int count) {
    if (count > fRowCount) {
        beginInsertRows({}, fRowCount, count - 1);
        fRowCount = count;
        endInsertRows();
    } else if (count < fRowCount) {
        beginRemoveRows({}, count, fRowCount - 1);
        fRowCount = count;
        endRemoveRows();
    }
}

int CGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fColumns.size());
}

bool CGridModel::canFetchMore(const QModelIndex&) const {
    TDataSet* dataSet = DataSet();
    return dataSet && !fFetchFailed && !dataSet->ControlsDisabled() &&
           (!dataSet->AllRowsFetched() || dataSet->FetchRows(0) > fRowCount);
}

void CGridModel::fetchMore(const QModelIndex& parent) {
    if (!canFetchMore(parent))
        return;
    Platform::Guard([this] {
        fFetchFailed = true;
        const int count = DataSet()->FetchRows(fRowCount + std::clamp(fRowCount, kRowsAhead, kLargestFetch));
        fFetchFailed = false;
        SetRowCount(count);
    });
}

/// While its controls are disabled, the dataset may have fewer rows than the view believes.
const TField* CGridModel::FieldOfKnownCell(const QModelIndex& index) const {
    return DataSet() && index.row() < DataSet()->FetchRows(0) ? FieldAt(index.column()) : nullptr;
}

QString CGridModel::TextAt(const QModelIndex& index, const TField& field) const {
    const CGridColumn& column = fColumns[index.column()];
    const Variant value = DataSet()->ValueAt(index.row(), field);
    if (column.List && column.List->IsActive() && !value.IsNull()) {
        if (const Variant text = column.List->Lookup(column.ListKeyField, value, column.ListField); !text.IsNull())
            return text.ToString();
    }
    return field.TextOf(value).left(kLongestCellText).replace("\r\n", " ").replace(u'\n', u' ');
}

Qt::Alignment CGridModel::AlignmentOf(int column) const {
    const TField* field = FieldAt(column);
    if (field && field->IsFlag)
        return Qt::AlignCenter;
    return Qt::AlignVCenter | (field && field->IsNumber() && !fColumns[column].List ? Qt::AlignRight : Qt::AlignLeft);
}

QVariant CGridModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::TextAlignmentRole)
        return AlignmentOf(index.column()).toInt();
    if (role != Qt::DisplayRole && role != kFlagRole)
        return {};
    try {
        const TField* field = FieldOfKnownCell(index);
        if (!field)
            return {};
        if (role == Qt::DisplayRole)
            return TextAt(index, *field);
        return field->IsFlag ? QVariant(DataSet()->ValueAt(index.row(), *field).ToBool()) : QVariant();
    } catch (const std::exception& error) {
        // The cell shows the error: a message box would paint the grid again, and so on for ever.
        return role == Qt::DisplayRole ? QVariant(Platform::MessageOf(error).simplified()) : QVariant();
    }
}

CCellStyle CGridModel::StyleAt(const QModelIndex& index) const {
    CCellStyle style;
    try {
        if (const TField* field = fOnCellStyle ? FieldOfKnownCell(index) : nullptr)
            fOnCellStyle(index.row(), *field, style);
    } catch (const std::exception& error) {
        qWarning("A cell could not be styled: %s", error.what());
    }
    return style;
}

QVariant CGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    const TField* field = orientation == Qt::Horizontal ? FieldAt(section) : nullptr;
    if (field && role == Qt::DisplayRole)
        return fColumns[section].Title.isEmpty() ? field->Label() : fColumns[section].Title;
    if (field && role == Qt::TextAlignmentRole)
        return AlignmentOf(section).toInt();
    return {};
}

Qt::ItemFlags CGridModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    const TField* field = Editable && DataSet() ? FieldAt(index.column()) : nullptr;
    const bool editable = field && field->CanModify() && field->Kind == kFK_Data && !field->IsBlob() &&
                          !fColumns[index.column()].ReadOnly && (Source->AutoEdit || DataSet()->IsEditing());
    return editable ? flags | Qt::ItemIsEditable : flags;
}
