#include "RO/Database.h"
#include "benchmarks/support/Benchmark.h"
#include "tests/support/Installation.h"

namespace {

constexpr int kDevice = 10;
constexpr int kRecords = 50'000;

/// Loads devices by key as records, against a prepared select whose row is fetched and left unread.
const Bench::CBenchmark kRecordLoad("record-load", 2.0, [] {
    auto def = std::make_unique<RO::ADatabaseDef>(Test::InstallationPath("ProgramData/DBDef/Data"));
    TUDAC_Database connection;
    connection.Login.Database = Test::TempPath("Records.fdb");
    connection.Create(false);
    connection.ExecuteScript(def->CreateScript());
    RO::ADatabase database(connection, std::move(def));

    RO::CTransaction transaction(database);
    for (int id = 1; id <= kRecords; ++id)
        connection.Execute("insert into DEVICE (DEV_ID, DEV_NO, SERIAL_NO, NEXT_SAFETY_TEST) values (?, ?, ?, ?)", id,
                           QString("G-%1").arg(id), QString("SN %1").arg(id * 7), TDateTime::Today());
    transaction.Commit();

    const auto loadRecords = [&] {
        for (int id = 1; id <= kRecords; ++id)
            database.GetRecord(kDevice, id)->GetValue_(1);
    };
    const auto selectRows = [&] {
        const QString sql = "select * from DEVICE where DEV_ID = ?";
        for (int id = 1; id <= kRecords; ++id)
            connection.Select(sql, id).Next();
    };
    return Bench::CResult{.Ours = Bench::Milliseconds(loadRecords, 3), .Floor = Bench::Milliseconds(selectRows, 3)};
});

} // namespace
