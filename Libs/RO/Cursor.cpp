#include "RO/Cursor.h"

#include "RO/Engine.h"

namespace RO {

ACursor::~ACursor() = default;

bool ACursor::Start(std::vector<Variant> keys) {
    Close();
    fKeys = std::move(keys);
    return Next();
}

bool ACursor::Next() {
    Leave();
    for (fOnRow = false; !fOnRow && fNext < std::ssize(fKeys); fNext += fKeyWidth)
        fOnRow = Reach(CKey(fKeys.begin() + fNext, fKeys.begin() + fNext + fKeyWidth));
    return fOnRow;
}

int ACursor::CountRecords() const {
    return static_cast<int>(std::ssize(fKeys) / fKeyWidth);
}

void ACursor::Close() {
    Leave();
    fKeys.clear();
    fNext = 0;
    fOnRow = false;
}

ARecordCursor::ARecordCursor(CRecordManager& manager)
    : ACursor(std::ssize(manager.Def.KeyFieldNos)),
      fEngine(manager.fEngine.shared_from_this()),
      fManager(manager),
      fAheadRows(CEngine::kRowsAtOnce) {}

ARecordCursor::~ARecordCursor() = default;

bool ARecordCursor::Open(const CKey& values, const CFieldNos& fields, const CFieldNos& sorting) {
    CCondition condition = fManager.Matching(fields, values);
    return Open(condition.Text, fManager.NamesOf(sorting), std::move(condition.Params));
}

bool ARecordCursor::Reach(CKey key) {
    if (key.size() != 1) {
        fCurrent = fEngine->ReadRecord(fManager, key);
        return fCurrent != nullptr;
    }
    const QString text = key.front().ToString();
    if (!fAheadKeys.contains(text)) {
        fAheadRows = std::min(2 * fAheadRows, CEngine::kRowsAtOnce);
        ReadAhead();
    } else if (!AheadIsFresh()) {
        // Where the rows are written between, as they are reached, fewer are read ahead: at most one in vain.
        fAheadRows = std::max(fAheadRows / 2, 1);
        ReadAhead();
    }
    fAheadKeys.remove(text);
    const auto row = fAhead.find(text);
    fCurrent = fEngine->Adopt(fManager, key, row == fAhead.end() ? std::nullopt : std::optional(std::move(*row)));
    if (row != fAhead.end())
        fAhead.erase(row);
    return fCurrent != nullptr;
}

void ARecordCursor::ReadAhead() {
    const auto ahead = KeysAhead();
    const std::vector<Variant> keys(ahead.begin(),
                                    ahead.begin() + std::min<std::ptrdiff_t>(std::ssize(ahead), fAheadRows));
    fAheadKeys.clear();
    for (const Variant& key : keys)
        fAheadKeys.insert(key.ToString());
    fAheadChanges = TUDAC_Database::ChangeCountOfThread();
    fAheadTime.start();
    fAhead = fEngine->ReadRows(fManager, keys);
}

bool ARecordCursor::AheadIsFresh() const {
    constexpr int kMoment = 1000;
    return fAheadChanges == TUDAC_Database::ChangeCountOfThread() && !fAheadTime.hasExpired(kMoment);
}

void ARecordCursor::Leave() {
    fCurrent = nullptr;
}

bool CRecordCursor::Open(const QString& condition, const QString& sorting, std::vector<Variant> params) {
    Close();
    const QString key = fManager.NamesOf(fManager.Def.KeyFieldNos);
    const bool isSorted = !sorting.trimmed().isEmpty();
    const bool isFiltered = !condition.trimmed().isEmpty();
    const QString source = isSorted || isFiltered ? DB::QuoteName(fManager.Def.MainViewName) : fManager.Name;
    const QString sql = "select " + key + " from " + source + (isFiltered ? " where " + condition : QString()) +
                        "\norder by " + (isSorted ? sorting : fManager.KeyOrder);
    std::vector<Variant> keys;
    for (auto rows = fEngine->Connection().SelectWith(sql, params); rows.Next();)
        std::ranges::move(rows.Row(), std::back_inserter(keys));
    return Start(std::move(keys));
}

} // namespace RO
