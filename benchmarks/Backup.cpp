#include "benchmarks/support/Benchmark.h"
#include "tests/support/Database.h"
#include "tests/support/Installation.h"
#include "tests/support/Program.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

/// Writes the file and its folder through to the disk, as a backup that must survive a crash needs.
void Flush(const QString& path) {
    for (const QString& name : {path, QFileInfo(path).path()}) {
        const int file = ::open(QFile::encodeName(name), O_RDONLY | O_CLOEXEC);
        const bool isWritten = file >= 0 && ::fsync(file) == 0;
        const QString error = qt_error_string();
        if (file >= 0)
            ::close(file);
        if (!isWritten)
            throw Exception(name + " cannot be written through: " + error);
    }
}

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
    // Dorvik writes the backup through to the disk before it takes the name; so must the floor.
    const auto floor = [&] {
        Run(QStandardPaths::findExecutable("gbak"), {"-b", "-user", "sysdba", database, file}, 0);
        Flush(file);
    };
    // With its window, on a display, the backup runs verbosely, for the table that it writes, and can be stopped.
    const Test::CDisplay display;
    const auto shown = [&] {
        Test::CProgram dorvik("Dorvik", {"-DB", database, "-Backup", file}, &display);
        if (const auto result = dorvik.Wait(); result.ExitCode != 5)
            throw Exception("Dorvik has failed: " + QString::fromStdString(result.Errors));
    };
    // In turns: a backup writes as much as the machine's disk then takes, which changes from one moment to the next.
    const auto once = [&](std::function<void()> work) {
        return [work, &removeFile] { return Bench::Milliseconds(work, 1, removeFile); };
    };
    const Bench::CResult result = Bench::BestFiguresInTurns(once(ours), once(floor), 5);
    std::fprintf(stderr, "backup: with its progress window %.0f ms\n", Bench::Milliseconds(shown, 3, removeFile));
    return result;
});

} // namespace
