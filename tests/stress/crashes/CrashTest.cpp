// Kills the programs at random moments of a work with SIGKILL, as the system or an impatient user would. Each time the
// work must be there whole or not at all, the database must be sound, and the main program must start again by itself.
//
// The moments follow from a seed, printed at the start: VX_CRASH_SEED=<seed> repeats a run. VX_STRESS=1 kills each
// work 200 times, otherwise 5 times.

#include "Platform/Files.h"
#include "tests/stress/crashes/Checks.h"
#include "tests/stress/crashes/Works.h"
#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include <QElapsedTimer>
#include <QTimer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <iostream>
#include <random>

namespace {

/// The text after "name: " in a line of the output.
QString Printed(const std::string& output, const std::string& name) {
    const auto start = output.find(name + ": ");
    if (start == std::string::npos)
        return {};
    const auto end = output.find('\n', start);
    return QString::fromStdString(output.substr(start + name.size() + 2, end - start - name.size() - 2));
}

class Crashes : public testing::Test {
protected:
    Crashes() {
        DB::SetUpEmbeddedEngine();
        fSeed = qEnvironmentVariableIsSet("VX_CRASH_SEED") ? qEnvironmentVariable("VX_CRASH_SEED").toUInt()
                                                           : std::random_device()();
        fRandom.seed(fSeed);
        std::cout << "Seed " << fSeed << ": VX_CRASH_SEED=" << fSeed << " repeats these moments." << std::endl;
        RecordProperty("seed", std::to_string(fSeed));
    }

    ~Crashes() override {
        std::cout << fKilled << " of " << fRounds << " kills came in mid-work; " << fWhole << " left the work whole, "
                  << fKilled - fWhole << " left nothing of it." << std::endl;
        if (!fWarnings.isEmpty())
            std::cout << "Validation warned: " << fWarnings.join("; ").toStdString() << std::endl;
    }

    static int Rounds() { return qEnvironmentVariableIsSet("VX_STRESS") ? 200 : 5; }

    /// A moment from the start up to the given length of a whole run.
    int Moment(qint64 wholeMs) { return std::uniform_int_distribution<int>(0, int(wholeMs))(fRandom); }

    /// Kills the program at that moment, unless it has ended before: then it must have done its work whole.
    CProgramResult KillAt(CProgram& program, int moment, int wholeExitCode = 0) {
        ++fRounds;
        const bool ended = WaitFor([&] { return program.Process().state() == QProcess::NotRunning; }, moment);
        fLastKilled = !ended;
        if (!ended) {
            ::kill(pid_t(program.Process().processId()), SIGKILL);
            ++fKilled;
        }
        auto result = program.Wait();
        if (ended) {
            EXPECT_EQ(result.ExitCode, wholeExitCode) << result.Errors;
        }
        return result;
    }

    /// The database is there before or after the work, sound, and the main program of that installation starts on
    /// it without a question.
    void ExpectWholeOrNothing(const QString& installation, const QString& database, const char* stateSql,
                              const QString& before, const QString& after) {
        ExpectSound(database, fWarnings, stateSql);
        ExpectSound(QFileInfo(database).path() + "/ADMIN_DB.FDB", fWarnings);
        const QString state = StateOf(database, stateSql);
        EXPECT_THAT((QStringList{before, after}), Contains(state)) << "seed " << fSeed << ", round " << fRounds;
        fWhole += fLastKilled && state == after && state != before;

        ExpectStartsWithoutHelp(installation);
    }

