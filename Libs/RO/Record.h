#pragma once

#include "BTL/AutoPtr.h"
#include "Data/DataSetUtilities.h"
#include "RO/ObjectDef.h"

#include <map>
#include <memory>
#include <unordered_set>

namespace UTL {
class CVariant;
}

namespace RO {

class ADatabase;
class AContainer;
class AManager;
class ARecord;
class CEngine;
class CRecordManager;
class CSaveUnit;

using DB::TID;
using CRecordPtr = UTL::GAutoPtr<ARecord>;
using CContainerPtr = UTL::GAutoPtr<AContainer>;
using CFieldNos = std::vector<int>;
/// Makes a record of its class's typed class (VXRO/Records.h); null for a class that has none.
using TRecordFactory = ARecord* (*)(CEngine& engine, const CObjectDef& def);

/// The values of some fields, as a rule of the key fields.
struct CKey : std::vector<Variant> {
    using vector::vector;
    CKey(TID id) : vector{Variant(id)} {}
    /// From `count` values as they cross the add-in boundary, in key-field order.
    CKey(int count, const UTL::CVariant* values);
};

/// One reason why a record cannot be saved or deleted.
struct CValidation {
    enum EKind { kVK_Required, kVK_Reference, kVK_Unique, kVK_StillReferenced };

    EKind Kind;
    /// In German, with the labels of fields and tables.
    QString Message;
    CFieldNos FieldNos;
    /// The number of the reference or index, or -1.
    int No = -1;
    /// The other records concerned, as class and key.
    std::vector<std::pair<int, TID>> Records;
};

struct CValidations : std::vector<CValidation> {
    /// One line each.
    QString GetMessage() const;
};

/// Under what the engine finds a held object again.
struct CIdentity {
    CIdentity() = default;
    CIdentity(int classNo, const CKey& key);
    bool operator==(const CIdentity&) const = default;

    int ClassNo = kNoClass;
    TID Id = 0;
    /// In place of `Id`, for a key that is not one number.
    QString Text;
};

/// What records and containers share. A field number outside the table's fields raises.
class AObject : public UTL::AAutoObj {
public:
    AObject(const AObject&) = delete;
    ~AObject() override;

    /// Raises once the database object is gone.
    ADatabase& Database() const;
    const CObjectDef& Def() const { return fDef; }
    /// What the engine keeps about the object's class.
    AManager& getManager() const { return fManager; }
    int getClassNo() const { return Def().ClassNo; }
    bool IsRecord() const { return Def().Kind == CObjectDef::kOK_Record; }
    /// The first key field; of a container, its owner's key.
    TID GetId() const;

    int getFieldCount() const;
    Variant GetValue_(int field) const;
    /// The same value with the type code of the field's own type, which a value as read or set need not carry (a
    /// small integer, a currency, a date); callers that go by the type code take this one.
    Variant GetVariant_(int field) const;
    /// Stores `ToFieldValue` of the value.
    void SetValue_(int field, const Variant& value);
    /// Empty for null.
    QString GetString_(int field) const;
    /// As a user types it: an empty text makes a field that holds no text null; any other is read as the field's type.
    void SetString_(int field, const QString& text);
    bool GetNull_(int field) const;
    void SetNull_(int field);
    /// By name; raises when the table has no such field.
    Variant Get(const QString& field) const;
    void Set(const QString& field, const Variant& value);

    /// Writes the changed fields, the new records referred to and the loaded containers: all of it or nothing.
    virtual void Save() = 0;
    virtual void Delete() = 0;
    /// Drops the changes and reads again.
    virtual void Refresh() = 0;

    virtual bool getIsNew() const = 0;
    virtual bool getIsModified() const = 0;
    virtual bool getChildIsModified() const = 0;
    virtual bool getIsDeleted() const = 0;
    /// The same class and key, or with `byValues` the same values apart from the bookkeeping.
    bool Equals(const AObject& other, bool byValues) const;

protected:
    friend class CEngine;

    AObject(CEngine& engine, const CObjectDef& def);

    virtual Variant ReadField(const CFieldDef& field) const = 0;
    virtual void WriteField(const CFieldDef& field, Variant value) = 0;
    /// Forgets the changes without asking the database. A new object stays as it is.
    virtual void Reset() = 0;
    /// The next use reads again.
    void MarkStale() const { fEpoch = 0; }
    const CFieldDef& FieldAt(int field) const;
    int FieldNoOf(const QString& field) const;

    const std::shared_ptr<CEngine> fEngine;
    const CObjectDef& fDef;
    AManager& fManager;
    /// Of the rows: the object's own manager, or that of a container's items.
    CRecordManager& fTable;
    CIdentity fIdentity;
    /// The engine's epoch in which this object was last read.
    mutable std::uint64_t fEpoch = 0;
    /// Keeps a save from going round in circles.
    bool fSaving = false;
};

/// One row of a table. While it is held, asking for the same row gives the same object. Its unchanged fields show the
/// database's state again after a rollback, `ClearCaches` or a change by other means on the same connection.
/// When its insert is rolled back it is new again, with the values that it had.
class ARecord : public AObject {
public:
    ~ARecord() override;

    /// The values of these fields.
    CKey GetValues(const CFieldNos& fields) const;
    CKey GetKey() const { return GetValues(Def().KeyFieldNos); }

