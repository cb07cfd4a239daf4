#pragma once

#include "DB/Engine/Connect.h"
#include "DB/Engine/Statement.h"

#include <QCache>
#include <QElapsedTimer>

namespace DB {

/// A live connection: its transactions, its prepared statements and its open cursors.
///
/// Outside the caller's transaction a statement that writes gets one of its own, and selects share a read-only one.
/// Being read committed, that one holds back no garbage collection, however long a list stays open.
class CAttachment {
public:
    /// `changeCount` is raised by everything that may write.
    CAttachment(const CDbLoginData& login, EOpenMode mode, std::uint64_t& changeCount);
    ~CAttachment();

    const CDbLoginData& Login() const { return fLogin; }
    bool IsLost() const { return fStatus.ConnectionLost(); }
    /// Once a server's connection has been idle a while, asks the server whether it still stands, so that a server
    /// that was restarted meanwhile is found before the next work begins rather than by its first statement. Never
    /// raises; `IsLost` tells.
    void ProbeAfterIdle();

    void StartTransaction(EIsolation isolation = EIsolation::ReadCommitted);
    void Commit();
    void Rollback();
    /// The depth counts from 1.
    void SetSavepoint(std::size_t depth);
    void ReleaseSavepoint(std::size_t depth);
    void RollbackToSavepoint(std::size_t depth);

    int Execute(const QString& sql, TParams params);
    /// For a change of the metadata, which is never prepared for reuse.
    void ExecuteOnce(const QString& sql);
    std::unique_ptr<CCursor> Select(const QString& sql, TParams params);
    std::vector<CColumn> Describe(const QString& sql);
    QString Plan(const QString& sql);

    /// Lets go of the statements and cursors, which keep the engine from changing the tables they use.
    void ReleaseMetadata();

    /// Has the engine stop the statement that runs on this connection in another thread, which then raises. The one
    /// call that another thread may make while this connection is in use.
    void Cancel();

    /// The rows that the cursors of this connection have delivered.
    std::uint64_t RowsFetched() const { return fRowsFetched; }

private:
    friend class CCursor;
    using TSharedTransaction = std::shared_ptr<Firebird::ITransaction>;

    GRef<Firebird::ITransaction> Begin(bool readOnly, EIsolation isolation = EIsolation::ReadCommitted);
    const TSharedTransaction& Reader();
    Firebird::ITransaction* CurrentTransaction();
    CBlobAccess BlobsIn(Firebird::ITransaction* transaction);
    /// Runs `work` in the caller's transaction, or else in one that is committed at once.
    template <class Work>
    auto Write(Work work);

    // A statement is out of the cache while it is in use, so that the same text can be open twice.
    std::unique_ptr<CStatement> Take(const QString& sql);
    std::unique_ptr<CStatement> TakeFor(const QString& sql, TParams params);
    void GiveBack(std::unique_ptr<CStatement> statement);

    int Run(CStatement& statement, TParams params, Firebird::ITransaction* transaction, char* row);
    void ReadCursorsAhead(std::size_t fromDepth);

    CDbLoginData fLogin;
    std::uint64_t& fChangeCount;
    std::uint64_t fRowsFetched = 0;
    CStatus fStatus;
    COpenDatabase fDatabase;
    GRef<Firebird::ITransaction> fTransaction;
    /// 0 outside a transaction, 1 inside, and one more for each savepoint.
    std::size_t fDepth = 0;
    TSharedTransaction fReader;
    int fReaderUses = 0;
    QCache<QString, CStatement> fStatements;
    std::vector<CCursor*> fCursors;
    /// Since the last work outside a transaction.
    QElapsedTimer fIdle;
};

} // namespace DB
