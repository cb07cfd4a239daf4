#pragma once

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>

/// The call log "VX_Client.log" in the temporary folder ($TMPDIR, else /tmp): every export writes its call, its
/// arguments and its result there, and its failures. It is always on. A file that is not the user's own, or is a link,
/// is never written; a new one is made with mode 0600. Passwords stand there only as a mask.
namespace VXC {

/// The lock of the log.
class CCriticalSectionObject {
public:
    std::mutex Mutex;
};

/// Holds the log's lock for its scope.
class CCriticalLogSection {
public:
    CCriticalLogSection();

private:
    std::lock_guard<std::mutex> fLock;
};

/// The stream; null when the file cannot be used, for the rest of the process.
std::FILE* GetLogStream();
/// Begins a line: the time, the thread and the label.
void WriteLogHeader(std::FILE* stream, const char* label);

/// Writes behind the header, each group with a flush.
class CLog {
public:
    /// Writes on at the end of the current line.
    CLog() = default;
    /// Begins the line of an export.
    explicit CLog(const char* label);

    CLog& operator<<(const char* text);
    CLog& operator<<(const std::string& text) { return *this << text.c_str(); }
    CLog& operator<<(std::int64_t number);
    CLog& operator<<(int number) { return *this << std::int64_t{number}; }
    CLog& operator<<(const void* handle) { return *this << std::int64_t(reinterpret_cast<std::intptr_t>(handle)); }
    /// A text that may be null, written as "NULL" then.
    CLog& Text(const char* text) { return *this << (text ? text : "NULL"); }
    /// Whether a password was given: "NULL" or the mask.
    CLog& Password(const char* password);
    /// A command line with its passwords masked.
    CLog& CommandLine(const char* line);
    /// " -> " and the result.
    CLog& Result(std::int64_t result) { return *this << " -> " << result; }
    /// A failure on the same line: a line break, the text, a line break.
    CLog& Failure(const std::string& text) { return *this << "\n" << text << "\n"; }
};

} // namespace VXC
