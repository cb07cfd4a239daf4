#include "AddIn/Host/RoRecord.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/RoDatabase.h"
#include "AddIn/Interface/Functions/Record.h"
#include "BTL/Assert.h"
#include "BTL/CVariant.h"

#include <cxxabi.h>

#include <cmath>

namespace KW {
namespace {

QString TypeNameOf(const RO::AObject& object) {
    const char* mangled = typeid(object).name();
    int status = 0;
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                           &std::free);
    return QString::fromLatin1(status == 0 ? name.get() : mangled);
}

bool IsBinary(const RO::AObject& object, int field) {
    return object.Def().Fields.at(field).Type == kFT_Blob;
}

/// 8-bit texts are UTF-8; a binary field holds them as they are.
QByteArray BytesOf(const RO::AObject& object, int field) {
    const Variant value = object.GetValue_(field);
    return value.Type() == kVar_Bytes ? value.ToBytes() : value.ToString().toUtf8();
}

void SetBytes(RO::AObject& object, int field, const QByteArray& value) {
    object.SetValue_(field, IsBinary(object, field) ? Variant(value) : Variant(QString::fromUtf8(value)));
}

/// Kind 0 reads the date alone, 2 date and time, any other the time alone.
double DateTimeOf(const RO::AObject& object, int field, char kind) {
    const double days = object.GetValue_(field).ToDateTime().Days();
    const double date = std::floor(days);
    return kind == 0 ? date : kind == 2 ? days : days - date;
}

} // namespace

_ARoObject::_ARoObject(_CRoDatabase* owner) : ALink(owner->GetKW_AddIn(), nullptr), fOwner(owner) {}

_ARoObject::~_ARoObject() {
    if (fOwner && fObject)
        fOwner->Forget(*fObject);
}

void _ARoObject::SetOwner(_CRoDatabase* owner) {
    UTL::Require(!fOwner, "The record already has its database");
    UTL::Require(owner != nullptr, "A record needs a database");
    fOwner = owner;
}

void _ARoObject::SetObject(RO::AObject* object) {
    UTL::Require(!fObject, "The link already has its record");
    UTL::Require(object != nullptr, "A link needs a record");
    fObject = object;
}

RO::AObject& _ARoObject::Object() const {
    if (!fObject)
        throw Exception("Der Datensatz des AddIns ist noch an keinen Datensatz der Datenbank gebunden.");
    return *fObject;
}

_CRoDatabase& _ARoObject::Owner() const {
    if (!fOwner)
        throw Exception("Der Datensatz des AddIns gehört noch zu keiner Datenbank.");
    return *fOwner;
}

bool _ARoObject::Save(bool raise) {
    return GuardedDbWork(*this, raise, [this] { Object().Save(); });
}

bool _ARoObject::Delete(bool raise) {
    return GuardedDbWork(*this, raise, [this] { Object().Delete(); });
}

