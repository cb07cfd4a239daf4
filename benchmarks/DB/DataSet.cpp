// Datasets against the same work done with the bare client API.

#include "DB/Engine/Connect.h"
#include "DB/Engine/Statement.h"
#include "DB/Query.h"
#include "benchmarks/support/Benchmark.h"
#include "tests/support/Firebird.h"

#include <charconv>
#include <cstring>

namespace {

constexpr int kStoredRows = 200'000;
constexpr int kInsertedRows = 50'000;
constexpr int kRounds = 7;
constexpr int kColumns = 6;

constexpr char kDevices[] = R"(
    create table DEVICE (ID bigint primary key, NUMBER varchar(40), NAME varchar(80), STATUS integer,
                         NEXT_TEST date, CURRENT_MA double precision);
    set term ^;
    execute block as declare I integer = 0; begin
        while (I < 200000) do begin
            I = I + 1;
            insert into DEVICE values (:I, 'G' || :I, 'Verlängerungsleitung', 1, date '2026-01-01', 0.25);
        end
    end^)";

/// A statement in a transaction, on a connection of its own.
struct CBareStatement {
    CBareStatement(const DB::CDbLoginData& login, const QString& sql)
        : Database(DB::OpenDatabase(login, DB::kOM_Attach)),
          Transaction(Database.Handle->startTransaction(&Status, 0, nullptr)),
          Statement(Status, *Database.Handle, Transaction.get(), sql) {}

    DB::CStatus Status;
    DB::COpenDatabase Database;
    DB::GRef<Firebird::ITransaction> Transaction;
    DB::CStatement Statement;
};

void CheckCount(int count, int expected) {
    if (count != expected)
        throw Exception(QString("%1 rows in place of %2").arg(count).arg(expected));
}

void ScanDataSet(TUDAC_Database& database) {
    TCTL_Query query(nullptr, &database);
    query.FetchMode = TCTL_Query::kFM_Unidirectional;
    int values = 0;
    for (query.OpenSQL("select * from DEVICE"); !query.Eof(); query.Next())
        for (const auto* field : query.Fields())
            values += !field->Value().IsNull();
    CheckCount(values / kColumns, kStoredRows);
}

void ScanBare(CBareStatement& bare) {
    const auto& format = *bare.Statement.Output;
    const DB::GRef<Firebird::IResultSet> cursor(bare.Statement.Handle->openCursor(
        &bare.Status, bare.Transaction.get(), nullptr, nullptr, format.Metadata(), 0));
    std::vector<char> message(format.Length());
    int rows = 0;
    while (cursor->fetchNext(&bare.Status, message.data()) == Firebird::IStatus::RESULT_OK)
        ++rows;
    CheckCount(rows, kStoredRows);
}

double InsertThroughDataSet(TUDAC_Database& database) {
    TCTL_Query query(nullptr, &database);
    query.FetchMode = TCTL_Query::kFM_ByKey;
    query.setSQL_Table(query.UpdateTable = "DEVICE");
    query.KeyField = "ID";
    query.Open();
    CRow row{0, "", "Verlängerungsleitung", 1, QDate(2026, 1, 1), 0.25};
    const DB::CTransaction undone(database);
    const auto insert = [&] {
        for (int id = kStoredRows + 1; id <= kStoredRows + kInsertedRows; ++id) {
            row[0] = id;
            row[1] = QString::number(id);
            query.Append();
            for (auto* field : query.Fields())
                field->SetValue(row[field->Index()]);
            query.Post();
        }
    };
    return Bench::Milliseconds(insert, 1);
}

double InsertBare(CBareStatement& bare) {
    auto& statement = bare.Statement;
    auto* metadata = statement.Input.Metadata();
    DB::GRef<Firebird::ITransaction> transaction(bare.Database.Handle->startTransaction(&bare.Status, 0, nullptr));
    statement.Bind(CRow{0, "", "Verlängerungsleitung", 1, QDate(2026, 1, 1), 0.25},
                   {bare.Status, bare.Database.Handle.get(), transaction.get()});
    char* key = statement.Parameters.data() + metadata->getOffset(&bare.Status, 0);
    char* number = statement.Parameters.data() + metadata->getOffset(&bare.Status, 1);
    const auto insert = [&] {
        for (std::int64_t id = kStoredRows + 1; id <= kStoredRows + kInsertedRows; ++id) {
            const auto length = short(std::to_chars(number + 2, number + 40, id).ptr - (number + 2));
            std::memcpy(key, &id, sizeof id);
            std::memcpy(number, &length, sizeof length);
            statement.Handle->execute(&bare.Status, transaction.get(), metadata, statement.Parameters.data(), nullptr,
                                      nullptr);
        }
    };
    const double time = Bench::Milliseconds(insert, 1);
    DB::EndWith(transaction, &Firebird::ITransaction::rollback, bare.Status);
    return time;
}

const Bench::CBenchmark kScan("dataset-scan", 1.3, [] {
    Test::CTempDatabase database(kDevices);
    CBareStatement bare(database.Login, "select * from DEVICE");
    return Bench::BestInTurns([&] { ScanDataSet(database); }, [&] { ScanBare(bare); }, kRounds);
});

const Bench::CBenchmark kWrite("dataset-write", 1.5, [] {
    Test::CTempDatabase database(kDevices);
    CBareStatement bare(database.Login, "insert into DEVICE values (?, ?, ?, ?, ?, ?)");
    return Bench::BestFiguresInTurns([&] { return InsertThroughDataSet(database); }, [&] { return InsertBare(bare); },
                                     kRounds);
});

} // namespace
