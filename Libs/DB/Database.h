#pragma once

#include "DB/LoginData.h"
#include "Data/DataSetUtilities.h"

#include <QObject>

#include <array>
#include <memory>
#include <span>

namespace Platform {
class CFileClaim;
}

namespace DB {

class CAttachment;
class CCursor;
class CTransaction;

/// Whether a transaction sees what others commit while it runs, or the database as it was at its start. A savepoint
/// sees what its transaction sees.
enum class EIsolation { ReadCommitted, Snapshot };

/// Firebird's codes that callers tell apart.
enum EErrorCode : int {
    kErr_LockConflict = 335544345,
    kErr_Deadlock = 335544336,
    kErr_NotValid = 335544347,
    kErr_DuplicateInIndex = 335544349,
    kErr_ForeignKey = 335544466,
    kErr_UniqueConstraint = 335544665,
    /// Also for a server that cannot be reached.
    kErr_ConnectionLost = 335544721,
    /// `TUDAC_Database::CancelOperation` has stopped the statement.
    kErr_Cancelled = 335544794,
};

/// An error of the database engine. Its message says in German what happened where the code is a known one, and
/// always ends with Firebird's own text.
class XDatabase : public EDatabaseError {
public:
    XDatabase(const QString& message, int code, QStringList arguments = {}, QString fieldName = {});

    int Code() const { return fCode; }
    /// The names in Firebird's text, such as those of the violated constraint and its table.
    const QStringList& Arguments() const { return fArguments; }
    bool IsUniqueViolation() const { return fCode == kErr_DuplicateInIndex || fCode == kErr_UniqueConstraint; }
    bool IsLockConflict() const { return fCode == kErr_LockConflict || fCode == kErr_Deadlock; }

private:
    int fCode;
    QStringList fArguments;
};

/// An error of one statement of a script. Its message names the line where that statement begins.
class XScriptError : public XDatabase {
public:
    XScriptError(const XDatabase& error, int line);

    /// Counted from 1.
    int Line() const { return fLine; }

private:
    int fLine;
};

/// The values of a statement's "?" marks, in order. They are converted to what the statement expects.
using TParams = std::span<const Variant>;

/// A column of a result.
struct CColumn {
    QString Name;
    EFieldType Type;
    /// In characters.
    int Size;
    bool Nullable;
};

/// The rows of a select, read once from first to last. It outlives a commit or rollback. Rows that are written
/// while it is being read may still turn up in it.
///
///     for (auto rows = database.Select("select A, B from T where C = ?", c); rows.Next();)
///         Use(rows[0].ToInt64(), rows["B"].ToString());
class CResult {
public:
    /// Without rows.
    CResult();
    explicit CResult(std::unique_ptr<CCursor> cursor);
    CResult(CResult&&) noexcept;
    CResult& operator=(CResult&&) noexcept;
    ~CResult();

    /// Steps to the first, then to each further row; false at the end.
    bool Next();
    const std::vector<CColumn>& Columns() const;
    Variant operator[](int column) const;
    Variant operator[](const QString& column) const;
    CRow Row() const;

private:
    std::unique_ptr<CCursor> fCursor;
};

/// Runs before the first call of the client: prepares the environment (FIREBIRD, FIREBIRD_LOCK) that lets any user,
/// and several processes at once, use the embedded engine. Child processes inherit it.
void SetUpEmbeddedEngine();

/// Shuts down the engine of this process, whose connections are all closed by then, as the process's end would. Nothing
/// where the engine has not been used.
void EndEngine();

/// To be held while the embedded engine has the file open. Raises when the file is missing, closed to this user, or
/// open in a process with another lock folder: the two would corrupt it.
std::unique_ptr<Platform::CFileClaim> ClaimFile(const CDbLoginData& login);

/// Writes a backup of the database into the file through the service manager, on the database's own machine, which
/// also reads the file's path. Raises when the backup fails.
void BackupDatabase(const CDbLoginData& login, const QString& file);

/// A name in double quotes.
QString QuoteName(const QString& name);
/// Whether the text is one unquoted SQL name of at most 31 bytes.
bool IsIdentifier(const QString& text);
/// A value as an SQL literal, for the few places where a condition travels as text.
QString ToLiteral(const Variant& value);

} // namespace DB

/// One connection to a Firebird database, embedded or over TCP.
///
/// Outside a transaction every statement commits by itself. Transactions nest: an inner one is a savepoint. All are
/// read committed by default, and wait only a few seconds for a lock. Statements are prepared once per text and reused.
/// Every failure raises `DB::XDatabase`. A lost connection is made again by the next statement outside a transaction;
/// before it, a connection to a server that has been idle a moment is probed, so that a restarted server costs the
/// user nothing.
class TUDAC_Database : public QObject {
    Q_OBJECT
public:
    /// A connection with a name, such as "_VX", can be found by it.
    explicit TUDAC_Database(QObject* owner = nullptr, const QString& name = {});
    /// Rolls back what is open.
    ~TUDAC_Database() override;

    /// Raises when there is none of that name.
    static TUDAC_Database& Named(const QString& name);

    DB::CDbLoginData Login;

