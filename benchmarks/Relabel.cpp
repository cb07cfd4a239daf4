#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "benchmarks/support/Benchmark.h"
#include "tests/support/Dialogs.h"
#include "tests/support/MainProgram.h"

#include <QElapsedTimer>

namespace {

constexpr int kReports = 20'000;

/// The main program with the standards separation, on new databases.
class CProgram : public Test::CProgramTest {
public:
    CProgram() {
        UseAddIn("Quenta");
        if (!StartProgram())
            throw std::runtime_error("The program has not started.");
    }
    ~CProgram() override { TearDown(); }

    void TestBody() override {}
};

void InsertReports(Test::CDatabases& databases, DB::TID device) {
    DB::CTransaction transaction(databases.Connection);
    for (int i = 1; i <= kReports; ++i)
        databases.Connection.Execute("insert into TEST_REPORT (REPORT_ID, DEV_ID, REPORT_NO, TEST_DATE, FINAL_RSLT, "
                                     "F_TEST_KIND, RA_INSERT_TIMESTAMP) values (?, ?, ?, ?, 0, ?, ?)",
                                     i, device, QString::number(i), QDate(2025, 1, 1).addDays(i % 700),
                                     QString("VDE 0701-0702"), TDateTime::Now());
    transaction.Commit();
}

/// Relabels all reports of an import, from the device list on, against a prepared select and update of each report.
const Bench::CBenchmark kRelabel("relabel", 5.0, [] {
    using namespace Test;
    CProgram program;
    const DB::TID device = program.GivenDevice("D1");
    double ours = 0;
    InNextDialog([&](Form& devices) {
        InNextDialog([](Form& import) { import.Press("Abbrechen"); });
        devices.Menu("Daten > Import > Standard"); // The import starts here; its reports arrive behind its back.
        InsertReports(program, device);
        AnswerNext(kMR_Yes);
        InNextDialog([&](Form& reports) {
            InNextDialog([](Form& dialog) {
                dialog.Choose("Art der Prüfung auswählen", "DIN EN 50699");
                dialog.Press("Ok");
            });
            AnswerNext(kMR_Yes);
            ours = Bench::Milliseconds([&] { reports.Menu("Art der Prüfung aller Prüfberichte ändern"); }, 1);
            AnswerNext(kMR_No);
            reports.Close();
        });
        devices.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    if (program.Count("TEST_REPORT where F_TEST_KIND = 'DIN EN 50699'") != kReports)
        throw std::runtime_error("Not all reports have been relabelled.");

    TUDAC_Database& connection = program.Connection;
    const auto selectAndUpdate = [&] {
        DB::CTransaction transaction(connection);
        for (int id = 1; id <= kReports; ++id) {
            connection.Select("select * from TEST_REPORT where REPORT_ID = ?", id).Next();
            connection.Execute("update TEST_REPORT set F_TEST_KIND = ?, RA_UPDATE_TIMESTAMP = ?, RL_UPD_USER = ?, "
                               "RL_UPD_COMPUTER = ? where REPORT_ID = ?",
                               QString("DIN EN 50678"), TDateTime::Now(), QString("SYSDBA"), QString("PC"), id);
        }
        transaction.Commit();
    };
    return Bench::CResult{.Ours = ours, .Floor = Bench::Milliseconds(selectAndUpdate, 1)};
});

} // namespace
