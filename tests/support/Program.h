#pragma once

#include <QProcess>

#include <string>

namespace Test {

/// An X server of the test's own, with a window manager, for what only a real display shows.
class CDisplay {
public:
    CDisplay();
    ~CDisplay();

    /// The test's environment, with this display.
    QProcessEnvironment Environment() const;
    /// Runs xdotool and returns what it prints.
    QString XDoTool(const QStringList& arguments) const;
    /// Waits for a visible window whose title matches, and returns its id; raises an exception when none comes.
    QString WaitForWindow(const QString& titlePattern) const;

private:
    QProcess fServer;
    QProcess fWindowManager;
    QString fName;
};

/// How a program has ended.
struct CProgramResult {
    /// -1 when it has crashed, or was killed because it did not end.
    int ExitCode = -1;
    std::string Output;
    std::string Errors;
};

/// A running program, which is killed at the end of the scope. Without a display given, it has none.
class CProgram {
public:
    /// `program` is a name in the private installation's Bin/, or a full path.
    explicit CProgram(const QString& program, const QStringList& arguments = {}, const CDisplay* display = nullptr);
    ~CProgram();

    /// Waits for the end; the test's own events are handled meanwhile.
    CProgramResult Wait(int timeoutMs = 120'000);
    /// Waits until the standard output holds this text; false when it does not come.
    bool WaitForOutput(const std::string& text, int timeoutMs = 60'000);
    QProcess& Process() { return fProcess; }

private:
    QProcess fProcess;
    std::string fOutput;
};

/// Runs a program without a display to its end.
CProgramResult RunProgram(const QString& program, const QStringList& arguments = {});

} // namespace Test
