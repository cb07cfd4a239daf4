#include "Data/MemTable.h"

#include <QCollator>

namespace {

/// A field that was added after the row is null in it.
const Variant& ValueIn(const CRow& values, const TField& field) {
    static const Variant null = nullptr;
    return field.Index() < std::ssize(values) ? values[field.Index()] : null;
}

std::partial_ordering Compare(const Variant& left, const Variant& right, EFieldType type) {
    if (left.IsNull() || right.IsNull())
        return right.IsNull() <=> left.IsNull();
    if (type == kFT_Largeint)
        return left.ToInt64() <=> right.ToInt64();
    if (type != kFT_String && type != kFT_Memo && type != kFT_Blob)
        return left.ToDouble() <=> right.ToDouble();
    static const QCollator collator = [] {
        QCollator german{QLocale(QLocale::German)};
        german.setCaseSensitivity(Qt::CaseInsensitive);
        return german;
    }();
    return collator.compare(left.ToString(), right.ToString()) <=> 0;
}

} // namespace

void TMemTable::AppendRecord(const CRow& values) {
    Open();
    Append();
    try {
        for (std::size_t index = 0; index < values.size(); ++index)
            Fields().at(index)->SetValue(values[index]);
        Post();
    } catch (...) {
        Cancel();
        throw;
    }
}

void TMemTable::EmptyTable() {
    Cancel();
    InternalClose();
    if (IsActive())
        Requery();
}

void TMemTable::SetSortFields(const QString& fields, bool ascending) {
    CheckBrowseMode();
    fSortNames = fields.split(u';', Qt::SkipEmptyParts);
    fAscending = ascending;
    Rearrange();
}

bool TMemTable::OrderBy(const TField& field, bool ascending) {
    if (field.Kind == kFK_Calculated || field.IsBlob())
        return false;
    SetSortFields(field.FieldName, ascending);
    return true;
}

std::pair<TField*, bool> TMemTable::CurrentOrder() const {
    return {fSortNames.isEmpty() ? nullptr : FindField(fSortNames.front()), fAscending};
}

void TMemTable::SetFilter(std::function<bool(const CRow&)> accept) {
    CheckBrowseMode();
    fFilter = std::move(accept);
    Rearrange();
}

int TMemTable::ChangeCount() const {
    return static_cast<int>(
        std::ranges::count_if(fRecords, [](const CRecord& record) { return record.Status != kUS_Unmodified; }));
}

void TMemTable::MergeChangeLog() {
    ShowDeleted(false);
    fRecords.remove_if([](const CRecord& record) { return record.Status == kUS_Deleted; });
    for (CRecord& record : fRecords) {
        record.Status = kUS_Unmodified;
        record.Original.clear();
    }
}

void TMemTable::ShowDeleted(bool deleted) {
    CheckBrowseMode();
    if (std::exchange(fShowDeleted, deleted) != deleted)
        Rearrange();
}

const TMemTable::CRecord* TMemTable::StoredRecord() const {
    return IsEmpty() || State() == kDS_Insert ? nullptr : &*fShown[RowIndex()];
}

EUpdateStatus TMemTable::UpdateStatus() const {
    if (const CRecord* record = StoredRecord())
        return record->Status;
    return IsEmpty() ? kUS_Unmodified : kUS_Inserted;
}

Variant TMemTable::OriginalValue(const TField& field) const {
    const CRecord* record = StoredRecord();
    if (!record || record->Status == kUS_Inserted)
        return nullptr;
    return ValueIn(record->Original.empty() ? record->Values : record->Original, field);
}

/// Selects and sorts again, staying on the current row.
void TMemTable::Rearrange() {
    if (!IsActive())
        return;
    const CRecord* current = StoredRecord();
    Reselect([&]() -> std::optional<int> {
        const auto found = std::ranges::find_if(fShown, [&](CPlace record) { return &*record == current; });
        return found == fShown.end() ? std::nullopt : std::optional<int>(found - fShown.begin());
    });
}

bool TMemTable::SortsBefore(CPlace left, CPlace right) const {
    for (const TField* field : fSortFields) {
        const auto order = Compare(ValueIn(left->Values, *field), ValueIn(right->Values, *field), field->DataType);
        if (order != 0)
            return (order < 0) == fAscending;
    }
    return false;
}

void TMemTable::InternalOpen() {
    fSortFields.clear();
    for (const QString& name : std::as_const(fSortNames))
        fSortFields.push_back(FieldByName(name.trimmed()));

    const std::vector<CMatch> links = MasterMatches();
    fShown.clear();
    for (auto record = fRecords.begin(); record != fRecords.end(); ++record) {
        const bool linked = std::ranges::all_of(links, [&](const CMatch& link) {
            return !link.Value.IsNull() && ValueIn(record->Values, *link.Field) == link.Value;
        });
        if (linked && (record->Status == kUS_Deleted) == fShowDeleted && (!fFilter || fFilter(record->Values)))
            fShown.push_back(record);
    }
    if (!fSortFields.empty())
        std::ranges::stable_sort(fShown, std::bind_front(&TMemTable::SortsBefore, this));
}

void TMemTable::InternalClose() {
    fShown.clear();
    fRecords.clear();
}

Variant TMemTable::InternalValue(int row, const TField& field) {
    return row < std::ssize(fShown) ? ValueIn(fShown[row]->Values, field) : nullptr;
}

/// Shows a record at `row`, or else where the sorting wants it.
int TMemTable::Show(CPlace record, int row) {
    const bool fits = (row == 0 || !SortsBefore(record, fShown[row - 1])) &&
                      (row == std::ssize(fShown) || !SortsBefore(fShown[row], record));
    const auto place = fits ? fShown.begin() + row
                            : std::ranges::upper_bound(fShown, record, std::bind_front(&TMemTable::SortsBefore, this));
    const auto inserted = fShown.insert(place, record);
    return static_cast<int>(inserted - fShown.begin());
}

int TMemTable::InternalInsert(int row, const CRow& values) {
    const int count = static_cast<int>(fShown.size());
    const bool atEnd = row == kAtEnd || row >= count;
    const CPlace record =
        fRecords.insert(atEnd ? fRecords.end() : fShown[row], {values, {}, LogChanges ? kUS_Inserted : kUS_Unmodified});
    return Show(record, atEnd ? count : row);
}

void TMemTable::InternalUpdate(int row, const CRow& oldValues, const CRow& values) {
    if (values == oldValues)
        return;
    CRecord& record = *fShown[row];
    if (LogChanges && record.Status == kUS_Unmodified) {
        record.Status = kUS_Modified;
        record.Original = record.Values;
    }
    record.Values.resize(values.size(), nullptr);
    for (std::size_t index = 0; index < values.size(); ++index) {
        if (values[index] != oldValues[index])
            record.Values[index] = values[index];
    }
}

int TMemTable::InternalPlaceUpdated(int row) {
    if (fSortFields.empty())
        return row;
    const CPlace record = fShown[row];
    fShown.erase(fShown.begin() + row);
    return Show(record, row);
}

void TMemTable::InternalDelete(int row) {
    const CPlace record = fShown[row];
    fShown.erase(fShown.begin() + row);
    if (LogChanges && record->Status != kUS_Inserted)
        record->Status = kUS_Deleted;
    else
        fRecords.erase(record);
}
