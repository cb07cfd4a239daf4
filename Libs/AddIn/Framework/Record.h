#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/ObjectDef.h"
#include "AddIn/Interface/Functions/Record.h"
#include "BTL/CVariant.h"
#include "Platform/Variant.h"

#include <vector>

namespace BTL {
class AStream;
}

namespace AW {

class CRoDatabase;
class CRoObjectDef;

/// Up to 16 values of a key, in key-field order. A seventeenth is ignored.
class CRoKey {
public:
    static constexpr int kMaxValues = 16;

    void AddInt(int value) { Add(value); }
    void AddInt64(std::int64_t value) { Add(value); }
    void AddString(const QString& value) { Add(value); }
    void AddVariant(UTL::CVariant value) { Add(std::move(value)); }

    int Count() const { return fCount; }
    const UTL::CVariant* Values() const { return fValues; }
    /// "[" the values "," apart "]"; nothing for an empty key.
    void WriteTo(BTL::AStream& stream) const;

private:
    void Add(UTL::CVariant value) {
        if (fCount < kMaxValues)
            fValues[fCount++] = std::move(value);
    }

    int fCount = 0;
    UTL::CVariant fValues[kMaxValues];
};

/// A record or container of the host's engine, as the host hands it out. The host owns it: add-in code never frees
/// one. Field numbers are positions in the class's definition; the typed classes look theirs up by column name.
class ARoObject : public AProxy {
public:
    ARoObject(const KW::CLinkClass& linkClass, KW::ALink* link) : AProxy(linkClass, link) {}

    /// Without `raise` a failure answers false, and the host keeps it as the add-in's error.
    bool Save(bool raise = true) { return Call<Fn::ARoObject::Save>(raise); }
    bool Delete(bool raise = true) { return Call<Fn::ARoObject::Delete>(raise); }
    CRoObjectDef* GetObjectDef() const;
    CRoDatabase* GetDatabase() const;
    int GetFieldCount() const { return Call<Fn::ARoObject::GetFieldCount>(); }
    QString GetFieldName(int field) const { return Call<Fn::ARoObject::GetFieldName>(field); }
    /// -1 when the definition lacks the column.
    int GetFieldNoByName(const QString& name) const;

    Variant GetVariant(int field) const { return Call<Fn::ARoObject::GetVariant>(field); }
    void SetVariant(int field, const Variant& value) { Call<Fn::ARoObject::SetVariant>(field, value); }
    QString GetString(int field) const { return Call<Fn::ARoObject::GetString>(field); }
    QString GetWString(int field) const { return Call<Fn::ARoObject::GetWString>(field); }
    void SetWString(int field, const QString& value) { Call<Fn::ARoObject::SetWString>(field, value); }
    /// UTF-8.
    QByteArray GetAMemo(int field) const { return Call<Fn::ARoObject::GetAMemo>(field); }
    void SetAMemo(int field, const QByteArray& value) { Call<Fn::ARoObject::SetAMemo>(field, value); }
    bool GetBoolean(int field) const { return Call<Fn::ARoObject::GetBoolean>(field); }
    void SetBoolean(int field, bool value) { Call<Fn::ARoObject::SetBoolean>(field, value); }
    int GetInteger(int field) const { return Call<Fn::ARoObject::GetInteger>(field); }
    void SetInteger(int field, int value) { Call<Fn::ARoObject::SetInteger>(field, value); }
    /// 0 for null.
    std::int64_t GetInt64(int field) const { return Call<Fn::ARoObject::GetInt64>(field); }
    void SetInt64(int field, std::int64_t value) { Call<Fn::ARoObject::SetInt64>(field, value); }
    double GetFloat(int field) const { return Call<Fn::ARoObject::GetFloat>(field); }
    void SetFloat(int field, double value) { Call<Fn::ARoObject::SetFloat>(field, value); }
    /// 0 for null. `kind` 0 reads the date alone, 2 date and time, any other the time alone.
    double GetDateTime(int field, char kind = 0) const;
    /// 0 clears the field.
    void SetDateTime(int field, double value);
    bool IsNull(int field) const { return Call<Fn::ARoObject::IsNull>(field); }
    void Clear(int field) { Call<Fn::ARoObject::Clear>(field); }
    /// Field 0, where records keep their key.
    std::int64_t GetKeyValue() const { return GetInt64(0); }

    bool getIsNew() const { return Call<Fn::ARoObject::getIsNew>(); }
    bool getIsModified() const { return Call<Fn::ARoObject::getIsModified>(); }
    /// The same record.
    bool Equals(const ARoObject* other) const { return other && Call<Fn::ARoObject::Equals>(other->Link()); }

    /// The fields' values as texts.
    CRoKey GetValuesOf(const CIntVector& fields) const;
    void GetKeyValues(CRoKey& key) const;
    void WriteKeyValues(BTL::AStream& stream) const;
    /// "{" name ":" value "," ... "}", leaving out memos and binary values.
    void WriteFieldValues(BTL::AStream& stream) const;

    // Texts for logs and tests.
    virtual void WriteKeyText(BTL::AStream& stream) const;
    virtual void WriteText(BTL::AStream& stream) const;
    virtual QString AsText() const;
};

/// A single record.
class CRoRecord : public ARoObject {
public:
    explicit CRoRecord(KW::ALink* link = nullptr) : ARoObject(Fn::CRoRecord::kClass, link) {}

    /// What the reference leads to, or null.
    ARoObject* GetObject(int reference) const;
    /// Null clears the reference.
    void SetObject(int reference, const ARoObject* other);
    ARoObject* _GetObject(int reference) const { return GetObject(reference); }
    void _SetObject(int reference, const ARoObject* other) { SetObject(reference, other); }

    void WriteKeyText(BTL::AStream& stream) const override;
};

/// The records of one class that share an owner.
class CRoContainer : public ARoObject {
public:
    explicit CRoContainer(KW::ALink* link = nullptr) : ARoObject(Fn::CRoContainer::kClass, link) {}

    int GetCount() const { return Call<Fn::CRoContainer::GetCount>(); }
    ARoObject* GetItem(int index) const;
    /// The item must be a record.
    void AddItem(const ARoObject* item);
    /// Removes one item, and its row at once.
    void DeleteItems1(int index) { CallRaising<Fn::CRoContainer::DeleteItems1>(index, 1); }
    void DeleteItems2() { Call<Fn::CRoContainer::DeleteItems2>(); }

    void WriteText(BTL::AStream& stream) const override;
};

/// The new records that a piece of work adds to lists. A list that fails to save keeps them, ready for another try;
/// after a rollback `TakeBack` removes them, so that the next try, which makes its own, does not store them twice.
class CAddedItems {
public:
    void Add(CRoContainer& container, const ARoObject* item);
    /// Removes what was added, and forgets it.
    void TakeBack();

private:
    /// Each list with its count before the first addition.
    std::vector<std::pair<CRoContainer*, int>> fCounts;
};

} // namespace AW
