#include "client/Log.h"

#include "client/Text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VXC {
namespace {

CCriticalSectionObject& Lock() {
    // Never destroyed: the library stays loaded, and objects that end at the process's exit still log.
    static auto* lock = new CCriticalSectionObject;
    return *lock;
}

std::string LogFileName() {
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder && *folder ? folder : "/tmp") + "/VX_Client.log";
}

/// The shared temporary folder is open to everybody: a link or a file of somebody else's there is not ours to write.
/// Without blocking, as a pipe there would keep the caller waiting for a reader. A log that is skipped says so once,
/// on standard error.
std::FILE* OpenLog() {
    const std::string name = LogFileName();
    const char* reason = "Sie ist keine gewöhnliche Datei des Benutzers.";
    const int file = ::open(name.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (file < 0) {
        reason = std::strerror(errno);
    } else {
        struct stat status {};
        if (::fstat(file, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
            status.st_nlink == 1 && ((status.st_mode & 077) == 0 || ::fchmod(file, 0600) == 0) &&
            ::fcntl(file, F_SETFL, ::fcntl(file, F_GETFL) & ~O_NONBLOCK) == 0)
            if (std::FILE* stream = ::fdopen(file, "a"))
                return stream;
        ::close(file);
    }
    std::fprintf(stderr, "Das Protokoll „%s“ wird nicht geschrieben: %s\n", name.c_str(), reason);
    return nullptr;
}

std::string Now(const char* format) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    char text[64] = {};
    std::strftime(text, sizeof text, format, &local);
    return text;
}

} // namespace

CCriticalLogSection::CCriticalLogSection() : fLock(Lock().Mutex) {}

std::FILE* GetLogStream() {
    const CCriticalLogSection lock;
    static bool opened = false;
    static std::FILE* stream = nullptr;
    if (!opened) {
        opened = true;
        stream = OpenLog();
        if (stream) {
            std::fprintf(stream, "\n%s  ----------------------------------------------------\n",
                         Now("%d.%m.%Y %H:%M:%S").c_str());
            std::fflush(stream);
        }
    }
    return stream;
}

void WriteLogHeader(std::FILE* stream, const char* label) {
    if (!stream)
        return;
    const CCriticalLogSection lock;
    std::fprintf(stream, "\n%s ThreadID:%lu %s ", Now("%H:%M:%S").c_str(), static_cast<unsigned long>(::gettid()),
                 label);
}

CLog::CLog(const char* label) {
    WriteLogHeader(GetLogStream(), label);
}

CLog& CLog::operator<<(const char* text) {
    if (std::FILE* stream = GetLogStream()) {
        std::fputs(text, stream);
        std::fflush(stream);
    }
    return *this;
}

CLog& CLog::operator<<(std::int64_t number) {
    return *this << std::to_string(number);
}

CLog& CLog::Password(const char* password) {
    return *this << (password ? kPasswordMask : "NULL");
}

CLog& CLog::CommandLine(const char* line) {
    return line ? *this << HidePasswords(line) : *this << "NULL";
}

} // namespace VXC
