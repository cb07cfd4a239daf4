#include "tools/dorvik/Forms/DLG_Main.h"

#include "BTL/Controls/CTL_Label.h"
#include "BTL/Controls/ProgressDialog.h"
#include "BTL/Cursor.h"
#include "DB/LongWork.h"
#include "Platform/FileDialogs.h"
#include "tools/dorvik/Commander.h"
#include "tools/dorvik/FileNames.h"
#include "tools/dorvik/Forms/BackupWindow.h"
#include "tools/dorvik/Forms/DLG_Options.h"
#include "tools/dorvik/Forms/INFO_DLG.h"

#include <QDateTime>
#include <QScopeGuard>

using namespace DVK;

namespace {

Platform::CFileChoice BackupChoice(const QLineEdit* edit) {
    return {Text(kIDS_BackupDialog), edit->text(), Text(kIDS_BackupFilter), Text(kIDS_BackupExtension)};
}

/// False when the user has chosen nothing.
bool TakeChoice(QLineEdit* edit, const QString& file) {
    if (!file.isEmpty())
        edit->setText(file);
    return !file.isEmpty();
}

} // namespace

TDLG_Main::TDLG_Main() : fShortcutTarget(Platform::ExeName()) {
    SetupUi(fUi);
    fUi.fCB_Protocol->addItems({Text(kIDS_ProtocolLocal), Text(kIDS_ProtocolTCP)});
    fUi.fBtn_Connect->setToolTip(Text(kIDS_ConnectHint));
    fClient.OnProgress = [this](const QString& text) { ShowStatus(text); };
    ConnectCommands();
    ConnectShortcutCommands();
    LoadSettings();
    fPageControlChange();
    CentreOnScreen();
}

void TDLG_Main::ConnectCommands() {
    using Platform::SetOnClick;
    const auto selectDatabase = [this] { SelectDatabaseFile(fUi.fEd_DB); };
    SetOnClick(fUi.fMI_OpenDB, selectDatabase);
    SetOnClick(fUi.fBtn_SelectDB, selectDatabase);
    SetOnClick(fUi.fMI_OpenBackup, [this] { SelectBackupFileToOpen(fUi.fEd_Backup); });
    SetOnClick(fUi.fBtn_SelectRestore, [this] { SelectBackupFileToOpen(fUi.fEd_Restore); });
    SetOnClick(fUi.fMI_SaveBackup, [this] { SelectBackupFileToSave(); });
    SetOnClick(fUi.fBtn_SelectBackup, [this] { SelectBackupFileToSave(); });

    const auto backup = [this] { DoBackup(); };
    SetOnClick(fUi.fMI_Backup, backup);
    SetOnClick(fUi.fTBtn_Backup, backup);
    SetOnClick(fUi.fBtn_Backup, backup);
    const auto restore = [this] { DoRestore(); };
    SetOnClick(fUi.fMI_Restore, restore);
    SetOnClick(fUi.fTBtn_Restore, restore);
    SetOnClick(fUi.fBtn_Restore, restore);

    SetOnClick(fUi.fMI_Exit, [this] {
        SaveSettings();
        Close();
    });
    SetOnClick(fUi.fMI_Options, [] { Platform::Create<TDLG_Options>()->ShowModal(); });
    SetOnClick(fUi.fMI_ExpertView, [this] { UpdateExpertView(); });
    SetOnClick(fUi.fMI_HTMLHelp, [this] { DoHelp(); });
    SetOnClick(fUi.fMI_About, [] { Platform::Create<TINFO_DLG>()->Execute(); });
    SetOnClick(fUi.fBtn_Connect, [this] { fBtn_ConnectClick(); });
    SetOnClick(fUi.fCB_ForceWrites, [this] { fCB_ForceWritesClick(); });
    Platform::Connect(fUi.fCB_Protocol, &QComboBox::currentIndexChanged, this, [this] { fCB_ProtocolChange(); });
    Platform::Connect(fUi.fPageControl, &QTabWidget::currentChanged, this, [this] { fPageControlChange(); });
}

void TDLG_Main::LoadSettings() {
    CCardo settings;
    settings.Load();
    fUi.fMI_ExpertView->setChecked(settings.ExpertView);
    fUi.fEd_DB->setText(settings.Connection.Database);
    fUi.fCB_Protocol->setCurrentIndex(settings.Connection.Protocol);
    fUi.fEd_Username->setText(settings.Connection.UserName);
    fUi.fEd_Password->setText(settings.Connection.Password);
    fUi.fEd_SQLRole->setText(settings.Connection.SQLRole);
    fUi.fEd_Backup->setText(settings.Backup);
    fUi.fCB_AppendDate->setChecked(settings.AppendDate);
    fUi.fEd_Restore->setText(settings.Restore);
    UpdateExpertView();
}

