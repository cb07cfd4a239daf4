#include "Platform/FileClaim.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {
namespace {

// A claim is a shared lock on one byte far behind the end of any file; the folder decides which byte.
constexpr long kFirstByte = 1L << 62;
constexpr unsigned long kByteCount = 1UL << 60;

long ByteOf(const QString& folder) {
    struct stat status = {};
    ::stat(QFile::encodeName(folder).constData(), &status);
    return kFirstByte + 1 + long((status.st_dev * 0x9E3779B97F4A7C15UL + status.st_ino) % kByteCount);
}

/// A length of 0 reaches to the end.
bool IsLocked(int file, long start, long length) {
    struct flock lock = {.l_type = F_WRLCK, .l_whence = SEEK_SET, .l_start = start, .l_len = length};
    return ::fcntl(file, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK && lock.l_start >= kFirstByte;
}

} // namespace

CFileClaim::CFileClaim(const QString& file, const QString& folder)
    : fFile(::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC)), fByte(ByteOf(folder)) {
    // Where the file cannot be opened or its file system has no locks, nothing is claimed and nothing contested.
    struct flock lock = {.l_type = F_RDLCK, .l_whence = SEEK_SET, .l_start = fByte, .l_len = 1};
    ::fcntl(fFile, F_OFD_SETLK, &lock);
}

CFileClaim::~CFileClaim() {
    if (fFile >= 0)
        ::close(fFile);
}

bool CFileClaim::IsContested() const {
    return IsLocked(fFile, kFirstByte, fByte - kFirstByte) || IsLocked(fFile, fByte + 1, 0);
}

} // namespace Platform
