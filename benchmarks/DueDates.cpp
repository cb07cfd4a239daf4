#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/ModuleAddIn.h"
#include "BTL/Folders.h"
#include "Model/TestDates.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Refresher.h"
#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/Program.h"

#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <string>

namespace {

/// As many devices of each database are timed, so that both do the same work.
constexpr int kTimedDevices = 2'000;

/// "Alle Termine aktualisieren" over the first devices, which it then cancels, so that nothing changes. Answers the
/// milliseconds per device, from the first device on: reading the list of devices is left out.
double UpdatePerDevice(Bench::CSize size) {
    Test::CDatabases databases;
    Bench::UseLargeDatabase(databases, size);
    VXRO::CTestDates dates(databases.Database);
    QElapsedTimer timer;
    const auto run = [&] {
        dates.UpdateAll([&](int done, int) {
            if (done == 1)
                timer.start();
            return done <= kTimedDevices;
        });
    };
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6 / kTimedDevices);
    }
    std::fprintf(stderr, "update-dates: %.3f ms a device of %d\n", best, size.Devices);
    return best;
}

/// "Alle Termine aktualisieren" costs the same per device among 200,000 as among 2,000.
const Bench::CBenchmark kUpdateDates("update-dates", 1.5, [] {
    return Bench::CResult{.Ours = UpdatePerDevice(Bench::kLarge), .Floor = UpdatePerDevice(Bench::kSmall)};
});

/// Answers every question of the recalculation as a user who ignores what the devices lack, and counts them.
class CIgnoringUser : public P_RU::IDateQuestions {
public:
    std::map<std::string, int> Asked;

    bool KeepCheckedPart() override { return ++Asked["keep"], true; }
    EAnswer DueDateWithoutTask(bool) override { return ++Asked["due date without task"], kA_Ignore; }
    EAnswer KindWithoutTask(const QString&, const QString&) override { return ++Asked["kind without task"], kA_Ignore; }
    // "Will mend", and then the record is not stored: the recalculation goes on without.
    bool TaskWithoutUnit(const QString&, const QString&) override { return ++Asked["task without unit"], true; }
    bool TypeWithoutInterval(const QString&, const QString&, bool) override {
        return ++Asked["type without interval"], true;
    }
    DB::TID ChooseTask() override { return -1; }
    bool EditTask(DB::TID) override { return false; }
    bool EditDeviceType(DB::TID) override { return false; }
    void EditDevice(DB::TID) override {}

    std::string Counts() const {
        std::string text;
        for (const auto& [question, count] : Asked)
            text += (text.empty() ? "" : ", ") + std::to_string(count) + " " + question;
        return text.empty() ? "none" : text;
    }
};

/// Rundo's "Nächstes Prüfdatum aktualisieren" over the first devices, in milliseconds per device.
double RecalculatePerDevice(Bench::CSize size) {
    Bench::CProgram program({.Size = size, .Module = &P_RU::NewModule, .ModuleLibrary = "AddIn_Rundo.so"});
    const Variant last = program.Value(
        QString("max(DEV_ID) from (select first %1 DEV_ID from DEVICE order by DEV_ID)").arg(kTimedDevices));
    const QString filter = "DEV_ID <= " + last.ToString();
    CIgnoringUser user;
    const double time = Bench::Milliseconds(
        [&] {
            user.Asked.clear();
            if (!P_RU::CRefresher(filter, nullptr, &user).Execute())
                throw std::runtime_error("The recalculation was cancelled.");
        },
        2);
    std::fprintf(stderr, "rundo-batch: %.3f ms a device of %d; questions of the last run: %s\n", time / kTimedDevices,
                 size.Devices, user.Counts().c_str());
    return time / kTimedDevices;
}

/// Rundo's batch costs the same per device among 200,000 as among 2,000.
const Bench::CBenchmark kRundoBatch("rundo-batch", 1.5, [] {
    return Bench::CResult{.Ours = RecalculatePerDevice(Bench::kLarge), .Floor = RecalculatePerDevice(Bench::kSmall)};
});

} // namespace
