#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QQueue>
#include <QSet>

class QDBusServiceWatcher;
class TForm;

/// The automation object "/VX_Main" on the session bus, through which other programs start VX, log a user in, and hand
/// it command lines and XML commands (interface "org.praximo.IVX_Main", `docs/automation.md`).
///
/// Every call is answered on the user-interface thread, one after the other: a call that comes while another waits for
/// the user waits behind it. Only peers of the same user are served. A caller holds a reference from its first call
/// until it leaves the bus; a program that the bus has started ends with its last reference.
class TVX_MainImpl final : public QDBusVirtualObject {
public:
    /// Puts the object and the service name on the session bus. Without a bus, or when another program owns the name,
    /// it serves nothing and says so on standard error.
    static void Serve();
    /// Null when `Serve` found no bus.
    static TVX_MainImpl* Find();

    /// While held, calls wait: for a start that runs outside the message loop, which they must not enter.
    void Hold(bool held);

    /// Whether other programs hold references.
    bool HasCallers() const { return !fCallers.isEmpty(); }
    /// While other programs hold references, the user who closes the form is asked whether that is meant.
    void AskBeforeClosing(TForm& mainForm);

    QString introspect(const QString& path) const override;
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

private:
    explicit TVX_MainImpl(const QDBusConnection& connection);

    void ServeNext();
    QDBusMessage Answer(const QDBusMessage& call);
    bool IsSameUser(const QString& peer);
    void Forget(const QString& peer);
    /// A program that the bus has started ends when no caller is left.
    void EndWhenUnused();
    /// False when another program has taken the service name meanwhile.
    bool TakeNameBack();

    QDBusConnection fConnection;
    QDBusServiceWatcher* fWatcher;
    QQueue<QDBusMessage> fCalls;
    bool fServing = false;
    bool fHeld = false;
    /// The service name is given up: the program ends unless a caller comes.
    bool fEnding = false;
    QSet<QString> fCallers;
};
