#pragma once

#include "RO/RecordManager.h"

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
    /// Stands on no row.
    virtual void Leave() = 0;

private:
    const std::ptrdiff_t fKeyWidth;
    std::vector<Variant> fKeys;
    std::ptrdiff_t fNext = 0;
    bool fOnRow = false;
};

/// A cursor over the records of a record manager: the current row is a record, held as any other.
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
    CRecordPtr fCurrent;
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
