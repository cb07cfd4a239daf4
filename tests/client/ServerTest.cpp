#include "client/VX_Client.h"
#include "tests/client/Bus.h"
#include "tests/probe/Driver.h"
#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include "Platform/Files.h"
#include "Rights/Passwords.h"

#include <QDBusArgument>
#include <QDBusInterface>
#include <QDBusPendingCall>
#include <QDBusReply>
#include <QDBusVariant>
#include <QThread>

namespace {

int ExitCodeOf(const QStringList& arguments) {
    return RunProgram("VX", arguments).ExitCode;
}

/// A process that has ended is not running, even if the bus has not yet collected it.
bool IsRunning(qint64 process) {
    QFile stat(QString("/proc/%1/stat").arg(process));
    return stat.open(QIODevice::ReadOnly) && stat.readAll().split(' ').value(2) != "Z";
}

QString ActivationFile() {
    return qEnvironmentVariable("XDG_DATA_HOME") + "/dbus-1/services/org.praximo.VX.service";
}

class AutomationServer : public testing::Test {
protected:
    void SetUp() override {
        fBus.emplace(fUsers);
        InstallDatabases();
        InstallProbes();
        ASSERT_EQ(ExitCodeOf({"/regserver"}), 0);
    }

    void GivenAnna() {
        CDatabases databases;
        databases.Admin().Connection().Execute(
            "insert into TU_USER (K_ID, F_USER_NAME, F_PASSWORD, F_USER_NO) values (7, 'ANNA', ?, 3)",
            UR::EncryptPassword("a (b)"));
    }

    /// The first answer of a call, or its error's name.
    static QVariant Call(QDBusInterface& vx, const QString& method, const QVariantList& arguments = {}) {
        const QDBusMessage reply = vx.callWithArgumentList(QDBus::Block, method, arguments);
        return reply.type() == QDBusMessage::ErrorMessage ? QVariant(reply.errorName()) : reply.arguments().value(0);
    }

    /// The type code and the value of an answer "(qv)".
    static std::pair<int, QVariant> Pair(const QDBusMessage& reply) {
        const auto argument = reply.arguments().value(1).value<QDBusArgument>();
        quint16 type = 0;
        QDBusVariant value;
        argument.beginStructure();
        argument >> type >> value;
        argument.endStructure();
        return {type, value.variant()};
    }

    CSessionBus& Bus() { return *fBus; }

