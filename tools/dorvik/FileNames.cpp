#include "tools/dorvik/FileNames.h"

#include "tools/dorvik/Texts.h"

#include <QRegularExpression>

namespace DVK {
namespace {

/// A server may run on Windows, so both delimiters count.
qsizetype NameStart(const QString& path) {
    return std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1;
}

qsizetype ExtensionStart(const QString& path) {
    const qsizetype dot = path.lastIndexOf('.');
    return dot >= NameStart(path) ? dot : path.size();
}

} // namespace

QString ServerPrefix(const QString& database) {
    // A single letter is a drive.
    static const QRegularExpression kPrefix(R"(^(\[[^\]]+\]|\w[\w.-]+)(/\w+)?:)");
    return kPrefix.match(database).captured();
}

QString WithoutServer(const QString& database) {
    return database.mid(ServerPrefix(database).size());
}

QString FileNameOf(const QString& path) {
    return path.mid(NameStart(path));
}

QString WithoutBlanks(const QString& path) {
    return path.left(NameStart(path)) + FileNameOf(path).replace(' ', '_');
}

QString WithStamp(const QString& path, const QString& stamp) {
    return QString(path).insert(ExtensionStart(path), stamp);
}

QString CompleteBackupFile(const QString& backupFile, const QString& database) {
    if (!FileNameOf(backupFile).isEmpty() || FileNameOf(database).isEmpty())
        return backupFile;
    const QString file = WithoutServer(database);
    const QString besideDatabase = file.left(ExtensionStart(file)) + '.' + Text(kIDS_BackupExtension);
    return backupFile.isEmpty() ? besideDatabase : backupFile + FileNameOf(besideDatabase);
}

} // namespace DVK
