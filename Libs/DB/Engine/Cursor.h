#pragma once

#include "DB/Engine/Statement.h"

#include <deque>

namespace DB {

/// What stands behind a `CResult`. It reads row by row from the engine for as long as its transaction lasts; before
/// that ends, it reads the remaining rows ahead into memory.
class CCursor {
public:
    CCursor(CAttachment& attachment, std::unique_ptr<CStatement> statement);
    CCursor(const CCursor&) = delete;
    ~CCursor();

    bool Next();
    const std::vector<CColumn>& Columns() const { return fFormat->Columns(); }
    /// Of the current row; the last row stays readable at the end.
    Variant Value(int column) const;
    CRow Row() const;

private:
    friend class CAttachment;

    /// Also fetches the first row, so that a select fails where it is run.
    void Open(TParams params, std::shared_ptr<Firebird::ITransaction> transaction);
    /// Takes the row that a statement without a cursor has left in the message.
    void TakeSingleRow(bool hasRow);
    bool Fetch();
    /// A failure waits until the reader has reached it.
    void ReadAhead();
    void RaiseFailure() const;
    /// The connection ends.
    void Abandon();
    void CloseResultSet();
    void Close();

    CAttachment* fAttachment;
    std::unique_ptr<CStatement> fStatement;
    std::shared_ptr<const CMessageFormat> fFormat;
    /// Owns only the shared read-only transaction.
    std::shared_ptr<Firebird::ITransaction> fTransaction;
    std::size_t fDepth = 0;
    GRef<Firebird::IResultSet> fResultSet;

    std::vector<char> fMessage;
    enum { kNoRow, kFirstRow, kCurrentRow } fInMessage = kNoRow;
    CRow fRowInMemory;
    std::deque<CRow> fRowsAhead;
    std::exception_ptr fFailure;
};

} // namespace DB
