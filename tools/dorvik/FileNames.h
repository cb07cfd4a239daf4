#pragma once

#include <QString>

namespace DVK {

/// The "server:" or "server/port:" that a database's path begins with; empty for a plain path.
QString ServerPrefix(const QString& database);
/// The database's path as the machine that holds it sees it.
QString WithoutServer(const QString& database);

/// Empty for a path that names only a folder.
QString FileNameOf(const QString& path);
/// With "_" for each blank of the file's name; the folder keeps its blanks.
QString WithoutBlanks(const QString& path);
/// Puts the stamp in front of the extension of the file's name.
QString WithStamp(const QString& path, const QString& stamp);
/// A backup file that lacks its name is named after the database, and without a folder lies beside it.
QString CompleteBackupFile(const QString& backupFile, const QString& database);

} // namespace DVK
