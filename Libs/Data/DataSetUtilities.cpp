#include "Data/DataSetUtilities.h"

#include "Platform/Events.h"

namespace DB {

TID GetID(const TField* field) {
    return field->AsLargeInt();
}

TID GetID(const TDataSet* dataSet, const QString& field) {
    return GetID(dataSet->FieldByName(field));
}

void SetID(TField* field, TID id) {
    field->SetValue(id == 0 ? Variant(nullptr) : Variant(id));
}

void EditTable(TDataSet* dataSet) {
    dataSet->Edit();
}

void PostTable(TDataSet* dataSet) {
    if (dataSet->IsEditing())
        dataSet->Post();
}

void CancelTable(TDataSet* dataSet) {
    dataSet->Cancel();
}

void UpdateValue(TField* field, const Variant& value) {
    if (field->Value() == ToFieldValue(value, field->DataType, field->Size))
        return;
    field->DataSet()->Edit();
    field->SetValue(value);
}

void RefreshDataSet(TDataSet* dataSet, bool keepPosition) {
    if (!dataSet->IsActive())
        return;
    dataSet->Refresh();
    if (!keepPosition)
        dataSet->First();
}

QStringList GetDataSetValues(TDataSet* dataSet, const QString& field) {
    const TField* column = dataSet->FieldByName(field);
    QStringList texts;
    for (int row = 0; dataSet->FetchRows(row + 1) > row; ++row)
        texts.append(column->EditTextOf(dataSet->ValueAt(row, *column)));
    return texts;
}

void SetFieldsReadOnly(TDataSet* dataSet, bool readOnly) {
    const CDisableControls showOnce(dataSet);
    for (TField* field : dataSet->Fields())
        field->ReadOnly = readOnly;
}

void AddHandler(TDataSetEvent& event, TDataSetEvent handler) {
    event = [previous = std::move(event), handler = std::move(handler)](TDataSet* dataSet) {
        if (previous)
            previous(dataSet);
        handler(dataSet);
    };
}

CDisableControls::CDisableControls(TDataSet* dataSet) : fDataSet(dataSet) {
    if (fDataSet)
        fDataSet->DisableControls();
}

CDisableControls::~CDisableControls() {
    if (fDataSet)
        Platform::Guard([this] { fDataSet->EnableControls(); });
}

CDataSetAction::CDataSetAction(TDataSet* dataSet, EMode mode) : fDataSet(dataSet) {
    if (mode == kEdit)
        dataSet->Edit();
    else if (mode == kInsert)
        dataSet->Insert();
    else
        dataSet->Duplicate();
}

CDataSetAction::~CDataSetAction() {
    Platform::Guard([this] { Cancel(); });
}

void CDataSetAction::Post() {
    if (fDataSet)
        PostTable(fDataSet);
    fDataSet = nullptr;
}

void CDataSetAction::Cancel() {
    if (fDataSet)
        fDataSet->Cancel();
    fDataSet = nullptr;
}

void CDataSetList::SetActive(bool active) const {
    for (TDataSet* dataSet : *this)
        dataSet->SetActive(active);
}

void CDataSetList::SetReadOnly(bool readOnly) const {
    for (TDataSet* dataSet : *this)
        dataSet->SetReadOnly(readOnly);
}

void CDataSetList::Post() const {
    std::ranges::for_each(*this, PostTable);
}

void CDataSetList::Cancel() const {
    std::ranges::for_each(*this, CancelTable);
}

} // namespace DB
