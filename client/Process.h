#pragma once

#include <stdexcept>
#include <string>

/// VX started as a program with a command line, and what the library remembers of it.
namespace VXC {

/// A failure while waiting for a started program, with the system's reason.
class EProcessError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Starts the program with the words of the command line as its arguments, in a process group of its own. With `wait`
/// the result is its exit code, else 1; -1 when it cannot be started, with the reason in the log. Raises
/// `EProcessError` when waiting fails.
int SendCommandLineTo(const std::string& programFile, const std::string& commandLine, bool wait);

/// Whether a VX runs for this user: it holds the lock "PRAXIMO-StartOnce.lock" in the user's private runtime folder
/// ("$XDG_RUNTIME_DIR/praximo", else "/tmp/praximo-UID").
bool IsAppRunning();

/// The program file that the last START_APP, START_APPA or START_APPW named; empty for none.
std::string& RememberedProgramFile();

} // namespace VXC
