#pragma once

#include "BTL/ProgressShowFlags.h"
#include "RO/Database.h"

#include <deque>
#include <set>

namespace RO {

/// Copies records of one class, the main records, into another database of the same definition, with all that they
/// refer to and own. A record that the destination has already, its twin, is used and not copied again.
///
/// The steps are virtual so that a descendant can take part. One that answers null or false leaves that much out.
class ADbToDbDataCopier {
public:
    /// Condition and sorting select the main records; both are SQL on the class's main view.
    ADbToDbDataCopier(ADatabase& source, ADatabase& destination, int classNo, QString condition, QString sorting,
                      bool overwrite);
    virtual ~ADbToDbDataCopier();

    /// One transaction in the destination: a failure raises, and changes nothing in either database.
    void Execute();

    /// Told before each main record; answering false cancels the copy with `EAbort`.
    std::function<bool(int done, int total)> OnProgress;
    /// What the copy shows to the user: its progress, which may offer to cancel, its failure before it is raised, and
    /// how many main records it has copied.
    BTL::CProgressShowFlags Flags;

    virtual void DoPrepare();
    virtual CRecordPtr DoCopyMainRecord(ARecord& source);
    /// The record that stands for `source` in the destination, copied now unless that has been done.
    virtual CRecordPtr DoCopyRecord(ARecord& source);
    virtual bool DoAfterCopyMainRecord(ARecord& source, ARecord* destination);
    /// Once for each record; `destination` is null for one that was left out.
    virtual bool DoAfterCopyRecord(ARecord& source, ARecord* destination);
    virtual CRecordPtr DoCreateDstRecord(ARecord& source);
    /// Fields, references and the save.
    virtual bool DoCopyRecordData(ARecord& source, ARecord& destination);
    /// All stored fields but keys, references and bookkeeping.
    virtual bool DoCopyFields(ARecord& source, ARecord& destination);
    /// What the record refers to; then the record is saved; then what it owns.
    virtual bool DoCopyReferences(ARecord& source, ARecord& destination);
    virtual bool DoCopyReference(ARecord& source, ARecord& destination, const CReferenceDef& reference);
    /// By the key where that means the same in every database, else by the secondary key.
    virtual CRecordPtr FindTwinDstRecord(ARecord& source);
    virtual void BeforeCommit();

protected:
    /// Whether a field of a twin takes the source's value.
    virtual bool Replaces(const ARecord& twin, int field) const;
    /// Whether a twin gets the owned records that it lacks.
    virtual bool Completes() const;
    /// After the destination's transaction has ended, either way.
    virtual void Finish(bool committed);

    /// The first record with these values that does not stand for another source record yet.
    CRecordPtr FindFreeRecord(int classNo, const CKey& values, const CFieldNos& fields);
    bool WasCopied(int classNo, TID id) const;

    ADatabase& fSource;
    ADatabase& fDestination;
    const int fClassNo;

private:
    using TRecordId = std::tuple<int, TID, QString>;
    static TRecordId IdOf(const ARecord& record);

    /// Answers how many main records it has copied.
    int Copy();
    CRecordPtr CopyOnce(ARecord& source);
    bool Takes(const ARecord& destination, int field) const;
    bool CopyOwned(ARecord& source, const CReferenceDef& reference);
    bool CopyTarget(ARecord& source, ARecord& destination, const CReferenceDef& reference);
    bool IsMain(const ARecord& source) const;
    /// A field's value as the destination would hold it; nothing when that needs a record which it lacks.
    std::optional<Variant> TranslatedValue(ARecord& source, int field);

    const QString fCondition;
    const QString fSorting;
    const bool fOverwrite;
    /// The destination's key for each source record met so far; empty for one that was left out.
    std::map<TRecordId, CKey> fCopies;
    std::set<TRecordId> fClaimed;
    std::set<TRecordId> fMainRecords;
    /// The records whose references are being copied and which are not saved yet. What is owned waits for them.
    std::map<TRecordId, CRecordPtr> fUnsaved;
    std::deque<CRecordPtr> fWaiting;
};

/// Adds the records that the destination lacks. With `overwrite` twins take the source's values, else they stay.
class CDbToDbDataCopier : public ADbToDbDataCopier {
public:
    using ADbToDbDataCopier::ADbToDbDataCopier;
};

/// Changes no value of the destination, but fills the empty fields of twins and adds the records that they lack.
class CDbToDbDataComplementaryCopier : public ADbToDbDataCopier {
public:
    CDbToDbDataComplementaryCopier(ADatabase& source, ADatabase& destination, int classNo, QString condition,
                                   QString sorting);

protected:
    bool Replaces(const ARecord& twin, int field) const override;
    bool Completes() const override;
};

/// Copies into an archive. Each copy notes its source's key and the time, is found by that key again, and is brought
/// up to date when its source is archived once more.
class CDbToDbArchivist : public ADbToDbDataCopier {
public:
    CDbToDbArchivist(ADatabase& source, ADatabase& destination, int classNo, QString condition, QString sorting);

    /// Deletes a main record from the source once it and all that it owns are safely in the archive.
    bool RemovesFromSource = false;

    void DoPrepare() override;
    bool DoAfterCopyMainRecord(ARecord& source, ARecord* destination) override;
    bool DoAfterCopyRecord(ARecord& source, ARecord* destination) override;
    CRecordPtr FindTwinDstRecord(ARecord& source) override;
    void BeforeCommit() override;

protected:
    void Finish(bool committed) override;

private:
    std::vector<CKey> fArchived;
    std::optional<CTransaction> fRemoval;
};

} // namespace RO
