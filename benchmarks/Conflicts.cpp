#include "benchmarks/support/Benchmark.h"
#include "tests/support/MainProgram.h"
#include "vx/Replication/Conflict_DB.h"

#include <cstdio>

namespace {

constexpr int kFewDevices = 10'000;
constexpr int kCopies = 10;
constexpr double kMostMegabytes = 250;

/// The main program on new databases.
class CProgram : public Test::CProgramTest {
public:
    CProgram() {
        if (!StartProgram())
            throw std::runtime_error("The program has not started.");
    }
    ~CProgram() override { TearDown(); }

    void TestBody() override {}
};

double ValidationTime() {
    std::optional<bool> passed;
    const double time = Bench::Milliseconds([&] { passed = gVX_Conflict_DB->Validate(false); }, 1);
    if (passed != true)
        throw Exception("The devices do not validate.");
    return time;
}

/// Validating the whole database with 100,000 devices, against the same with 10,000.
const Bench::CBenchmark kValidate("validate", 12.0, [] {
    CProgram program;
    program.GivenManyDevices(kFewDevices);
    Bench::CResult result;
    result.Floor = ValidationTime();
    for (int copy = 1; copy < kCopies; ++copy)
        program.Connection.Execute("insert into DEVICE (CUST_ID, TYPE_ID, LOCATION_ID, DEV_NO, SERIAL_NO) "
                                   "select CUST_ID, TYPE_ID, LOCATION_ID, DEV_NO || '-' || ?, SERIAL_NO from DEVICE "
                                   "where DEV_ID > 0 and DEV_NO not containing '-'",
                                   copy);
    if (program.Count("DEVICE where DEV_ID > 0") != kFewDevices * kCopies)
        throw Exception("The devices have not been copied.");
    const double megabytes = Bench::PeakMegabytes([&] { result.Ours = ValidationTime(); });
    std::fprintf(stderr, "validate: %.0f MB, at most %.0f\n", megabytes, kMostMegabytes);
    if (megabytes > kMostMegabytes)
        throw Exception("The validation needs too much memory.");
    return result;
});

} // namespace
