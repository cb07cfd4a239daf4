#include "tools/dorvik/Database.h"

#include "BTL/Cursor.h"
#include "DB/Database.h"
#include "DB/LongWork.h"
#include "Platform/Replacement.h"
#include "tools/dorvik/FileNames.h"
#include "tools/dorvik/Forms/DLG_Memo.h"

#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

namespace DVK {
namespace {

/// The service would take a name that starts with "-" for a switch, and "stdout" for a stream.
QString Absolute(const QString& file) {
    return QFileInfo(file).absoluteFilePath();
}

void CheckExists(const QString& file) {
    if (!QFileInfo(file).isFile())
        throw EFileError(
            QString("Die Sicherung „%1“ wurde nicht gefunden. Bitte wählen Sie eine vorhandene Sicherung.").arg(file));
}

} // namespace

bool CDatabase::LoadFirebirdClient() {
    return Platform::Guard([this] { fClient = std::make_unique<CFirebirdClient>(); });
}

void CDatabase::SetConnection(const CConnection& connection) {
    fClient->Connection = connection;
    if (connection.Protocol == kTCP && !IsRemote() && !connection.Database.isEmpty())
        fClient->Connection.Database.prepend("localhost:");
}

void CDatabase::SetBackupFile(const QString& file) {
    fBackupFile = WithoutBlanks(file);
}

bool CDatabase::IsRemote() const {
    return !ServerPrefix(fClient->Connection.Database).isEmpty();
}

QString CDatabase::DatabaseFile() const {
    const QString file = WithoutServer(fClient->Connection.Database);
    return IsRemote() ? file : Absolute(file);
}

void CDatabase::SetConnected(bool connected) {
    if (connected == IsConnected())
        return;
    if (connected) {
        auto claim = ClaimLocalFile();
        fClient->AttachDatabase(fClient->Connection.Database);
        fClaim = std::move(claim);
    } else {
        const auto claim = std::move(fClaim);
        fClient->DetachDatabase();
    }
}

std::unique_ptr<Platform::CFileClaim> CDatabase::ClaimLocalFile() const {
    return IsRemote() ? nullptr : DB::ClaimFile({.Database = DatabaseFile()});
}

void CDatabase::ApplyWriteMode(bool forcedWrites) {
    const auto claim = ClaimLocalFile();
    fClient->OnServiceAttached = nullptr;
    fClient->OnOutput = nullptr;
    fClient->SetWriteMode(DatabaseFile(), forcedWrites);
}

void CDatabase::Progress(EIDS text) const {
    if (OnProgress)
        OnProgress(Text(text));
}

void CDatabase::Prepare(const QString& backupFile, EIDS waitText) {
    if (FileNameOf(fClient->Connection.Database).isEmpty())
        throw Exception("Bitte geben Sie die Datenbank an.");
    if (FileNameOf(backupFile).isEmpty())
        throw Exception("Bitte geben Sie die Sicherungsdatei an.");
    if (backupFile == DatabaseFile() ||
        (!IsRemote() && QFileInfo(backupFile) == QFileInfo(DatabaseFile()) && QFileInfo::exists(backupFile)))
        throw Exception("Sicherung und Datenbank dürfen nicht dieselbe Datei sein.");

    Progress(kIDS_Starting);
    fClient->OnServiceAttached = [this, waitText] {
        Progress(kIDS_Attached);
        Progress(waitText);
    };
    fClient->OnOutput = nullptr;
    if (Verbose) {
        gDLG_Memo->Start();
        fClient->OnOutput = [](const QString& line) { gDLG_Memo->AddLine(line); };
    }
}

void CDatabase::RunServiceBackup() {
    const BTL::CHourGlassCursor hourGlass;
    Prepare(fBackupFile, kIDS_WaitForBackup);
    if (OnBackupLine)
        fClient->OnOutput = [this, memo = fClient->OnOutput](const QString& line) {
            if (memo)
                memo(line);
            OnBackupLine(line);
        };
    fClient->IsCancelled = CanCancelBackup() ? IsCancelled : nullptr;
    const auto forget = qScopeGuard([this] { fClient->IsCancelled = nullptr; });
    const bool verbose = Verbose || OnBackupLine;
    if (IsRemote()) {
        fClient->Backup(DatabaseFile(), fBackupFile, verbose);
        return;
    }
    const auto claim = ClaimLocalFile();
    // The backup is a file of its own: a link of its name would hand the copy to whatever file it points at.
    Platform::CReplacement backup(fBackupFile, Platform::CReplacement::EKind::OwnFile);
    if (fClient->IsCancelled)
        RunCancellableBackup(backup.Path());
    else
        fClient->Backup(DatabaseFile(), backup.Path(), verbose);
    backup.Commit();
}

void CDatabase::RunCancellableBackup(const QString& file) {
    TUDAC_Database monitor;
    monitor.Login.Database = DatabaseFile();
    monitor.Login.UserName = fClient->Connection.UserName;
    monitor.Login.Password = fClient->Connection.Password;
    monitor.Connect();
    // The engine's monitoring tables show the state at the start of a transaction.
    const auto now = [&monitor](const QString& sql, const Variant& value = {}) {
        const DB::CTransaction snapshot(monitor);
        return value.IsNull() ? monitor.SelectValue(sql) : monitor.SelectValue(sql, value);
    };
    // The service attaches the database as soon as it starts, before it says its first line: the attachment after
    // this one's of the same user that is local. Where another program of the user attached meanwhile, the service
    // cannot be told from it, and none is ended: the backup then runs to its end, and its file is dropped.
    const Variant last = now("select max(MON$ATTACHMENT_ID) from MON$ATTACHMENTS");
    Variant service;
    bool ambiguous = false;
    const auto findService = [&] {
        if (!service.IsNull() || ambiguous)
            return;
        const DB::CTransaction snapshot(monitor);
        auto found = monitor.Select("select count(*), min(MON$ATTACHMENT_ID) from MON$ATTACHMENTS where "
                                    "MON$ATTACHMENT_ID > ? and MON$REMOTE_PROTOCOL is null and MON$USER = current_user",
                                    last);
        found.Next();
        const int count = found.Row().at(0).ToInt();
        ambiguous = count > 1;
        if (count == 1)
            service = found.Row().at(1);
    };
    const auto lines = fClient->OnOutput;
    fClient->OnOutput = [&](const QString& line) {
        findService();
        if (lines)
            lines(line);
    };
    const auto cancelled = fClient->IsCancelled;
    fClient->IsCancelled = [&] {
        if (!cancelled())
            return false;
        findService();
        if (!service.IsNull())
            monitor.Execute("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?", service);
        return true;
    };
    const auto restore = qScopeGuard([&] {
        fClient->OnOutput = lines;
        fClient->IsCancelled = cancelled;
    });
    try {
        fClient->Backup(DatabaseFile(), file, true);
    } catch (const DB::XCancelled&) {
        // The file goes with its folder; nothing may write to it any more by then.
        if (!service.IsNull())
            for (int tries = 0;
                 tries < 100 &&
                 now("select count(*) from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?", service).ToInt() > 0;
                 ++tries)
                QThread::msleep(50);
        throw;
    }
}

void CDatabase::RunServiceRestore() {
    const BTL::CHourGlassCursor hourGlass;
    Prepare(RestoreFile, kIDS_WaitForRestore);
    SetConnected(false);
    if (IsRemote())
        RestoreOnServer();
    else
        RestoreLocally();
}

void CDatabase::RestoreLocally() {
    CheckExists(RestoreFile);
    Platform::CReplacement database(DatabaseFile());
    if (!database.LockTarget())
        throw Exception("Die Datenbank wird gerade benutzt. Bitte beenden Sie alle Programme, die sie geöffnet haben.");
    RestoreInto(database.Path());
    database.Commit();
}

void CDatabase::RestoreOnServer() {
    const QString trial = DatabaseFile() + ".trial-" + QUuid::createUuid().toString(QUuid::Id128).left(8);
    const auto dropTrial = [&] { fClient->DropDatabase(ServerPrefix(fClient->Connection.Database) + trial); };
    try {
        RestoreInto(trial);
    } catch (const Exception&) {
        try {
            dropTrial();
        } catch (const XFirebird&) {
            // The trial may have failed before it had a file, and its own error is the one to tell.
        }
        throw;
    }
    dropTrial();
    // The server itself refuses to replace a database that is in use.
    RestoreInto(DatabaseFile());
}

void CDatabase::RestoreInto(const QString& databaseFile) {
    try {
        fClient->Restore(IsRemote() ? RestoreFile : Absolute(RestoreFile), databaseFile);
    } catch (const XFirebird& error) {
        if (!error.IsMalformedString)
            throw;
        RunGbakRestore(databaseFile);
    }
}

void CDatabase::RunGbakRestore(const QString& databaseFile) {
    Progress(kIDS_GbakStarts);
    const QString tool = QStandardPaths::findExecutable("gbak");
    if (tool.isEmpty())
        throw Exception(Text(kIDS_BeforeMissingTool) + "gbak" + Text(kIDS_AfterMissingTool) + ' ' +
                        Text(kIDS_InstallTools));

    const CConnection& connection = fClient->Connection;
    QStringList arguments{"-fix_fss_m", "ISO8859_1", "-rep", "-v", "-USER", connection.UserName};
    // The backup lies on the server, where only its service can read it.
    if (IsRemote())
        arguments << "-se" << ServerPrefix(connection.Database) + "service_mgr";
    arguments << (IsRemote() ? RestoreFile : Absolute(RestoreFile)) << databaseFile;

    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ISC_PASSWORD", connection.Password);
    QProcess gbak;
    gbak.setProcessEnvironment(environment);
    gbak.setProcessChannelMode(QProcess::MergedChannels);
    gbak.setStandardInputFile(QProcess::nullDevice());
    gbak.start(tool, arguments);
    const bool ended = gbak.waitForFinished(-1) && gbak.exitStatus() == QProcess::NormalExit;
    const QString output = QString::fromUtf8(gbak.readAll());
    if (!ended || gbak.exitCode() != 0)
        throw Exception("gbak konnte die Sicherung nicht lesen.\n\n" + output.right(2000));
    CheckRestoreFinished(output);
    Progress(kIDS_GbakHasRun);
}

} // namespace DVK
