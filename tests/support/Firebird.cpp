#include "tests/support/Firebird.h"

#include "Platform/Files.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUuid>

#include <csignal>
#include <sys/prctl.h>

namespace Test {
namespace {

constexpr int kStartAttempts = 5;
constexpr int kPatienceMs = 60'000;

quint16 FreePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

bool IsListening(quint16 port) {
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(1000);
}

} // namespace

CTempDatabase::CTempDatabase(const QString& script) {
    Login.Database = fFolder.filePath("Test.fdb");
    Create(false);
    ExecuteScript(script);
}

CTempDatabase::~CTempDatabase() {
    Disconnect(); // Before the folder goes.
}

std::unique_ptr<TUDAC_Database> CTempDatabase::Another() const {
    auto other = std::make_unique<TUDAC_Database>();
    other->Login = Login;
    other->Connect();
    return other;
}

CFirebirdServer::CFirebirdServer() : fPassword(QUuid::createUuid().toString(QUuid::Id128).left(16)) {
    Platform::MakePrivateFolder(fRoot.filePath("lock"));
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert("FIREBIRD", fRoot.path());
    environment.insert("FIREBIRD_LOCK", fRoot.filePath("lock"));
    fProcess.setProcessEnvironment(environment);
    fProcess.setProcessChannelMode(QProcess::MergedChannels);
    fProcess.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });

    Configure();
    fProcess.start("isql-fb", {"-quiet", "-bail", "-user", "SYSDBA"});
    fProcess.write(QString("create database '%1';\ncreate user SYSDBA password '%2';\ncommit;\n")
                       .arg(fRoot.filePath("Security.fdb"), fPassword)
                       .toUtf8());
    fProcess.closeWriteChannel();
    if (!fProcess.waitForFinished(kPatienceMs) || fProcess.exitCode() != 0)
        throw Exception("The security database was not made: " + fProcess.readAll());

    // Another test may take the port between its choice and the server's start.
    for (int attempt = 1; !TryStart(); ++attempt) {
        if (attempt == kStartAttempts)
            throw Exception("The server does not start: " + fProcess.readAll());
        Configure();
    }
}

CFirebirdServer::~CFirebirdServer() {
    Stop();
}

void CFirebirdServer::Configure() {
    fPort = FreePort();
    Platform::WriteTextFile(fRoot.filePath("firebird.conf"),
                            QString("RemoteBindAddress = 127.0.0.1\nRemoteServicePort = %1\nSecurityDatabase = %2\n")
                                .arg(fPort)
                                .arg(fRoot.filePath("Security.fdb")));
}

bool CFirebirdServer::TryStart() {
    fProcess.start("/usr/sbin/firebird", {});
    for (const QDeadlineTimer deadline(kPatienceMs); !deadline.hasExpired();) {
        if (fProcess.waitForFinished(20) || fProcess.state() == QProcess::NotRunning)
            return false;
        if (IsListening(fPort))
            return true;
    }
    Stop();
    return false;
}

void CFirebirdServer::Start() {
    if (!TryStart())
        throw Exception("The server does not start again: " + fProcess.readAll());
}

void CFirebirdServer::Stop() {
    fProcess.kill();
    fProcess.waitForFinished(kPatienceMs);
}

QString CFirebirdServer::Isql(const QString& fileName, const QString& input, const QStringList& arguments) const {
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start("isql-fb", QStringList{"-quiet", "-bail", "-user", "SYSDBA", "-password", fPassword}
                              << arguments << Address() + ':' + fRoot.filePath(fileName));
    isql.write(input.toUtf8());
    isql.closeWriteChannel();
    const bool finished = isql.waitForFinished(kPatienceMs);
    const QString output = QString::fromUtf8(isql.readAll());
    if (!finished || isql.exitStatus() != QProcess::NormalExit || isql.exitCode() != 0)
        throw Exception("isql-fb failed: " + output);
    return output;
}

QString CFirebirdServer::Address() const {
    return QString("127.0.0.1/%1").arg(fPort);
}

DB::CDbLoginData CFirebirdServer::Login(const QString& fileName) const {
    return {.Protocol = DB::kPR_TCP,
            .Server = "127.0.0.1",
            .Port = fPort,
            .Database = fRoot.filePath(fileName),
            .Password = fPassword};
}

std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const EDatabaseError& error) {
        return error.what();
    }
    return "no error";
}

QStringList ColumnOf(TUDAC_Database& database, const QString& sql) {
    QStringList texts;
    for (auto rows = database.Select(sql); rows.Next();)
        texts << rows[0].ToString();
    return texts;
}

} // namespace Test
