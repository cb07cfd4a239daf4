#include "DB/Engine/Cursor.h"

#include "DB/Engine/Attachment.h"

namespace DB {
namespace {

XDatabase Closed() {
    return {"Die Verbindung zur Datenbank wurde beendet, bevor alle Daten gelesen waren. Bitte wiederholen Sie den "
            "Vorgang.",
            kErr_ConnectionLost};
}

} // namespace

CCursor::CCursor(CAttachment& attachment, std::unique_ptr<CStatement> statement)
    : fAttachment(&attachment),
      fStatement(std::move(statement)),
      fFormat(fStatement->Output),
      fMessage(fFormat->Length()) {
    attachment.fCursors.push_back(this);
}

CCursor::~CCursor() {
    CloseResultSet(); // Nobody is left to be told that rows remain.
    Abandon();
}

void CCursor::Open(TParams params, std::shared_ptr<Firebird::ITransaction> transaction) {
    CloseResultSet();
    fTransaction = std::move(transaction);
    fDepth = fAttachment->fDepth;
    fStatement->Bind(params, fAttachment->BlobsIn(fTransaction.get()));
    fResultSet.reset(fStatement->Handle->openCursor(&fAttachment->fStatus, fTransaction.get(),
                                                    fStatement->Input.Metadata(), fStatement->Parameters.data(),
                                                    fFormat->Metadata(), 0));
    if (fResultSet->fetchNext(&fAttachment->fStatus, fMessage.data()) == Firebird::IStatus::RESULT_OK)
        fInMessage = kFirstRow;
    else
        Close();
}

void CCursor::TakeSingleRow(bool hasRow) {
    fInMessage = hasRow ? kFirstRow : kNoRow;
}

bool CCursor::Fetch() {
    if (!fResultSet)
        return false;
    try {
        if (fResultSet->fetchNext(&fAttachment->fStatus, fMessage.data()) == Firebird::IStatus::RESULT_OK)
            return true;
    } catch (const XDatabase&) {
        fFailure = std::current_exception();
    }
    Close();
    return false;
}

bool CCursor::Next() {
    if (fInMessage == kFirstRow || Fetch()) {
        fInMessage = kCurrentRow;
    } else if (fRowsAhead.empty()) {
        RaiseFailure();
        return false;
    } else {
        fRowInMemory = std::move(fRowsAhead.front());
        fRowsAhead.pop_front();
    }
    if (fAttachment)
        ++fAttachment->fRowsFetched;
    return true;
}

Variant CCursor::Value(int column) const {
    if (column < 0 || column >= fFormat->Count())
        throw XDatabase(QString("Das Ergebnis hat keine Spalte %1.").arg(column), 0);
    if (fInMessage != kCurrentRow) {
        if (fRowInMemory.empty())
            throw XDatabase("Das Ergebnis steht auf keinem Datensatz.", 0);
        return fRowInMemory[column];
    }
    if (!fFormat->IsBlob(column))
        return fFormat->Read(fMessage.data(), column);
    if (!fAttachment)
        throw Closed();
    auto* transaction = fTransaction ? fTransaction.get() : fAttachment->CurrentTransaction();
    return fFormat->ReadBlob(fMessage.data(), column, fAttachment->BlobsIn(transaction));
}

CRow CCursor::Row() const {
    CRow row;
    row.reserve(fFormat->Count());
    for (int column = 0; column < fFormat->Count(); ++column)
        row.push_back(Value(column));
    return row;
}

void CCursor::ReadAhead() {
    if (!fStatement)
        return;
    try {
        const auto inMessage = std::exchange(fInMessage, kCurrentRow);
        if (inMessage == kCurrentRow)
            fRowInMemory = Row();
        else if (inMessage == kFirstRow)
            fRowsAhead.push_back(Row());
        while (Fetch())
            fRowsAhead.push_back(Row());
    } catch (const XDatabase&) {
        fFailure = std::current_exception();
    }
    fInMessage = kNoRow;
    Close();
}

void CCursor::RaiseFailure() const {
    if (fFailure)
        std::rethrow_exception(fFailure);
}

void CCursor::Abandon() {
    if (!fAttachment)
        return;
    if (fResultSet)
        fFailure = std::make_exception_ptr(Closed());
    Close();
    std::erase(fAttachment->fCursors, this);
    fAttachment = nullptr;
}

void CCursor::CloseResultSet() {
    try {
        if (fResultSet)
            EndWith(fResultSet, &Firebird::IResultSet::close, fAttachment->fStatus);
    } catch (const XDatabase&) {
        // The engine has closed it already, after an error that its reader gets to see.
        fResultSet.reset();
    }
}

void CCursor::Close() {
    CloseResultSet();
    fTransaction.reset();
    if (fStatement)
        fAttachment->GiveBack(std::move(fStatement));
}

CResult::CResult() = default;
CResult::CResult(std::unique_ptr<CCursor> cursor) : fCursor(std::move(cursor)) {}
CResult::CResult(CResult&&) noexcept = default;
CResult& CResult::operator=(CResult&&) noexcept = default;
CResult::~CResult() = default;

bool CResult::Next() {
    return fCursor && fCursor->Next();
}

const std::vector<CColumn>& CResult::Columns() const {
    return fCursor->Columns();
}

Variant CResult::operator[](int column) const {
    return fCursor->Value(column);
}

Variant CResult::operator[](const QString& column) const {
    const auto& columns = Columns();
    const auto found = std::ranges::find_if(
        columns, [&](const CColumn& candidate) { return candidate.Name.compare(column, Qt::CaseInsensitive) == 0; });
    if (found == columns.end())
        throw XDatabase(QString("Das Ergebnis hat keine Spalte %1.").arg(column), 0);
    return fCursor->Value(int(found - columns.begin()));
}

CRow CResult::Row() const {
    return fCursor->Row();
}

} // namespace DB