    void Connect();
    /// Creates the database of `Login` (dialect 3, UTF8 with the collation UNICODE, mode 0600) and connects. Never
    /// overwrites a file. Only a database that need not survive a power cut can do without forced writes.
    void Create(bool forcedWrites = true);
    void Disconnect();
    bool IsConnected() const;
    /// Such as "3.0.11".
    QString GetDbServerEngineVersion();

    void StartTransaction(DB::EIsolation isolation = DB::EIsolation::ReadCommitted);
    /// These two end the innermost transaction. After a failed commit it is still open.
    void Commit();
    void Rollback();
    bool InTransaction() const;
    /// The open transaction and its savepoints, counted.
    std::size_t TransactionDepth() const { return fLevels.size(); }

    /// Answers the number of rows changed.
    int ExecuteWith(const QString& sql, DB::TParams params);
    /// Also runs "execute procedure" and "... returning", whose one row it delivers.
    DB::CResult SelectWith(const QString& sql, DB::TParams params);

    template <class... Args>
    int Execute(const QString& sql, const Args&... params) {
        return ExecuteWith(sql, std::array<Variant, sizeof...(Args)>{Variant(params)...});
    }
    template <class... Args>
    DB::CResult Select(const QString& sql, const Args&... params) {
        return SelectWith(sql, std::array<Variant, sizeof...(Args)>{Variant(params)...});
    }
    /// The first column of the first row; null when there is no row.
    template <class... Args>
    Variant SelectValue(const QString& sql, const Args&... params) {
        auto rows = Select(sql, params...);
        return rows.Next() ? rows[0] : Variant(nullptr);
    }

    /// The columns that a select would deliver, without running it.
    std::vector<DB::CColumn> Describe(const QString& sql);
    /// The engine's plan of a statement, without running it: how it reads each table.
    QString Plan(const QString& sql);
    /// Whether the engine would sort all rows of a select, having no index to read them in order.
    bool NeedsSort(const QString& sql);
    /// Runs statements separated by ";", or by what SET TERM says. COMMIT ends the work so far, and so does the
    /// first statement after a change of the metadata. A failure undoes the work since then.
    void ExecuteScript(const QString& script);

    /// The name must be an identifier. A step of 0 reads the value.
    std::int64_t IncGenerator(const QString& name, std::int64_t step = 1);
    void SetGeneratorValue(const QString& name, std::int64_t value);

    /// Stops the statement that runs on this connection in another thread; it raises there with `kErr_Cancelled`. Safe
    /// to call from any thread while the connection stands; does nothing when no statement runs.
    void CancelOperation();

    /// Rises with every statement that may have changed rows and with every rollback, so that what was read before
    /// can tell that it may be stale.
    std::uint64_t ChangeCount() const;
    /// Rises with every change that any connection of this thread has seen, those that are gone included, and with
    /// every commit of a transaction that has changed rows, which shows them to the other connections: what was read
    /// before it rose may be stale, whichever connection read it.
    static std::uint64_t ChangeCountOfThread();
    /// The rows that selects have delivered since the connection was made, as a measure of what a piece of work read.
    std::uint64_t RowsFetched() const;

    std::function<void()> BeforeConnect, AfterConnect;
    /// Sees every statement with its values, passwords masked.
    std::function<void(const QString& text)> OnMonitor;

Q_SIGNALS:
    void Disconnecting();
    /// After a transaction or savepoint was undone, with the `ChangeCount` at which that had begun.
    void RolledBack(std::uint64_t changeCount);

private:
    friend class DB::CTransaction;

    struct CLevel {
        std::uint64_t Serial;
        std::uint64_t ChangeCountAtStart;
    };

    /// Raises where the server has left out the role that the login names.
    void CheckRoleTaken();
    /// The live connection for a statement, which the monitor gets to see.
    DB::CAttachment& AttachmentFor(const QString& sql, DB::TParams params = {});
    void ReleaseMetadata();
    /// These two end the transaction at that depth, counted from 0, and those inside it.
    void CommitFrom(std::size_t depth);
    void RollbackFrom(std::size_t depth);

    std::unique_ptr<DB::CAttachment> fAttachment;
    /// The open transaction and its savepoints.
    std::vector<CLevel> fLevels;
    std::uint64_t fLastLevel = 0;
    std::uint64_t fChangeCount = 0;
    /// The commits of transactions that had changed rows.
    std::uint64_t fWritingCommits = 0;
    bool fChangedMetadata = false;
};

namespace DB {

/// A transaction for a scope, or a savepoint when one is already open; undone unless committed. Ending it ends those
/// opened inside it. Once an outer one has ended it, committing and rolling back do nothing.
class CTransaction {
public:
    explicit CTransaction(TUDAC_Database& database, EIsolation isolation = EIsolation::ReadCommitted);
    CTransaction(const CTransaction&) = delete;
    ~CTransaction();

    void Commit();
    void Rollback();
    bool IsOpen() const;
    bool IsSavepoint() const { return fDepth > 0; }

private:
    QPointer<TUDAC_Database> fDatabase;
    std::size_t fDepth;
    std::uint64_t fLevel;
};

} // namespace DB
