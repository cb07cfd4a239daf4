#include "tools/dorvik/Forms/DLG_Main.h"

#include "BTL/Folders.h"
#include "Platform/CommandLine.h"
#include "Platform/Menu.h"
#include "Platform/Secrets.h"
#include "Platform/Shortcut.h"
#include "tools/dorvik/Commander.h"

#include <QFile>

using namespace DVK;

namespace {

// In the order of their combo boxes.
constexpr BTL::EShellFolder kFolders[] = {BTL::kCSIDL_DESKTOP, BTL::kCSIDL_STARTMENU, BTL::kCSIDL_STARTUP,
                                          BTL::kCSIDL_PROGRAMS};
const QList<int> kShowCommands{TShortcutCfg::kSC_Normal, TShortcutCfg::kSC_Minimized, TShortcutCfg::kSC_Maximized};

/// Fills an edit that is empty or still holds an earlier proposal.
void Propose(QLineEdit* edit, const QString& text, const QString& earlierProposal = {}) {
    if (edit->text().isEmpty() || edit->text() == earlierProposal)
        edit->setText(text);
}

} // namespace

void TDLG_Main::ConnectShortcutCommands() {
    using Platform::SetOnClick;
    SetOnClick(fUi.fRB_Backup, [this] { ProposeShortcutValues(); });
    SetOnClick(fUi.fRB_Restore, [this] { ProposeShortcutValues(); });
    SetOnClick(fUi.fBtn_ParamDB, [this] { SelectDatabaseFile(fUi.fEd_ParamDB); });
    SetOnClick(fUi.fBtn_ParamBackup, [this] { SelectBackupFileToOpen(fUi.fEd_SCBackup); });
    SetOnClick(fUi.fBtn_SaveShortcut, [this] { SaveShortcut(); });
    SetOnClick(fUi.fBtn_DelShortcut, [this] { DeleteShortcut(); });
    Platform::Connect(fUi.fCB_ViewFolder, &QComboBox::currentIndexChanged, this, [this] { ListShortcuts(); });
    Platform::Connect(fUi.fEd_HotKey, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int position = fUi.fEd_HotKey->cursorPosition();
        fUi.fEd_HotKey->setText(text.toUpper());
        fUi.fEd_HotKey->setCursorPosition(position);
    });
    // A click reads the shortcut again also when it is selected already, and so undoes the changes of the page.
    Platform::Connect(fUi.fLB_Shortcuts, &QListWidget::itemSelectionChanged, this, [this] { ReadSelectedShortcut(); });
    Platform::Connect(fUi.fLB_Shortcuts, &QListWidget::itemClicked, this, [this] { ReadSelectedShortcut(); });
}

void TDLG_Main::ReadSelectedShortcut() {
    for (const QListWidgetItem* item : fUi.fLB_Shortcuts->selectedItems()) {
        if (const auto shortcut = Platform::ReadShortcut(ShortcutFolder(), item->text()))
            ShowShortcut(*shortcut);
    }
}

QString TDLG_Main::ShortcutFolder() const {
    return BTL::GetShellPath(kFolders[fUi.fCB_ViewFolder->currentIndex()]);
}

void TDLG_Main::ListShortcuts() {
    fUi.fLB_Shortcuts->clear();
    fUi.fLB_Shortcuts->addItems(Platform::ShortcutNames(ShortcutFolder()));
}

void TDLG_Main::ProposeShortcutValues() {
    Propose(fUi.fEd_ParamDB, fUi.fEd_DB->text());
    Propose(fUi.fEd_SCUsername, fUi.fEd_Username->text());
    Propose(fUi.fEd_SCPassword, fUi.fEd_Password->text());

    const bool isBackup = fUi.fRB_Backup->isChecked();
    const QRadioButton* chosen = isBackup ? fUi.fRB_Backup : fUi.fRB_Restore;
    const QRadioButton* other = isBackup ? fUi.fRB_Restore : fUi.fRB_Backup;
    Propose(fUi.fEd_ShortcutName, chosen->text(), other->text());
    Propose(fUi.fEd_Description, chosen->toolTip(), other->toolTip());

    isBackup ? ProposeBackupFile() : ProposeRestoreFile();
    const QString backup = fUi.fEd_Backup->text();
    const QString restore = fUi.fEd_Restore->text();
    Propose(fUi.fEd_SCBackup, isBackup ? backup : restore, isBackup ? restore : backup);
}

