#include "RO/Engine.h"

namespace RO {

CRecordCursor::CRecordCursor(ADatabase& database, int classNo)
    : fEngine(database.fEngine), fTable(fEngine->RecordManagerOf(classNo)) {}

CRecordCursor::~CRecordCursor() = default;

bool CRecordCursor::Open(const QString& condition, const QString& sorting, std::vector<Variant> params) {
    Close();
    const QString key = fTable.NamesOf(fTable.Def.KeyFieldNos);
    const bool isSorted = !sorting.trimmed().isEmpty();
    const bool isFiltered = !condition.trimmed().isEmpty();
    const QString source = isSorted || isFiltered ? DB::QuoteName(fTable.Def.MainViewName) : fTable.Name;
    const QString sql = "select " + key + " from " + source + (isFiltered ? " where " + condition : QString()) +
                        "\norder by " + (isSorted ? sorting : fTable.KeyOrder);
    for (auto rows = fEngine->Connection().SelectWith(sql, params); rows.Next();)
        std::ranges::move(rows.Row(), std::back_inserter(fKeys));
    return Next();
}

bool CRecordCursor::Open(const CKey& values, const CFieldNos& fields, const CFieldNos& sorting) {
    CCondition condition = fTable.Matching(fields, values);
    return Open(condition.Text, fTable.NamesOf(sorting), std::move(condition.Params));
}

void CRecordCursor::Close() {
    fKeys.clear();
    fNext = 0;
    fCurrent = nullptr;
}

bool CRecordCursor::Next() {
    const auto width = std::ssize(fTable.Def.KeyFieldNos);
    for (fCurrent = nullptr; !fCurrent && fNext < std::ssize(fKeys); fNext += width)
        fCurrent = fEngine->ReadRecord(fTable, CKey(fKeys.begin() + fNext, fKeys.begin() + fNext + width));
    return !getEof2();
}

bool CRecordCursor::getEof2() const {
    return !fCurrent;
}

CRecordPtr CRecordCursor::getCurrRecord() const {
    return fCurrent;
}

int CRecordCursor::CountRecords() {
    return static_cast<int>(fKeys.size() / fTable.Def.KeyFieldNos.size());
}

} // namespace RO
