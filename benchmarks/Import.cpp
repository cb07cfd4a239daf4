#include "RO/Transfer/Import.h"
#include "RO/Transfer/Export.h"
#include "benchmarks/support/Benchmark.h"
#include "tests/support/Database.h"
#include "tests/support/Installation.h"

#include <QSysInfo>

namespace {

constexpr int kDevice = 10;
constexpr int kDevices = 100'000;
constexpr double kMostMegabytes = 200;

/// Prepared inserts of devices with a report each, with the values that an import stores.
void InsertRows(Test::CDatabases& databases) {
    TUDAC_Database& connection = databases.Connection;
    const QString device = "insert into DEVICE (DEV_ID, CUST_ID, TYPE_ID, DEV_NO, SERIAL_NO, LAST_SAFETY_TEST, "
                           "NEXT_SAFETY_TEST, RA_INSERT_TIMESTAMP, RL_INS_COMPUTER) values (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    const QString report =
        "insert into TEST_REPORT (REPORT_ID, DEV_ID, REPORT_NO, TESTER_NAME, TEST_DATE, "
        "F_NEXT_TEST_DATE, FINAL_RSLT, RA_INSERT_TIMESTAMP, RL_INS_COMPUTER) values (?, ?, ?, ?, ?, ?, 0, ?, ?)";
    const QString computer = QSysInfo::machineHostName().left(32);
    const TDateTime now = TDateTime::Now();
    const auto dayOf = [](int i) { return QDate(2025, 1, 1).addDays(i % 700); };

    DB::CTransaction transaction(connection);
    const auto customer = databases.GivenCustomer("A");
    const auto type = databases.GivenType("T");
    for (int i = 1; i <= kDevices; ++i)
        connection.Execute(device, i, customer, type, QString::number(i), QString::number(i * 7919), dayOf(i),
                           dayOf(i).addYears(1), now, computer);
    for (int i = 1; i <= kDevices; ++i)
        connection.Execute(report, i, i, QString::number(i), "Erika Muster", dayOf(i), dayOf(i).addYears(1), now,
                           computer);
    transaction.Commit();
}

/// Imports into a database that has a device of the same customer, so that every device has to be looked for.
const Bench::CBenchmark kImport("import", 2.5, [] {
    const QString file = Test::TempPath("Devices.xml");
    Bench::CResult result;
    {
        Test::CDatabases source;
        result.Floor = Bench::Milliseconds([&] { InsertRows(source); }, 1);
        RO::CIE_StdExport(file, {}, source.Database).Execute(kDevice);
    }
    Test::CDatabases target;
    target.GivenDevice("0", {{"CUST_ID", target.GivenCustomer("A")}});
    RO::AIE_Import import(file, {}, target.Database);
    const double megabytes =
        Bench::PeakMegabytes([&] { result.Ours = Bench::Milliseconds([&] { import.Execute(); }, 1); });
    if (target.Count("TEST_REPORT") != kDevices)
        throw Exception(import.Message());
    qInfo("import: %.0f MB, at most %.0f", megabytes, kMostMegabytes);
    if (megabytes > kMostMegabytes)
        throw Exception("The import needs too much memory.");
    return result;
});

} // namespace
