#include "RO/Engine.h"

namespace RO {
namespace {

EVarType VarTypeOf(EFieldType type) {
    switch (type) {
    case kFT_String:
    case kFT_Memo:
        return kVar_String;
    case kFT_SmallInt:
        return kVar_SmallInt;
    case kFT_Integer:
        return kVar_Integer;
    case kFT_Largeint:
        return kVar_Int64;
    case kFT_Float:
        return kVar_Double;
    case kFT_Currency:
        return kVar_Currency;
    case kFT_Date:
    case kFT_Time:
    case kFT_DateTime:
        return kVar_Date;
    case kFT_Blob:
        break;
    }
    return kVar_Bytes;
}

} // namespace

QString CValidations::GetMessage() const {
    QStringList lines;
    for (const CValidation& validation : *this)
        lines << validation.Message;
    return lines.join('\n');
}

AObject::AObject(CEngine& engine, const CObjectDef& def)
    : fEngine(engine.shared_from_this()),
      fDef(def),
      fManager(engine.ManagerOf(def.ClassNo)),
      fTable(engine.RecordManagerOf(def.ClassNo)) {}

AObject::~AObject() {
    fEngine->Unregister(*this);
}

ADatabase& AObject::Database() const {
    return fEngine->Database();
}

TID AObject::GetId() const {
    const Variant key = GetValue_(fDef.KeyFieldNos.front());
    return key.IsText() ? 0 : key.ToInt64();
}

int AObject::getFieldCount() const {
    return fTable.Def.TableFieldCount;
}

const CFieldDef& AObject::FieldAt(int field) const {
    if (field < 0 || field >= getFieldCount())
        throw EListError(QString("Die Tabelle %1 hat kein Feld mit der Nummer %2.").arg(fDef.TableName).arg(field));
    return fTable.Def.Fields[field];
}

int AObject::FieldNoOf(const QString& field) const {
    const int no = fTable.Def.Fields.GetFieldNo(field);
    if (no < 0 || no >= getFieldCount())
        throw EDatabaseError(QString("Die Tabelle %1 hat kein Feld %2.").arg(fDef.TableName, field));
    return no;
}

Variant AObject::GetValue_(int field) const {
    return ReadField(FieldAt(field));
}

Variant AObject::GetVariant_(int field) const {
    const Variant value = GetValue_(field);
    return value.IsNull() ? value : value.As(VarTypeOf(FieldAt(field).Type));
}

void AObject::SetValue_(int field, const Variant& value) {
    const CFieldDef& def = FieldAt(field);
    CheckTextFits(value, def.Type, def.Size, def.DisplayLabel.isEmpty() ? def.Name : def.DisplayLabel, def.Name);
    Variant converted = ToFieldValue(value, def.Type, def.Size);
    WriteField(def, converted.IsNull() ? Variant(nullptr) : std::move(converted));
}

QString AObject::GetString_(int field) const {
    return GetValue_(field).ToString();
}

void AObject::SetString_(int field, const QString& text) {
    const CFieldDef& def = FieldAt(field);
    const bool holdsText = def.Type == kFT_String || def.Type == kFT_Memo;
    SetValue_(field, text.isEmpty() && !holdsText ? Variant(nullptr) : Variant(text));
}

bool AObject::GetNull_(int field) const {
    return GetValue_(field).IsNull();
}

void AObject::SetNull_(int field) {
    WriteField(FieldAt(field), nullptr);
}

Variant AObject::Get(const QString& field) const {
    return GetValue_(FieldNoOf(field));
}

void AObject::Set(const QString& field, const Variant& value) {
    SetValue_(FieldNoOf(field), value);
}

bool AObject::Equals(const AObject& other, bool byValues) const {
    if (getClassNo() != other.getClassNo() || getFieldCount() != other.getFieldCount())
        return false;
    const auto isSame = [&](int field) { return GetValue_(field) == other.GetValue_(field); };
    if (!byValues)
        return std::ranges::all_of(fDef.KeyFieldNos, isSame);
    for (int field = 0; field < getFieldCount(); ++field)
        if (!FieldAt(field).IsBookkeeping && !isSame(field))
            return false;
    return true;
}

} // namespace RO
