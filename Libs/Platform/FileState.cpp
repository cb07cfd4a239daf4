#include "Platform/FileState.h"

#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

bool CFileStamp::IsSettled() const {
    using namespace std::chrono_literals;
    const auto age = std::chrono::system_clock::now().time_since_epoch() - std::chrono::nanoseconds(ChangedNs);
    const bool hasCoarseClock = ChangedNs % 1'000'000'000 == 0;
    return std::chrono::abs(age) > (hasCoarseClock ? 2100ms : 30ms);
}

std::optional<CFileStamp> FileStamp(const QString& path) {
    struct stat status {};
    if (stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return CFileStamp{status.st_dev, status.st_ino, status.st_size,
                      status.st_ctim.tv_sec * 1'000'000'000 + status.st_ctim.tv_nsec};
}

CWriteLock::CWriteLock(const QString& path) {
    const QFileInfo file(path);
    const QString folder = file.exists() ? file.canonicalPath() : file.absolutePath();
    fFolder = open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fFolder >= 0 && flock(fFolder, LOCK_EX) != 0 && errno == EINTR) {
    }
}

CWriteLock::~CWriteLock() {
    if (fFolder >= 0)
        close(fFolder);
}

} // namespace Platform
