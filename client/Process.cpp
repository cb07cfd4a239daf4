#include "client/Process.h"

#include "client/Log.h"
#include "client/Text.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VXC {
namespace {

/// Waits for the process, however long it takes.
int WaitFor(pid_t process) {
    int status = 0;
    while (::waitpid(process, &status, 0) < 0)
        if (errno != EINTR)
            throw EProcessError(std::strerror(errno));
    if (WIFSIGNALED(status))
        throw EProcessError(std::string("Beendet durch ") + ::strsignal(WTERMSIG(status)));
    return WEXITSTATUS(status);
}

/// Only what a child of a process with threads may call until it runs the program: it tells the parent why it could
/// not through the pipe, which closes by itself once the program runs.
[[noreturn]] void RunInChild(const char* program, char* const* arguments, int report, bool detach) {
    ::setpgid(0, 0);
    if (detach) {
        // The grandchild runs the program; the child ends at once, so that nobody need wait for the program.
        const pid_t grandchild = ::fork();
        if (grandchild != 0)
            ::_exit(grandchild < 0 ? 127 : 0);
    }
    ::execv(program, arguments);
    const int error = errno;
    [[maybe_unused]] const auto written = ::write(report, &error, sizeof error);
    ::_exit(127);
}

} // namespace

int SendCommandLineTo(const std::string& programFile, const std::string& commandLine, bool wait) {
    std::vector<std::string> words = SplitCommandLine(commandLine);
    words.insert(words.begin(), programFile);
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    int report[2];
    int error = 0;
    pid_t child = -1;
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
    } else {
        child = ::fork();
        if (child == 0)
            RunInChild(programFile.c_str(), arguments.data(), report[1], !wait);
        error = child < 0 ? errno : 0;
        ::close(report[1]);
        if (child > 0) {
            ssize_t read = 0;
            while ((read = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
            }
            if (read != sizeof error)
                error = 0;
        }
        ::close(report[0]);
    }
    if (child > 0 && !wait)
        WaitFor(child); // The child, which has ended already.
    if (error != 0) {
        if (child > 0 && wait)
            WaitFor(child);
        CLog() << "\n"
               << std::strerror(error) << "\n\nApplicationFile:\n"
               << programFile << "\n\nCommandLine:\n"
               << HidePasswords(commandLine) << "\n";
        return -1;
    }
    return wait ? WaitFor(child) : 1;
}

bool IsAppRunning() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder =
        runtime && *runtime ? std::string(runtime) + "/praximo" : "/tmp/praximo-" + std::to_string(::geteuid());
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    const int lock = ::open((folder + "/PRAXIMO-StartOnce.lock").c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (lock < 0)
        return false;
    const bool held = ::flock(lock, LOCK_SH | LOCK_NB) != 0;
    ::close(lock);
    return held;
}

std::string& RememberedProgramFile() {
    static auto* file = new std::string;
    return *file;
}

} // namespace VXC
