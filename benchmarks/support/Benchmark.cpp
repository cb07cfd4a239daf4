#include "benchmarks/support/Benchmark.h"

#include "Platform/Application.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"
#include "tests/support/Dialogs.h"
#include "tests/support/Installation.h"

#include <QElapsedTimer>
#include <QProcess>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <malloc.h>
#include <optional>

namespace {

/// A registered benchmark.
struct CEntry {
    double Limit;
    std::function<Bench::CResult()> Measure;
};

std::map<QString, CEntry>& Registry() {
    static std::map<QString, CEntry> registry;
    return registry;
}

double PeakResidentMegabytes() {
    const QString line = Platform::ReadTextFile("/proc/self/status").section("VmHWM:", 1);
    return line.section("kB", 0, 0).toDouble() / 1024;
}

/// The benchmark that runs in this process, and the part of it that this process measures, if any.
QString gRunning;
QString gPart;
std::optional<double> gPartFigure;

bool RunHere(const QString& name, char** argv) {
    static const Test::CInstallation installation;
    TApplication application(1, argv);
    Platform::SetInteractive(true);
    Test::WatchDialogs();
    gRunning = name;
    try {
        const CEntry& entry = Registry().at(name);
        const Bench::CResult result = entry.Measure();
        if (!gPart.isEmpty()) {
            if (!gPartFigure)
                throw Exception("The benchmark has no part " + gPart + ".");
            std::printf("%.17g\n", *gPartFigure);
            return !testing::Test::HasFailure();
        }
        const double ratio = result.Ours / result.Floor;
        // A limit of time stands as the ratio that it allows.
        const double limit = result.Most > 0 ? result.Most / result.Floor : entry.Limit;
        std::printf("%s %.3f %.3f %.2f %.2f\n", qUtf8Printable(name), result.Ours, result.Floor, ratio, limit);
        return ratio <= limit && !testing::Test::HasFailure();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", qUtf8Printable(name), error.what());
        return false;
    }
}

} // namespace

namespace Bench {

CBenchmark::CBenchmark(const QString& name, double limit, std::function<CResult()> measure) {
    Registry()[name] = {limit, std::move(measure)};
}

double Milliseconds(const std::function<void()>& work, int runs, const std::function<void()>& prepare) {
    double best = HUGE_VAL;
    for (int run = 0; run < runs; ++run) {
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

CResult BestInTurns(const std::function<void()>& ours, const std::function<void()>& floor, int runs) {
    return BestFiguresInTurns([&] { return Milliseconds(ours, 1); }, [&] { return Milliseconds(floor, 1); }, runs);
}

CResult BestFiguresInTurns(const std::function<double()>& ours, const std::function<double()>& floor, int runs) {
    CResult result{.Ours = HUGE_VAL, .Floor = HUGE_VAL};
    for (int run = 0; run < runs; ++run) {
        result.Ours = std::min(result.Ours, ours());
        result.Floor = std::min(result.Floor, floor());
    }
    return result;
}

double InOwnProcess(const QString& part, const std::function<double()>& measure) {
    if (!gPart.isEmpty()) {
        if (part != gPart)
            return 0;
        // Measured once in its process: a benchmark that takes several figures of a part starts a process for each.
        if (!gPartFigure)
            gPartFigure = measure();
        return *gPartFigure;
    }
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), {gRunning, part});
    process.waitForFinished(-1);
    bool isNumber = false;
    const double figure =
        QString::fromUtf8(process.readAllStandardOutput()).trimmed().section('\n', -1).toDouble(&isNumber);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 || !isNumber)
        throw Exception(QString("%1 (%2) has failed.").arg(gRunning, part));
    return figure;
}

double PeakMegabytes(const std::function<void()>& work) {
    malloc_trim(0); // Memory that is free but still resident would hide the rise.
    QFile peak("/proc/self/clear_refs");
    if (!peak.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || peak.write("5") != 1)
        throw Exception("The peak of the resident memory cannot be reset: " + peak.errorString());
    const double before = PeakResidentMegabytes();
    work();
    return PeakResidentMegabytes() - before;
}

} // namespace Bench

/// Runs the named benchmarks, or all. A name that is not here may belong to another benchmark program.
int main(int argc, char** argv) {
    const QStringList wanted(argv + 1, argv + argc);
    if (wanted.size() == 1 && Registry().contains(wanted.first()))
        return RunHere(wanted.first(), argv) ? 0 : 1;
    // A part of a benchmark, which InOwnProcess runs.
    if (wanted.size() == 2 && Registry().contains(wanted.first())) {
        gPart = wanted.last();
        return RunHere(wanted.first(), argv) ? 0 : 1;
    }

    const QCoreApplication application(argc, argv);
    bool haveAllPassed = true;
    for (const auto& [name, entry] : Registry())
        if (wanted.isEmpty() || wanted.contains(name))
            haveAllPassed &= QProcess::execute(Platform::ExeName(), {name}) == 0;
    return haveAllPassed ? 0 : 1;
}
