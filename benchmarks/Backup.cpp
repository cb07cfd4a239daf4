#include "benchmarks/support/Benchmark.h"
#include "tests/support/Database.h"
#include "tests/support/Installation.h"
#include "tests/support/Program.h"

#include <QStandardPaths>

#include <cstdio>

namespace {

void Run(const QString& program, const QStringList& arguments, int expectedExitCode) {
    const auto result = Test::RunProgram(program, arguments);
    if (result.ExitCode != expectedExitCode)
        throw Exception(program + " has failed: " + QString::fromStdString(result.Errors));
}

const Bench::CBenchmark kBackup("backup", 1.15, [] {
    Test::CDatabases databases;
    databases.GivenManyDevices(200'000);
    const QString database = databases.Connection.Login.Database;
    const QString file = Test::TempPath("Backup.fbk");
    const auto removeFile = [&] { QFile::remove(file); };

    const auto ours = [&] { Run("Dorvik", {"-DB", database, "-Backup", file, "-Quiet"}, 5); };
    const auto floor = [&] {
        Run(QStandardPaths::findExecutable("gbak"), {"-b", "-user", "sysdba", database, file}, 0);
    };
    // With its window, on a display, the backup runs verbosely, for the table that it writes, and can be stopped.
    const Test::CDisplay display;
    const auto shown = [&] {
        Test::CProgram dorvik("Dorvik", {"-DB", database, "-Backup", file}, &display);
        if (const auto result = dorvik.Wait(); result.ExitCode != 5)
            throw Exception("Dorvik has failed: " + QString::fromStdString(result.Errors));
    };
    const Bench::CResult result{Bench::Milliseconds(ours, 3, removeFile), Bench::Milliseconds(floor, 3, removeFile)};
    std::fprintf(stderr, "backup: with its progress window %.0f ms\n", Bench::Milliseconds(shown, 3, removeFile));
    return result;
});

} // namespace
