#include "tests/client/Bus.h"

#include "Platform/Files.h"
#include "tests/support/Installation.h"

#include <QDBusConnectionInterface>
#include <QRandomGenerator>

#include <csignal>
#include <stdexcept>

namespace Test {
namespace {

constexpr char kConfig[] = R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>%1</listen>
  <standard_session_servicedirs/>
  <policy context="default">
    %2
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

} // namespace

CSessionBus::CSessionBus(EUsers users) {
    // Other users cannot enter the private folders, so a bus for them listens on an abstract socket.
    fAddress = users == EUsers::Own
                   ? "unix:path=" + Platform::RuntimeFolder() + "/bus"
                   : QString("unix:abstract=praximo-test-%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
    const QString config = TempPath("bus.conf");
    Platform::WriteTextFile(config, QString(kConfig).arg(fAddress, users == EUsers::All ? R"(<allow user="*"/>)" : ""));
    // The programs that it starts take its environment.
    qputenv("DBUS_SESSION_BUS_ADDRESS", fAddress.toUtf8());
    fDaemon.start("dbus-daemon", {"--nofork", "--print-address", "--config-file=" + config});
    if (!fDaemon.waitForReadyRead(30'000))
        throw std::runtime_error("dbus-daemon did not start: " + fDaemon.readAllStandardError().toStdString());
}

CSessionBus::~CSessionBus() {
    for (const QString& name : fConnections)
        QDBusConnection::disconnectFromBus(name);
    QDBusConnection::disconnectFromBus("watch");
    // A program that the bus has started would wait for a bus that no longer comes.
    if (const qint64 server = ServerProcess())
        ::kill(pid_t(server), SIGKILL);
    fDaemon.kill();
    fDaemon.waitForFinished();
}

QByteArray CSessionBus::Output() {
    return fDaemon.readAllStandardOutput() + fDaemon.readAllStandardError();
}

QDBusConnection CSessionBus::Connect(const QString& name) {
    fConnections << name;
    return QDBusConnection::connectToBus(fAddress, name);
}

QString CSessionBus::Send(const QString& method, const QStringList& arguments, const QStringList& runAs) const {
    QProcess send;
    QStringList command = runAs;
    command << "dbus-send"
            << "--session"
            << "--print-reply"
            << "--dest=org.praximo.VX"
            << "/VX_Main" << (method.contains('.') ? method : "org.praximo.IVX_Main." + method) << arguments;
    send.start(command.takeFirst(), command);
    send.waitForFinished(120'000);
    QStringList lines = QString::fromUtf8(send.readAllStandardOutput() + send.readAllStandardError()).split('\n');
    lines.removeIf([](const QString& line) { return line.startsWith("method return") || line.isEmpty(); });
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join('\n');
}

bool CSessionBus::IsServed() const {
    auto bus = QDBusConnection::connectToBus(fAddress, "watch");
    return bus.interface()->isServiceRegistered("org.praximo.VX");
}

qint64 CSessionBus::ServerProcess() const {
    auto bus = QDBusConnection::connectToBus(fAddress, "watch");
    const auto pid = bus.interface()->servicePid("org.praximo.VX");
    return pid.isValid() ? pid.value() : 0;
}

} // namespace Test
