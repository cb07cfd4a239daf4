#include "AddIn/Host/RoCursor.h"

#include "AddIn/Host/RoDatabase.h"
#include "AddIn/Host/Service.h"
#include "AddIn/Interface/Functions/Cursor.h"
#include "BTL/CVariant.h"
#include "DB/Query.h"
#include "RO/Database.h"

namespace KW {
namespace {

namespace F = Fn::CRoCursor;
using L = _CRoCursor;

/// Opens on `count` values of these fields, sorted by the sort fields.
template <class Value>
bool OpenOn(L& link, int count, const Value* values, const int* fields, int sortCount, const int* sortFields,
            Variant (*convert)(const Value&)) {
    if (count < 0 || sortCount < 0 || (count > 0 && (!values || !fields)) || (sortCount > 0 && !sortFields))
        throw Exception("Die Werte, Felder und Sortierfelder passen nicht zu ihrer Anzahl.");
    RO::CKey key;
    for (int i = 0; i < count; ++i)
        key.push_back(convert(values[i]));
    return link.Cursor().Open(key, RO::CFieldNos(fields, fields + count),
                              RO::CFieldNos(sortFields, sortFields + sortCount));
}

/// Condition and order of what the class's list shows.
bool OpenAsList(L& link, int classNo, int mode, bool sorted) {
    QString condition, sorting;
    if (mode == 1 || sorted)
        if (const TCTL_Query* list = AService::GetService()->GetRoDB()->getMainDataSet(classNo)) {
            if (mode == 1)
                condition = list->GetSelectFilter();
            if (sorted)
                sorting = list->GetSorting();
        }
    return link.Cursor().Open(condition, sorting);
}

} // namespace

L::_CRoCursor(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(F::kClass);
}

L::~_CRoCursor() = default;

bool L::Init(ALink* database, int classNo) {
    auto* link = dynamic_cast<_CRoDatabase*>(database);
    if (!link)
        throw Exception("Ein Cursor braucht die Datenbank des AddIns.");
    fDatabase = link;
    fClassNo = classNo;
    fCursor.reset();
    return true;
}

_CRoDatabase& L::Database() const {
    if (!fDatabase)
        throw Exception("Der Cursor kennt seine Datenbank noch nicht.");
    return *fDatabase;
}

RO::CRecordCursor& L::Cursor() {
    if (!fCursor) {
        RO::CRecordManager* records = Database().Database().GetRecordManager(fClassNo);
        if (!records)
            throw Exception(QString("Die Datensatzklasse %1 hat keine Datensätze für einen Cursor.").arg(fClassNo));
        fCursor = std::make_unique<RO::CRecordCursor>(*records);
    }
    return *fCursor;
}

void L::RegisterExportFunktions(CFunctionExportMap& map) {
    AddLinkPair<L>(map, F::kClass);
    map.Add(F::Init, Guarded<&L::Init>);
    map.Add(F::Open0, Raising<[](L& l, const QString& condition, const QString& sorting) {
                return l.Cursor().Open(condition, sorting);
            }>);
    map.Add(F::Open1, Raising<[](L& l, int mode, bool sorted) { return OpenAsList(l, l.fClassNo, mode, sorted); }>);
    map.Add(F::Open2, Raising<[](L& l, int n, const QByteArray* values, const int* fields, int m, const int* sort) {
                return OpenOn<QByteArray>(l, n, values, fields, m, sort,
                                          [](const QByteArray& v) { return Variant(QString::fromUtf8(v)); });
            }>);
    map.Add(F::Open3, Raising<[](L& l, int n, const QString* values, const int* fields, int m, const int* sort) {
                return OpenOn<QString>(l, n, values, fields, m, sort, [](const QString& v) { return Variant(v); });
            }>);
    map.Add(F::Open4, Raising<[](L& l, int n, const UTL::CVariant* values, const int* fields, int m, const int* sort) {
                return OpenOn<UTL::CVariant>(l, n, values, fields, m, sort,
                                             [](const UTL::CVariant& v) { return v.ToVariant(); });
            }>);
    map.Add(F::Close, Raising<[](L& l) {
                if (RO::CRecordCursor* cursor = l.OpenedCursor())
                    cursor->Close();
            }>);
    map.Add(F::Next, Raising<[](L& l) { return l.OpenedCursor() && l.OpenedCursor()->Next(); }>);
    map.Add(F::CountRecords, Unguarded<[](L& l) { return l.OpenedCursor() ? l.OpenedCursor()->CountRecords() : 0; }>);
    map.Add(F::getDatabase, Unguarded<[](L& l) { return l.Database().GetAW_Object(); }>);
    map.Add(F::isEof, GuardedDb<[](L& l) { return !l.OpenedCursor() || l.OpenedCursor()->getEof2(); }, true>);
    map.Add(F::getCurRecord, GuardedDb<[](L& l) -> AW::AProxy* {
                return l.OpenedCursor() ? l.Database().AddRecord(l.OpenedCursor()->getCurrRecord().get()) : nullptr;
            }>);
}

} // namespace KW
