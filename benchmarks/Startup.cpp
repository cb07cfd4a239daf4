#include "benchmarks/support/Benchmark.h"
#include "tests/support/Database.h"
#include "tests/support/Program.h"

#include "Model/FirstStart.h"

namespace {

/// To the program's end, which follows directly on its being ready.
double TimeToRun(const QString& program, const QStringList& arguments) {
    return Bench::Milliseconds([&] {
        if (const auto result = Test::RunProgram(program, arguments); result.ExitCode != 0)
            throw std::runtime_error(result.Errors);
    });
}

const Bench::CBenchmark kStartup("startup", 3.0, [] {
    Test::InstallDatabases();
    const QStringList databases{VX::GetDefaultAdminLogin().Database, VX::GetDefaultDataLogin().Database};
    return Bench::CResult{.Ours = TimeToRun("VX", {"-Exit"}), .Floor = TimeToRun(VX_EMPTY_WINDOW, databases)};
});

} // namespace
