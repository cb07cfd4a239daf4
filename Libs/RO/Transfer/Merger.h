#pragma once

#include "RO/RecordManager.h"
#include "RO/Transfer/Import.h"

#include <map>
#include <unordered_map>
#include <unordered_set>

namespace RO::IE {

/// Brings the rows of a file into the database: translates their keys, finds the records that they stand for, and
/// writes what differs. It remembers keys only, so that a file may be larger than the memory.
class CMerger {
public:
    CMerger(ADatabase& database, bool keepExisting);

    /// The row has a value for each field of the table: empty where the file says nothing of it.
    void Merge(const CObjectDef& def, CRow& row, qint64 line);
    /// Sets the references to records that stood later in the file, and protections. `line` follows the one in hand.
    void Finish(qint64& line);
    /// By class, of the tables that the file had rows for.
    std::map<int, CIE_Counts> Counts() const;
    /// The rows that would have changed a protected record.
    int RefusedCount() const { return fRefusedCount; }
    /// The values that would have changed what defines the row -1 (`CObjectDef::DefaultRowFieldNos`), and the rows -1
    /// that the database lacks.
    int FixedCount() const { return fFixedCount; }

    std::function<void(int classNo)> BeforeWrite;
    std::function<void(const QString& text)> Log;

private:
    enum EState : char { kInserted, kUpdated, kUnchanged, kKept, kProtected };

    /// What became of a row.
    struct COutcome {
        TID Key = 0;
        EState State = kInserted;
    };

    /// A table, and what has been done to it.
    struct CTarget {
        const CRecordManager& Table;
        /// The fields that hold keys of the file.
        std::vector<std::pair<int, const CReferenceDef*>> Links = {};
        CFieldNos MatchFields = {};
        /// By the key in the file.
        std::unordered_map<TID, COutcome> Outcomes = {};
        /// The stored records that stand for a row already.
        std::unordered_set<TID> Claimed = {};
        std::map<CFieldNos, QString> InsertStatements = {};
        std::vector<std::pair<int, Variant>> InsertStamps = {};
        CIE_Counts Counts = {};
        bool WasEmpty = false;
        bool MayWrite = false;
    };

    /// A reference to a record that the file has not brought yet.
    struct CForward {
        CTarget* Target;
        TID FileKey;
        int FieldNo;
        const CReferenceDef* Reference;
        TID Value;
        qint64 Line;
    };

    /// A flag that is to protect a stored record, once what that owns has been written.
    struct CProtection {
        CTarget* Target;
        Variant Key;
        int FieldNo;
    };

    /// What a row's references tell about it.
    struct CContext {
        /// The row -1, which stands for the stored one.
        bool IsDefaultRow = false;
        bool CannotExist = false;
        bool HasProtectedOwner = false;
    };

    CTarget& TargetOf(const CObjectDef& def);
    const COutcome* Resolve(const CReferenceDef& reference, TID fileKey) const;
    CContext Translate(CTarget& target, CRow& row, TID fileKey, qint64 line);
    COutcome Store(CTarget& target, CRow& row, const CContext& context, qint64 line);
    std::optional<CRow> FindTwin(CTarget& target, const CRow& row);
    CCondition MatchCondition(const CTarget& target, const CRow& row) const;
    /// SQL for "the field holds the key of a deleted record"; empty where it cannot.
    QString DanglingCondition(const CTarget& target, int fieldNo) const;
    CFieldNos Differences(const CTarget& target, const CRow& stored, const CRow& row) const;
    EState Reconcile(CTarget& target, const CRow& stored, CRow& row, qint64 line);
    void Insert(CTarget& target, CRow& row);
    void Update(CTarget& target, const Variant& key, CFieldNos fields, CRow& row, bool stamp);
    void Write(CTarget& target, const QString& sql, const CKey& values);
    void Complete(const CForward& forward);
    TID DrawKey(const CObjectDef& def);

    ADatabase& fDatabase;
    TUDAC_Database& fConnection;
    const bool fKeepExisting;
    std::map<int, CTarget> fTargets;
    std::vector<CForward> fForwards;
    std::vector<CProtection> fProtections;
    int fRefusedCount = 0;
    int fFixedCount = 0;
    /// The keys drawn in advance.
    TID fNextKey = 1;
    TID fLastKey = 0;
};

} // namespace RO::IE
