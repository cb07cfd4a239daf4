#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/Program.h"
#include "tests/support/Dialogs.h"

#include <cstdio>

namespace {

/// As many reports arrive in each database, so that both do the same work.
constexpr int kReports = 2'000;

/// Relabels the reports of an import, one for each of the first devices, from the device list on: milliseconds per
/// report, from the menu item to the list shown again.
double RelabelPerReport(Bench::CSize size) {
    using namespace Test;
    Bench::CProgram program({.Size = size, .AddIns = {"Quenta"}});
    double time = 0;
    InNextDialog([&](Form& devices) {
        InNextDialog([](Form& import) { import.Press("Abbrechen"); });
        devices.Menu("Daten > Import > Standard"); // The import starts here; its reports arrive behind its back.
        program.Connection.Execute(
            QString("insert into TEST_REPORT (DEV_ID, REPORT_NO, TEST_DATE, FINAL_RSLT, F_TEST_KIND, "
                    "RA_INSERT_TIMESTAMP) select first %1 DEV_ID, 'Import ' || DEV_ID, current_date, 0, "
                    "'VDE 0701-0702', current_timestamp from DEVICE where DEV_ID > 0 order by DEV_ID")
                .arg(kReports));
        AnswerNext(kMR_Yes);
        InNextDialog([&](Form& reports) {
            InNextDialog([](Form& dialog) {
                dialog.Choose("Art der Prüfung auswählen", "DIN EN 50699");
                dialog.Press("Ok");
            });
            AnswerNext(kMR_Yes);
            time = Bench::Milliseconds([&] { reports.Menu("Art der Prüfung aller Prüfberichte ändern"); }, 1);
            AnswerNext(kMR_No);
            reports.Close();
        });
        devices.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    if (program.Count("TEST_REPORT where F_TEST_KIND = 'DIN EN 50699' and REPORT_NO starting 'Import '") != kReports)
        throw std::runtime_error("Not all reports have been relabelled.");
    std::fprintf(stderr, "relabel: %.0f ms for %d reports among %d devices, %.3f ms a report\n", time, kReports,
                 size.Devices, time / kReports);
    return time / kReports;
}

/// Relabelling the reports of an import costs the same per report among a million reports as among 10,000. Each
/// relabelling takes a program of its own, as the list holds no imported report once it is done; the best of three
/// of each, in turns.
const Bench::CBenchmark kRelabel("relabel", 1.5, [] {
    return Bench::BestFiguresInTurns(
        [] { return Bench::InOwnProcess("large", [] { return RelabelPerReport(Bench::kLarge); }); },
        [] { return Bench::InOwnProcess("small", [] { return RelabelPerReport(Bench::kSmall); }); }, 3);
});

} // namespace
