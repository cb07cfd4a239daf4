#pragma once

#include "RO/RecordManager.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>

#include <span>

namespace RO {

/// Walks forward over rows that an opening has selected, one at a time. The selection is fixed at the opening; each
/// row is read when it is reached, and skipped when it is gone by then.
class ACursor {
public:
    ACursor(const ACursor&) = delete;
    virtual ~ACursor();

    /// Steps to the next row that is still there; false at the end.
    bool Next();
    /// Whether it stands past the last row; also before the first opening and after `Close`.
    bool getEof2() const { return !fOnRow; }
    /// The rows selected at the opening.
    int CountRecords() const;
    void Close();

protected:
    /// A row is found by `keyWidth` values.
    explicit ACursor(int keyWidth) : fKeyWidth(keyWidth) {}

    /// Takes the keys of the selected rows, one row after the other, and stands on the first row still there.
    bool Start(std::vector<Variant> keys);
    /// Reads the row of this key and stands on it; false when it is gone.
    virtual bool Reach(CKey key) = 0;
    /// The keys from that of the row being reached on, to the last.
    std::span<const Variant> KeysAhead() const { return std::span(fKeys).subspan(fNext); }
    /// Stands on no row.
    virtual void Leave() = 0;

private:
    const std::ptrdiff_t fKeyWidth;
    std::vector<Variant> fKeys;
    std::ptrdiff_t fNext = 0;
    bool fOnRow = false;
};

/// A cursor over the records of a record manager: the current row is a record, held as any other. The rows of a
/// table of one key field are read up to a hundred at a time as they are reached; a write between, or a pause longer
/// than a moment, has the rest read again, and fewer at a time while writes go on.
class ARecordCursor : public ACursor {
public:
    ~ARecordCursor() override;

    /// Condition and sorting are SQL on the main view, with the values of the condition's parameters; without a
    /// sorting, the key's order. Answers whether there is a record.
    virtual bool Open(const QString& condition = {}, const QString& sorting = {}, std::vector<Variant> params = {}) = 0;
    /// The records with these values in these fields, null matching null, sorted by those fields.
    bool Open(const CKey& values, const CFieldNos& fields, const CFieldNos& sorting);
    /// Null past the last record.
    CRecordPtr getCurrRecord() const { return fCurrent; }
    CRecordManager& getManager() const { return fManager; }

protected:
    explicit ARecordCursor(CRecordManager& manager);

    bool Reach(CKey key) override;
    void Leave() override;

    /// Keeps the records' engine while the cursor lives.
    const std::shared_ptr<CEngine> fEngine;
    CRecordManager& fManager;

private:
    /// Reads the rows of the next keys at once.
    void ReadAhead();
    /// Whether the rows read ahead are still as good as rows read now: nothing was written since on any connection,
    /// and they are not older than a moment.
    bool AheadIsFresh() const;

    CRecordPtr fCurrent;
    /// The keys read ahead, with the rows of those still there, by their texts.
    QSet<QString> fAheadKeys;
    QHash<QString, CRow> fAhead;
    /// How many rows are read at once: fewer while they are written between.
    int fAheadRows;
    std::uint64_t fAheadChanges = 0;
    QElapsedTimer fAheadTime;
};

/// The engine's record cursor: it selects by SQL on the main view, and on the bare table where neither condition nor
/// sorting needs the view.
class CRecordCursor : public ARecordCursor {
public:
    explicit CRecordCursor(CRecordManager& manager) : ARecordCursor(manager) {}

    using ARecordCursor::Open;
    bool Open(const QString& condition = {}, const QString& sorting = {}, std::vector<Variant> params = {}) override;
};

} // namespace RO
