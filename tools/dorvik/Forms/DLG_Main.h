#pragma once

#include "Platform/Form.h"
#include "tools/dorvik/Database.h"
#include "ui_DLG_Main.h"

#include <optional>

struct TShortcutCfg;

/// The backup program's window, with the pages database, backup, restore and shortcut.
class TDLG_Main : public TForm {
    Q_OBJECT
public:
    TDLG_Main();

    /// The window is of no use when this answers false.
    bool LoadFirebirdClient() { return fClient.LoadFirebirdClient(); }
    /// Shows the database, user and password that the command line hands over in place of the stored ones, which
    /// stay stored as long as the window shows the database handed over.
    void ShowHandedConnection(const QString& line);

private:
    void ConnectCommands();
    void LoadSettings();
    void SaveSettings();
    void UpdateExpertView();
    void fCB_ProtocolChange();
    void fPageControlChange();
    void ShowStatus(const QString& text);

    DVK::CConnection Connection() const;
    void ApplyFormToClient();
    void fBtn_ConnectClick();
    void ConnectDatabase(bool connect);
    void ShowConnection();
    void ShowForcedWrites();
    void fCB_ForceWritesClick();

    bool SelectDatabaseFile(QLineEdit* edit);
    bool SelectBackupFileToOpen(QLineEdit* edit);
    bool SelectBackupFileToSave();
    void ProposeBackupFile();
    void ProposeRestoreFile();

    void DoBackup();
    void RunBackup();
    void DoRestore();
    void RunRestore();
    /// Runs an action that answers false when the user has cancelled it, and reports how it has ended. Its button is
    /// disabled meanwhile.
    void RunAction(QPushButton* button, DVK::EIDS done, DVK::EIDS failed, const std::function<bool()>& action);

    // The shortcut page, in DLG_Main_Shortcuts.cpp.
    void ConnectShortcutCommands();
    QString ShortcutFolder() const;
    void ListShortcuts();
    void ProposeShortcutValues();
    QStringList BuildShortcutArguments() const;
    QKeySequence HotKey() const;
    void SaveShortcut();
    void DeleteShortcut();
    void ReadSelectedShortcut();
    void ShowShortcut(const TShortcutCfg& shortcut);

    /// What the settings held when a connection was handed over, and the database handed over.
    struct CHandedOver {
        DVK::CConnection Stored;
        QString Backup;
        QString Restore;
        QString Database;
    };
    std::optional<CHandedOver> fHandedOver;

    Ui::DLG_Main fUi;
    DVK::CDatabase fClient;
    /// What the shortcuts start: this program, or what the shortcut read last starts.
    QString fShortcutTarget;
};
