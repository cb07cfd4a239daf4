#pragma once

#include "BTL/AutoPtr.h"
#include "Data/DataSetUtilities.h"
#include "RO/ObjectDef.h"

namespace RO {

class ADatabase;
class AContainer;
class ARecord;

using DB::TID;
using CRecordPtr = UTL::GAutoPtr<ARecord>;
using CContainerPtr = UTL::GAutoPtr<AContainer>;
using CFieldNos = std::vector<int>;

/// The values of some fields, as a rule of the key fields.
struct CKey : std::vector<Variant> {
    using vector::vector;
    CKey(TID id) : vector{Variant(id)} {}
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

/// What records and containers share. A field number outside the table's fields raises.
class AObject : public UTL::AAutoObj {
public:
    ADatabase& Database() const;
    const CObjectDef& Def() const;
    int getClassNo() const { return Def().ClassNo; }
    bool IsRecord() const { return Def().Kind == CObjectDef::kOK_Record; }
    /// The first key field; of a container, its owner's key.
    TID GetId() const;

    int getFieldCount() const;
    Variant GetValue_(int field) const;
    /// Stores `ToFieldValue` of the value.
    void SetValue_(int field, const Variant& value);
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
};

/// One row of a table. While it is held, asking for the same row gives the same object. Its unchanged fields show the
/// database's state again after a rollback, `ClearCaches` or a change by other means on the same connection.
class ARecord : public AObject {
public:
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
};

/// The records that one owner has in a table. Adding an item sets its owner fields; saving a list numbers its items.
class AContainer : public AObject {
public:
    int GetCount();
    CRecordPtr GetItem(int index);
    const std::vector<CRecordPtr>& Items();
    void Add(ARecord* item);
    void SetItem(int index, ARecord* item);
    /// Takes an item out; the next save deletes its row.
    void Erase(int index);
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
};

} // namespace RO