void _ARoObject::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::ARoObject;
    using O = _ARoObject;
    AddDelLink(map, F::kClass);
    map.Add(F::GetDatabase, Unguarded<[](O& o) { return o.Owner().GetAW_Object(); }>);
    map.Add(F::GetObjectDef, Unguarded<[](O& o) { return o.Owner().GetObjectDef(o.Object().getClassNo(), false); }>);
    map.Add(F::GetTypeName, Unguarded<[](O& o) { return TypeNameOf(o.Object()); }>);
    map.Add(F::Save, Unguarded<&O::Save>);
    map.Add(F::Delete, Unguarded<&O::Delete>);
    // The link holds its record, which is as good as cached; one without a key cannot be found again.
    map.Add(F::AddToCache, Unguarded<[](O& o) { return o.Object().GetId() != 0; }>);
    map.Add(F::GetFieldCount, Unguarded<[](O& o) { return o.Object().getFieldCount(); }>);
    map.Add(F::GetFieldName, Unguarded<[](O& o, int f) { return o.Object().Def().Fields.at(f).Name; }>);
    map.Add(F::GetVar, Unguarded<[](O& o, int f) { return UTL::CVariant(o.Object().GetVariant_(f)); }>);
    map.Add(F::SetVar, Unguarded<[](O& o, int f, const UTL::CVariant& v) { o.Object().SetValue_(f, v.ToVariant()); }>);
    map.Add(F::GetVariant, Unguarded<[](O& o, int f) { return o.Object().GetVariant_(f); }>);
    map.Add(F::GetValue, Unguarded<[](O& o, int f) { return o.Object().GetValue_(f); }>);
    map.Add(F::SetVariant, Unguarded<[](O& o, int f, const Variant& v) { o.Object().SetValue_(f, v); }>);
    map.Add(F::SetValue, Unguarded<[](O& o, int f, const Variant& v) { o.Object().SetValue_(f, v); }>);
    map.Add(F::GetBlob, Unguarded<[](O& o, int f) { return BytesOf(o.Object(), f); }>);
    map.Add(F::GetAMemo, Unguarded<[](O& o, int f) { return BytesOf(o.Object(), f); }>);
    map.Add(F::GetAString, Unguarded<[](O& o, int f) { return BytesOf(o.Object(), f); }>);
    constexpr auto getText = [](O& o, int f) { return o.Object().GetString_(f); };
    map.Add(F::GetMemo, Unguarded<getText>);
    map.Add(F::GetWMemo, Unguarded<getText>);
    map.Add(F::GetString, Unguarded<getText>);
    map.Add(F::GetWString, Unguarded<getText>);
    map.Add(F::GetBoolean, Unguarded<[](O& o, int f) { return o.Object().GetValue_(f).ToInt64() != 0; }>);
    map.Add(F::GetInteger, Unguarded<[](O& o, int f) { return o.Object().GetValue_(f).ToInt(); }>);
    map.Add(F::GetInt64, Unguarded<[](O& o, int f) { return o.Object().GetValue_(f).ToInt64(); }>);
    map.Add(F::GetFloat, Unguarded<[](O& o, int f) { return o.Object().GetValue_(f).ToDouble(); }>);
    map.Add(
        F::GetCurrency,
        Unguarded<[](O& o, int f) { return std::int64_t(std::llround(o.Object().GetValue_(f).ToDouble() * 10000)); }>);
    map.Add(F::GetDateTime, Unguarded<[](O& o, int f, char kind) { return DateTimeOf(o.Object(), f, kind); }>);
    constexpr auto setBytes = [](O& o, int f, const QByteArray& v) { SetBytes(o.Object(), f, v); };
    map.Add(F::SetBlob, Unguarded<setBytes>);
    map.Add(F::SetAMemo, Unguarded<setBytes>);
    map.Add(F::SetAString, Unguarded<setBytes>);
    constexpr auto setText = [](O& o, int f, const QString& v) { o.Object().SetString_(f, v); };
    map.Add(F::SetMemo, Unguarded<setText>);
    map.Add(F::SetWMemo, Unguarded<setText>);
    map.Add(F::SetString, Unguarded<setText>);
    map.Add(F::SetWString, Unguarded<setText>);
    map.Add(F::SetBoolean, Unguarded<[](O& o, int f, bool v) { o.Object().SetValue_(f, v ? 1 : 0); }>);
    map.Add(F::SetInteger, Unguarded<[](O& o, int f, int v) { o.Object().SetValue_(f, v); }>);
    map.Add(F::SetInt64, Unguarded<[](O& o, int f, std::int64_t v) { o.Object().SetValue_(f, Variant(v)); }>);
    map.Add(F::SetFloat, Unguarded<[](O& o, int f, double v) { o.Object().SetValue_(f, v); }>);
    map.Add(F::SetCurrency, Unguarded<[](O& o, int f, std::int64_t v) {
                o.Object().SetValue_(f, Variant(double(v) / 10000).As(kVar_Currency));
            }>);
    map.Add(F::SetDateTime, Unguarded<[](O& o, int f, double v) { o.Object().SetValue_(f, TDateTime(v)); }>);
    map.Add(F::IsNull, Unguarded<[](O& o, int f) { return o.Object().GetNull_(f); }>);
    map.Add(F::Clear, Unguarded<[](O& o, int f) { o.Object().SetNull_(f); }>);
    map.Add(F::Equals, Unguarded<[](O& o, ALink* other) {
                const auto* that = dynamic_cast<_ARoObject*>(other);
                return that && o.Object().Equals(that->Object(), true);
            }>);
    map.Add(F::getIsNew, Unguarded<[](O& o) { return o.Object().getIsNew(); }>);
    map.Add(F::getIsModified, Unguarded<[](O& o) { return o.Object().getIsModified(); }>);
    map.Add(F::getChildIsModified, Unguarded<[](O& o) { return o.Object().getChildIsModified(); }>);
    map.Add(F::getIsDeleted, Unguarded<[](O& o) { return o.Object().getIsDeleted(); }>);
}

_CRoRecord::_CRoRecord(CAddIn* addIn, AW::AProxy* partner) : _ARoObject(addIn, partner) {}

_CRoRecord::_CRoRecord(_CRoDatabase* owner) : _ARoObject(owner) {
    CreatePartner(Fn::CRoRecord::kClass);
}

RO::ARecord& _CRoRecord::RecordOf(ALink* link) {
    const auto* record = dynamic_cast<_CRoRecord*>(link);
    if (!record)
        throw Exception("Hier ist ein Datensatz verlangt.");
    return record->Record();
}

void _CRoRecord::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CRoRecord;
    using R = _CRoRecord;
    AddNewLink<R>(map, F::kClass);
    map.Add(F::_GetObject,
            Unguarded<[](R& r, int reference) { return r.Owner().AddObject(r.Record().getObject(reference).get()); }>);
    map.Add(F::_SetObject, Unguarded<[](R& r, int reference, ALink* other) {
                const auto* that = dynamic_cast<_ARoObject*>(other);
                if (other && !that)
                    throw Exception("Hier ist ein Datensatz oder eine Liste verlangt.");
                r.Record().setObject(reference, that ? &that->Object() : nullptr);
            }>);
}

_CRoContainer::_CRoContainer(CAddIn* addIn, AW::AProxy* partner) : _ARoObject(addIn, partner) {}

_CRoContainer::_CRoContainer(_CRoDatabase* owner) : _ARoObject(owner) {
    CreatePartner(Fn::CRoContainer::kClass);
}

void _CRoContainer::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CRoContainer;
    using C = _CRoContainer;
    AddNewLink<C>(map, F::kClass);
    map.Add(F::GetCount, Unguarded<[](C& c) { return c.Container().GetCount(); }>);
    map.Add(F::GetItem, Unguarded<[](C& c, int i) { return c.Owner().AddRecord(c.Container().GetItem(i).get()); }>);
    map.Add(F::SetItem,
            Unguarded<[](C& c, int i, ALink* item) { c.Container().SetItem(i, &_CRoRecord::RecordOf(item)); }>);
    map.Add(F::AddItem, Unguarded<[](C& c, ALink* item) { c.Container().Add(&_CRoRecord::RecordOf(item)); }>);
    map.Add(F::EraseItem, Unguarded<[](C& c, int i) { c.Container().Erase(i); }>);
    map.Add(F::DeleteItems1, GuardedDb<[](C& c, int first, int count) {
                c.Container().DeleteItems(first, count);
                return true;
            }>);
    map.Add(F::DeleteItems2, Unguarded<[](C& c) { c.Container().DeleteItems(); }>);
}

} // namespace KW
