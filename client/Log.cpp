#include "client/Log.h"

#include "client/Text.h"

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
std::FILE* OpenLog() {
    const int file = ::open(LogFileName().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (file < 0)
        return nullptr;
    struct stat status {};
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() ||
        status.st_nlink != 1 || ((status.st_mode & 077) != 0 && ::fchmod(file, 0600) != 0)) {
        ::close(file);
        return nullptr;
    }
    std::FILE* stream = ::fdopen(file, "a");
    if (!stream)
        ::close(file);
    return stream;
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
