#pragma once

#include "Data/DataSetUtilities.h"

namespace RO {
class ADatabaseDef;
struct CFieldDef;
struct CObjectDef;
} // namespace RO

namespace VX {

/// Whether the field holds the record that owns this one.
bool IsOwnerKey(const RO::CObjectDef& def, const RO::CFieldDef& field);
/// The container classes whose items belong to a record of this class and are deleted with it.
std::vector<const RO::CObjectDef*> OwnedContainersOf(const RO::ADatabaseDef& definitions, const RO::CObjectDef& def);
/// Numbers the items of an ordered list from 1, in the order of their keys.
void RenumberItems(int itemClassNo, const std::vector<Variant>& keys);

/// The rules of one table: how a new record is filled, what is unique, what is protected.
class ATableManager {
public:
    ATableManager(int classNo, const QString& idField, const QString& noField = {});
    virtual ~ATableManager() = default;

    int GetTableNo() const;
    QString GetTableName() const;
    QString GetIDFieldName() const;
    /// May be empty.
    QString GetNoFieldName() const;

    /// For a new record and for a duplicate, before the two below.
    virtual void InitRecord(TDataSet* dataSet);
    virtual void InitRecordAfterInsert(TDataSet* dataSet);
    virtual void InitRecordAfterDup(TDataSet* dataSet);

    /// Gives the record `targetID` copies of the ordered lists of `sourceID`, such as the items of a test
    /// specification. Sets, which are a record's history, stay with their record.
    virtual void SQLCopy(DB::TID sourceID, DB::TID targetID);
    /// Deletes the record with the checks of the object-relational engine: one still in use stays, and the error
    /// says by what.
    virtual void SQLDelete(DB::TID id);
    virtual bool LocateID(TDataSet* dataSet, DB::TID id);
    virtual bool LocateNo(TDataSet* dataSet, const QString& no);
    /// Moves `target` to the record on which `source` stands; false when it does not show that record.
    virtual bool SyncDataSet(TDataSet* target, TDataSet* source);
    virtual DB::TID GetID(TDataSet* dataSet);
    virtual DB::TID GetOwnerID(TDataSet* dataSet);
    /// What a dialog shows above the record, such as its customer.
    virtual QString GetOwnerInfoText(TDataSet* dataSet);
    /// Whether a dialog keeps the owner of a record as it is.
    virtual bool IsOwnerIDReadOnly();

    /// Tells the user, and answers true, when the row is the default record.
    virtual bool MessageBoxIfProtectedDefaultRecord(TDataSet* dataSet);
    /// A protected record is shown but not changed.
    virtual bool IsRecordProtected(TDataSet* dataSet);
    virtual bool IsRecordDeleteable(TDataSet* dataSet);

    /// The fields that identify a record. Where the table has a unique key of just these fields they are unique
    /// together, else each by itself.
    virtual void GetUniqueFields(QStringList& fields);
    /// Raises when another record has the values that the row being edited was given in those fields.
    void CheckUniqueFields(TDataSet* dataSet);

    /// Gives the record `targetID` of the container's owner class copies of the rows that `sourceID` has in it.
    static void CopyContainer(int containerClassNo, DB::TID sourceID, DB::TID targetID);

    /// Makes this the manager of its table for a data module that is built from the table's definition.
    static void Register(ATableManager& manager);
    /// The registered manager of the table, or null.
    static ATableManager* Registered(int classNo);

protected:
    /// The protected default record; the row -1 of a table that is defined with one is protected anyway.
    DB::TID fDefaultRecordID = 0;

private:
    int fClassNo;
    QString fIDField;
    QString fNoField;
};

/// The rules of a table whose records belong to customers. A new record belongs to the current one.
class ACustOwnerTabMgr : public ATableManager {
public:
    ACustOwnerTabMgr(int classNo, const QString& idField, const QString& noField, const QString& ownerField);

    QString GetOwnerFieldName() const;

    void InitRecordAfterInsert(TDataSet* dataSet) override;
    DB::TID GetOwnerID(TDataSet* dataSet) override;
    QString GetOwnerInfoText(TDataSet* dataSet) override;

private:
    QString fOwnerField;
};

} // namespace VX
