#include "AddIn/Host/DataSet.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/Service.h"
#include "BTL/Assert.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"

namespace KW {

TCTL_Query* CKWDataSet::Query() const {
    return TCTL_Query::Get(fDataSet);
}

TDataSet& CKWDataSet::DataSet() const {
    if (!fDataSet)
        throw Exception("Die Datenmenge ist nicht verbunden.");
    return *fDataSet;
}

TField& CKWDataSet::Field(const QString& name) const {
    return *DataSet().FieldByName(name);
}

UTL::CVariant CKWDataSet::GetValueOf(const QString& field) const {
    return UTL::CVariant(Field(field).Value());
}

bool CKWDataSet::GetNullValueOf(const QString& field) const {
    return Field(field).IsNull();
}

std::int64_t CKWDataSet::GetIDValueOf(const QString& field) const {
    return DB::GetID(&Field(field));
}

QString CKWDataSet::GetStringValueOf(const QString& field) const {
    return Field(field).AsString();
}

QByteArray CKWDataSet::GetAStringValueOf(const QString& field) const {
    return Field(field).AsString().toUtf8();
}

const CDateTime* CKWDataSet::GetDateTimeOf(CAddIn* addIn, const QString& field) {
    if (addIn)
        addIn->ClearError();
    try {
        const TField& value = Field(field);
        fDateTime.AssignFrom(value.IsNull() ? TDateTime() : value.AsDateTime());
    } catch (const std::exception& error) {
        StoreError(addIn, error, false);
        fDateTime.SetInvalid();
    }
    return &fDateTime;
}

int CKWDataSet::GetIntValueOf(const QString& field) const {
    return Field(field).AsInteger();
}

std::int64_t CKWDataSet::GetInt64ValueOf(const QString& field) const {
    const TField& value = Field(field);
    return value.DataType == kFT_Largeint ? value.AsLargeInt() : std::int64_t{value.AsInteger()};
}

double CKWDataSet::GetDoubleValueOf(const QString& field) const {
    return Field(field).AsFloat();
}

void CKWDataSet::SetValueOf(const QString& field, const UTL::CVariant& value) const {
    Field(field).SetValue(value.ToVariant());
}

void CKWDataSet::SetIDValueOf(const QString& field, std::int64_t value) const {
    DB::SetID(&Field(field), value);
}

void CKWDataSet::SetStringValueOf(const QString& field, const QString& value) const {
    Field(field).SetValue(value);
}

void CKWDataSet::SetAStringValueOf(const QString& field, const QByteArray& value) const {
    Field(field).SetValue(QString::fromUtf8(value));
}

void CKWDataSet::SetDateTimeOf(const QString& field, const CDateTime* value) const {
    TField& target = Field(field);
    if (!value || value->IsEmpty() || !value->IsValid())
        target.Clear();
    else
        target.SetValue(value->ToDateTime());
}

void CKWDataSet::SetIntValueOf(const QString& field, int value) const {
    Field(field).SetValue(value);
}

void CKWDataSet::SetInt64ValueOf(const QString& field, std::int64_t value) const {
    Field(field).SetValue(Variant(static_cast<long long>(value)));
}

void CKWDataSet::SetDoubleValueOf(const QString& field, double value) const {
    Field(field).SetValue(value);
}

void CKWDataSet::ClearValueOf(const QString& field) const {
    Field(field).Clear();
}

int CKWDataSet::RecordCount() const {
    return DataSet().RecordCount();
}

int CKWDataSet::GetState() const {
    if (!fDataSet)
        return 0;
    switch (fDataSet->State()) {
    case kDS_Browse:
        return 1;
    case kDS_Insert:
        return 2;
    case kDS_Edit:
        return 3;
    default:
        return 0;
    }
}

ADataSet::ADataSet(CAddIn* addIn, AW::AProxy* partner, bool ownQuery) : ALink(addIn, partner) {
    if (!ownQuery)
        return;
    fOwnQuery = std::make_unique<TCTL_Query>(nullptr, AService::GetService()->GetDatabase());
    fDataSet.Bind(fOwnQuery.get());
}

ADataSet::~ADataSet() = default;

bool ADataSet::SetDataSet(TDataSet* dataSet) {
    UTL::Assert(!fOwnQuery && !fDataSet.getDataSet(), "A dataset link is bound once");
    fDataSet.Bind(dataSet);
    return dataSet != nullptr;
}

bool ADataSet::SetDbDlgDataSet(EDB_Dialog dialog) {
    TBase_DB* dataModule = FindDialogDB(dialog);
    // The record dialog is open for as long as its action runs.
    return SetDataSet(dataModule && dataModule->Action() ? dataModule->GetDLG_DataSet() : nullptr);
}

void ADataSet::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::ADataSet;
    using Link = ADataSet;
    AddDelLink(map, F::kClass);
    map.Add(F::getDataSet, Unguarded<&Link::getDataSet>);
    map.Add(F::Close, Guarded<[](Link& link) {
                link.Fields().DataSet().Close();
                return true;
            }>);
    map.Add(F::GetClassNo, Unguarded<[](Link& link) {
                const TCTL_Query* query = link.Fields().Query();
                return query ? query->ClassNo : -1;
            }>);
    map.Add(F::GetSqlTableName, Unguarded<[](Link& link) {
                const TCTL_Query* query = link.Fields().Query();
                return query ? query->getSQL_Table() : QString();
            }>);
    map.Add(F::GetSqlFilter, Unguarded<[](Link& link) {
                const TCTL_Query* query = link.Fields().Query();
                return query ? query->GetSelectFilter() : QString();
            }>);
    map.Add(F::GetSqlSorting, Unguarded<[](Link& link) {
                const TCTL_Query* query = link.Fields().Query();
                return query ? query->GetSorting() : QString();
            }>);
    map.Add(F::IsEmpty, Unguarded<[](Link& link) {
                const TDataSet* dataSet = link.getDataSet();
                return !dataSet || dataSet->IsEmpty();
            }>);
    map.Add(F::RecordCount, Guarded<OnFields<Link, &CKWDataSet::RecordCount>, -1>);
    map.Add(F::Locate, Guarded<[](Link& link, const QString& fields, const Variant& values) {
                return link.Fields().DataSet().Locate(fields, values);
            }>);
    map.Add(F::Locate2, Guarded<[](Link& link, const QString& fields, const UTL::CVariant& values) {
                return link.Fields().DataSet().Locate(fields, values.ToVariant());
            }>);
    map.Add(F::Lookup,
            Guarded<[](Link& link, const QString& fields, const UTL::CVariant& values, const QString& results) {
                return UTL::CVariant(link.Fields().DataSet().Lookup(fields, values.ToVariant(), results));
            }>);
    map.Add(F::GetEof, Guarded<[](Link& link) { return link.Fields().DataSet().Eof(); }, true>);
    map.Add(F::GetBof, Guarded<[](Link& link) { return link.Fields().DataSet().Bof(); }, true>);
    map.Add(F::First, Guarded<[](Link& link) { link.Fields().DataSet().First(); }>);
    map.Add(F::Last, Guarded<[](Link& link) { link.Fields().DataSet().Last(); }>);
    map.Add(F::Next, Guarded<[](Link& link) { link.Fields().DataSet().Next(); }>);
    map.Add(F::Prior, Guarded<[](Link& link) { link.Fields().DataSet().Prior(); }>);
    VX_ADD_FIELD_READERS(map, F, Link);
}

