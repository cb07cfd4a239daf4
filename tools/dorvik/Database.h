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
    void RunServiceRestore();

    QString RestoreFile;
    /// Shows the service's output in a window.
    bool Verbose = false;
    std::function<void(const QString& text)> OnProgress;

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

    /// Held while connected.
    std::unique_ptr<Platform::CFileClaim> fClaim;
    std::unique_ptr<CFirebirdClient> fClient;
    QString fBackupFile;
};

} // namespace DVK
