#include "Platform/Process.h"

#include "Platform/Application.h"
#include "Platform/Exception.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <unistd.h>

namespace {

/// An opener that finds no program says so within this time; one that has found it may run as long as that does.
constexpr int kOpenerPatienceMs = 1000;

[[noreturn]] void RefuseToOpen(const QString& target, const QString& reason) {
    throw Exception(QString("„%1“ kann nicht geöffnet werden: %2").arg(target, reason));
}

/// A link as it is; a path made absolute, so that it cannot be taken for an option.
QString OpenerArgument(const QString& pathOrLink) {
    static const QRegularExpression scheme("^[A-Za-z][A-Za-z0-9+.-]+:");
    const QFileInfo file(pathOrLink);
    if (file.exists())
        return file.absoluteFilePath();
    if (!pathOrLink.contains(scheme))
        RefuseToOpen(pathOrLink, "Die Datei wurde nicht gefunden.");
    return pathOrLink;
}

} // namespace

namespace Platform {

void StartProgram(const QString& program, const QStringList& arguments, const QString& workingFolder,
                  const QList<CHandedSecret>& secrets) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingFolder);
    if (!secrets.isEmpty()) {
        auto environment = QProcessEnvironment::systemEnvironment();
        for (const CHandedSecret& secret : secrets)
            environment.insert(secret.Variable, secret.Value);
        process.setProcessEnvironment(environment);
    }
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return;
    const bool exists = QFileInfo::exists(program) || !QStandardPaths::findExecutable(program).isEmpty();
    throw Exception(QString("Das Programm „%1“ kann nicht gestartet werden: %2")
                        .arg(program, exists ? process.errorString() : "Die Datei wurde nicht gefunden."));
}

void OpenDocument(const QString& pathOrLink) {
    const QString argument = OpenerArgument(pathOrLink);
    if (!IsInteractive())
        RefuseToOpen(pathOrLink, "Es ist keine Anzeige verfügbar.");

    auto opener = std::make_unique<QProcess>();
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->start("xdg-open", {argument});
    if (!opener->waitForStarted())
        RefuseToOpen(pathOrLink, "Bitte installieren Sie das Paket xdg-utils.");
    if (!opener->waitForFinished(kOpenerPatienceMs)) {
        // Destroying the object would kill the viewer, which may well outlive this program.
        QProcess* running = opener.release();
        QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    } else if (opener->exitStatus() != QProcess::NormalExit || opener->exitCode() != 0) {
        RefuseToOpen(pathOrLink, "Dafür ist kein Programm eingerichtet.");
    }
}

std::optional<QString> TakeHandedSecret(const QString& variable) {
    static std::map<QString, std::optional<QString>> taken;
    static std::mutex lock;
    const std::lock_guard guard(lock);
    if (const auto found = taken.find(variable); found != taken.end())
        return found->second;
    const QByteArray name = variable.toLocal8Bit();
    std::optional<QString> value;
    if (char* text = std::getenv(name.constData())) {
        value = QString::fromUtf8(text);
        // Removing the variable leaves its text where the system shows the program's environment to its user.
        std::memset(text, 0, std::strlen(text));
    }
    ::unsetenv(name.constData());
    return taken[variable] = value;
}

void EndStandardInput() {
    // A failure leaves the stream closed, which serves as well.
    std::ignore = std::freopen(qPrintable(QProcess::nullDevice()), "r", stdin);
}

#if defined(__SANITIZE_ADDRESS__)
#define VX_CHECKS_MEMORY
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_CHECKS_MEMORY
#endif
#endif

void EndProcess(int code) {
    std::fflush(nullptr);
#ifdef VX_CHECKS_MEMORY
    std::exit(code); // The leak check runs at the exit.
#else
    ::_exit(code);
#endif
}

CMutedStandardOutput::CMutedStandardOutput() {
    std::fflush(stdout);
    const int nothing = ::open(qPrintable(QProcess::nullDevice()), O_WRONLY | O_CLOEXEC);
    if (nothing < 0)
        return;
    fKept = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fKept >= 0 && ::dup2(nothing, STDOUT_FILENO) < 0) {
        ::close(fKept);
        fKept = -1;
    }
    ::close(nothing);
}

CMutedStandardOutput::~CMutedStandardOutput() {
    if (fKept < 0)
        return;
    std::fflush(stdout);
    ::dup2(fKept, STDOUT_FILENO);
    ::close(fKept);
}

} // namespace Platform