CDataSetEx::CDataSetEx(CAddIn* addIn, AW::AProxy* partner) : ADataSet(addIn, partner, false) {
    CreatePartner(Fn::CDataSetEx::kClass);
}

void CDataSetEx::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CDataSetEx;
    using Link = CDataSetEx;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::SetDataSet, Unguarded<&Link::SetDataSet>);
    map.Add(F::SetDbDlgDataSet, Unguarded<&Link::SetDbDlgDataSet>);
    map.Add(F::GetDataSet, Unguarded<&Link::getDataSet>);
    map.Add(F::FindField, Unguarded<[](Link& link, const QString& field) {
                const TDataSet* dataSet = link.getDataSet();
                return dataSet ? dataSet->FindField(field) : nullptr;
            }>);
    map.Add(F::SetValueOf, Guarded<OnFields<Link, &CKWDataSet::SetValueOf>>);
    VX_ADD_FIELD_WRITERS(map, F, Link);
    map.Add(F::GetState, Unguarded<OnFields<Link, &CKWDataSet::GetState>>);
    map.Add(F::Append, Guarded<[](Link& link) { return link.Fields().DataSet().Append(), true; }>);
    map.Add(F::Insert, Guarded<[](Link& link) { return link.Fields().DataSet().Insert(), true; }>);
    map.Add(F::Edit, Guarded<[](Link& link) { return link.Fields().DataSet().Edit(), true; }>);
    map.Add(F::Delete, Guarded<[](Link& link) { return link.Fields().DataSet().Delete(), true; }>);
    map.Add(F::Post, Guarded<[](Link& link) { return link.Fields().DataSet().Post(), true; }>);
    map.Add(F::Cancel, Guarded<[](Link& link) { return link.Fields().DataSet().Cancel(), true; }>);
}

CQuery::CQuery(CAddIn* addIn, AW::AProxy* partner) : CDataSetEx(addIn, partner, true) {
    CreatePartner(Fn::CQuery::kClass);
}

void CQuery::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CQuery;
    AddLinkPair<CQuery>(map, F::kClass);
    map.Add(F::OpenSQL_1, Guarded<static_cast<bool (CQuery::*)(const QString&, bool)>(&CQuery::OpenSQL)>);
    map.Add(F::OpenSQL_2,
            Guarded<static_cast<bool (CQuery::*)(const QString&, const QString&, const QString&, const QString&, bool)>(
                &CQuery::OpenSQL)>);
}

bool CQuery::OpenSQL(const QString& sql, bool readOnly) {
    TCTL_Query* query = OwnQuery();
    query->Close();
    query->SetSQL(sql);
    // The condition and the sorting of an earlier open in parts do not belong to this statement.
    query->setSQL_PrimaryFilter1({});
    query->setSQL_Sorting({});
    query->setSQL_Sorted(false);
    return Open(readOnly);
}

bool CQuery::OpenSQL(const QString& select, const QString& table, const QString& filter, const QString& sorting,
                     bool readOnly) {
    TCTL_Query* query = OwnQuery();
    query->Close();
    query->BeginSQLChange();
    query->setSQL_Select(select);
    query->setSQL_Table(table);
    query->setSQL_PrimaryFilter1(filter);
    query->setSQL_Sorting(sorting);
    query->setSQL_Sorted(!sorting.isEmpty());
    query->EndSQLChange(false);
    return Open(readOnly);
}

bool CQuery::Open(bool readOnly) {
    TCTL_Query* query = OwnQuery();
    query->SetReadOnly(readOnly);
    query->Open();
    return query->IsActive();
}

} // namespace KW
