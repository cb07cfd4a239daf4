#include "DB/Filter/FilterColumns.h"

#include "DB/Query.h"

#include <QCollator>
#include <QComboBox>

namespace DB {

CFilterColumns::CFilterColumns(TCTL_Query& query) : fDataSet(query) {
    const QString view = query.GetSelectParts().From;
    for (const CColumn& column : query.Database()->Describe("select * from " + view))
        fView.insert(column.Name.toUpper(), {column.Name, column.Name, column.Type, column.Size, false, false,
                                             query.LookupPathOf(column.Name)});
}

CFilterColumns::CFilterColumns(TDataSet& dataSet) : fDataSet(dataSet) {
    for (const TField* field : dataSet.Fields()) {
        if (field->Kind == kFK_Data)
            fView.insert(field->FieldName.toUpper(),
                         {field->FieldName, field->FieldName, field->DataType, field->Size});
    }
}

TUDAC_Database* CFilterColumns::Database() const {
    TCTL_Query* query = TCTL_Query::Get(&fDataSet);
    return query ? query->Database() : nullptr;
}

CFilterColumn CFilterColumns::Get(const QString& name) const {
    if (!Has(name))
        throw EDatabaseError(QString("Diese Liste hat kein Feld „%1“.").arg(name));
    CFilterColumn column = fView.value(name.toUpper());
    if (const TField* field = fDataSet.FindField(name)) {
        column.Label = field->Label();
        column.IsFlag = field->IsFlag;
        column.IsOffered = field->Visible && column.Type != kFT_Blob;
    }
    return column;
}

std::vector<CFilterColumn> CFilterColumns::Offered() const {
    TCTL_Query* query = TCTL_Query::Get(&fDataSet);
    if (query && query->Fields().empty())
        query->CreateFields();
    std::vector<CFilterColumn> columns;
    for (const TField* field : fDataSet.Fields()) {
        if (Has(field->FieldName) && Get(field->FieldName).IsOffered)
            columns.push_back(Get(field->FieldName));
    }
    const QCollator german(QLocale{QLocale::German});
    std::ranges::stable_sort(columns, german, &CFilterColumn::Label);
    return columns;
}

void CFilterColumns::Select(QComboBox& list, const QString& name) const {
    if (!Has(name))
        return;
    const CFilterColumn column = Get(name);
    if (list.findData(column.Name) < 0)
        list.addItem(column.Label, column.Name);
    list.setCurrentIndex(list.findData(column.Name));
}

} // namespace DB
