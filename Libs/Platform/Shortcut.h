#pragma once

#include <QKeySequence>
#include <QStringList>

#include <optional>

/// A desktop entry that starts a program.
struct TShortcutCfg {
    enum EShowCommand { kSC_Normal = 1, kSC_Maximized = 3, kSC_Minimized = 7 };

    /// The file's name without its extension.
    QString Name;
    QString Folder;
    QString Target;
    QStringList Arguments;
    QString Description;
    // These two are stored and read back; desktops ignore them.
    QKeySequence HotKey;
    int ShowCommand = kSC_Normal;
};

namespace Platform {

/// Raises `EFileError` for a name that is empty or would lead out of the folder.
QString ShortcutFile(const QString& folder, const QString& name);
QStringList ShortcutNames(const QString& folder);

/// Creates the folder if need be; raises `EFileError`.
void CreateShortcut(const TShortcutCfg& shortcut);
/// Nothing when the file cannot be read or starts no program.
std::optional<TShortcutCfg> ReadShortcut(const QString& folder, const QString& name);

} // namespace Platform
