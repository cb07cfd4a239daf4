#pragma once

#include "Platform/FileClaim.h"
#include "tools/dorvik/FirebirdClient.h"
#include "tools/dorvik/Texts.h"

namespace DVK {

/// Backs up and restores one database so that no failure costs anything: a local file is only ever replaced by a
/// whole one, and a server's database only by a backup that has been restored on trial. Every failure raises.
class CDatabase {
public:
    /// False, after an error box, when the client cannot be loaded. Nothing else works before this has succeeded.
    bool LoadFirebirdClient();

    void SetConnection(const CConnection& connection);
    void SetBackupFile(const QString& file);
    const QString& BackupFile() const { return fBackupFile; }

    void SetConnected(bool connected);
    bool IsConnected() const { return fClient->IsAttached(); }
    /// Of the connected database.
    bool ReadForcedWrites() { return fClient->ReadForcedWrites(); }
    void ApplyWriteMode(bool forcedWrites);

    void RunServiceBackup();
    /// Only a local backup: a server writes its backup by its name, and would leave a part of it there.
    bool CanCancelBackup() const { return !IsRemote(); }
    void RunServiceRestore();

    QString RestoreFile;
    /// Shows the service's output in a window.
    bool Verbose = false;
    std::function<void(const QString& text)> OnProgress;
    /// Sees each line of the backup's output, which names the table being written; with it, the backup runs verbosely.
    std::function<void(const QString& line)> OnBackupLine;
    /// Asked while a backup runs; true stops it, and the backup raises `DB::XCancelled`. The file of the backup's name
    /// is then as it was, or still missing.
    std::function<bool()> IsCancelled;

private:
    bool IsRemote() const;
    /// The database's file on its own machine.
    QString DatabaseFile() const;
    std::unique_ptr<Platform::CFileClaim> ClaimLocalFile() const;
    void Prepare(const QString& backupFile, EIDS waitText);
    void Progress(EIDS text) const;
    void RestoreLocally();
    void RestoreOnServer();
    void RestoreInto(const QString& databaseFile);
    void RunGbakRestore(const QString& databaseFile);
    /// A local backup that the user can stop. A detached service goes on with its backup to the end: the
    /// attachment that it has made to the database is ended, which stops it.
    void RunCancellableBackup(const QString& file);

    /// Held while connected.
    std::unique_ptr<Platform::CFileClaim> fClaim;
    std::unique_ptr<CFirebirdClient> fClient;
    QString fBackupFile;
};

} // namespace DVK
