#pragma once

#include <QObject>

#include <functional>
#include <optional>

class QLocalServer;
class QLocalSocket;
class QTimer;

namespace Platform {

/// Tells the user's first process of a program from the later ones, and carries their commands to it.
///
/// The first process holds `flock(LOCK_EX)` on "NAME.lock" in `RuntimeFolder()`, where NAME keeps only the ASCII
/// letters, digits, "-" and "_" of the given name. To see whether it runs, try `LOCK_SH | LOCK_NB` and let go at once.
class CSingleInstance : public QObject {
public:
    using THandler = std::function<int(const QString& command)>;

    /// A process that will only send, never run as the first (`mayBeFirst` false), leaves the lock alone: else a
    /// first process starting in the same moment would take itself for a later one, and never listen.
    explicit CSingleInstance(const QString& lockName, const QString& socketName = {}, bool mayBeFirst = true);
    ~CSingleInstance() override;

    bool IsFirst() const { return fIsFirst; }

    /// From now on the first process answers commands in its message loop. A later one does so once it has taken over
    /// (`TakeOver`). An exception of the handler is shown, and the answer is 0.
    void Listen(THandler handler);
    /// A later process that goes on running becomes the first in its message loop as soon as the first has ended, so
    /// that a program started while the previous one was still ending, or while another process only looked, is
    /// found and reached after all. Nothing in the first process.
    void TakeOver();
    /// Hands a command to the first process and waits for its answer, however long the command takes. Nothing when
    /// that process ends meanwhile, or does not begin to listen within `patienceMs`.
    std::optional<int> Send(const QString& command, int patienceMs = 30'000) const;
    /// The lock then goes only with the process, not with this object: whoever looks for the first process, or waits
    /// to take over, sees it gone only once it has closed and written everything on its way out.
    void HoldUntilProcessEnds() { fHoldsToEnd = true; }

private:
    void StartServer();
    void Accept();
    void Answer(QLocalSocket* socket);

    QString fSocketPath;
    int fLockFile = -1;
    bool fIsFirst = false;
    bool fHoldsToEnd = false;
    QLocalServer* fServer = nullptr;
    QTimer* fTakingOver = nullptr;
    THandler fHandler;
};

} // namespace Platform
