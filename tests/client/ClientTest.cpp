#include "client/VX_Client.h"
#include "tests/client/Bus.h"
#include "tests/probe/Driver.h"
#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include "Platform/Files.h"
#include "Rights/Passwords.h"

#include <QDBusInterface>
#include <QDeadlineTimer>
#include <QDir>
#include <QThread>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>

namespace {

QString Log() {
    return QFile::exists(TempPath("VX_Client.log")) ? Platform::ReadTextFile(TempPath("VX_Client.log")) : QString();
}

/// The real VX, started by a private bus, with users and the probe add-in.
class Client : public testing::Test {
protected:
    void SetUp() override {
        InstallDatabases();
        InstallProbes();
        CDatabases databases;
        databases.Admin().Connection().Execute(
            "insert into TU_USER (K_ID, F_USER_NAME, F_PASSWORD, F_USER_NO) values (7, 'ANNA', ?, 3)",
            UR::EncryptPassword("a (b)"));
        fBus.emplace();
        ASSERT_EQ(REGSERVER(InstallationPath("Bin/VX").toUtf8()), 0);
    }

    std::optional<CSessionBus> fBus;
};

TEST_F(Client, DrivesTheRealVXFromAProgramInC) {
    const auto result = RunProgram(VX_CALLERS "/VX_CallerC", {"anna", "a (b)"});
    EXPECT_EQ(result.Output, "START_VX 1\n"
                             "IS_VX_READY 1\n"
                             "DO_COMMAND_LINE 5\n"
                             "DO_COMMAND_LINE_64 1 1\n"
                             "DO_COMMAND_LINE_EX 1 8 grün\n"
                             "DO_XML_COMMAND 1 <Answer>x</Answer>\n"
                             "RELEASE_VX 1\n")
        << result.Errors;
    const auto wrong = RunProgram(VX_CALLERS "/VX_CallerC", {"anna", "falsch"});
    EXPECT_THAT(wrong.Output, HasSubstr("START_VX -1\nIS_VX_READY 0\nDO_COMMAND_LINE -1\n"));
    EXPECT_THAT(Log().toStdString(), AllOf(HasSubstr("START_VX: UserName:anna Password:*** ShowMainForm:0 "
                                                     "PermanentVX:0 -> 1"),
                                           HasSubstr("DO_COMMAND_LINE: -Probe=5 -> 5"),
                                           HasSubstr("org.praximo.VX.Error.NotReady"), Not(HasSubstr("a (b)"))));
}

TEST_F(Client, DrivesTheRealVXFromJavaAndCSharp) {
    const QString bin = InstallationPath("Bin");
    // Both runtimes print in the locale's character set, which is plain ASCII on a bare system.
    qputenv("LC_ALL", "C.UTF-8");
    const auto java = RunProgram(
        VX_JAVA, {"-Djava.library.path=" + bin, "-cp", VX_CALLERS "/java", "CTestEquipmentServer", "anna", "a (b)"});
    EXPECT_EQ(java.Output, "START_VX 1\n"
                           "IS_VX_READY 1\n"
                           "DO_COMMAND_LINE 5\n"
                           "DO_COMMAND_LINE_EX 1 8 grün\n"
                           "DO_COMMAND_LINE_EX 14 -12\n"
                           "DO_COMMAND_LINE_EX 14 9223372036854775807\n"
                           "DO_COMMAND_LINE_EX -1 0\n"
                           "DO_XML_COMMAND 1 <Answer>€</Answer>\n"
                           "RELEASE_VX 1\n"
                           "RELEASE_PERMANENT_VX 1\n")
        << java.Errors;

    qputenv("LD_LIBRARY_PATH", bin.toUtf8());
    const auto mono = RunProgram(VX_MONO, {VX_CALLERS "/Caller.exe", "anna", "a (b)"});
    EXPECT_EQ(mono.Output, "START_VX_CS 1\n"
                           "IS_VX_READY_CS 1\n"
                           "DO_XML_COMMAND1_CS 1 21 <Answer>grün</Answer>\n"
                           "RELEASE_VX_CS 1\n")
        << mono.Errors;
    EXPECT_THAT(Log().toStdString(), AllOf(HasSubstr("START_VX_CS:  UserName:anna Password:***"),
                                           HasSubstr(", Size:  21"), Not(HasSubstr("a (b)"))));
}

TEST_F(Client, KeepsOneStartAtATimeAndAConnectionForEachThread) {
    EXPECT_EQ(IS_VX_READY(), 0) << "the loading thread's connection";
    EXPECT_EQ(RELEASE_VX(), -1) << "no start yet";
    EXPECT_EQ(START_VX("ANNA", "falsch", 0, 0), -1);
    EXPECT_EQ(RELEASE_VX(), -1) << "a failed start holds no slot";
    EXPECT_EQ(START_VX("ANNA", "a (b)", 0, 1), 1);
    EXPECT_EQ(START_VX("ANNA", "a (b)", 0, 1), -1) << "the slot is taken";
    std::thread([] {
        EXPECT_EQ(START_VX("ANNA", "a (b)", 0, 0), -1);
        EXPECT_EQ(RELEASE_VX(), -1) << "not this thread's start";
        EXPECT_EQ(DO_COMMAND_LINE("-Probe=4"), 4) << "a connection for the one call";
        VX_VARIANT value{};
        EXPECT_EQ(DO_COMMAND_LINE_EX("-Probe.Ex=3:42", &value), 1);
        EXPECT_EQ(value.vt, VX_VT_I4);
        EXPECT_EQ(value.lVal, 42);
    }).join();
    EXPECT_THAT(Log().toStdString(), HasSubstr("DO_COMMAND_LINE: -Probe=4 -> 4"));

    const char* answer = nullptr;
    EXPECT_EQ(DO_XML_COMMAND("<Probe>eins</Probe>", &answer), 1);
    EXPECT_STREQ(answer, "<Answer>eins</Answer>");
    EXPECT_EQ(DO_XML_COMMAND_NR("<Probe>zwei</Probe>"), 1);
    EXPECT_STREQ(answer, "<Answer>eins</Answer>") << "the kept answer stays";
    EXPECT_EQ(DO_XML_COMMAND("<Probe>drei</Probe>", nullptr), 1) << "answered by the add-in all the same";
    EXPECT_STREQ(answer, "<Answer>eins</Answer>");
    EXPECT_EQ(DO_XML_COMMAND("<Probe/>", &answer), 1);
    EXPECT_STREQ(answer, "");

    // The .NET exports hand out the length of the answer, and then the answer itself.
    int length = -1;
    EXPECT_EQ(_DO_XML_COMMAND1_CS("<Probe>grün</Probe>", &length), 1);
    EXPECT_EQ(length, 21);
    EXPECT_EQ(DO_XML_COMMAND("<Probe>ein viel längerer Text</Probe>", &answer), 1);
    std::u16string buffer(length + 1, u'?');
    char16_t* address = buffer.data();
    EXPECT_EQ(_GET_XML_RESULT_CS(&address), 21) << "the answer whose length was told";
    EXPECT_EQ(buffer, std::u16string(u"<Answer>grün</Answer>") + u'\0');

    VX_HANDLE own = NEW_VX();
    EXPECT_EQ(IS_VX_READY_2(own), 1);
    EXPECT_EQ(RELEASE_VX_2(own), 1);
    EXPECT_EQ(RELEASE_VX_2(own), -1) << "a handle that has gone";
    EXPECT_EQ(RELEASE_VX_2(nullptr), 1);
    EXPECT_EQ(RELEASE_VX_2(GET_MAIN_VX()), 1);
    EXPECT_EQ(IS_VX_READY_2(GET_MAIN_VX()), 1) << "connects again";

    EXPECT_EQ(RELEASE_VX(), 1);
    EXPECT_EQ(RELEASE_PERMANENT_VX(), 1);
    EXPECT_EQ(RELEASE_PERMANENT_VX(), 0);
}

TEST_F(Client, CarriesArraysOfBytesAndOfVariants) {
    ASSERT_EQ(START_VX("ANNA", "a (b)", 0, 0), 1);
    VX_VARIANT bytes{};
    EXPECT_EQ(DO_COMMAND_LINE_EX("-Probe.Ex=8209:grün", &bytes), 1);
    ASSERT_EQ(bytes.vt, VX_VT_ARRAY | VX_VT_UI1);
    EXPECT_EQ(std::string(static_cast<const char*>(bytes.parray.data), bytes.parray.count), "grün");
    VX_VariantClear(&bytes);
    EXPECT_EQ(bytes.vt, VX_VT_EMPTY);

    VX_VARIANT items{};
    EXPECT_EQ(DO_COMMAND_LINE_EX("-Probe.Ex=8204:3/42;258/zwei;8209/ab;20/-5000000000", &items), 1);
    ASSERT_EQ(items.vt, VX_VT_ARRAY | VX_VT_VARIANT);
    ASSERT_EQ(items.parray.count, 4u);
    const auto* item = static_cast<const VX_VARIANT*>(items.parray.data);
    EXPECT_EQ(item[0].vt, VX_VT_I4);
    EXPECT_EQ(item[0].lVal, 42);
    ASSERT_EQ(item[1].vt, VX_VT_BSTR);
    EXPECT_STREQ(item[1].bstrVal, "zwei");
    ASSERT_EQ(item[2].vt, VX_VT_ARRAY | VX_VT_UI1);
    EXPECT_EQ(std::string(static_cast<const char*>(item[2].parray.data), item[2].parray.count), "ab");
    EXPECT_EQ(item[3].vt, VX_VT_I8);
    EXPECT_EQ(item[3].llVal, -5000000000);
    VX_VariantClear(&items);
    EXPECT_EQ(items.vt, VX_VT_EMPTY);
    EXPECT_EQ(RELEASE_VX(), 1);
}

TEST_F(Client, HoldsOneKeepAliveThreadAndEndsItOnlyAfterItsLogin) {
    const auto threads = [] { return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(); };
    // A thread is listed a moment longer than its join takes, until the system has put it away.
    const auto isBack = [&](qsizetype count) { return WaitFor([&] { return threads() == count; }, 2000); };
    // A caller of its own keeps the VX that the bus has started, which waits for a login.
    QDBusInterface vx("org.praximo.VX", "/VX_Main", "org.praximo.IVX_Main", fBus->Connect());
    ASSERT_EQ(vx.call("IsVXReady").arguments().value(0), 0);
    const qsizetype before = threads();

    // Released at once, while the keep-alive thread is still logging in: the release waits for that login.
    EXPECT_EQ(START_VX_2(nullptr, "ANNA", "a (b)", 0, 1), -1) << "no such handle, but the keep-alive thread runs";
    EXPECT_EQ(RELEASE_PERMANENT_VX(), 1);
    EXPECT_EQ(vx.call("IsVXReady").arguments().value(0), 1) << "the keep-alive thread's login has run";
    EXPECT_TRUE(isBack(before)) << threads();

    EXPECT_EQ(START_VX("ANNA", "a (b)", 0, 1), 1);
    EXPECT_EQ(RELEASE_VX(), 1);
    EXPECT_EQ(START_VX("ANNA", "a (b)", 0, 1), 1);
    EXPECT_EQ(threads(), before + 1) << "one keep-alive thread for both";
    EXPECT_EQ(RELEASE_VX(), 1);
    EXPECT_EQ(RELEASE_PERMANENT_VX(), 1);
    EXPECT_TRUE(isBack(before)) << threads();
    EXPECT_EQ(RELEASE_PERMANENT_VX(), 0);
}

TEST_F(Client, GivesItsFailureWhenVXEndsInACall) {
    EXPECT_EQ(START_VX("ANNA", "a (b)", 0, 0), 1);
    const qint64 first = fBus->ServerProcess();
    const char* answer = nullptr;
    EXPECT_EQ(DO_XML_COMMAND("<Probe.Exit/>", &answer), -1);
    EXPECT_EQ(answer, nullptr);
    EXPECT_EQ(IS_VX_READY(), 0) << "the bus has started a new one, which waits for a login";
    EXPECT_NE(fBus->ServerProcess(), first);
    EXPECT_THAT(Log().toStdString(), HasSubstr("NoReply"));
}

TEST(ClientWithoutBus, AnswersItsFailureAndLogsOnlyInAFileOfItsOwn) {
    EXPECT_EQ(IS_VX_READY(), -1);
    EXPECT_EQ(DO_COMMAND_LINE_64("-IsReady", nullptr), -1);
    // A text pointer that VX has not answered keeps what it held.
    const char* answer = "";
    EXPECT_EQ(DO_XML_COMMAND("<Probe/>", &answer), -1);
    EXPECT_STREQ(answer, "");
    EXPECT_EQ(DO_XML_COMMAND_2(GET_MAIN_VX(), "<Probe/>", &answer), -1);
    EXPECT_STREQ(answer, "");
    EXPECT_EQ(RELEASE_VX_2(NEW_VX_2(2)), 1);
    EXPECT_EQ(INITIALIZE(nullptr), -1);
    EXPECT_THAT(Log().toStdString(), AllOf(HasSubstr("Could not create COM server object!"),
                                           HasSubstr("NEW_VX_2 2 -> "), HasSubstr("INITIALIZE NULL")));
    struct stat status {};
    ASSERT_EQ(::stat(TempPath("VX_Client.log").toUtf8(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(ClientWithoutBus, SkipsALogThatIsAPipeWithALineOnStandardError) {
    const QByteArray log = TempPath("VX_Client.log").toUtf8();
    ASSERT_EQ(::mkfifo(log, 0600), 0);
    testing::internal::CaptureStderr();
    auto call = std::async(std::launch::async, [] { return IS_VX_READY(); });
    if (call.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
        // A reader lets the waiting writer go.
        const int reader = ::open(log, O_RDONLY | O_NONBLOCK);
        call.wait();
        ::close(reader);
        ADD_FAILURE() << "the call waited for a reader of the pipe";
    }
    EXPECT_EQ(call.get(), -1);
    EXPECT_THAT(testing::internal::GetCapturedStderr(), HasSubstr(log.toStdString()));
}

TEST(ClientWithoutBus, LogsACommandLineWithoutItsPasswords) {
    const struct {
        const char *Line, *Logged;
    } cases[] = {
        {R"(-Username anna -Password "a b" -Probe=1)", "-Username anna -Password *** -Probe=1"},
        {R"(-Password"geheim" -Probe=1)", "-Password*** -Probe=1"},
        {R"(-DBPassword="x y" c)", "-DBPassword=*** c"},
        {"-CMD( -Password geheim )", "-CMD( -Password *** )"},
    };
    for (const auto& item : cases) {
        EXPECT_EQ(DO_COMMAND_LINE(item.Line), -1);
        EXPECT_THAT(Log().toStdString(), HasSubstr(std::string("DO_COMMAND_LINE: ") + item.Logged + "\n"));
    }
    EXPECT_THAT(Log().toStdString(), Not(AnyOf(HasSubstr("geheim"), HasSubstr("a b"), HasSubstr("x y"))));
}

TEST(ProcessStarter, StartsTheProgramWithItsCommandLineAndRemembersIt) {
    // A program that writes what it was given, one argument a line.
    const QString program = TempPath("Program With Blanks");
    const QString arguments = TempPath("arguments");
    Platform::WriteTextFile(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + arguments + "'\nexit 7\n");
    ::chmod(program.toUtf8(), 0700);
    const QByteArray file = program.toUtf8();
    const auto given = [&] {
        EXPECT_TRUE(WaitFor([&] { return QFile::exists(arguments); }));
        QThread::msleep(100);
        const QString text = Platform::ReadTextFile(arguments);
        QFile::remove(arguments);
        return text.toStdString();
    };

    EXPECT_EQ(TERMINATE_APP(), -2);
    EXPECT_EQ(START_APP(file, nullptr, nullptr, 1), 1);
    EXPECT_EQ(given(), "-1\n");
    EXPECT_EQ(START_APP(file, "anna", "a (b)", 0), 1);
    EXPECT_EQ(given(), "-1\n-Username\nanna\n-Password\na (b)\n-HideMainForm\n");
    EXPECT_EQ(START_APP(file, "anna", "a\" -Database \"x", 1), -1);
    EXPECT_EQ(TERMINATE_APP(), 1) << "the program of the last start";
    EXPECT_EQ(given(), "-1\n-CMD(\n-TerminateApp\n)\n");
    EXPECT_EQ(TERMINATE_APP(), -2);
    EXPECT_EQ(START_APPW(reinterpret_cast<const char16_t*>(program.utf16()), u"-Quiet \"a b\""), 1);
    EXPECT_EQ(given(), "-Quiet\na b\n");
    EXPECT_EQ(INITIALIZE(file), 7) << "the exit code";
    EXPECT_EQ(given(), "-Initialize\n");
    EXPECT_EQ(REGSERVER("/nicht/da"), -1);
    EXPECT_EQ(IS_APP_RUNNING(), 0);
    EXPECT_EQ(IS_APP_READY(), 0);
    EXPECT_THAT(Log().toStdString(), AllOf(HasSubstr("No such file or directory\n\nApplicationFile:\n/nicht/da"),
                                           HasSubstr("Password:***"), Not(HasSubstr("a (b)"))));
}

TEST(ProcessStarter, SeesTheRunningVXAndAsksItWhetherItIsReady) {
    InstallDatabases();
    LeaveOutAddIns();
    const QByteArray vx = InstallationPath("Bin/VX").toUtf8();
    EXPECT_EQ(START_APPA(vx, "-Password \"geheim\""), 1);
    ASSERT_TRUE(WaitFor([] { return IS_APP_RUNNING() == 1; }));
    ASSERT_TRUE(WaitFor([] { return IS_APP_READY() == 1; }));
    EXPECT_EQ(TERMINATE_APP(), 1);
    EXPECT_TRUE(WaitFor([] { return IS_APP_RUNNING() == 0; }));
    EXPECT_THAT(Log().toStdString(), AllOf(HasSubstr("CommandLine:-Password ***"), Not(HasSubstr("geheim"))));
}

/// The programs VX that live in this test's installation; a process that has ended shows no surroundings.
QStringList ProgramsOfThisTest() {
    const QByteArray home = "HOME=" + qgetenv("HOME");
    QStringList programs;
    for (const QString& process : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs)) {
        QFile name("/proc/" + process + "/comm"), surroundings("/proc/" + process + "/environ");
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "VX" &&
            surroundings.open(QIODevice::ReadOnly) && surroundings.readAll().split('\0').contains(home))
            programs << process;
    }
    return programs;
}

TEST(ProcessStarter, SeesVXEndedOnlyOnceItsProcessHasGone) {
    InstallDatabases();
    LeaveOutAddIns();
    EXPECT_EQ(START_APPA(InstallationPath("Bin/VX").toUtf8(), ""), 1);
    ASSERT_TRUE(WaitFor([] { return IS_APP_READY() == 1; }));
    ASSERT_EQ(ProgramsOfThisTest().size(), 1);
    EXPECT_EQ(TERMINATE_APP(), 1);
    // Looked at every half millisecond, so that the moment between the program's end and its process's is not missed:
    // a client that goes on at once must not find the databases still open or the settings still being written.
    for (const QDeadlineTimer deadline(30'000); IS_APP_RUNNING() == 1 && !deadline.hasExpired();)
        QThread::usleep(500);
    EXPECT_THAT(ProgramsOfThisTest(), IsEmpty());
}

} // namespace
