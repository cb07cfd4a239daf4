#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/Program.h"
#include "vx/Replication/Conflict_DB.h"

#include <cstdio>

namespace {

constexpr double kMostMegabytes = 250;

/// Validates the whole database, every record of every class, in milliseconds per device.
double ValidationPerDevice(Bench::CSize size) {
    Bench::CProgram program({.Size = size});
    std::optional<bool> passed;
    double time = 0;
    const double megabytes = Bench::PeakMegabytes(
        [&] { time = Bench::Milliseconds([&] { passed = gVX_Conflict_DB->Validate(false); }, 1); });
    if (passed != true)
        throw Exception("The devices do not validate.");
    std::fprintf(stderr, "validate: %.0f ms for %d devices, %.3f ms a device; %.0f MB, at most %.0f\n", time,
                 size.Devices, time / size.Devices, megabytes, kMostMegabytes);
    if (megabytes > kMostMegabytes)
        throw Exception("The validation needs too much memory.");
    return time / size.Devices;
}

/// Validating the whole database costs the same per device among 200,000 devices and a million reports as among
/// 2,000.
const Bench::CBenchmark kValidate("validate", 1.5, [] {
    return Bench::CResult{.Ours = Bench::InOwnProcess("large", [] { return ValidationPerDevice(Bench::kLarge); }),
                          .Floor = Bench::InOwnProcess("small", [] { return ValidationPerDevice(Bench::kSmall); })};
});

} // namespace
