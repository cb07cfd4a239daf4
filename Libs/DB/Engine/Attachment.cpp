#include "DB/Engine/Attachment.h"

#include "DB/Engine/Cursor.h"
#include "DB/SqlText.h"

#include <QDeadlineTimer>
#include <QScopeGuard>

namespace DB {
namespace {

constexpr int kLockSeconds = 3;
/// Idle for this long, a connection to a server is probed before its next work: a round trip now and then.
constexpr int kProbeAfterMs = 50;
constexpr int kCachedStatements = 200;
/// A transaction keeps the temporary blobs of its selects until it ends, so the shared one is renewed now and then.
constexpr int kUsesPerReader = 5000;

/// For tidying up, where nothing more can be done about a failure: the engine undoes what a lost connection has left.
template <class Work>
void Attempt(Work work) {
    try {
        work();
    } catch (const XDatabase& error) {
        if (error.Code() != kErr_ConnectionLost)
            qWarning("%s", error.what());
    }
}

} // namespace

CAttachment::CAttachment(const CDbLoginData& login, EOpenMode mode, std::uint64_t& changeCount)
    : fLogin(login), fChangeCount(changeCount), fDatabase(OpenDatabase(login, mode)), fStatements(kCachedStatements) {
    fIdle.start();
}

CAttachment::~CAttachment() {
    while (!fCursors.empty())
        fCursors.back()->Abandon();
    fStatements.clear();
    fReader.reset();
    if (fTransaction)
        Attempt([this] { Rollback(); });
    Attempt([this] { EndWith(fDatabase.Handle, &Firebird::IAttachment::detach, fStatus); });
}

void CAttachment::ProbeAfterIdle() {
    if (fLogin.IsEmbedded())
        return;
    const bool isIdle = fIdle.elapsed() >= kProbeAfterMs;
    fIdle.start();
    if (isIdle)
        Attempt([this] { fDatabase.Handle->ping(&fStatus); });
}

GRef<Firebird::ITransaction> CAttachment::Begin(bool readOnly, EIsolation isolation) {
    const unsigned char access = readOnly ? isc_tpb_read : isc_tpb_write;
    std::vector<unsigned char> options{isc_tpb_version3, access, isc_tpb_wait, isc_tpb_lock_timeout, 1, kLockSeconds};
    if (isolation == EIsolation::Snapshot)
        options.push_back(isc_tpb_concurrency);
    else
        options.insert(options.end(), {isc_tpb_read_committed, isc_tpb_rec_version});
    return GRef<Firebird::ITransaction>(
        fDatabase.Handle->startTransaction(&fStatus, unsigned(options.size()), options.data()));
}

const CAttachment::TSharedTransaction& CAttachment::Reader() {
    if (!fReader) {
        fReaderUses = 0;
        fReader.reset(Begin(true).release(), [this](Firebird::ITransaction* reader) {
            GRef<Firebird::ITransaction> transaction(reader);
            Attempt([&] { EndWith(transaction, &Firebird::ITransaction::commit, fStatus); });
        });
    }
    return fReader;
}

Firebird::ITransaction* CAttachment::CurrentTransaction() {
    return fTransaction ? fTransaction.get() : Reader().get();
}

CBlobAccess CAttachment::BlobsIn(Firebird::ITransaction* transaction) {
    return {fStatus, fDatabase.Handle.get(), transaction};
}

void CAttachment::StartTransaction(EIsolation isolation) {
    fTransaction = Begin(false, isolation);
    fDepth = 1;
}

void CAttachment::Commit() {
    ReadCursorsAhead(1);
    EndWith(fTransaction, &Firebird::ITransaction::commit, fStatus);
    fDepth = 0;
}

void CAttachment::Rollback() {
    ReadCursorsAhead(1);
    auto transaction = std::move(fTransaction);
    fDepth = 0;
    EndWith(transaction, &Firebird::ITransaction::rollback, fStatus);
}

void CAttachment::SetSavepoint(std::size_t depth) {
    ExecuteOnce(QString("savepoint S%1").arg(depth));
    fDepth = depth + 1;
}

void CAttachment::ReleaseSavepoint(std::size_t depth) {
    ExecuteOnce(QString("release savepoint S%1").arg(depth));
    fDepth = depth;
    for (auto* cursor : fCursors)
        cursor->fDepth = std::min(cursor->fDepth, depth);
}

void CAttachment::RollbackToSavepoint(std::size_t depth) {
    ReadCursorsAhead(depth + 1);
    ExecuteOnce(QString("rollback to savepoint S%1").arg(depth));
    ReleaseSavepoint(depth);
}

void CAttachment::ReadCursorsAhead(std::size_t fromDepth) {
    for (auto* cursor : fCursors)
        if (cursor->fDepth >= fromDepth)
            cursor->ReadAhead();
}

void CAttachment::Cancel() {
    // A status of its own: the thread at work uses the connection's.
    CStatus status;
    try {
        fDatabase.Handle->cancelOperation(&status, fb_cancel_raise);
    } catch (const XDatabase&) {
        // Nothing was running, or the connection has gone: either way nothing is left to stop.
    }
}

void CAttachment::ReleaseMetadata() {
    ReadCursorsAhead(0);
    fStatements.clear();
    fReader.reset();
}

std::unique_ptr<CStatement> CAttachment::Take(const QString& sql) {
    if (auto* cached = fStatements.take(sql))
        return std::unique_ptr<CStatement>(cached);
    return std::make_unique<CStatement>(fStatus, *fDatabase.Handle, CurrentTransaction(), sql);
}

std::unique_ptr<CStatement> CAttachment::TakeFor(const QString& sql, TParams params) {
    auto statement = Take(sql);
    const auto widened = statement->WidenedFor(params);
    if (widened.isEmpty())
        return statement;
    GiveBack(std::move(statement));
    return Take(widened);
}

void CAttachment::GiveBack(std::unique_ptr<CStatement> statement) {
    const auto sql = statement->Sql;
    fStatements.insert(sql, statement.release());
}

template <class Work>
auto CAttachment::Write(Work work) {
    const bool isOwn = !fTransaction;
    if (isOwn)
        StartTransaction();
    const auto undo = qScopeGuard([&] {
        if (isOwn && fTransaction)
            Attempt([this] { Rollback(); });
    });
    auto result = work(fTransaction.get());
    if (isOwn)
        Commit();
    return result;
}

int CAttachment::Run(CStatement& statement, TParams params, Firebird::ITransaction* transaction, char* row) {
    ++fChangeCount;
    // Having waited for a row, the engine reports a conflict even though the other transaction has ended by then.
    for (const QDeadlineTimer deadline(kLockSeconds * 1000 - 100, Qt::CoarseTimer);;) {
        try {
            statement.Bind(params, BlobsIn(transaction));
            statement.Handle->execute(&fStatus, transaction, statement.Input.Metadata(), statement.Parameters.data(),
                                      row ? statement.Output->Metadata() : nullptr, row);
            return statement.InsertsOneRow ? 1 : int(statement.Handle->getAffectedRecords(&fStatus));
        } catch (const XEngine& error) {
            if (!error.Has(isc_update_conflict) || deadline.hasExpired())
                throw;
        }
    }
}

int CAttachment::Execute(const QString& sql, TParams params) {
    auto statement = TakeFor(sql, params);
    if (statement->HasCursor) {
        GiveBack(std::move(statement));
        for (const auto cursor = Select(sql, params); cursor->Next();) {
        }
        return 0;
    }
    const auto giveBack = qScopeGuard([&] { GiveBack(std::move(statement)); });
    std::vector<char> row(statement->Output->Length());
    return Write([&](Firebird::ITransaction* transaction) { return Run(*statement, params, transaction, row.data()); });
}

void CAttachment::ExecuteOnce(const QString& sql) {
    Write([&](Firebird::ITransaction* transaction) {
        return fDatabase.Handle->execute(&fStatus, transaction, 0, sql.toUtf8().constData(), SQL_DIALECT_V6, nullptr,
                                         nullptr, nullptr, nullptr);
    });
}

std::unique_ptr<CCursor> CAttachment::Select(const QString& sql, TParams params) {
    auto cursor = std::make_unique<CCursor>(*this, TakeFor(sql, params));
    auto& statement = *cursor->fStatement;
    if (!statement.Writes && !fTransaction) {
        if (++fReaderUses > kUsesPerReader)
            fReader.reset();
        try {
            cursor->Open(params, Reader());
            return cursor;
        } catch (const XEngine& error) {
            if (!error.Has(isc_read_only_trans))
                throw;
            statement.Writes = true;
        }
    }
    return Write([&](Firebird::ITransaction* transaction) {
        const bool writes = statement.Writes;
        if (statement.HasCursor) {
            fChangeCount += writes;
            cursor->Open(params, TSharedTransaction(TSharedTransaction(), transaction));
        } else {
            // "... returning" delivers a row of nulls where it has hit none.
            const int changed = Run(statement, params, transaction, cursor->fMessage.data());
            cursor->TakeSingleRow(statement.Output->Count() > 0 && (changed > 0 || FirstKeyword(sql) == "EXECUTE"));
        }
        // A statement that writes must have run to its end before its work can be committed.
        if (writes) {
            cursor->ReadAhead();
            cursor->RaiseFailure();
        }
        return std::move(cursor);
    });
}

std::vector<CColumn> CAttachment::Describe(const QString& sql) {
    auto statement = Take(sql);
    auto columns = statement->Output->Columns();
    GiveBack(std::move(statement));
    return columns;
}

QString CAttachment::Plan(const QString& sql) {
    auto statement = Take(sql);
    const auto plan = QString::fromUtf8(statement->Handle->getPlan(&fStatus, false)).trimmed();
    GiveBack(std::move(statement));
    return plan;
}

} // namespace DB
