#include "Platform/Replacement.h"

#include "Platform/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

[[noreturn]] void ThrowCannotWrite(const QString& path, const QString& reason = qt_error_string(errno)) {
    throw EFileError(QString("Die Datei „%1“ kann nicht geschrieben werden: %2").arg(path, reason));
}

QString Resolve(const QString& path, CReplacement::EKind kind) {
    const QFileInfo info(path);
    return info.exists() && kind == CReplacement::EKind::FileBehindLink ? info.canonicalFilePath()
                                                                        : info.absoluteFilePath();
}

bool Flush(const QString& path) {
    const int file = ::open(QFile::encodeName(path), O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    const auto close = qScopeGuard([file] { ::close(file); });
    return ::fsync(file) == 0;
}

/// An open descriptor of the folder, or -1.
int OpenFolder(const QString& folder) {
    return ::open(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

constexpr char kPrefix[] = ".praximo-";

/// Removes the private folders beside the target that nobody holds: a killed process left them, with what may be a
/// whole copy of a database in them.
void RemoveLeftovers(const QString& folder) {
    QDir dir(folder);
    for (const QString& name : dir.entryList({QString(kPrefix) + '*'}, QDir::Dirs | QDir::Hidden)) {
        const int leftover = OpenFolder(dir.filePath(name));
        if (leftover < 0)
            continue;
        if (::flock(leftover, LOCK_EX | LOCK_NB) == 0)
            QDir(dir.filePath(name)).removeRecursively();
        ::close(leftover);
    }
}

} // namespace

CReplacement::CReplacement(const QString& target, EKind kind) : fTarget(Resolve(target, kind)), fKind(kind) {
    struct stat status {};
    const bool isLink = ::lstat(QFile::encodeName(fTarget), &status) == 0 && S_ISLNK(status.st_mode);
    if (const QFileInfo info(fTarget); info.exists() && !info.isFile() && !(isLink && kind == EKind::OwnFile))
        ThrowCannotWrite(fTarget, "Sie ist keine gewöhnliche Datei.");
    // Under the parent folder's lock nobody makes a folder that is not held yet.
    const QString parent = QFileInfo(fTarget).path();
    const int lockedParent = OpenFolder(parent);
    const auto unlock = qScopeGuard([lockedParent] {
        if (lockedParent >= 0)
            ::close(lockedParent);
    });
    if (lockedParent >= 0 && ::flock(lockedParent, LOCK_EX) == 0)
        RemoveLeftovers(parent);
    fFolder = std::make_unique<QTemporaryDir>(parent + '/' + kPrefix + "XXXXXX");
    if (!fFolder->isValid())
        ThrowCannotWrite(fTarget, fFolder->errorString());
    fLockedFolder = OpenFolder(fFolder->path());
    if (fLockedFolder < 0 || ::flock(fLockedFolder, LOCK_EX) != 0)
        ThrowCannotWrite(fTarget);
}

CReplacement::~CReplacement() {
    fFolder.reset();
    if (fLockedFolder >= 0)
        ::close(fLockedFolder);
    if (fLockedTarget >= 0)
        ::close(fLockedTarget);
}

QString CReplacement::Path() const {
    return fFolder->filePath(QFileInfo(fTarget).fileName());
}

bool CReplacement::LockTarget() {
    fLockedTarget = ::open(QFile::encodeName(fTarget), O_RDWR | O_CLOEXEC);
    if (fLockedTarget < 0 && errno == ENOENT)
        return true;
    if (fLockedTarget < 0)
        ThrowCannotWrite(fTarget);
    return ::flock(fLockedTarget, LOCK_EX | LOCK_NB) == 0;
}

void CReplacement::Commit() {
    const QByteArray source = QFile::encodeName(Path());
    const QByteArray target = QFile::encodeName(fTarget);

    mode_t mode = 0600;
    // A group's access is only kept where the group can be kept.
    if (struct stat old;
        fKind == EKind::FileBehindLink && ::stat(target, &old) == 0 && ::chown(source, old.st_uid, old.st_gid) == 0)
        mode = old.st_mode & 0770;

    if (::chmod(source, mode) != 0 || !Flush(Path()) || std::rename(source, target) != 0)
        ThrowCannotWrite(fTarget);
    // Not every file system flushes folders, and the file is in place either way.
    Flush(QFileInfo(fTarget).path());
}

} // namespace Platform