void TDLG_Main::ShowHandedConnection(const QString& line) {
    if (!GetSwitchValue(line, kIDS_SwitchDatabase))
        return;
    CConnection handed = Connection();
    fHandedOver = CHandedOver{handed, fUi.fEd_Backup->text(), fUi.fEd_Restore->text(), {}};
    ApplyConnectionSwitches(line, handed);
    // Without a protocol of its own, the database is reached as its name says.
    if (!GetSwitchValue(line, kIDS_SwitchProtocol))
        handed.Protocol = ServerPrefix(handed.Database).isEmpty() ? kLocal : kTCP;
    fHandedOver->Database = handed.Database;
    fUi.fEd_DB->setText(handed.Database);
    fUi.fCB_Protocol->setCurrentIndex(handed.Protocol);
    fUi.fEd_Username->setText(handed.UserName);
    fUi.fEd_Password->setText(handed.Password);
    // The stored files belong to the stored database; those of this one are proposed from its name.
    if (handed.Database != fHandedOver->Stored.Database) {
        fUi.fEd_Backup->clear();
        fUi.fEd_Restore->clear();
        ProposeBackupFile();
    }
}

void TDLG_Main::SaveSettings() {
    CCardo settings;
    settings.ExpertView = fUi.fMI_ExpertView->isChecked();
    settings.Connection = Connection();
    settings.Backup = fUi.fEd_Backup->text();
    settings.AppendDate = fUi.fCB_AppendDate->isChecked();
    settings.Restore = fUi.fEd_Restore->text();
    if (fHandedOver && settings.Connection.Database == fHandedOver->Database) {
        settings.Connection = fHandedOver->Stored;
        settings.Backup = fHandedOver->Backup;
        settings.Restore = fHandedOver->Restore;
    }
    settings.Save();
}

void TDLG_Main::UpdateExpertView() {
    for (QWidget* panel : {fUi.fPnl_Misc, fUi.fPnl_Login, fUi.fPnl_SCLogin})
        panel->setVisible(fUi.fMI_ExpertView->isChecked());
}

void TDLG_Main::fCB_ProtocolChange() {
    // A file dialog cannot show a server's files.
    const bool isLocal = fUi.fCB_Protocol->currentIndex() == kLocal;
    for (QWidget* button : {fUi.fBtn_SelectDB, fUi.fBtn_SelectBackup, fUi.fBtn_SelectRestore})
        button->setEnabled(isLocal);
    for (QAction* item : {fUi.fMI_OpenDB, fUi.fMI_OpenBackup, fUi.fMI_SaveBackup})
        item->setEnabled(isLocal);
}

void TDLG_Main::fPageControlChange() {
    constexpr int kHelpContexts[] = {19020000, 19030000, 19040000, 19050003};
    HelpContext = kHelpContexts[std::max(0, fUi.fPageControl->currentIndex())];

    const QWidget* page = fUi.fPageControl->currentWidget();
    if (page == fUi.fTS_Backup) {
        ProposeBackupFile();
    } else if (page == fUi.fTS_Restore) {
        ProposeRestoreFile();
    } else if (page == fUi.fTS_ShortCuts) {
        ProposeShortcutValues();
        ListShortcuts();
    }
    ShowStatus({});
}

void TDLG_Main::ShowStatus(const QString& text) {
    fUi.fStatusBar->showMessage(text);
    // The service runs on this thread: without this, no step of it would be seen.
    fUi.fStatusBar->repaint();
}

CConnection TDLG_Main::Connection() const {
    return {fUi.fEd_DB->text(), fUi.fCB_Protocol->currentIndex(), fUi.fEd_Username->text(), fUi.fEd_Password->text(),
            fUi.fEd_SQLRole->text()};
}

void TDLG_Main::ApplyFormToClient() {
    fClient.SetConnection(Connection());
    fClient.Verbose = CCardo().GetConfirmation();

    ProposeBackupFile();
    const QString stamp = QDateTime::currentDateTime().toString("_yyyyMMdd_HHmmss");
    const QString backup = fUi.fEd_Backup->text();
    fClient.SetBackupFile(fUi.fCB_AppendDate->isChecked() ? WithStamp(backup, stamp) : backup);
    fClient.RestoreFile = fUi.fEd_Restore->text();
}

void TDLG_Main::fBtn_ConnectClick() {
    if (fUi.fEd_DB->text().isEmpty())
        SelectDatabaseFile(fUi.fEd_DB);
    if (!FileNameOf(fUi.fEd_DB->text()).isEmpty())
        ConnectDatabase(!fClient.IsConnected());
}

void TDLG_Main::ConnectDatabase(bool connect) {
    const BTL::CHourGlassCursor hourGlass;
    fUi.fBtn_Connect->setEnabled(false);
    const auto show = qScopeGuard([this] {
        fUi.fBtn_Connect->setEnabled(true);
        ShowConnection();
    });
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (!fClient.IsConnected())
        ApplyFormToClient();
    fClient.SetConnected(connect);
    if (connect)
        ShowForcedWrites();
}

void TDLG_Main::ShowForcedWrites() {
    // Only a click of the user's applies the box, so this one applies nothing.
    fUi.fCB_ForceWrites->setChecked(fClient.ReadForcedWrites());
}

