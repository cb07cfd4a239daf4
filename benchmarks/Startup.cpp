#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/LargeDatabase.h"
#include "tests/support/Database.h"
#include "tests/support/Program.h"

#include "Model/FirstStart.h"

namespace {

/// To the program's end, which follows directly on its being ready.
void Run(const QString& program, const QStringList& arguments) {
    if (const auto result = Test::RunProgram(program, arguments); result.ExitCode != 0)
        throw std::runtime_error(result.Errors);
}

/// On a database of 200,000 devices and a million reports.
const Bench::CBenchmark kStartup("startup", 1.5, [] {
    {
        Test::CDatabases databases;
        Bench::UseLargeDatabase(databases);
    }
    const QStringList databases{VX::GetDefaultAdminLogin().Database, VX::GetDefaultDataLogin().Database};
    return Bench::BestInTurns([] { Run("VX", {"-Exit"}); }, [&] { Run(VX_EMPTY_WINDOW, databases); });
});

} // namespace
