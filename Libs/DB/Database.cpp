#include "DB/Database.h"

#include "DB/Engine/Attachment.h"
#include "DB/Engine/Cursor.h"
#include "DB/SqlText.h"

#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>

using namespace DB;

namespace {

/// All connections of the process.
struct CRegistry {
    QMutex Mutex;
    std::vector<TUDAC_Database*> Databases;
    /// The changes that connections now gone had seen.
    std::uint64_t GoneChanges = 0;
};

CRegistry& Registry() {
    // Never freed, since a connection may outlive the static objects.
    static auto* const registry = new CRegistry;
    return *registry;
}

QString MonitorText(const QString& sql, TParams params) {
    const bool isSecret = sql.contains("PASSWORD", Qt::CaseInsensitive);
    QStringList values;
    for (const auto& value : params) {
        if (value.Type() == kVar_Bytes)
            values << QString("<%1 Bytes>").arg(value.ToBytes().size());
        else
            values << (isSecret && value.IsText() ? "'***'" : ToLiteral(value));
    }
    return (isSecret ? MaskLiterals(sql) : sql) + (values.isEmpty() ? "" : " [" + values.join(", ") + ']');
}

const QString& CheckedGenerator(const QString& name) {
    if (!IsIdentifier(name))
        throw XDatabase(QString("\"%1\" ist kein Name eines Generators.").arg(name), 0);
    return name;
}

/// What only the engine's command-line tool understands; our connections are set up that way already.
bool IsToolSetting(const QString& statement) {
    static const QRegularExpression setting(R"(^set\s+(sql\s+dialect|names|autoddl)\b)",
                                            QRegularExpression::CaseInsensitiveOption);
    return setting.match(statement).hasMatch();
}

} // namespace

TUDAC_Database::TUDAC_Database(QObject* owner, const QString& name) : QObject(owner) {
    setObjectName(name);
    const QMutexLocker lock(&Registry().Mutex);
    Registry().Databases.push_back(this);
}

TUDAC_Database::~TUDAC_Database() {
    Disconnect();
    const QMutexLocker lock(&Registry().Mutex);
    std::erase(Registry().Databases, this);
    Registry().GoneChanges += fChangeCount + fWritingCommits;
}

TUDAC_Database& TUDAC_Database::Named(const QString& name) {
    const QMutexLocker lock(&Registry().Mutex);
    const auto& databases = Registry().Databases;
    const auto found = std::find_if(databases.rbegin(), databases.rend(),
                                    [&](const TUDAC_Database* database) { return database->objectName() == name; });
    if (name.isEmpty() || found == databases.rend())
        throw XDatabase(QString("Es gibt keine Datenbankverbindung \"%1\".").arg(name), 0);
    return **found;
}

void TUDAC_Database::Connect() {
    if (IsConnected())
        return;
    if (BeforeConnect)
        BeforeConnect();
    fAttachment = std::make_unique<CAttachment>(Login, kOM_Attach, fChangeCount);
    ++fChangeCount;
    auto undo = qScopeGuard([this] { Disconnect(); });
    CheckRoleTaken();
    if (AfterConnect)
        AfterConnect();
    undo.dismiss();
}

void TUDAC_Database::CheckRoleTaken() {
    // The server logs in without a role that it does not know or has not given to the user, and every read is then
    // refused for a reason that the refusal does not name. SYSDBA and the owner may do everything without it.
    if (Login.IsEmbedded() || Login.Role.isEmpty())
        return;
    const QString role = IsIdentifier(Login.Role) ? Login.Role.toUpper() : Login.Role;
    auto login =
        Select("select trim(current_role), trim(current_user), (select trim(RDB$OWNER_NAME) from RDB$RELATIONS "
               "where RDB$RELATION_NAME = 'RDB$DATABASE') from RDB$DATABASE");
    login.Next();
    const QString user = login[1].ToString();
    if (login[0].ToString() == role || user == "SYSDBA" || user == login[2].ToString())
        return;
    throw XDatabase(QString("Der Datenbankbenutzer %1 kann die Rolle %2 nicht annehmen: Die Datenbank \"%3\" kennt "
                            "sie nicht, oder sie ist ihm dort nicht gegeben. Bitte prüfen Sie den Namen der Rolle, "
                            "oder lassen Sie sie ihm vom Administrator des Servers geben (grant %2 to %1).")
                        .arg(Login.UserName, role, Login.getDatabaseURL()),
                    0);
}

