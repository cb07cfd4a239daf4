#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStringList>

namespace Test {

/// A session bus of the test's own, which starts the private installation's VX once "/regserver" has registered it.
/// The test's environment names it, so that the programs the test starts find it. At the end the VX that the bus has
/// started is ended too.
class CSessionBus {
public:
    enum class EUsers { Own, All };
    /// `All` lets other users on the bus too, in the way that the bus's own rules would let them on a shared one.
    explicit CSessionBus(EUsers users = EUsers::Own);
    ~CSessionBus();

    QString Address() const { return fAddress; }
    /// A connection of the test process, which holds a reference in VX for as long as it lives.
    QDBusConnection Connect(const QString& name = "test");

    /// Runs dbus-send with the method of "org.praximo.IVX_Main" and its typed arguments ("string:-IsReady"); what it
    /// prints, the error included, without the line of the answer's sender.
    QString Send(const QString& method, const QStringList& arguments = {}, const QStringList& runAs = {}) const;
    /// Whether a program owns "org.praximo.VX".
    bool IsServed() const;
    /// The process id of the program that owns it; 0 for none.
    qint64 ServerProcess() const;
    /// What the bus and the programs that it has started have printed since the last call.
    QByteArray Output();

private:
    QProcess fDaemon;
    QString fAddress;
    QStringList fConnections;
};

} // namespace Test
