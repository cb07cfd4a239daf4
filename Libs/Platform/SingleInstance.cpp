#include "Platform/SingleInstance.h"

#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

// A command travels as one line of Base64 over its UTF-8, the answer as one line with a decimal number.

namespace {

/// How often a later process tries to take the lock over.
constexpr int kTakeOverMs = 50;

QString PathOf(QString name, const QString& extension) {
    static const QRegularExpression unfit("[^A-Za-z0-9_-]");
    return Platform::RuntimeFolder() + '/' + name.remove(unfit) + extension;
}

/// True when a first process holds the lock.
bool IsHeld(int lockFile) {
    if (flock(lockFile, LOCK_SH | LOCK_NB) != 0)
        return true;
    flock(lockFile, LOCK_UN);
    return false;
}

bool TakeLock(int lockFile) {
    // A process that only looks holds the lock shared for a moment, and must not be taken for the first.
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (flock(lockFile, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (IsHeld(lockFile))
            return false;
        QThread::msleep(5);
    }
    return false;
}

bool IsSameUser(const QLocalSocket& socket) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return getsockopt(socket.socketDescriptor(), SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
           peer.uid == Platform::UserId();
}

} // namespace

namespace Platform {

CSingleInstance::CSingleInstance(const QString& lockName, const QString& socketName, bool mayBeFirst)
    : fSocketPath(PathOf(socketName.isEmpty() ? lockName : socketName, ".socket")) {
    const QString path = PathOf(lockName, ".lock");
    fLockFile = open(QFile::encodeName(path), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, S_IRUSR | S_IWUSR);
    if (fLockFile < 0)
        throw EFileError(QString("Die Datei „%1“ kann nicht geöffnet werden: %2").arg(path, qt_error_string()));
    fIsFirst = mayBeFirst && TakeLock(fLockFile);
}

CSingleInstance::~CSingleInstance() {
    delete fServer; // Removes the socket while it is still ours.
    // The system closes the file, and so lets go of the lock, when the process ends.
    if (!(fHoldsToEnd && fIsFirst))
        close(fLockFile);
}

void CSingleInstance::Listen(THandler handler) {
    fHandler = std::move(handler);
    if (fIsFirst)
        StartServer();
    else
        TakeOver();
}

void CSingleInstance::TakeOver() {
    if (fIsFirst || fTakingOver)
        return;
    fTakingOver = new QTimer(this);
    Connect(fTakingOver, &QTimer::timeout, this, [this] {
        // Not while a process that only looks holds the lock shared: it lets go at once.
        if (flock(fLockFile, LOCK_EX | LOCK_NB) != 0)
            return;
        fIsFirst = true;
        std::exchange(fTakingOver, nullptr)->deleteLater();
        if (fHandler)
            StartServer();
    });
    fTakingOver->start(kTakeOverMs);
}

void CSingleInstance::StartServer() {
    if (fServer)
        return;
    QLocalServer::removeServer(fSocketPath); // A killed process leaves it behind.
    fServer = new QLocalServer(this);
    Connect(fServer, &QLocalServer::newConnection, this, [this] { Accept(); });
    if (!fServer->listen(fSocketPath))
        throw EFileError(
            QString("Die Datei „%1“ kann nicht angelegt werden: %2").arg(fSocketPath, fServer->errorString()));
}

void CSingleInstance::Accept() {
    while (QLocalSocket* socket = fServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!IsSameUser(*socket)) {
            socket->abort();
            continue;
        }
        Connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->canReadLine())
                Answer(socket);
        });
    }
}

void CSingleInstance::Answer(QLocalSocket* socket) {
    const QString command = QString::fromUtf8(QByteArray::fromBase64(socket->readLine()));
    // Outside the socket's signal, because the command may run dialogs, during which the sender may go away.
    Defer(this, [handler = fHandler, command, sender = QPointer(socket)] {
        int answer = 0;
        Guard([&] { answer = handler ? handler(command) : 0; });
        if (!sender)
            return;
        sender->write(QByteArray::number(answer) + '\n');
        sender->flush();
    });
}

std::optional<int> CSingleInstance::Send(const QString& command, int patienceMs) const {
    if (fIsFirst)
        return std::nullopt;
    QLocalSocket socket;
    const QDeadlineTimer deadline(patienceMs);
    for (socket.connectToServer(fSocketPath); !socket.waitForConnected(); socket.connectToServer(fSocketPath)) {
        if (deadline.hasExpired() || !IsHeld(fLockFile))
            return std::nullopt;
        QThread::msleep(20);
    }
    if (!IsSameUser(socket))
        return std::nullopt;

    socket.write(command.toUtf8().toBase64() + '\n');
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(-1))
            return std::nullopt;
    return socket.readLine().trimmed().toInt();
}

} // namespace Platform