void TUDAC_Database::Create(bool forcedWrites) {
    Disconnect();
    const auto mode = forcedWrites ? kOM_Create : kOM_CreateWithoutForcedWrites;
    fAttachment = std::make_unique<CAttachment>(Login, mode, fChangeCount);
    Execute("alter character set UTF8 set default collation UNICODE");
}

void TUDAC_Database::Disconnect() {
    if (!IsConnected())
        return;
    Q_EMIT Disconnecting();
    fAttachment.reset();
    fChangedMetadata = false;
    if (InTransaction()) {
        const std::uint64_t start = fLevels.front().ChangeCountAtStart;
        fLevels.clear();
        ++fChangeCount;
        Q_EMIT RolledBack(start);
    }
}

void TUDAC_Database::CancelOperation() {
    if (fAttachment)
        fAttachment->Cancel();
}

bool TUDAC_Database::IsConnected() const {
    return fAttachment != nullptr;
}

QString TUDAC_Database::GetDbServerEngineVersion() {
    return SelectValue("select rdb$get_context('SYSTEM', 'ENGINE_VERSION') from RDB$DATABASE").ToString();
}

CAttachment& TUDAC_Database::AttachmentFor(const QString& sql, TParams params) {
    if (OnMonitor && !sql.isEmpty())
        OnMonitor(MonitorText(sql, params));
    if (!fAttachment)
        throw XDatabase("Es besteht keine Verbindung zur Datenbank.", 0);
    if (!InTransaction())
        fAttachment->ProbeAfterIdle();
    if (fAttachment->IsLost()) {
        if (InTransaction())
            throw XDatabase("Die Verbindung zur Datenbank ist unterbrochen. Die Änderungen dieses Vorgangs können "
                            "nicht gespeichert werden; bitte brechen Sie ihn ab und wiederholen Sie ihn.",
                            kErr_ConnectionLost);
        fAttachment = std::make_unique<CAttachment>(fAttachment->Login(), kOM_Attach, fChangeCount);
        ++fChangeCount;
    }
    return *fAttachment;
}

void TUDAC_Database::ReleaseMetadata() {
    const QMutexLocker lock(&Registry().Mutex);
    for (auto* database : Registry().Databases)
        if (database->thread() == thread() && database->fAttachment)
            database->fAttachment->ReleaseMetadata();
}

void TUDAC_Database::StartTransaction(DB::EIsolation isolation) {
    if (InTransaction())
        AttachmentFor("savepoint").SetSavepoint(fLevels.size());
    else
        AttachmentFor("start transaction").StartTransaction(isolation);
    fLevels.push_back({++fLastLevel, fChangeCount});
}

void TUDAC_Database::Commit() {
    if (!InTransaction())
        throw XDatabase("Es ist keine Transaktion offen, die gespeichert werden könnte.", 0);
    CommitFrom(fLevels.size() - 1);
}

void TUDAC_Database::Rollback() {
    if (InTransaction())
        RollbackFrom(fLevels.size() - 1);
}

void TUDAC_Database::CommitFrom(std::size_t depth) {
    if (depth > 0) {
        AttachmentFor("release savepoint").ReleaseSavepoint(depth);
    } else {
        // The engine carries out changes of the metadata only now.
        if (fChangedMetadata)
            ReleaseMetadata();
        AttachmentFor("commit").Commit();
        fChangedMetadata = false;
        if (fChangeCount != fLevels.front().ChangeCountAtStart)
            ++fWritingCommits;
    }
    fLevels.resize(depth);
}

void TUDAC_Database::RollbackFrom(std::size_t depth) {
    const auto ended = qScopeGuard([this, depth, start = fLevels[depth].ChangeCountAtStart] {
        fLevels.resize(depth);
        fChangedMetadata &= depth > 0;
        ++fChangeCount;
        Q_EMIT RolledBack(start);
    });
    try {
        if (fChangedMetadata)
            ReleaseMetadata();
        if (depth > 0)
            AttachmentFor("rollback to savepoint").RollbackToSavepoint(depth);
        else
            AttachmentFor("rollback").Rollback();
    } catch (const XDatabase& error) {
        // The server undoes the work of a connection that it has lost.
        if (error.Code() != kErr_ConnectionLost)
            throw;
    }
}

