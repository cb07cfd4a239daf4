// What other add-ins reach of the list of analyses through the module: the list, its grid, its sorting and its filter.

#include "Base/Forms/Base_DbLST.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Query.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Exception.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "addins/rundo/Module.h"

namespace P_RU {

TBase_Form* CModule::GetReportListDialog() {
    TBase_DbLST* list = gDM_HazardAnalysis->GetLSTForm();
    if (list && !fFilterManager)
        fFilterManager = list->getFilterManager();
    return list;
}

DB::CFilterManager* CModule::ListFilter() {
    GetReportListDialog();
    return fFilterManager;
}

TCTL_DBGrid* CModule::GetReportListGrid() {
    auto* list = static_cast<TBase_DbLST*>(GetReportListDialog());
    return list ? list->FDBGrid : nullptr;
}

DB::ASQLSelectBuilder* CModule::GetReportListSQLBuilder() {
    return gDM_HazardAnalysis->getIQuery();
}

int CModule::GetOpenMode() {
    auto* list = static_cast<TBase_DbLST*>(GetReportListDialog());
    return list ? static_cast<int>(list->GetOpenMode()) : 0;
}

bool CModule::GetReportListSQLIsSorted() {
    return GetReportListSQLBuilder()->getSQL_Sorted();
}

void CModule::SetReportListSQLSorting(const QString& sorting) {
    DB::ASQLSelectBuilder* builder = GetReportListSQLBuilder();
    builder->setSQL_Sorting(sorting);
    builder->setSQL_Sorted(!sorting.isEmpty());
}

QString CModule::GetReportListSQLSorting() {
    return GetReportListSQLBuilder()->getSQL_Sorting();
}

void CModule::TableHARefresh() {
    // A repaint; the rows are not read again.
    if (TCTL_DBGrid* grid = GetReportListGrid())
        grid->viewport()->update();
}

bool CModule::FilterIsEmpty() {
    return !ListFilter() || fFilterManager->IsEmpty();
}

QString CModule::FilterCurrName() {
    return ListFilter() ? fFilterManager->getCurrFilterName() : QString();
}

void CModule::FilterRefresh() {
    if (ListFilter())
        fFilterManager->Refresh();
}

void CModule::FilterClear() {
    if (ListFilter())
        fFilterManager->ClearFilter();
}

void CModule::FilterApply() {
    if (ListFilter())
        fFilterManager->ApplyFilter();
}

int CModule::FilterExpressionCount() {
    return ListFilter() ? static_cast<int>(fFilterManager->Expressions().size()) : 0;
}

namespace {

/// Raises for an index that names no expression.
const DB::CFilterExpression& ExpressionAt(DB::CFilterManager* manager, int index) {
    if (!manager || index < 0 || index >= static_cast<int>(manager->Expressions().size()))
        throw Exception(QString("Der Filter hat keinen Ausdruck %1.").arg(index));
    return manager->Expressions()[index];
}

int ToNumber(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QString("„%1“ ist keine ganze Zahl.").arg(text));
    return number;
}

} // namespace

QString CModule::FilterStateGetFieldNameAt(int index) {
    return ExpressionAt(ListFilter(), index).FieldName;
}

QString CModule::FilterStateGetValueAt(int index) {
    return ExpressionAt(ListFilter(), index).Value;
}

QString CModule::FilterStateGetExpCompareAt(int index) {
    return ExpressionAt(ListFilter(), index).Compare;
}

int CModule::FilterStateGetExpTypeAt(int index) {
    return ExpressionAt(ListFilter(), index).Type;
}

QString CModule::FilterStateGetExpJoinAt(int index) {
    return ExpressionAt(ListFilter(), index).Join;
}

int CModule::FilterStateGetGroupIdAt(int index) {
    return ExpressionAt(ListFilter(), index).GroupId;
}

void CModule::FilterStateSetTagAt(std::vector<int>* indexAndTag) {
    const int index = indexAndTag->at(0);
    const int tag = indexAndTag->at(1);
    ExpressionAt(ListFilter(), index);
    fFilterManager->SetTag(index, tag);
}

bool CModule::FilterAddExpression(std::vector<QString>* expression) {
    const std::vector<QString>& texts = *expression;
    // The numbers are read before anything is added; a text that is none raises.
    const int type = ToNumber(texts.at(3));
    const int group = ToNumber(texts.at(5));
    if (!ListFilter())
        return false;
    try {
        fFilterManager->AddExpression({.FieldName = texts.at(0),
                                       .Compare = texts.at(2),
                                       .Type = static_cast<DB::EFilterExpType>(type),
                                       .Value = texts.at(1),
                                       .Join = texts.at(4),
                                       .GroupId = group});
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void CModule::FilterClearExpressions() {
    if (ListFilter())
        fFilterManager->ClearExpressions();
}

void CModule::FilterSetPrimaryFilter(const QString& condition) {
    if (ListFilter())
        fFilterManager->SetPrimaryFilter(condition);
}

QString CModule::FilterGetPrimaryFilter() {
    return ListFilter() ? fFilterManager->GetPrimaryFilter() : QString();
}

void CModule::FilterClearPrimaryFilter() {
    if (ListFilter())
        fFilterManager->ClearPrimaryFilter();
}

} // namespace P_RU
