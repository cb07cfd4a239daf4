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
    void RunCommandLineRestore();
    void StartProgress();
    static void ShowServiceProgress(const QString& text);

    QString fLine;
    CCardo fSettings;
    CDatabase fClient;
};

} // namespace DVK