bool TUDAC_Database::InTransaction() const {
    return !fLevels.empty();
}

int TUDAC_Database::ExecuteWith(const QString& sql, TParams params) {
    auto& attachment = AttachmentFor(sql, params);
    if (!ChangesMetadata(sql))
        return attachment.Execute(sql, params);
    ReleaseMetadata();
    fChangedMetadata = InTransaction();
    ++fChangeCount;
    attachment.ExecuteOnce(sql);
    return 0;
}

CResult TUDAC_Database::SelectWith(const QString& sql, TParams params) {
    return CResult(AttachmentFor(sql, params).Select(sql, params));
}

std::vector<CColumn> TUDAC_Database::Describe(const QString& sql) {
    return AttachmentFor({}).Describe(sql);
}

QString TUDAC_Database::Plan(const QString& sql) {
    return AttachmentFor({}).Plan(sql);
}

bool TUDAC_Database::NeedsSort(const QString& sql) {
    // The plans of subqueries come first.
    return Plan(sql).section('\n', -1).startsWith("PLAN SORT");
}

void TUDAC_Database::ExecuteScript(const QString& script) {
    std::optional<CTransaction> transaction(std::in_place, *this);
    bool afterMetadata = false;
    for (const auto& [sql, line] : SplitScript(script)) {
        try {
            const auto keyword = FirstKeyword(sql);
            const bool endsWork = keyword == "COMMIT" || keyword == "ROLLBACK";
            // Rows can only be written to a table once its definition is committed.
            if (endsWork || (afterMetadata && !ChangesMetadata(sql))) {
                if (keyword != "ROLLBACK")
                    transaction->Commit();
                transaction.emplace(*this);
            }
            afterMetadata = ChangesMetadata(sql);
            if (!endsWork && !IsToolSetting(sql))
                Execute(sql);
        } catch (const XDatabase& error) {
            throw XScriptError(error, line);
        }
    }
    transaction->Commit();
}

std::int64_t TUDAC_Database::IncGenerator(const QString& name, std::int64_t step) {
    return SelectValue("select gen_id(" + CheckedGenerator(name) + ", cast(? as bigint)) from RDB$DATABASE", step)
        .ToInt64();
}

void TUDAC_Database::SetGeneratorValue(const QString& name, std::int64_t value) {
    Execute(QString("execute block (V bigint = ?) as begin V = gen_id(%1, V - gen_id(%1, 0)); end")
                .arg(CheckedGenerator(name)),
            value);
}

std::uint64_t TUDAC_Database::ChangeCount() const {
    return fChangeCount;
}

std::uint64_t TUDAC_Database::ChangeCountOfThread() {
    const QMutexLocker lock(&Registry().Mutex);
    // Those of other threads count once they are gone, which only makes the sum rise.
    std::uint64_t changes = Registry().GoneChanges;
    for (const auto* database : Registry().Databases)
        if (database->thread() == QThread::currentThread())
            changes += database->fChangeCount + database->fWritingCommits;
    return changes;
}

std::uint64_t TUDAC_Database::RowsFetched() const {
    return fAttachment ? fAttachment->RowsFetched() : 0;
}

CTransaction::CTransaction(TUDAC_Database& database, EIsolation isolation)
    : fDatabase(&database), fDepth(database.fLevels.size()) {
    database.StartTransaction(isolation);
    fLevel = database.fLevels.back().Serial;
}

CTransaction::~CTransaction() {
    try {
        Rollback();
    } catch (const std::exception& error) {
        // A destructor cannot raise, and usually another error is on its way already.
        qWarning("%s", error.what());
    }
}

void CTransaction::Commit() {
    if (IsOpen())
        fDatabase->CommitFrom(fDepth);
}

void CTransaction::Rollback() {
    if (IsOpen())
        fDatabase->RollbackFrom(fDepth);
}

bool CTransaction::IsOpen() const {
    return fDatabase && fDepth < fDatabase->fLevels.size() && fDatabase->fLevels[fDepth].Serial == fLevel;
}