    CSessionBus::EUsers fUsers = CSessionBus::EUsers::Own;
    std::optional<CSessionBus> fBus;
};

class SharedBus : public AutomationServer {
protected:
    SharedBus() { fUsers = CSessionBus::EUsers::All; }
};

TEST_F(AutomationServer, IsStartedByTheBusAndEndsWithItsLastCaller) {
    EXPECT_THAT(Platform::ReadTextFile(ActivationFile()).toStdString(),
                HasSubstr(("Exec='" + InstallationPath("Bin/VX") + "' /Automation -Embedding").toStdString()));
    EXPECT_EQ(Bus().Send("IsVXReady"), "int32 1") << "without users it needs no login";
    EXPECT_EQ(Bus().Send("DoXMLCommand", {"string:<Probe>grün</Probe>"}), "int32 1\nstring \"<Answer>grün</Answer>\"");
    EXPECT_EQ(Bus().Send("DoCommandLine64", {"string:-IsReady"}), "int32 1\nint64 1");
    const qint64 started = Bus().ServerProcess();
    EXPECT_EQ(Bus().Send("DoCommandLine", {"int32:1"}), "Error org.freedesktop.DBus.Error.InvalidArgs: DoCommandLine "
                                                        "erwartet Argumente der Art „s“.");
    EXPECT_TRUE(WaitFor([&] { return !IsRunning(started); })) << "the last caller has left";
    // The bus has started one program per call; the first of them answers later processes until it has gone too.
    ASSERT_TRUE(WaitFor([] { return IS_APP_RUNNING() == 0; }));

    // One started by hand stays.
    CProgram program("VX");
    ASSERT_TRUE(WaitFor([] { return ExitCodeOf({"-IsReady"}) == 1; }));
    // It answers "not ready" on the bus until its start has ended.
    EXPECT_TRUE(WaitFor([&] { return Bus().Send("IsVXReady") == "int32 1"; }));
    EXPECT_EQ(Bus().ServerProcess(), program.Process().processId());
    QThread::msleep(1500);
    EXPECT_TRUE(Bus().IsServed());
    ExitCodeOf({"-1", "-CMD( -TerminateApp )"});
    const auto result = program.Wait();
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;

    EXPECT_EQ(ExitCodeOf({"-UnRegServer"}), 0);
    EXPECT_FALSE(QFile::exists(ActivationFile()));
    EXPECT_THAT(Bus().Send("IsVXReady").toStdString(), HasSubstr("ServiceUnknown"));
}

TEST_F(AutomationServer, RunsNoCommandBeforeALoginAndAnswersEachMethod) {
    GivenAnna();
    QDBusInterface vx("org.praximo.VX", "/VX_Main", "org.praximo.IVX_Main", Bus().Connect());
    EXPECT_EQ(Call(vx, "IsVXReady"), 0);
    EXPECT_EQ(Call(vx, "DoCommandLine", {"-Probe=5"}), "org.praximo.VX.Error.NotReady");
    EXPECT_EQ(Call(vx, "DoXMLCommand", {"<Probe/>"}), "org.praximo.VX.Error.NotReady");
    EXPECT_EQ(Call(vx, "DoCommandLine", {"-IsReady"}), 0);
    const qint64 started = Bus().ServerProcess();
    EXPECT_EQ(Call(vx, "DoCommandLine", {"-IsReady -Exit"}), 0) << "only the question is answered";
    EXPECT_EQ(Call(vx, "StartVX", {"ANNA", "falsch", 0}), -1);
    EXPECT_EQ(Call(vx, "StartVX2", {R"(-Username "ANNA" -Password "falsch")"}), 1);
    EXPECT_EQ(Call(vx, "StartVX", {"anna", "a (b)", 0}), 1);
    EXPECT_EQ(Call(vx, "StartVX2", {"-Username anna"}), 0) << "once started, it does nothing";

    EXPECT_EQ(Call(vx, "DoCommandLine", {"-Probe=5"}), 5);
    const auto line64 = vx.call("DoCommandLine64", "-Probe=7");
    EXPECT_EQ(line64.arguments(), QVariantList({7, qlonglong(7)}));
    EXPECT_EQ(Pair(vx.call("DoCommandLineEx", "-Probe.Ex=3:42")), std::pair(3, QVariant(42)));
    EXPECT_EQ(Pair(vx.call("DoCommandLineEx", "-Probe.Ex=20:-5000000000")), std::pair(20, QVariant(-5000000000LL)));
    EXPECT_EQ(Pair(vx.call("DoCommandLineEx", "-Probe.Ex=258:Text")), std::pair(8, QVariant("Text")));
    EXPECT_EQ(Pair(vx.call("DoCommandLineEx", "-Unbekannt")), std::pair(0, QVariant("")));
    EXPECT_EQ(Pair(vx.call("DoCommandLineEx", "-Probe.Ex=8209:grün")), std::pair(8209, QVariant(QByteArray("grün"))));
    const auto [type, items] = Pair(vx.call("DoCommandLineEx", "-Probe.Ex=8204:3/42;8/zwei"));
    EXPECT_EQ(type, 8204);
    EXPECT_EQ(items.value<QDBusArgument>().currentSignature(), "av");
    // The add-ins, which are offered the line one after the other, never see the passwords of the login.
    const auto [textType, text] =
        Pair(vx.call("DoCommandLineEx", R"x(-Probe.Ex=8:a -Password "a (b)" -DBPassword "x" b)x"));
    EXPECT_EQ(textType, 8);
    EXPECT_EQ(text.toString().simplified(), "a b");
    EXPECT_EQ(Pair(vx.call("DoXMLCommand2", "<Probe>1</Probe>")), std::pair(8, QVariant("<Answer>1</Answer>")));
    EXPECT_EQ(vx.call("DoXMLCommand", "<Probe/>").arguments(), QVariantList({1, ""}));
    EXPECT_EQ(Bus().ServerProcess(), started);
}

TEST_F(AutomationServer, OnADisplayShowsTheMainWindowAtTheFirstStartAndAsksBeforeLeavingItsCallers) {
    // Started as the bus would start it, but on the display; the bus itself starts none besides.
    ASSERT_EQ(ExitCodeOf({"-UnRegServer"}), 0);
    const CDisplay display;
    CProgram program("VX", {"/Automation", "-Embedding"}, &display);
    ASSERT_TRUE(WaitFor([&] { return Bus().IsServed(); }));
    QDBusInterface vx("org.praximo.VX", "/VX_Main", "org.praximo.IVX_Main", Bus().Connect());
    ASSERT_TRUE(WaitFor([&] { return Call(vx, "IsVXReady") == 1; }));
    const auto shown = [&] { return !display.XDoTool({"search", "--onlyvisible", "--name", "^PRAXIMO"}).isEmpty(); };

    // The first start applies its wish although start-up is complete; a later one changes nothing.
    EXPECT_EQ(Call(vx, "StartVX", {"", "", 1}), 1);
    const QString mainWindow = display.WaitForWindow("^PRAXIMO");
    EXPECT_EQ(Call(vx, "StartVX", {"", "", 0}), 1);
    EXPECT_TRUE(shown());

    // Closed while a caller holds it, it asks first, and ends only on a Yes. The question bears the program's name as
    // the main window does, so it is told apart by its id; it is given the focus, which the window manager may have
    // left with the main window, before it is answered.
    const auto questions = [&] {
        QStringList windows = display.XDoTool({"search", "--onlyvisible", "--name", "^PRAXIMO$"}).split('\n');
        windows.removeAll(mainWindow);
        windows.removeAll("");
        return windows;
    };
    const auto close = [&] {
        display.XDoTool({"windowactivate", "--sync", mainWindow, "key", "--clearmodifiers", "alt+F4"});
        EXPECT_TRUE(WaitFor([&] { return questions().size() == 1; }));
        const QString box = questions().value(0);
        display.XDoTool({"windowfocus", "--sync", box});
        return box;
    };
    const QString box = close();
    if (const QString folder = qEnvironmentVariable("VX_SCREENSHOTS"); !folder.isEmpty()) {
        QProcess shot;
        shot.setProcessEnvironment(display.Environment());
        shot.start("import", {"-window", "root", folder + "/AutomationCloseQuestion.png"});
        shot.waitForFinished();
    }
    display.XDoTool({"key", "--window", box, "Escape"});
    EXPECT_TRUE(WaitFor([&] { return questions().isEmpty(); }));
    EXPECT_EQ(Call(vx, "IsVXReady"), 1) << "a No keeps it";
    EXPECT_TRUE(shown());

    display.XDoTool({"key", "--window", close(), "Return"});
    EXPECT_EQ(program.Wait(30'000).ExitCode, 0);
}

TEST_F(AutomationServer, OnADisplayHidesTheMainWindowAtTheFirstStartAfterStartUp) {
    ASSERT_EQ(ExitCodeOf({"-UnRegServer"}), 0);
    const CDisplay display;
    CProgram program("VX", {"/Automation", "-Embedding"}, &display);
    display.WaitForWindow("^PRAXIMO");
    QDBusInterface vx("org.praximo.VX", "/VX_Main", "org.praximo.IVX_Main", Bus().Connect());
    ASSERT_TRUE(WaitFor([&] { return Call(vx, "IsVXReady") == 1; }));
    const auto shown = [&] { return !display.XDoTool({"search", "--onlyvisible", "--name", "^PRAXIMO"}).isEmpty(); };

    EXPECT_EQ(Call(vx, "StartVX", {"", "", 0}), 1);
    EXPECT_TRUE(WaitFor([&] { return !shown(); })) << "the first start hides the window shown at start-up";
    EXPECT_EQ(Call(vx, "StartVX", {"", "", 1}), 1);
    QThread::msleep(500);
    EXPECT_FALSE(shown()) << "a later start changes nothing";

    ExitCodeOf({"-1", "-CMD( -TerminateApp )"});
    EXPECT_EQ(program.Wait(30'000).ExitCode, 0);
}

TEST_F(SharedBus, ServesOnlyCallersOfTheSameUser) {
    ASSERT_EQ(geteuid(), 0u) << "only root can call as another user";
    const QStringList nobody{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    EXPECT_EQ(Bus().Send("IsVXReady", {}, nobody),
              "Error org.freedesktop.DBus.Error.AccessDenied: PRAXIMO nimmt nur Aufrufe desselben Benutzers an.");
    EXPECT_EQ(Bus().Send("IsVXReady"), "int32 1");
}

} // namespace

TEST_F(AutomationServer, ACallerWhoLogsInWhileTheLastOneLeavesFindsALoggedInProgram) {
    GivenAnna();
    const auto login = QDBusMessage::createMethodCall("org.praximo.VX", "/VX_Main", "org.praximo.IVX_Main", "StartVX")
                       << "ANNA"
                       << "a (b)" << 0;
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        const QString first = QString("first%1").arg(round);
        const QString second = QString("second%1").arg(round);
        QDBusPendingCall coming = [&] {
            QDBusConnection leaving = Bus().Connect(first);
            EXPECT_EQ(leaving.call(login).arguments().value(0), 1);
            // The second login is on its way while the only caller leaves.
            QDBusPendingCall call = Bus().Connect(second).asyncCall(login);
            QDBusConnection::disconnectFromBus(first);
            return call;
        }();
        coming.waitForFinished();
        QDBusInterface vx("org.praximo.VX", "/VX_Main", "org.praximo.IVX_Main", QDBusConnection(second));
        if (coming.isError()) {
            // Refused by the ending program: a new call reaches one that serves it.
            EXPECT_EQ(coming.error().name(), "org.praximo.VX.Error.Ending");
            EXPECT_EQ(Call(vx, "StartVX", {"ANNA", "a (b)", 0}), 1);
        } else {
            EXPECT_EQ(coming.reply().arguments().value(0), 1);
        }
        EXPECT_EQ(Call(vx, "IsVXReady"), 1) << "a start that answered 1 finds a logged-in program";
        EXPECT_EQ(Call(vx, "DoCommandLine", {"-Probe=5"}), 5);
        QDBusConnection::disconnectFromBus(second);
    }
}