    unsigned fSeed = 0;
    std::mt19937 fRandom;
    int fRounds = 0, fKilled = 0, fWhole = 0;
    bool fLastKilled = false;
    QStringList fWarnings;
};

TEST_F(Crashes, AnImportIsThereWholeOrNotAtAll) {
    const QString database = VX::GetDefaultDataLogin().Database;
    const QStringList import{"-AutoImportFile", VX_DEMO_FILE, "-Exit"};
    InstallDatabases();
    const QString before = StateOf(database, kImportState);
    QElapsedTimer whole;
    whole.start();
    ASSERT_EQ(RunProgram("VX", import).ExitCode, 0);
    const qint64 wholeMs = whole.elapsed();
    const QString after = StateOf(database, kImportState);
    ASSERT_NE(after, before);
    std::cout << "A whole import takes " << wholeMs << " ms." << std::endl;

    for (int round = 0; round < Rounds() && !HasFailure(); ++round) {
        InstallDatabases();
        CProgram program("VX", import);
        KillAt(program, Moment(wholeMs));
        ExpectWholeOrNothing(InstallationPath(), database, kImportState, before, after);
    }
}

TEST_F(Crashes, ARestoreLeavesTheOldDatabaseOrTheRestoredOne) {
    const QString database = VX::GetDefaultDataLogin().Database;
    const QString folder = QFileInfo(database).path();
    const QString backup = TempPath("VX.fbk");
    InstallDatabases();
    const QString restored = StateOf(database, kImportState);
    ASSERT_EQ(RunProgram("Dorvik", {"-DB", database, "-Backup", backup}).ExitCode, 5);
    ASSERT_EQ(RunProgram("VX", {"-AutoImportFile", VX_DEMO_FILE, "-Exit"}).ExitCode, 0);
    const QString old = StateOf(database, kImportState);
    const QByteArray oldFile = Platform::ReadFile(database);

    const QStringList restore{"-DB", database, "-Restore", backup, "-Quiet"};
    QElapsedTimer whole;
    whole.start();
    ASSERT_EQ(RunProgram("Dorvik", restore).ExitCode, 6);
    const qint64 wholeMs = whole.elapsed();
    ASSERT_EQ(StateOf(database, kImportState), restored);
    std::cout << "A whole restore takes " << wholeMs << " ms." << std::endl;

    for (int round = 0; round < Rounds() && !HasFailure(); ++round) {
        Platform::WriteFile(database, oldFile);
        CProgram program("Dorvik", restore);
        KillAt(program, Moment(wholeMs), 6);
        ExpectWholeOrNothing(InstallationPath(), database, kImportState, old, restored);
        // What a killed restore leaves behind goes with the next.
        EXPECT_LE(QDir(folder).entryList({".praximo-*"}, QDir::Dirs | QDir::Hidden).size(), 1);
    }
    ASSERT_EQ(RunProgram("Dorvik", restore).ExitCode, 6);
    EXPECT_THAT(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                testing::UnorderedElementsAre("ADMIN_DB.FDB", QFileInfo(database).fileName()));
}

/// The file of the engine's table of locks for a database file, named after the file's device and inode.
QString LockTableOf(const QString& database) {
    struct stat file {};
    ::stat(QFile::encodeName(database).constData(), &file);
    const auto hex = [](quint64 number) { return QByteArray(reinterpret_cast<const char*>(&number), 8).toHex(); };
    return qEnvironmentVariable("FIREBIRD_LOCK") + "/fb_lock_" + hex(file.st_dev) + hex(file.st_ino);
}

TEST(Validation, WaitsOutTheTableOfLocksThatAKilledProgramLeftUnmade) {
    DB::SetUpEmbeddedEngine();
    InstallDatabases();
    const QString database = VX::GetDefaultDataLogin().Database;
    // What a program leaves that was killed between making the table's file and writing its head, while its lock on
    // the file outlives it for a moment.
    const QString table = LockTableOf(database);
    Platform::WriteFile(table, QByteArray(1 << 20, '\0'));
    const int file = ::open(QFile::encodeName(table).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(::flock(file, LOCK_EX), 0);
    QTimer::singleShot(300, [file] { ::close(file); });

    const auto validation = ValidateDatabase(database);
    EXPECT_EQ(validation.ExitCode, 0) << validation.Errors;
    EXPECT_EQ(validation.Errors, "");
    // The engine used that table, and removed it as its last user.
    EXPECT_FALSE(QFile::exists(table));
}

/// The works that only the main program's windows start run in a program of the test's own.
class WorkCrashes : public Crashes, public testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(WorkCrashes, AreThereWholeOrNotAtAll) {
    const auto [work, stateSql] = GetParam();
    const QStringList arguments{QString("--gtest_filter=Work.") + work};
    // Timed from the beginning of the work.
    CProgram first(VX_CRASH_WORK, arguments);
    ASSERT_TRUE(first.WaitForOutput("ready"));
    QElapsedTimer whole;
    whole.start();
    const auto done = first.Wait();
    const qint64 wholeMs = whole.elapsed();
    ASSERT_EQ(done.ExitCode, 0) << done.Output << done.Errors;
    ASSERT_THAT(done.Output, HasSubstr("done"));
    const QString after = Printed(done.Output, "after");
    ASSERT_NE(after, Printed(done.Output, "before"));
    std::cout << "A whole " << work << " takes " << wholeMs << " ms from its beginning to the program's end."
              << std::endl;

    for (int round = 0; round < Rounds() && !HasFailure(); ++round) {
        CProgram program(VX_CRASH_WORK, arguments);
        ASSERT_TRUE(program.WaitForOutput("ready"));
        const auto output = KillAt(program, Moment(wholeMs)).Output;
        const QString installation = Printed(output, "installation");
        // After the work, the program removes its folders as it ends.
        if (output.find("done") != std::string::npos) {
            EXPECT_EQ(Printed(output, "after"), after);
            fWhole += fLastKilled;
        } else {
            ExpectWholeOrNothing(installation, Printed(output, "database"), stateSql, Printed(output, "before"), after);
        }
        QDir(QFileInfo(installation).path()).removeRecursively();
    }
}

INSTANTIATE_TEST_SUITE_P(Works, WorkCrashes,
                         testing::Values(std::pair{"Relabel", kRelabelState},
                                         std::pair{"DateRecalculation", kDatesState}),
                         [](const auto& info) { return std::string(info.param.first); });

} // namespace
