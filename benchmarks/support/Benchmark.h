#pragma once

#include <QString>

#include <functional>

/// A benchmark measures our code and, in the same run, a floor: the least that the same work can cost.
///
///     const Bench::CBenchmark kOpenList("open-list", 3.0, [] {
///         return Bench::CResult{.Ours = Bench::Milliseconds(OpenList), .Floor = Bench::Milliseconds(PlainQuery)};
///     });
///
/// Each runs in a process and a private installation of its own, with the helpers of tests/support.
namespace Bench {

/// Two figures of the same unit; less is better.
struct CResult {
    double Ours = 0;
    double Floor = 0;
    /// Where set, the most that ours may be, in place of the benchmark's limit of the ratio.
    double Most = 0;
};

/// Registers a benchmark, which fails when ours is more than `limit` times the floor.
struct CBenchmark {
    CBenchmark(const QString& name, double limit, std::function<CResult()> measure);
};

/// The best time of several runs; `prepare` runs before each and is not counted.
double Milliseconds(const std::function<void()>& work, int runs = 5, const std::function<void()>& prepare = {});
/// The best time of each of the two, whose runs take turns: a machine whose speed changes meanwhile meets both alike.
CResult BestInTurns(const std::function<void()>& ours, const std::function<void()>& floor, int runs = 5);
/// The same for two works that measure themselves, each call answering one figure.
CResult BestFiguresInTurns(const std::function<double()>& ours, const std::function<double()>& floor, int runs);
/// Measures `part` of the running benchmark in a process of its own and answers its figure: each program that the
/// part starts is then the first of its process, as a user's is, and its memory is its own.
double InOwnProcess(const QString& part, const std::function<double()>& measure);
/// By how much the resident memory of the process rises at most while `work` runs.
double PeakMegabytes(const std::function<void()>& work);

} // namespace Bench
