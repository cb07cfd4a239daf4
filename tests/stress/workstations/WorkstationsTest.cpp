// Several workstations on one Firebird server, each the whole main program in a process of its own. With VX_STRESS
// set they work long; otherwise one short round.

#include "Model/FirstStart.h"
#include "Platform/Secrets.h"
#include "VXRO/Classes.h"
#include "tests/support/Database.h"
#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <map>
#include <set>

namespace {

using testing::AllOf;
using testing::Each;
using testing::SizeIs;

constexpr int kWorkstations = 8;

/// A message that the connection is gone, or that the server cannot be reached to make it again.
auto TellsOfTheServer() {
    return testing::AnyOf(HasSubstr("Die Verbindung zur Datenbank ist unterbrochen"),
                          HasSubstr("ist nicht erreichbar"));
}

bool IsLong() {
    return !qEnvironmentVariableIsEmpty("VX_STRESS");
}

/// What the workstations have logged, by kind: the fields of each line.
using TLog = std::multimap<QString, QStringList>;

TLog ReadLog(const QString& path) {
    TLog log;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        while (!file.atEnd()) {
            QStringList fields = QString::fromUtf8(file.readLine()).chopped(1).split('\t');
            const QString kind = fields.takeFirst();
            log.emplace(kind, fields);
        }
    return log;
}

std::vector<QStringList> Of(const TLog& log, const QString& kind) {
    std::vector<QStringList> lines;
    for (auto [at, end] = log.equal_range(kind); at != end; ++at)
        lines.push_back(at->second);
    return lines;
}

class Workstations : public testing::Test {
protected:
    /// Each workstation logs in as a database user of its own that holds the role the installation ships, as the
    /// document on servers sets them up.
    Workstations() {
        InstallDatabases();
        QFile::copy(VX::GetDefaultDataLogin().Database, fServer.Login("Data.fdb").Database);
        // Beside the data, as a workstation of a server has it.
        QFile::copy(VX::GetDefaultAdminLogin().Database, fServer.Login("Admin.fdb").Database);
        for (const char* database : {"Data.fdb", "Admin.fdb"})
            fServer.Isql(database, {}, {"-i", InstallationPath("ProgramData/Server/Role.sql")});
        fDatabase.Login = fServer.Login("Data.fdb");
        fDatabase.Connect();
    }

    /// Customers that every workstation edits and gives devices.
    QStringList GivenSharedCustomers(int count) {
        QStringList keys;
        for (int i = 1; i <= count; ++i)
            keys << fDatabase
                        .SelectValue("insert into CUSTOMER (F_ACRONYM, CUST_NO) values (?, ?) returning CUST_ID",
                                     QString("Gemeinsam %1").arg(i), QString("G%1").arg(i))
                        .ToString();
        return keys;
    }

    /// A device of each customer, which every workstation tests.
    QStringList GivenSharedDevices(const QStringList& customers) {
        QStringList keys;
        for (const QString& customer : customers)
            keys << fDatabase
                        .SelectValue("insert into DEVICE (CUST_ID, DEV_NO) values (?, 'S') returning DEV_ID", customer)
                        .ToString();
        qputenv("VX_WORKSTATION_SHARED_DEVICES", keys.join(',').toUtf8());
        return keys;
    }

