#include "AddIn/Host/Filter.h"

#include "AddIn/Host/AddIn.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
#include "Platform/Events.h"

namespace KW {
namespace {

/// The number of a text in a table of texts, or -1.
template <std::size_t Count>
int CodeOf(const QString& text, const char* const (&texts)[Count]) {
    for (std::size_t code = 0; code < Count; ++code)
        if (text == QLatin1String(texts[code]))
            return static_cast<int>(code);
    return -1;
}

template <std::size_t Count>
QString TextOf(int code, const char* const (&texts)[Count]) {
    return code >= 0 && code < static_cast<int>(Count) ? QString(texts[code]) : QString();
}

} // namespace

CFilter::CFilter(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(Fn::CFilter::kClass);
}

CFilter::~CFilter() {
    Detach();
}

void CFilter::Detach() {
    QObject::disconnect(fOnChange);
    fManager = nullptr;
}

void CFilter::SetTableDialog(ETableDialog table) {
    Detach();
    TBase_DB* dataModule = FindDB(table);
    TBase_DbLST* list = dataModule ? dataModule->GetLSTForm() : nullptr;
    fManager = list ? list->getFilterManager() : nullptr;
    if (!fManager || !GetKW_AddIn())
        return;
    const auto changed = FindInAddIn(Fn::CFilter::OnDataSetFilterChanged);
    if (!changed)
        return;
    fOnChange = QObject::connect(fManager, &DB::CFilterManager::FilterChanged, fManager, [this, changed] {
        // The add-in's failure must not undo the host's filter, which has been applied by now.
        Platform::Guard([&] { GetKW_AddIn()->Enter([&] { changed(GetAW_Object()); }); });
    });
}

DB::CFilterManager& CFilter::Manager() const {
    if (!fManager)
        throw Exception("Der Filter ist mit keiner Liste verbunden.");
    return *fManager;
}

const DB::CFilterExpression& CFilter::ExpressionAt(int index) const {
    const auto& expressions = Manager().Expressions();
    if (index < 0 || index >= std::ssize(expressions))
        throw Exception(QString("Der Filter hat keinen Ausdruck %1.").arg(index));
    return expressions[index];
}

bool CFilter::AddExpression(const QString& field, const QString& value, int compare, int type, int join, int groupId) {
    if (type < DB::kFE_Null || type > DB::kFE_Other)
        throw Exception(QString("Die Art %1 eines Filterausdrucks ist unbekannt.").arg(type));
    Manager().AddExpression({.FieldName = field,
                             .Compare = TextOf(compare, Fn::CFilter::kCompares),
                             .Type = static_cast<DB::EFilterExpType>(type),
                             .Value = value,
                             .Join = TextOf(join, Fn::CFilter::kJoins),
                             .GroupId = groupId});
    return true;
}

int CFilter::GetFilterCount() {
    fFilterNames = Manager().GetFilterNames();
    return static_cast<int>(fFilterNames.size());
}

QString CFilter::GetFilterNameAt(int index) const {
    if (index < 0 || index >= fFilterNames.size())
        throw Exception(QString("Es gibt keinen gespeicherten Filter %1.").arg(index));
    return fFilterNames[index];
}

bool CFilter::LoadFilter(const QString& name, bool apply) {
    if (Manager().LoadFilter(name, apply))
        return true;
    GetKW_AddIn()->SetError(AW::kERR_FilterNotFound, name);
    return false;
}

void CFilter::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CFilter;
    using Link = CFilter;
    // What has no error pattern of its own keeps an earlier error, and reports only its own failure.
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::SetTableDialog, GuardedKeepingError<&Link::SetTableDialog>);
    map.Add(F::IsEmpty, GuardedKeepingError<[](Link& link) { return link.Manager().IsEmpty(); }, true>);
    map.Add(F::GetName, GuardedKeepingError<[](Link& link) { return link.Manager().getCurrFilterName(); }>);
    map.Add(F::Refresh, GuardedKeepingError<[](Link& link) { link.Manager().Refresh(); }>);
    map.Add(F::Clear, GuardedKeepingError<[](Link& link) { link.Manager().ClearFilter(); }>);
    map.Add(F::Clear2, GuardedKeepingError<[](Link& link, bool refresh) { link.Manager().ClearFilter(refresh); }>);
    map.Add(F::Apply, Guarded<[](Link& link) { return link.Manager().ApplyFilter(), true; }>);
    map.Add(F::Apply2, Guarded<[](Link& link, bool refresh) { return link.Manager().ApplyFilter(refresh), true; }>);
    map.Add(F::GetExpressionCount,
            GuardedKeepingError<[](Link& link) { return int(link.Manager().Expressions().size()); }>);
    map.Add(F::SetTagAt, GuardedKeepingError<[](Link& link, int index, int tag) {
                link.ExpressionAt(index);
                link.Manager().SetTag(index, tag);
            }>);
    map.Add(F::GetTagAt, GuardedKeepingError<[](Link& link, int index) { return link.ExpressionAt(index).Tag; }>);
    map.Add(F::GetFieldNameAt,
            GuardedKeepingError<[](Link& link, int index) { return link.ExpressionAt(index).FieldName; }>);
    map.Add(F::GetValueAt, GuardedKeepingError<[](Link& link, int index) { return link.ExpressionAt(index).Value; }>);
    map.Add(F::GetExpCompareAt,
            GuardedKeepingError<
                [](Link& link, int index) { return CodeOf(link.ExpressionAt(index).Compare, F::kCompares); }, -1>);
    map.Add(F::GetExpTypeAt, GuardedKeepingError<[](Link& link, int index) {
                const int type = link.ExpressionAt(index).Type;
                return type >= DB::kFE_Null && type <= DB::kFE_Other ? type : -1;
            },
                                                 -1>);
    map.Add(F::GetExpJoinAt,
            GuardedKeepingError<[](Link& link, int index) { return CodeOf(link.ExpressionAt(index).Join, F::kJoins); },
                                -1>);
    map.Add(F::GetGroupIdAt,
            GuardedKeepingError<[](Link& link, int index) { return link.ExpressionAt(index).GroupId; }>);
    map.Add(F::AddExpression, Guarded<&Link::AddExpression>);
    map.Add(F::DropExpression, Guarded<[](Link& link) { return link.Manager().DropExpression(-1), true; }>);
    map.Add(F::ClearExpressions, GuardedKeepingError<[](Link& link) { link.Manager().ClearExpressions(); }>);
    map.Add(F::ExecuteFilterDLG, GuardedKeepingError<[](Link& link) {
                if (!link.Manager().ExecuteEdit())
                    return false;
                link.Manager().ApplyFilter();
                return true;
            }>);
    map.Add(F::ExecuteManagerDLG,
            GuardedKeepingError<[](Link& link) { return link.Manager().ExecuteFilterManagerDialog(); }>);
    map.Add(F::GetFilterCount, GuardedKeepingError<&Link::GetFilterCount>);
    map.Add(F::GetFilterNameAt, GuardedKeepingError<&Link::GetFilterNameAt>);
    map.Add(F::SaveFilter, Guarded<[](Link& link, const QString& name, bool refresh) {
                link.Manager().SaveFilter(name);
                if (refresh)
                    link.Manager().Refresh();
                return true;
            }>);
    map.Add(F::LoadFilter, Guarded<&Link::LoadFilter>);
    map.Add(F::DeleteFilter,
            Guarded<[](Link& link, const QString& name, bool) { return link.Manager().DeleteFilter(name); }>);
    map.Add(
        F::SetPrimaryFilter,
        Guarded<[](Link& link, const QString& condition) { return link.Manager().SetPrimaryFilter(condition), true; }>);
    map.Add(F::SetPrimaryFilter2, Guarded<[](Link& link, const QString& condition, bool apply) {
                return link.Manager().SetPrimaryFilter(condition, apply), true;
            }>);
    map.Add(F::GetPrimaryFilter, GuardedKeepingError<[](Link& link) { return link.Manager().GetPrimaryFilter(); }>);
    map.Add(F::ClearPrimaryFilter, GuardedKeepingError<[](Link& link) { link.Manager().ClearPrimaryFilter(); }>);
    map.Add(F::ClearPrimaryFilter2,
            GuardedKeepingError<[](Link& link, bool apply) { link.Manager().ClearPrimaryFilter(apply); }>);
}

} // namespace KW
