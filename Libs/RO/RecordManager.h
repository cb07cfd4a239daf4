#pragma once

#include "DB/Query.h"
#include "RO/Record.h"

namespace RO {

struct CAuditInfo;

/// A condition with the values of its parameters.
struct CCondition {
    QString Text;
    std::vector<Variant> Params;
};

/// What the engine keeps about one class of its objects. Each record and container answers its class through it.
/// The engine owns its managers; they last as long as any of its objects.
class AManager {
public:
    AManager(const AManager&) = delete;
    virtual ~AManager() = default;

    int getClassNo() const { return Def.ClassNo; }
    /// Whether its objects are records; else they are containers.
    virtual bool IsRecordManager() const = 0;
    /// Raises once the database object is gone.
    ADatabase& Database() const;

    const CObjectDef& Def;

protected:
    friend class ARecordCursor;

    AManager(CEngine& engine, const CObjectDef& def) : Def(def), fEngine(engine) {}

    CEngine& fEngine;
};

/// The records of one class: finds and makes them, counts them, and keeps what the engine works out once from the
/// class's definition. What is not found is null; failures raise.
class CRecordManager : public AManager {
public:
    /// A reference of another class that leads to this one.
    struct CReferrer {
        const CObjectDef* Def;
        const CReferenceDef* Reference;
    };

    CRecordManager(CEngine& engine, const ADatabaseDef& definitions, const CObjectDef& def);
    bool IsRecordManager() const override { return true; }

    /// Always asks the database, since another workstation may have written. Unsaved changes stay.
    CRecordPtr GetRecord(const CKey& key);
    /// A new record with its key drawn and, if asked, its defaults.
    CRecordPtr NewRecord(bool withDefaults = true);
    CRecordPtr NewRecord(const CKey& key, bool withDefaults = true);
    /// The filter is SQL on the main view; without one, all records count.
    int GetRecordCount(const QString& filter = {}, DB::TParams params = {});

    /// Again after the definitions have changed.
    void Prepare(const ADatabaseDef& definitions);

    /// Whole rows of the table.
    QString Select(const QString& condition, const QString& sorting = {}) const;
    QString NamesOf(const CFieldNos& fields) const;
    /// These fields have these values; null matches null.
    CCondition Matching(const CFieldNos& fields, const CKey& values) const;
    /// Fills the bookkeeping fields of a row about to be written, except those for which `isSet` answers true.
    void Stamp(bool isNew, const CAuditInfo& audit, const std::function<bool(int)>& isSet,
               const std::function<void(int, Variant)>& set) const;
    /// The assignments that stamp a change of a row as `Stamp` does, for SQL of its own that updates the table, with
    /// the database's clock; empty when the table has no such fields.
    QString UpdateStamps(const CAuditInfo& audit, const QStringList& alreadySet = {}) const;

    QString Name;
    QString KeyCondition;
    QString SelectByKey;
    /// Sorts by the key without tempting the database to walk the whole primary index for a few rows.
    QString KeyOrder;
    std::vector<CReferrer> Referrers;
    /// The container classes whose items are of this class.
    std::vector<const CObjectDef*> Containers;
    bool HasComputedFields = false;
    /// Rises with each write of the engine to this table.
    std::uint64_t WriteCount = 0;

    QPointer<TCTL_Query> MainDataSet;
    bool MainDataSetIsStale = false;
    QPointer<TCTL_Query> LookupDataSet;
    /// The tables whose rows may show in the lookup dataset, and their write counts' sum when it was read.
    std::vector<const CRecordManager*> LookupSources;
    std::optional<std::uint64_t> LookupReadAt;

private:
    QString fColumns;
    /// Pairs of a field and its entry in the list of stamps.
    std::vector<std::pair<int, int>> fStamps;
};

/// The containers of one class: the records of a table grouped by their owner.
class CContainerManager : public AManager {
public:
    CContainerManager(CEngine& engine, const CObjectDef& def, CRecordManager& items)
        : AManager(engine, def), Items(items) {}
    bool IsRecordManager() const override { return false; }

    CRecordManager& Items;
};

CKey ValuesOf(const CRow& row, const CFieldNos& fields);
bool HasNull(const CKey& key);
/// Whether the reference's own fields hold the key of another record.
bool IsOutgoing(const CReferenceDef& reference);
/// The fields of the target that an outgoing reference's fields repeat.
const CFieldNos& TargetFieldsOf(const ADatabaseDef& definitions, const CReferenceDef& reference);
/// The fields of the owner that the items of a container reference repeat.
const CFieldNos& OwnerFieldsOf(const CObjectDef& def, const CReferenceDef& reference);
Variant DefaultOf(const CFieldDef& field);

} // namespace RO