void TDLG_Main::ShowConnection() {
    const bool connected = fClient.IsConnected();
    fUi.fBtn_Connect->setText(Text(connected ? kIDS_Disconnect : kIDS_Connect));
    fUi.fBtn_Connect->setToolTip(Text(connected ? kIDS_DisconnectHint : kIDS_ConnectHint));
    ShowStatus(Text(connected ? kIDS_Attached : kIDS_NotAttached));
}

void TDLG_Main::fCB_ForceWritesClick() {
    auto takeBack = qScopeGuard([this] { fUi.fCB_ForceWrites->toggle(); });
    ApplyFormToClient();
    fClient.ApplyWriteMode(fUi.fCB_ForceWrites->isChecked());
    takeBack.dismiss();
}

bool TDLG_Main::SelectDatabaseFile(QLineEdit* edit) {
    const QString file = Platform::ChooseFileToOpen(
        {Text(kIDS_DatabaseDialog), edit->text(), Text(kIDS_DatabaseFilter), Text(kIDS_DatabaseExtension)});
    if (!file.isEmpty() && fClient.IsConnected())
        ConnectDatabase(false);
    return TakeChoice(edit, file);
}

bool TDLG_Main::SelectBackupFileToOpen(QLineEdit* edit) {
    return TakeChoice(edit, Platform::ChooseFileToOpen(BackupChoice(edit)));
}

bool TDLG_Main::SelectBackupFileToSave() {
    return TakeChoice(fUi.fEd_Backup, Platform::ChooseFileToSave(BackupChoice(fUi.fEd_Backup)));
}

void TDLG_Main::ProposeBackupFile() {
    if (fUi.fEd_Backup->text().isEmpty())
        fUi.fEd_Backup->setText(WithoutBlanks(CompleteBackupFile({}, fUi.fEd_DB->text())));
}

void TDLG_Main::ProposeRestoreFile() {
    if (fUi.fEd_Restore->text().isEmpty())
        fUi.fEd_Restore->setText(CompleteBackupFile({}, fUi.fEd_DB->text()));
}

void TDLG_Main::DoBackup() {
    RunAction(fUi.fBtn_Backup, kIDS_BackupDone, kIDS_BackupFailed, [this] {
        const bool confirm = CCardo().GetConfirmation();
        const bool isLocal = fUi.fCB_Protocol->currentIndex() == kLocal;
        if ((fUi.fEd_DB->text().isEmpty() || (isLocal && confirm)) && !SelectDatabaseFile(fUi.fEd_DB))
            return false;
        if ((fUi.fEd_Backup->text().isEmpty() || confirm) && !SelectBackupFileToSave())
            return false;
        RunBackup();
        return true;
    });
}

void TDLG_Main::RunBackup() {
    const BTL::CHourGlassCursor hourGlass;
    fUi.fEd_Backup->setText(CompleteBackupFile(fUi.fEd_Backup->text(), fUi.fEd_DB->text()));
    ApplyFormToClient();
    BTL::CProgressDialog progress;
    progress.Prepare(0, false, true, Text(kIDS_Title), " ", fClient.BackupFile());
    progress.Form().Label2().SetTextHasAttributes(false);
    const CBackupWindow window(progress.Form(), fClient);
    fClient.RunServiceBackup();
    if (fUi.fEd_Restore->text().isEmpty())
        fUi.fEd_Restore->setText(fClient.BackupFile());
}

void TDLG_Main::DoRestore() {
    RunAction(fUi.fBtn_Restore, kIDS_RestoreDone, kIDS_RestoreFailed, [this] {
        const bool confirm = CCardo().GetConfirmation();
        if ((fUi.fEd_DB->text().isEmpty() || confirm) && !SelectDatabaseFile(fUi.fEd_DB))
            return false;
        if ((fUi.fEd_Restore->text().isEmpty() || confirm) && !SelectBackupFileToOpen(fUi.fEd_Restore))
            return false;
        if (!Platform::Confirm(RestoreQuestion(fUi.fEd_DB->text(), fUi.fEd_Restore->text())))
            return false;
        RunRestore();
        return true;
    });
}

void TDLG_Main::RunRestore() {
    const BTL::CHourGlassCursor hourGlass;
    ConnectDatabase(false);
    ApplyFormToClient();
    fClient.RunServiceRestore();
}

void TDLG_Main::RunAction(QPushButton* button, EIDS done, EIDS failed, const std::function<bool()>& action) {
    button->setEnabled(false);
    const auto enable = qScopeGuard([button] { button->setEnabled(true); });
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    try {
        ShowStatus(Text(action() ? done : failed));
    } catch (const DB::XCancelled&) {
        ShowStatus("Die Sicherung wurde abgebrochen. Eine frühere Sicherung dieses Namens ist unverändert.");
    } catch (const std::exception& error) {
        ShowStatus(Text(failed));
        Platform::ShowError(Text(failed) + "\n\n" + Platform::MessageOf(error));
    }
}
