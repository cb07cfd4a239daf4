#include "tools/dorvik/Commander.h"

#include "BTL/Controls/CTL_Label.h"
#include "BTL/Controls/ProgressDLG.h"
#include "DB/LoginData.h"
#include "DB/LongWork.h"
#include "Platform/CommandLine.h"
#include "Platform/MessageBox.h"
#include "Platform/Process.h"
#include "tools/dorvik/FileNames.h"
#include "tools/dorvik/Forms/BackupWindow.h"

#include <QDateTime>

namespace DVK {

std::optional<QString> GetSwitchValue(const QString& line, EIDS word) {
    const QString name = Text(word);
    const auto found = name.isEmpty() ? std::nullopt : Platform::FindSwitch(line, name);
    return found ? std::optional(found->Value) : std::nullopt;
}

void ApplyConnectionSwitches(const QString& line, CConnection& connection) {
    if (const auto database = GetSwitchValue(line, kIDS_SwitchDatabase))
        connection.Database = *database;
    if (const auto protocol = GetSwitchValue(line, kIDS_SwitchProtocol))
        connection.Protocol = *protocol == Text(kIDS_ProtocolTCP) ? kTCP : kLocal;
    if (const auto user = GetSwitchValue(line, kIDS_SwitchUser))
        connection.UserName = *user;
    if (const auto password = GetSwitchValue(line, kIDS_SwitchPassword))
        connection.Password = DecodePassword(*password);
    else if (const auto handed = Platform::TakeHandedSecret(DB::kHandedPasswordVariable))
        connection.Password = *handed;
}

QString RestoreQuestion(const QString& database, const QString& backupFile) {
    return QString("Die Datenbank „%1“ (%2) wird durch die Sicherung „%3“ ersetzt. Was seit dieser Sicherung in ihr "
                   "gespeichert wurde, geht verloren.\n\nSoll die Datenbank jetzt wiederhergestellt werden?")
        .arg(FileNameOf(WithoutServer(database)), database, backupFile);
}

EExitCode RunCommandLineEntry(const QString& line) {
    const bool isRestore = !GetSwitchValue(line, kIDS_SwitchBackup) && GetSwitchValue(line, kIDS_SwitchRestore);
    EExitCode result = kEC_None;
    // Whatever fails, a script must not take it for success or for a line without an action.
    const bool ok = Platform::Guard([&] { result = CCommander(line).RunBackupCommandLine(); });
    return ok ? result : isRestore ? kEC_RestoreFailed : kEC_BackupFailed;
}

CCommander::CCommander(const QString& line) : fLine(line) {}

EExitCode CCommander::RunBackupCommandLine() {
    const bool isBackup = GetSwitchValue(fLine, kIDS_SwitchBackup).has_value();
    if (!isBackup && !GetSwitchValue(fLine, kIDS_SwitchRestore))
        return kEC_None;
    fQuiet = GetSwitchValue(fLine, kIDS_SwitchQuiet).has_value();
    if (fQuiet)
        Platform::SetInteractive(false);
    if (!fClient.LoadFirebirdClient())
        return kEC_NoClient;

    try {
        ReadCommandLineDefaults();
        ApplyCommandLineSettings();
        if (!isBackup && !ConfirmRestore())
            return kEC_RestoreFailed;
        if (Platform::IsInteractive())
            StartProgress();
        isBackup ? RunCommandLineBackup() : RunCommandLineRestore();
        gProgressDLG.FreeForm();
        return isBackup ? kEC_BackupDone : kEC_RestoreDone;
    } catch (const DB::XCancelled&) {
        // The user has stopped it in its window, and knows.
        gProgressDLG.FreeForm();
        return kEC_BackupFailed;
    } catch (const std::exception& error) {
        gProgressDLG.FreeForm();
        Platform::ShowError(Text(isBackup ? kIDS_BackupFailed : kIDS_RestoreFailed) + "\n\n" +
                            Platform::MessageOf(error));
        if (dynamic_cast<const XNoServiceManager*>(&error))
            return kEC_NoServiceManager;
        return isBackup ? kEC_BackupFailed : kEC_RestoreFailed;
    }
}

void CCommander::ReadCommandLineDefaults() {
    fSettings.Load();
    ApplyConnectionSwitches(fLine, fSettings.Connection);
}

void CCommander::ApplyCommandLineSettings() {
    fClient.SetConnection(fSettings.Connection);
    fClient.Verbose = fSettings.GetConfirmation() && Platform::IsInteractive();
}

void CCommander::StartProgress() {
    gProgressDLG->Prepare(100, false, false, Text(kIDS_Title), " ", " ");
    gProgressDLG->SetProgressBar(false);
    gProgressDLG->SetShowOk(false);
    gProgressDLG->Label2().SetTextHasAttributes(false);
    gProgressDLG->Start();
    gProgressDLG->SetText2(fSettings.Connection.Database);
    fClient.OnProgress = &ShowServiceProgress;
}

void CCommander::ShowServiceProgress(const QString& text) {
    gProgressDLG->SetText1(text);
}

void CCommander::RunCommandLineBackup() {
    QString file = CompleteBackupFile(*GetSwitchValue(fLine, kIDS_SwitchBackup), fSettings.Connection.Database);
    if (GetSwitchValue(fLine, kIDS_SwitchAppendDate))
        file = WithStamp(file, QDateTime::currentDateTime().toString("_dd_MM_yyyy_HH_mm_ss"));
    fClient.SetBackupFile(file);
    std::optional<CBackupWindow> window;
    if (Platform::IsInteractive())
        window.emplace(*gProgressDLG, fClient);
    fClient.RunServiceBackup();
}

bool CCommander::ConfirmRestore() const {
    if (fQuiet)
        return true;
    const QString question = RestoreQuestion(fSettings.Connection.Database, *GetSwitchValue(fLine, kIDS_SwitchRestore));
    // Without a user to answer, the log of the run says which database it replaces.
    if (Platform::IsInteractive())
        return Platform::Confirm(question);
    Platform::ShowInformation(question.section("\n\n", 0, 0));
    return true;
}

void CCommander::RunCommandLineRestore() {
    fClient.RestoreFile = *GetSwitchValue(fLine, kIDS_SwitchRestore);
    fClient.RunServiceRestore();
}

} // namespace DVK