QStringList TDLG_Main::BuildShortcutArguments() const {
    const bool isBackup = fUi.fRB_Backup->isChecked();
    QStringList arguments{Text(kIDS_SwitchDatabase), fUi.fEd_ParamDB->text(),
                          Text(isBackup ? kIDS_SwitchBackup : kIDS_SwitchRestore), fUi.fEd_SCBackup->text()};

    const QString user = fUi.fEd_SCUsername->text();
    const QString password = fUi.fEd_SCPassword->text();
    if (user.toUpper() != "SYSDBA" || password.toUpper() != DefaultPassword().toUpper())
        arguments << Text(kIDS_SwitchUser) << user << Text(kIDS_SwitchPassword) << Platform::EncryptSecret(password);
    if (isBackup && fUi.fCB_AddDate->isChecked())
        arguments << Text(kIDS_SwitchAppendDate);
    return arguments;
}

QKeySequence TDLG_Main::HotKey() const {
    const QKeySequence key = Platform::TextToShortCut(fUi.fEd_HotKey->text());
    if (key.isEmpty())
        return {};
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ControlModifier, fUi.fCB_Ctrl->isChecked());
    modifiers.setFlag(Qt::AltModifier, fUi.fCB_Alt->isChecked());
    modifiers.setFlag(Qt::ShiftModifier, fUi.fCB_Shift->isChecked());
    return QKeyCombination(modifiers, key[0].key());
}

void TDLG_Main::SaveShortcut() {
    const QString name = fUi.fEd_ShortcutName->text();
    try {
        if (QFile::exists(Platform::ShortcutFile(ShortcutFolder(), name)) &&
            Platform::MessageBox("Verknüpfung " + name + " existiert bereits. Überschreiben ?",
                                 "Überschreiben bestätigen", kMB_YesNo | kMB_IconQuestion) != kMR_Yes)
            return;
        Platform::CreateShortcut({.Name = name,
                                  .Folder = ShortcutFolder(),
                                  .Target = fShortcutTarget,
                                  .Arguments = BuildShortcutArguments(),
                                  .Description = fUi.fEd_Description->text(),
                                  .HotKey = HotKey(),
                                  .ShowCommand = kShowCommands[fUi.fCmB_ShowCmd->currentIndex()]});
    } catch (const EFileError& error) {
        Platform::MessageBox("Verknüpfung " + name + " konnte nicht erstellt werden: " + error.Message(),
                             "Fehler aufgetreten", kMB_IconWarning);
    }
    ListShortcuts();
}

void TDLG_Main::DeleteShortcut() {
    const QString name = fUi.fEd_ShortcutName->text();
    if (!Platform::ShortcutNames(ShortcutFolder()).contains(name))
        return;
    if (CCardo().GetConfirmation() &&
        Platform::MessageBox("Verknüpfung \"" + name + "\" wird gelöscht. Fortfahren ?", "Löschen bestätigen",
                             kMB_YesNo | kMB_IconQuestion | kMB_DefaultButton2) != kMR_Yes)
        return;
    if (QFile file(Platform::ShortcutFile(ShortcutFolder(), name)); !file.remove())
        throw EFileError("Verknüpfung " + name + " konnte nicht gelöscht werden: " + file.errorString());
    ListShortcuts();
}

void TDLG_Main::ShowShortcut(const TShortcutCfg& shortcut) {
    const QString line = Platform::JoinCommandLine(shortcut.Arguments);
    const auto backup = GetSwitchValue(line, kIDS_SwitchBackup);

    fShortcutTarget = shortcut.Target;
    fUi.fEd_ShortcutName->setText(shortcut.Name);
    fUi.fEd_Description->setText(shortcut.Description);
    fUi.fEd_ParamDB->setText(GetSwitchValue(line, kIDS_SwitchDatabase).value_or(""));
    (backup ? fUi.fRB_Backup : fUi.fRB_Restore)->setChecked(true);
    fUi.fEd_SCBackup->setText(backup ? *backup : GetSwitchValue(line, kIDS_SwitchRestore).value_or(""));
    fUi.fCB_AddDate->setChecked(GetSwitchValue(line, kIDS_SwitchAppendDate).has_value());
    if (const auto user = GetSwitchValue(line, kIDS_SwitchUser))
        fUi.fEd_SCUsername->setText(*user);
    if (const auto password = GetSwitchValue(line, kIDS_SwitchPassword))
        fUi.fEd_SCPassword->setText(DecodePassword(*password));

    const bool hasHotKey = !shortcut.HotKey.isEmpty();
    const auto modifiers = hasHotKey ? shortcut.HotKey[0].keyboardModifiers() : Qt::NoModifier;
    fUi.fEd_HotKey->setText(hasHotKey ? Platform::ShortCutToText(shortcut.HotKey[0].key()).toUpper() : QString());
    fUi.fCB_Ctrl->setChecked(modifiers & Qt::ControlModifier);
    fUi.fCB_Alt->setChecked(modifiers & Qt::AltModifier);
    fUi.fCB_Shift->setChecked(modifiers & Qt::ShiftModifier);
    fUi.fCmB_ShowCmd->setCurrentIndex(std::max<int>(0, kShowCommands.indexOf(shortcut.ShowCommand)));
}
