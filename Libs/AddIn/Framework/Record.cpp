#include "AddIn/Framework/Record.h"

#include "AddIn/Framework/ObjectDef.h"
#include "AddIn/Framework/RoDatabase.h"
#include "BTL/Stream.h"
#include "Data/Field.h"

#include <QBuffer>

#include <algorithm>
#include <ranges>

namespace AW {
namespace {

/// A memo or binary value, which the field texts leave out.
bool IsLarge(const CRoFieldDef& def) {
    return def.DataType == kFT_Memo || def.DataType == kFT_Blob;
}

void WriteValues(BTL::AStream& stream, const CRoKey& key) {
    key.WriteTo(stream);
}

} // namespace

void CRoKey::WriteTo(BTL::AStream& stream) const {
    if (fCount == 0)
        return;
    stream << "[";
    for (int i = 0; i < fCount; ++i) {
        if (i > 0)
            stream << ",";
        fValues[i].Write(stream);
    }
    stream << "]";
}

CRoObjectDef* ARoObject::GetObjectDef() const {
    return static_cast<CRoObjectDef*>(Call<Fn::ARoObject::GetObjectDef>());
}

CRoDatabase* ARoObject::GetDatabase() const {
    return static_cast<CRoDatabase*>(Call<Fn::ARoObject::GetDatabase>());
}

int ARoObject::GetFieldNoByName(const QString& name) const {
    const CRoObjectDef* def = GetObjectDef();
    return def ? def->GetFieldNo(name) : -1;
}

double ARoObject::GetDateTime(int field, char kind) const {
    return IsNull(field) ? 0.0 : Call<Fn::ARoObject::GetDateTime>(field, kind);
}

void ARoObject::SetDateTime(int field, double value) {
    if (value == 0)
        Clear(field);
    else
        Call<Fn::ARoObject::SetDateTime>(field, value);
}

CRoKey ARoObject::GetValuesOf(const CIntVector& fields) const {
    CRoKey key;
    for (int field : fields)
        key.AddString(GetWString(field));
    return key;
}

void ARoObject::GetKeyValues(CRoKey& key) const {
    key = GetValuesOf(GetObjectDef()->KeyFieldNos());
}

void ARoObject::WriteKeyValues(BTL::AStream& stream) const {
    CRoKey key;
    GetKeyValues(key);
    WriteValues(stream, key);
}

void ARoObject::WriteFieldValues(BTL::AStream& stream) const {
    const CRoObjectDef* def = GetObjectDef();
    stream << "{";
    for (int field = 0; field < def->FieldCount(); ++field) {
        if (field > 0)
            stream << ",";
        const CRoFieldDef& fieldDef = def->GetFieldDef(field);
        if (IsLarge(fieldDef))
            continue;
        stream << *fieldDef.Name << ":";
        UTL::CVariant(GetVariant(field)).Write(stream);
    }
    stream << "}";
}

void ARoObject::WriteKeyText(BTL::AStream& stream) const {
    GetObjectDef()->WriteName(stream);
    stream << " : {Key : ";
    WriteKeyValues(stream);
    stream << "}";
}

void ARoObject::WriteText(BTL::AStream& stream) const {
    GetObjectDef()->WriteName(stream);
    stream << " : ";
    WriteFieldValues(stream);
    stream << "\r\n";
}

QString ARoObject::AsText() const {
    QString text = "Type" + Call<Fn::ARoObject::GetTypeName>();
    for (int field = 0; field < GetFieldCount(); ++field) {
        text += ", " + GetFieldName(field);
        text += IsNull(field) ? "= NULL" : "=" + GetString(field);
    }
    return text;
}

ARoObject* CRoRecord::GetObject(int reference) const {
    return static_cast<ARoObject*>(Call<Fn::CRoRecord::_GetObject>(reference));
}

void CRoRecord::SetObject(int reference, const ARoObject* other) {
    Call<Fn::CRoRecord::_SetObject>(reference, other ? other->Link() : nullptr);
}

void CRoRecord::WriteKeyText(BTL::AStream& stream) const {
    const CRoObjectDef* def = GetObjectDef();
    def->WriteName(stream);
    stream << " : {PK : ";
    WriteKeyValues(stream);
    const CRoKey secondary = GetValuesOf(def->SecondaryKeyFieldNos());
    if (secondary.Count() > 0) {
        stream << ", SK : ";
        WriteValues(stream, secondary);
    }
    stream << "}";
}

ARoObject* CRoContainer::GetItem(int index) const {
    return static_cast<ARoObject*>(Call<Fn::CRoContainer::GetItem>(index));
}

void CRoContainer::AddItem(const ARoObject* item) {
    if (!item)
        throw Exception("Einer Liste kann nur ein Datensatz hinzugefügt werden.");
    Call<Fn::CRoContainer::AddItem>(item->Link());
}

void CAddedItems::Add(CRoContainer& container, const ARoObject* item) {
    if (std::ranges::find(fCounts, &container, &std::pair<CRoContainer*, int>::first) == fCounts.end())
        fCounts.emplace_back(&container, container.GetCount());
    container.AddItem(item);
}

void CAddedItems::TakeBack() {
    // New items stand at the end and have no rows to delete. The lists of items added later go first, since they
    // may belong to items added before.
    const auto counts = std::exchange(fCounts, {});
    for (const auto& [container, count] : counts | std::views::reverse)
        for (int extra = container->GetCount() - count; extra > 0; --extra)
            container->DeleteItems1(count + extra - 1);
}

void CRoContainer::WriteText(BTL::AStream& stream) const {
    GetObjectDef()->WriteName(stream);
    stream << " : {Key : ";
    WriteKeyValues(stream);
    stream << ",Items : [";
    for (int index = 0; index < GetCount(); ++index) {
        if (index > 0)
            stream << ",";
        if (const ARoObject* item = GetItem(index))
            item->WriteKeyValues(stream);
        else
            stream << "NULL";
    }
    stream << "]}\r\n";
}

} // namespace AW