    /// Starts the workstations with this test of theirs and waits until all are ready; the log of each is
    /// Workstation<no>.log in the temporary folder.
    void Start(int count, const QString& test, int rounds, const QStringList& shared) {
        qputenv("VX_WORKSTATION_DATABASE", fServer.Login("Data.fdb").getDatabaseURL().toUtf8());
        qputenv("VX_WORKSTATION_ADMIN_DATABASE", fServer.Login("Admin.fdb").getDatabaseURL().toUtf8());
        qputenv("VX_WORKSTATION_ROUNDS", QByteArray::number(rounds));
        qputenv("VX_WORKSTATION_SHARED", shared.join(',').toUtf8());
        const auto first = fPrograms.size() + 1;
        for (auto no = first; no < first + count; ++no) {
            fServer.Isql("Data.fdb", QString("create user WS%1 password 'Platz %1'; commit;").arg(no));
            for (const char* database : {"Data.fdb", "Admin.fdb"})
                fServer.Isql(database, QString("grant VX_USER to WS%1; commit;").arg(no));
            qputenv("VX_WORKSTATION_NO", QByteArray::number(qulonglong(no)));
            const QString log = TempPath(QString("Workstation%1.log").arg(no));
            QFile::remove(log);
            qputenv("VX_WORKSTATION_LOG", log.toUtf8());
            fPrograms.push_back(std::make_unique<CProgram>(VX_WORKSTATION, QStringList{"--gtest_filter=" + test}));
        }
        for (auto no = first; no <= fPrograms.size(); ++no)
            ASSERT_TRUE(fPrograms[no - 1]->WaitForOutput("ready", 180'000)) << fPrograms[no - 1]->Wait(0).Errors;
    }

    /// Ends the workstation of this number without warning, as a power cut would, and waits until the server has
    /// noticed: until then its connections, and the locks they hold, are alive to everybody else.
    void Kill(size_t no) {
        const qint64 pid = fPrograms[no - 1]->Process().processId();
        fPrograms[no - 1]->Process().kill();
        fPrograms[no - 1]->Process().waitForFinished();
        fKilled.insert(no);
        ASSERT_TRUE(WaitFor([&] {
            // The monitoring tables are read anew only in a new transaction.
            const DB::CTransaction look(fDatabase);
            return fDatabase.SelectValue("select 1 from MON$ATTACHMENTS where MON$REMOTE_PID = ?", pid).IsNull();
        })) << "The server keeps the connections of a workstation that has ended.";
    }

    /// Lets all begin at once.
    void Go() {
        for (auto& program : fPrograms)
            program->Process().write("go\n");
    }

    /// Waits for the end of each; a workstation that hangs is ended and fails the test.
    TLog Finish(int timeoutMs) {
        TLog all;
        for (size_t no = 1; no <= fPrograms.size(); ++no) {
            const auto result = fPrograms[no - 1]->Wait(timeoutMs);
            if (!fKilled.contains(no)) {
                EXPECT_EQ(result.ExitCode, 0) << "Workstation " << no << ":\n" << result.Output << result.Errors;
            }
            all.merge(ReadLog(TempPath(QString("Workstation%1.log").arg(no))));
        }
        fPrograms.clear();
        return all;
    }

    void WorkAndCheck(const QString& reportNos);
    TLog StopInMidEdit(const QString& test, int workstations = kWorkstations);

    QStringList Duplicates(const QString& columns, const QString& table) {
        return ColumnOf(fDatabase, QString("select %1 from %2 group by %1 having count(*) > 1")
                                       .arg(columns, table)
                                       .replace(", ", " || '/' || ", Qt::CaseSensitive));
    }

    CFirebirdServer fServer;
    TUDAC_Database fDatabase;
    std::vector<std::unique_ptr<CProgram>> fPrograms;
    std::set<size_t> fKilled;
};

/// Each workstation makes a customer, a device of its own and one of a shared customer, tests them and a shared
/// device, and edits its customer and a shared one; so many rounds.
void Workstations::WorkAndCheck(const QString& reportNos) {
    const int rounds = IsLong() ? 100 : 2;
    const QStringList shared = GivenSharedCustomers(2);
    const QStringList sharedDevices = GivenSharedDevices(shared);
    qputenv("VX_WORKSTATION_REPORT_NOS", reportNos.toUtf8());
    Start(kWorkstations, "Workstation.Works", rounds, shared);
    QElapsedTimer timer;
    timer.start();
    Go();
    const TLog log = Finish(IsLong() ? 1'200'000 : 120'000);
    const auto elapsed = timer.elapsed();
    ASSERT_THAT(Of(log, "done"), SizeIs(kWorkstations));
    fDatabase.Disconnect(); // Sees all that was committed.
    fDatabase.Connect();

    const auto customers = Of(log, "customer");
    const auto devices = Of(log, "device");
    const auto reports = Of(log, "report");
    EXPECT_THAT(customers, SizeIs(kWorkstations * rounds));
    EXPECT_THAT(devices, SizeIs(2 * kWorkstations * rounds));
    EXPECT_THAT(reports, SizeIs(3 * kWorkstations * rounds));
    EXPECT_EQ(fDatabase.SelectValue("select count(*) from DEVICE").ToInt(), devices.size() + sharedDevices.size());
    EXPECT_EQ(fDatabase.SelectValue("select count(*) from TEST_REPORT").ToInt(), reports.size());

    // Every number once; the keys come from the generators too.
    EXPECT_THAT(Duplicates("CUST_NO", "CUSTOMER"), IsEmpty());
    EXPECT_THAT(Duplicates("CUST_ID, DEV_NO", "DEVICE"), IsEmpty());
    EXPECT_THAT(Duplicates("DEV_ID, REPORT_NO", "TEST_REPORT"), IsEmpty());
    if (reportNos != "device") {
        EXPECT_THAT(Duplicates("REPORT_NO", "TEST_REPORT"), IsEmpty());
    }
    for (const auto& [kind, lines] : {std::pair{"customer", customers}, {"device", devices}, {"report", reports}}) {
        std::set<QString> keys;
        for (const auto& line : lines)
            EXPECT_TRUE(keys.insert(line[0]).second) << kind << " " << line[0].toStdString() << " twice";
    }

    // What each has stored is there as it stored it.
    for (const auto& line : customers)
        EXPECT_EQ(fDatabase.SelectValue("select F_ACRONYM || '/' || CUST_NO from CUSTOMER where CUST_ID = ?", line[0])
                      .ToString(),
                  line[1] + '/' + line[2]);
    for (const auto& line : devices)
        EXPECT_EQ(fDatabase
                      .SelectValue("select CUST_ID || '/' || DEV_NO || '/' || SERIAL_NO from DEVICE "
                                   "where DEV_ID = ?",
                                   line[0])
                      .ToString(),
                  line.mid(1).join('/'));
    for (const auto& line : reports)
        EXPECT_EQ(
            fDatabase.SelectValue("select DEV_ID || '/' || REPORT_NO from TEST_REPORT where REPORT_ID = ?", line[0])
                .ToString(),
            line.mid(1).join('/'));

    // The edits of a record follow one another, each on what the one before has stored, and the last holds: none
    // was lost. A refused one was refused with the lock's message.
    std::map<QString, std::map<QString, QString>> edits; // Record, value shown, value stored.
    for (const auto& line : Of(log, "edit"))
        EXPECT_TRUE(edits[line[0]].emplace(line[2], line[1]).second)
            << "Two edits of " << line[0].toStdString() << " on " << line[2].toStdString();
    for (const auto& line : customers)
        EXPECT_THAT(edits[line[0]], ElementsAre(std::pair{QString(), line[1] + " geändert"}));
    for (const QString& customer : shared) {
        const auto& chain = edits[customer];
        QString last;
        size_t steps = 0;
        for (; steps <= chain.size() && chain.contains(last); ++steps)
            last = chain.at(last);
        EXPECT_EQ(steps, chain.size()) << "The edits of " << customer.toStdString() << " do not follow one another.";
        EXPECT_EQ(fDatabase.SelectValue("select NAME1 from CUSTOMER where CUST_ID = ?", customer).ToString(), last);
    }
    const auto refused = Of(log, "refused");
    for (const auto& line : refused)
        EXPECT_THAT(line[1].toStdString(), HasSubstr("bearbeitet und kann so lange nicht geändert werden"))
            << line[0].toStdString();

    std::map<QString, std::vector<int>> times;
    for (const auto& line : Of(log, "time"))
        times[line[0]].push_back(line[1].toInt());
    std::cout << kWorkstations << " workstations, " << rounds << " rounds in " << elapsed << " ms: " << customers.size()
              << " customers, " << devices.size() << " devices, " << reports.size() << " reports, "
              << Of(log, "edit").size() << " edits stored, " << refused.size() << " refused for a lock\n";
    for (auto& [what, list] : times) {
        std::sort(list.begin(), list.end());
        std::cout << "  " << what.toStdString() << ": " << list.size() << " times, median " << list[list.size() / 2]
                  << " ms, longest " << list.back() << " ms\n";
    }
}

TEST_F(Workstations, HandOutNoNumberTwiceLoseNoEditAndWaitForNoLock) {
    WorkAndCheck("generator");
}

TEST_F(Workstations, CountReportNumbersPerDeviceWithoutOneTwice) {
    WorkAndCheck("device");
}

/// Starts the workstations with this test of theirs, and stops the server once each has said "editing"; once each has
/// tried to go on ("failed"), it starts the server again.
TLog Workstations::StopInMidEdit(const QString& test, int workstations) {
    const QStringList shared = GivenSharedCustomers(1);
    GivenSharedDevices(shared);
    Start(workstations, test, 1, shared);
    Go();
    for (auto& program : fPrograms)
        EXPECT_TRUE(program->WaitForOutput("editing")) << program->Wait(0).Output;
    fServer.Stop();
    Go();
    for (auto& program : fPrograms)
        EXPECT_TRUE(program->WaitForOutput("failed")) << program->Wait(0).Output;
    fServer.Start();
    Go();
    TLog log = Finish(120'000);
    fDatabase.Disconnect();
    fDatabase.Connect();
    return log;
}

TEST_F(Workstations, TellTheUserWhenTheServerStopsAndStoreTheEditOnceItIsBack) {
    const TLog log = StopInMidEdit("Workstation.LosesTheServer");
    // The first message says what has become of the edit and what to do. Any further one tells of the same, and none
    // comes once the server is back: the edit that the user stores again is stored.
    const auto messages = Of(log, "message");
    ASSERT_THAT(messages, Not(IsEmpty()));
    EXPECT_EQ(messages[0][0], "Die Verbindung zur Datenbank ist unterbrochen; die Änderungen sind nicht gespeichert. "
                              "Sie stehen noch im Fenster: Sobald die Verbindung wieder besteht, speichern Sie sie "
                              "erneut, oder brechen Sie ab, um sie zu verwerfen.");
    for (const auto& line : messages)
        EXPECT_THAT(line[0].toStdString(), TellsOfTheServer());
    EXPECT_THAT(Of(log, "message after"), IsEmpty());
    EXPECT_THAT(Of(log, "stored"), Each(ElementsAre("1")));

    // What was stored before is there; the edit stored after the restart was there for the next one.
    for (const auto& line : Of(log, "customer"))
        EXPECT_EQ(fDatabase.SelectValue("select NAME1 from CUSTOMER where CUST_ID = ?", line[0]).ToString(),
                  "Nach dem Neustart");
    const auto edits = Of(log, "edit");
    EXPECT_EQ(
        std::ranges::count_if(
            edits, [](const auto& line) { return line[1] == "Nach dem Neustart" && line[2] == "Nach dem Ausfall"; }),
        kWorkstations);
    for (const auto& line : Of(log, "device"))
        EXPECT_EQ(fDatabase.SelectValue("select DEV_NO from DEVICE where DEV_ID = ?", line[0]).ToString(), line[2]);
    for (const auto& line : Of(log, "report"))
        EXPECT_EQ(fDatabase.SelectValue("select REPORT_NO from TEST_REPORT where REPORT_ID = ?", line[0]).ToString(),
                  line[2]);
    EXPECT_THAT(Of(log, "device"), SizeIs(2 * kWorkstations));
    EXPECT_THAT(Of(log, "report"), SizeIs(3 * kWorkstations));
}

TEST_F(Workstations, GoOnAfterTheServerRestartedWithoutAWordToTheUser) {
    const TLog log = StopInMidEdit("Workstation.WaitsThroughARestart", 3);
    EXPECT_THAT(Of(log, "message after"), IsEmpty());
    EXPECT_THAT(Of(log, "done"), SizeIs(3));
    EXPECT_THAT(Of(log, "customer"), SizeIs(2 * 3));
    EXPECT_THAT(Of(log, "report"), SizeIs(2 * 3 * 3));
}

TEST_F(Workstations, KeepATestThatIsStoredAgainAfterTheServerHasStopped) {
    const TLog log = StopInMidEdit("Workstation.LosesTheServerInATest");
    const auto messages = Of(log, "message");
    ASSERT_THAT(messages, Not(IsEmpty()));
    std::cout << messages.size() << " messages, the first: " << messages[0][0].toStdString() << "\n";
    for (const auto& line : messages)
        EXPECT_THAT(line[0].toStdString(), TellsOfTheServer());
    EXPECT_THAT(Of(log, "message after"), IsEmpty());
    EXPECT_THAT(Of(log, "stored"), Each(ElementsAre("1")));

    // Each device of a workstation's own customer has its report of the round and the one stored again, once.
    std::set<QString> own;
    for (const auto& customer : Of(log, "customer"))
        own.insert(customer[0]);
    for (const auto& device : Of(log, "device")) {
        if (own.contains(device[1])) {
            EXPECT_EQ(fDatabase.SelectValue("select count(*) from TEST_REPORT where DEV_ID = ?", device[0]).ToInt(), 2);
        }
    }
    EXPECT_THAT(Duplicates("DEV_ID, REPORT_NO", "TEST_REPORT"), IsEmpty());
    EXPECT_EQ(fDatabase.SelectValue("select count(*) from TEST_REPORT").ToInt(), 4 * kWorkstations);
}

TEST_F(Workstations, ReleaseTheLocksOfAWorkstationThatDies) {
    const QStringList shared = GivenSharedCustomers(1);
    GivenSharedDevices(shared);
    Start(1, "Workstation.HoldsALock", 1, shared);
    Go();
    ASSERT_TRUE(fPrograms[0]->WaitForOutput("editing")) << fPrograms[0]->Wait(0).Output;
    Start(1, "Workstation.EditsAfterAnother", 1, shared);
    fPrograms[1]->Process().write("go\n");
    ASSERT_TRUE(fPrograms[1]->WaitForOutput("refused")) << fPrograms[1]->Wait(0).Output;
    ASSERT_NO_FATAL_FAILURE(Kill(1));
    fPrograms[1]->Process().write("go\n");
    const TLog log = Finish(120'000);

    const auto refused = Of(log, "refused");
    ASSERT_THAT(refused, SizeIs(1));
    EXPECT_THAT(refused[0][1].toStdString(), HasSubstr("bearbeitet und kann so lange nicht geändert werden"));
    EXPECT_THAT(Of(log, "edit"), ElementsAre(ElementsAre(shared[0], "Nach dem Absturz", "")));
    EXPECT_EQ(fDatabase.SelectValue("select NAME1 from CUSTOMER where CUST_ID = ?", shared[0]).ToString(),
              "Nach dem Absturz");
}

/// One workstation holds a customer open while the server restarts; another edits it once the server is back, since the
/// lock went with the server. The first then keeps its edit from overwriting the other's, and says so.
TEST_F(Workstations, KeepAnEditBeganBeforeARestartFromOverwritingOneMadeAfterIt) {
    const QStringList shared = GivenSharedCustomers(1);
    GivenSharedDevices(shared);
    Start(1, "Workstation.HoldsThroughARestart", 1, shared);
    Go();
    ASSERT_TRUE(fPrograms[0]->WaitForOutput("editing")) << fPrograms[0]->Wait(0).Output;
    fServer.Stop();
    fServer.Start();
    Start(1, "Workstation.EditsAfterTheRestart", 1, shared);
    fPrograms[1]->Process().write("go\n");
    ASSERT_TRUE(fPrograms[1]->WaitForOutput("edited")) << fPrograms[1]->Wait(0).Output;
    fPrograms[0]->Process().write("go\n");
    const TLog log = Finish(120'000);

    EXPECT_THAT(Of(log, "stored"), ElementsAre(ElementsAre("0")));
    const auto messages = Of(log, "message");
    ASSERT_THAT(messages, SizeIs(1));
    EXPECT_THAT(messages[0][0].toStdString(), HasSubstr("an anderer Stelle zum Bearbeiten geöffnet worden"));
    EXPECT_THAT(Of(log, "edit"), SizeIs(1));
    fDatabase.Disconnect();
    fDatabase.Connect();
    EXPECT_EQ(fDatabase.SelectValue("select NAME1 from CUSTOMER where CUST_ID = ?", shared[0]).ToString(),
              "Nach dem Neustart begonnen");
}

/// On the role alone: it stores a customer, devices and tests, prints, and runs every command of its menus and of the
/// add-ins without a database user lacking a right.
TEST_F(Workstations, DoAllTheirWorkWithTheRightsOfTheRole) {
    const QStringList shared = GivenSharedCustomers(1);
    GivenSharedDevices(shared);
    Start(1, "WorkstationWithAddIns.UsesEveryCommand", 1, shared);
    Go();
    const TLog log = Finish(300'000);
    ASSERT_THAT(Of(log, "done"), SizeIs(1));
    EXPECT_THAT(Of(log, "report"), SizeIs(3));
    EXPECT_THAT(Of(log, "printed"), ElementsAre(ElementsAre(Not("0"))));
    const auto commands = Of(log, "command");
    EXPECT_GE(commands.size(), 60u);
    for (const auto& line : Of(log, "message"))
        EXPECT_THAT(line[0].toStdString(), Not(HasSubstr("fehlt das Recht")));
    std::cout << commands.size() << " commands, " << Of(log, "message").size() << " messages\n";
}

/// Without one of the role's grants a test is refused as a whole, in German, and nothing of it is stored.
TEST_F(Workstations, StoreNothingOfATestWhenARightIsMissing) {
    const QStringList shared = GivenSharedCustomers(1);
    GivenSharedDevices(shared);
    fServer.Isql("Data.fdb", "revoke insert on TEST_REPORT_ITEM from VX_USER; commit;");
    Start(1, "Workstation.LacksARight", 1, shared);
    Go();
    const TLog log = Finish(120'000);
    ASSERT_THAT(Of(log, "done"), SizeIs(1));
    QStringList messages;
    for (const auto& line : Of(log, "message"))
        messages << line[0];
    EXPECT_TRUE(messages.join('\n').contains("Dem Datenbankbenutzer fehlt das Recht"))
        << messages.join('\n').toStdString();
    EXPECT_THAT(Of(log, "stored"), ElementsAre(ElementsAre("0")));
    const QString device = Of(log, "device").at(0).at(0);
    fDatabase.Disconnect();
    fDatabase.Connect();
    EXPECT_EQ(fDatabase.SelectValue("select count(*) from TEST_REPORT where DEV_ID = ?", device).ToInt(), 0);
    EXPECT_TRUE(fDatabase.SelectValue("select LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).IsNull());
    EXPECT_EQ(
        fDatabase
            .SelectValue("select count(*) from TD_DUE_DATE where K_OWNER_ID = ? and F_LAST_DATE is not null", device)
            .ToInt(),
        0);
}

/// A user of VX whose group may only see devices, at a workstation on the role: VX keeps the devices as they are.
TEST_F(Workstations, LetAUserWhoMayOnlySeeDevicesChangeNone) {
    const QStringList shared = GivenSharedCustomers(1);
    const QStringList devices = GivenSharedDevices(shared);
    {
        // Users, groups and rights are the administrator's, who keeps them as SYSDBA.
        TUDAC_Database admin;
        admin.Login = fServer.Login("Admin.fdb");
        admin.Connect();
        admin.Execute("insert into TU_USER_GROUP (K_ID, F_USER_GROUP_NAME) values (5001, 'Nur sehen')");
        admin.Execute("insert into TUR_TABLE (K_ID, K_CLASS_ID, K_USER_GROUP_ID, F_PRIVILEGE_VISIBLE) "
                      "values (5002, ?, 5001, 1)",
                      int(VXRO::kDevice));
        admin.Execute("insert into TU_USER (K_ID, K_USER_GROUP_ID, F_USER_NAME, F_PASSWORD) "
                      "values (5003, 5001, 'seher', ?)",
                      Platform::HashedPassword("nur sehen"));
    }
    qputenv("VX_WORKSTATION_USER", "seher");
    qputenv("VX_WORKSTATION_USER_PASSWORD", "nur sehen");
    Start(1, "Workstation.OnlySeesDevices", 1, shared);
    qunsetenv("VX_WORKSTATION_USER");
    Go();
    const TLog log = Finish(120'000);
    ASSERT_THAT(Of(log, "done"), SizeIs(1));
    EXPECT_THAT(Of(log, "user"), ElementsAre(ElementsAre("seher", "1")));
    EXPECT_THAT(Of(log, "editable"), ElementsAre(ElementsAre("0")));
    EXPECT_THAT(Of(log, "changed"), ElementsAre(ElementsAre("0")));
    EXPECT_THAT(Of(log, "made"), ElementsAre(ElementsAre("0")));
    fDatabase.Disconnect();
    fDatabase.Connect();
    EXPECT_TRUE(fDatabase.SelectValue("select SERIAL_NO from DEVICE where DEV_ID = ?", devices[0]).IsNull());
    EXPECT_EQ(fDatabase.SelectValue("select count(*) from DEVICE where CUST_ID = ?", shared[0]).ToInt(), 1);
}

/// One workstation sets the device counter of a customer and holds its dialog open; two others make devices of it.
TEST_F(Workstations, DrawNoDeviceNumberBesideACounterThatIsBeingSet) {
    const QStringList shared = GivenSharedCustomers(1);
    GivenSharedDevices(shared);
    Start(1, "Workstation.SetsACounter", 1, shared);
    Go();
    ASSERT_TRUE(fPrograms[0]->WaitForOutput("editing")) << fPrograms[0]->Wait(0).Output;
    Start(2, "Workstation.MakesDevices", 1, shared);
    for (size_t no : {2, 3}) {
        fPrograms[no - 1]->Process().write("go\n");
        ASSERT_TRUE(fPrograms[no - 1]->WaitForOutput("made")) << fPrograms[no - 1]->Wait(0).Output;
    }
    fPrograms[0]->Process().write("go\n");
    ASSERT_TRUE(WaitFor([&] { return fPrograms[0]->Process().state() == QProcess::NotRunning; }, 60'000));
    for (size_t no : {2, 3})
        fPrograms[no - 1]->Process().write("go\n");
    const TLog log = Finish(120'000);

    // While the counter is held, a new device gets a message in German alone and no guessed number; then the
    // counter's.
    const auto messages = Of(log, "message");
    ASSERT_THAT(messages, SizeIs(2));
    for (const auto& line : messages)
        EXPECT_EQ(line[0], "Eine andere Arbeitsstation vergibt gerade eine Nummer dieses Kunden. Bitte versuchen Sie "
                           "es in einem Augenblick noch einmal.");
    for (const auto& line : Of(log, "time"))
        std::cout << "  a new device in " << line[1].toStdString() << " ms\n";
    EXPECT_THAT(Of(log, "device"),
                testing::UnorderedElementsAre(ElementsAre("Während", "0"), ElementsAre("Während", "0"),
                                              ElementsAre("Danach", "1"), ElementsAre("Danach", "1")));
    EXPECT_THAT(ColumnOf(fDatabase, "select DEV_NO from DEVICE order by DEV_NO"), ElementsAre("000501", "000502", "S"));
}

} // namespace
