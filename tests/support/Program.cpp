#include "tests/support/Program.h"

#include "tests/support/Form.h"
#include "tests/support/Installation.h"

#include <QDeadlineTimer>

#include <csignal>
#include <sys/prctl.h>

namespace {

QProcessEnvironment HeadlessEnvironment() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    return environment;
}

void Start(QProcess& process, const QString& program, const QStringList& arguments,
           const QProcessEnvironment& environment) {
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(Test::TempPath());
    // A test that crashes leaves no process behind.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(program, arguments);
    if (!process.waitForStarted())
        throw std::runtime_error(QString("%1 does not start: %2").arg(program, process.errorString()).toStdString());
}

void Stop(QProcess& process) {
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

namespace Test {

CDisplay::CDisplay() {
    // The server picks a free number, and prints it when it is ready.
    Start(fServer, "Xvfb", {"-displayfd", "1", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"},
          HeadlessEnvironment());
    while (!fServer.canReadLine())
        if (!fServer.waitForReadyRead(60'000))
            throw std::runtime_error("Xvfb does not start: " + fServer.readAllStandardError().toStdString());
    fName = ':' + QString::fromLatin1(fServer.readLine().trimmed());

    // The first key that a test fakes moves the server's keyboard over to the device of faked input, and every client
    // hears that the keyboard has changed. A window manager then drops its key bindings and takes them again one by
    // one, and a combination such as Alt+F4 that comes meanwhile reaches the application instead. Faked once before
    // the window manager starts, the move is over when it takes its bindings.
    XDoTool({"key", "shift"});
    Start(fWindowManager, "openbox", {"--sm-disable", "--startup", "echo ready"}, Environment());
    if (!WaitFor([this] { return fWindowManager.readAllStandardOutput().contains("ready"); }))
        throw std::runtime_error("openbox does not start: " + fWindowManager.readAllStandardError().toStdString());
}

CDisplay::~CDisplay() {
    Stop(fWindowManager);
    Stop(fServer);
}

QProcessEnvironment CDisplay::Environment() const {
    QProcessEnvironment environment = HeadlessEnvironment();
    environment.insert("DISPLAY", fName);
    environment.insert("LC_ALL", "C.UTF-8"); // Else xdotool knows no umlauts.
    return environment;
}

QString CDisplay::XDoTool(const QStringList& arguments) const {
    QProcess tool;
    Start(tool, "xdotool", arguments, Environment());
    tool.waitForFinished();
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

QString CDisplay::WaitForWindow(const QString& titlePattern) const {
    QString id;
    const auto appears = [&] {
        id = XDoTool({"search", "--onlyvisible", "--name", titlePattern}).section('\n', 0, 0);
        return !id.isEmpty();
    };
    if (!WaitFor(appears, 60'000))
        throw std::runtime_error("No window \"" + titlePattern.toStdString() + "\" has appeared.");
    return id;
}

CProgram::CProgram(const QString& program, const QStringList& arguments, const CDisplay* display) {
    const QString path = QDir::isAbsolutePath(program) ? program : InstallationPath("Bin/" + program);
    Start(fProcess, path, arguments, display ? display->Environment() : HeadlessEnvironment());
}

CProgram::~CProgram() {
    Stop(fProcess);
}

CProgramResult CProgram::Wait(int timeoutMs) {
    // Woken by the end itself rather than by a look every few milliseconds, so that a time taken around the wait is
    // the program's own; meanwhile this process handles its events, which the program may be waiting for.
    const QDeadlineTimer deadline(timeoutMs);
    while (fProcess.state() != QProcess::NotRunning && !deadline.hasExpired() && !fProcess.waitForFinished(10))
        Settle();
    const bool hasEnded = fProcess.state() == QProcess::NotRunning;
    Stop(fProcess);
    fOutput += fProcess.readAllStandardOutput().toStdString();
    const bool hasExited = hasEnded && fProcess.exitStatus() == QProcess::NormalExit;
    return {hasExited ? fProcess.exitCode() : -1, fOutput, fProcess.readAllStandardError().toStdString()};
}

bool CProgram::WaitForOutput(const std::string& text, int timeoutMs) {
    const auto hasCome = [&] {
        fOutput += fProcess.readAllStandardOutput().toStdString();
        return fOutput.find(text) != std::string::npos;
    };
    WaitFor([&] { return hasCome() || fProcess.state() == QProcess::NotRunning; }, timeoutMs);
    return hasCome();
}

CProgramResult RunProgram(const QString& program, const QStringList& arguments) {
    return CProgram(program, arguments).Wait();
}

} // namespace Test
