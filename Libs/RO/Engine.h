#pragma once

#include "RO/Database.h"
#include "RO/RecordManager.h"

#include <QHash>

#include <optional>
#include <unordered_map>

namespace RO {

/// What a database shares with its records, containers, cursors and datasets: the objects that are held, and the
/// knowledge of when they must be read again.
///
/// An object is as good as the database while the epoch in which it was read lasts. A rollback ends the epoch, and
/// so does any statement on the connection that may have changed rows, except the inserts and updates of records:
/// of those the engine knows whom they concern.
class CEngine : public std::enable_shared_from_this<CEngine> {
public:
    /// The statements of a scope leave the epoch as it is.
    class COwnWrites {
    public:
        explicit COwnWrites(CEngine& engine);
        COwnWrites(const COwnWrites&) = delete;
        ~COwnWrites();

    private:
        CEngine& fEngine;
    };

    CEngine(ADatabase& database, TUDAC_Database& connection, std::unique_ptr<ADatabaseDef> def);

    /// These two raise after `Close`.
    ADatabase& Database() const;
    TUDAC_Database& Connection() const;
    ADatabaseDef& Def() const { return *fDef; }
    /// Raises for a class without a table.
    AManager& ManagerOf(int classNo);
    /// Of a record class, or of a container class's items.
    CRecordManager& RecordManagerOf(int classNo);
    /// Those made so far.
    std::vector<CRecordManager*> RecordManagers() const;
    void Close();
    void ResetObjects();
    void DefinitionsChanged();

    std::uint64_t Epoch();
    void EndEpoch() { ++fEpoch; }
    /// What was written after the connection's change count was `changeCount` has been undone.
    void RolledBack(std::uint64_t changeCount);

    /// Makes the object the one that is found under this key; without `displace` only if there is none yet.
    void Register(AObject& object, const CKey& key, bool displace);
    void Unregister(AObject& object);
    ARecord* HeldRecord(int classNo, const CKey& key) const;
    AContainer* HeldContainer(int classNo, const CKey& key) const;

    /// A new record that is not yet registered and has no values: of its typed class, where the factory has one.
    CRecordPtr MakeRecord(CRecordManager& table);
    void SetRecordFactory(TRecordFactory factory) { fRecordFactory = factory; }
    CContainerPtr NewContainer(int classNo, const CKey& key);
    /// Has a held container read its rows again at its next use.
    CContainerPtr Reread(CContainerPtr container);
    CRecordPtr ReadRecord(CRecordManager& table, const CKey& key);
    /// The rows of a table of one key field whose keys are among `keys`, in one statement, by the keys' texts. Only
    /// two statements come about: that for one key and that for up to `kRowsAtOnce`.
    QHash<QString, CRow> ReadRows(CRecordManager& table, const std::vector<Variant>& keys);
    static constexpr int kRowsAtOnce = 100;
    /// The record of a row that was just read.
    CRecordPtr Adopt(CRecordManager& table, CRow row);
    /// What `ReadRecord` makes of the row of that key, read in this epoch, or of its absence: the record held of that
    /// key is then gone.
    CRecordPtr Adopt(CRecordManager& table, const CKey& key, std::optional<CRow> row);
    void DeleteRow(CRecordManager& table, const CKey& key);

    /// Remembers an insert for as long as it can be rolled back.
    void NoteInsert(ARecord& record);
    void ForgetInsert(ARecord& record);
    /// Tells the containers that have won, lost or reordered an item. `before` is null for an insert.
    void NoteWrite(const ARecord& record, const CRow* before, const CRow& after);

    /// A value as the database stores it, and back; only secret fields differ.
    Variant Encipher(const CFieldDef& field, const Variant& value) const;
    Variant Decipher(const CFieldDef& field, const Variant& value) const;

private:
    struct CHash {
        std::size_t operator()(const CIdentity& identity) const;
    };

    AObject* Held(int classNo, const CKey& key) const;
    QString KeyFile() const;
    bool HoldsSecrets() const;

    ADatabase* fDatabase;
    QPointer<TUDAC_Database> fConnection;
    std::unique_ptr<ADatabaseDef> fDef;
    TRecordFactory fRecordFactory = nullptr;
    /// By class number, made at the first use.
    std::vector<std::unique_ptr<AManager>> fManagers;
    /// Owns nothing: an object takes itself out when it ends.
    std::unordered_map<CIdentity, AObject*, CHash> fObjects;
    std::map<std::uint64_t, ARecord*> fInserts;
    std::uint64_t fEpoch = 1;
    std::uint64_t fChangeCount = 0;
    int fOwnWrites = 0;
};

/// One save of several objects. Unless it is committed, the database and the objects are afterwards as they were.
class CSaveUnit {
public:
    /// A single statement needs no transaction.
    CSaveUnit(CEngine& engine, bool needsTransaction);
    ~CSaveUnit();

    void OnFailure(std::function<void()> undo);
    void Commit();

private:
    CEngine::COwnWrites fOwnWrites;
    std::optional<DB::CTransaction> fTransaction;
    std::vector<std::function<void()>> fUndo;
};

} // namespace RO
