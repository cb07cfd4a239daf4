#pragma once

#include "tools/dorvik/Database.h"

#include <optional>

namespace DVK {

enum EExitCode : int {
    /// The line asks for no action.
    kEC_None = 0,
    kEC_NoClient = 1,
    kEC_NoServiceManager = 2,
    kEC_BackupFailed = 3,
    kEC_RestoreFailed = 4,
    kEC_BackupDone = 5,
    kEC_RestoreDone = 6,
};

/// The value of a switch, empty when it has none; nothing when the switch is missing.
std::optional<QString> GetSwitchValue(const QString& line, EIDS word);

/// The connection that a command line names over the given one: its database, protocol, user and password; the
/// password also as the starting program has handed it over.
void ApplyConnectionSwitches(const QString& line, CConnection& connection);

/// What a restore says before it replaces a database: which one it is, by name and path.
QString RestoreQuestion(const QString& database, const QString& backupFile);

/// Runs the backup or restore that the command line asks for, and answers its exit code; `kEC_None` when it asks for
/// neither, and the main window is to open.
EExitCode RunCommandLineEntry(const QString& line);

/// One unattended backup or restore, with the stored settings as far as the command line does not override them.
class CCommander {
public:
    explicit CCommander(const QString& line);

    EExitCode RunBackupCommandLine();

private:
    void ReadCommandLineDefaults();
    void ApplyCommandLineSettings();
    void RunCommandLineBackup();
    /// Says which database a restore replaces, unless quiet; false when the user declines it.
    bool ConfirmRestore() const;
    void RunCommandLineRestore();
    void StartProgress();
    static void ShowServiceProgress(const QString& text);

    QString fLine;
    bool fQuiet = false;
    CCardo fSettings;
    CDatabase fClient;
};

} // namespace DVK