    /// What a reference leads to: a record, a container or null.
    UTL::GAutoPtr<AObject> getObject(int reference);
    void setObject(int reference, AObject* object);
    /// The record that a key field refers to, or null.
    CRecordPtr GetReferenced(const QString& keyField);
    /// The records of that container class which this one owns.
    CContainerPtr GetContainer(int containerClassNo);

    /// The value of the definition's display field.
    QString GetDisplayText() const;

    /// Required fields, references and unique keys together.
    CValidations Validate();
    CValidations ValidateRequired();
    CValidations ValidateReferences();
    CValidations ValidateUnique();
    /// The records that keep this one from being deleted; with `includeOwned` also those that would go with it.
    CValidations ValidateUnreferenced(bool includeOwned);

    void Save() override;
    void Delete() override;
    void Refresh() override;
    bool getIsNew() const override;
    bool getIsModified() const override;
    bool getChildIsModified() const override;
    bool getIsDeleted() const override;

protected:
    /// Only the engine makes records, also those of the typed classes.
    ARecord(CEngine& engine, const CObjectDef& def) : AObject(engine, def) {}

private:
    friend class AContainer;
    friend class CEngine;
    enum EState { kNew, kStored, kDeleted };

    Variant ReadField(const CFieldDef& field) const override;
    void WriteField(const CFieldDef& field, Variant value) override;
    void Reset() override;

    /// Reads the row again if it may have changed.
    void Sync() const;
    bool IsSet(int field) const;
    /// The row as a save would leave it.
    CRow CurrentRow() const;
    /// These fields as the database has them; of a new record, as they are now.
    CKey StoredValues(const CFieldNos& fields) const;
    const CReferenceDef& ReferenceAt(int reference) const;
    CRecordPtr FollowReference(const CReferenceDef& reference);
    CContainerPtr OpenContainer(const CReferenceDef& reference);
    void Attach(const CReferenceDef& reference, AContainer& container);
    void ReleaseContainers();

    std::vector<CRecordPtr> NewReferencedRecords() const;
    void SaveIn(CSaveUnit& unit);
    void InsertRow();
    void UpdateRow();
    void WriteRow(const QString& sql, const std::vector<Variant>& params, const CRow& row);
    void UndoInsert();

    mutable EState fState = kNew;
    /// As last read or written, secrets enciphered.
    mutable CRow fStored;
    /// What was set since, by field; empty where nothing was.
    CRow fChanges;
    /// The connection's change count after the insert, while that may still be rolled back; else 0.
    std::uint64_t fInsertedAt = 0;
    // Both by reference number. A link keeps a record alive that was new when it was referred to.
    std::map<int, CRecordPtr> fLinks;
    std::map<int, CContainerPtr> fContainers;
};

/// Records addressed by a 0-based index. An index outside the list raises `EListError`, an item of another table
/// `EDatabaseError`.
class AItems {
public:
    virtual int GetCount() = 0;
    virtual CRecordPtr GetItem(int index) = 0;
    /// At the end.
    virtual void Add(ARecord* item) = 0;
    virtual void SetItem(int index, ARecord* item) = 0;
    /// Takes an item out of the list.
    virtual void Erase(int index) = 0;

protected:
    AItems() = default;
    AItems(const AItems&) = delete;
    ~AItems() = default;
};

/// The records that one owner has in a table, as its item list. Adding an item sets its owner fields; saving a list
/// numbers its items.
class AContainer : public AObject, public AItems {
public:
    ~AContainer() override;

    int GetCount() override;
    CRecordPtr GetItem(int index) override;
    std::vector<CRecordPtr> Items();
    void Add(ARecord* item) override;
    void SetItem(int index, ARecord* item) override;
    /// The next save deletes the item's row, unless the item has been put into another container by then.
    void Erase(int index) override;
    /// Deletes items, and their rows at once.
    void DeleteItems(int first, int count);
    void DeleteItems();

    void Save() override;
    void Delete() override;
    void Refresh() override;
    bool getIsNew() const override;
    bool getIsModified() const override;
    bool getChildIsModified() const override;
    bool getIsDeleted() const override;

private:
    friend class ARecord;
    friend class CEngine;

    AContainer(CEngine& engine, const CObjectDef& def);

    Variant ReadField(const CFieldDef& field) const override;
    void WriteField(const CFieldDef& field, Variant value) override;
    void Reset() override;

    /// Follows the owner's key, and reads the rows again if they may have changed.
    void Sync();
    void MergeRows();
    void SetKey(CKey key);
    /// What the items' owner fields are to hold.
    CKey OwnerKey() const;
    bool HasOwnerKey() const;
    void CheckRange(int first, int count);
    void CheckItem(const ARecord* item) const;
    void TakeIn(ARecord& item, int itemNo);
    void SetOwnerFields(ARecord& item) const;

    void SaveIn(CSaveUnit& unit);
    void DeleteErased();
    void NumberItems();

    /// The record that holds this container, if any, and its fields that make the key.
    ARecord* fOwner = nullptr;
    CFieldNos fOwnerFieldNos;
    /// The owner's key as the rows have it.
    CKey fKey;
    std::vector<CRecordPtr> fItems;
    // Since the last save.
    std::unordered_set<const ARecord*> fAdded;
    std::vector<CRecordPtr> fErased;
    bool fDeleted = false;
};

} // namespace RO
