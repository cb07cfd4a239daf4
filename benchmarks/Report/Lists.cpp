#include "DB/Filter/Find.h"
#include "DB/Query.h"
#include "Report/Job.h"
#include "benchmarks/support/Benchmark.h"
#include "tests/support/Firebird.h"

#include <QBuffer>

namespace {

/// An open list of made-up devices.
struct CDeviceList {
    explicit CDeviceList(int rows) {
        Database.Execute(
            "execute block (N integer = ?) as declare I integer = 0; begin while (I < N) do begin I = I + 1; "
            "insert into T values (:I, 'INV-' || :I, 'Bohrmaschine ' || mod(:I, 50), 'Halle ' || mod(:I, 9), "
            "current_date + mod(:I, 700), :I / 8e0); end end",
            rows);
        Query.setSQL_Table("T");
        Query.KeyField = "ID";
        Query.FetchMode = TCTL_Query::kFM_ByKey;
        Query.Open();
    }

    Test::CTempDatabase Database{"create table T (ID bigint primary key, NR varchar(40), KIND varchar(40), "
                                 "PLACE varchar(40), DUE date, WATTS double precision);"};
    TCTL_Query Query{nullptr, &Database};
};

double MillisecondsToPrint(int rows) {
    CDeviceList list(rows);
    FR::AJob job("LIST", &list.Query, "Geräte");
    const auto print = [&job] {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        job.ExportReport("Liste", pdf);
    };
    return Bench::Milliseconds(print, 2);
}

// Printing grows no faster than the list: 10,000 rows against ten times 1,000.
const Bench::CBenchmark kPrintList("print-list", 1.5, [] {
    return Bench::CResult{.Ours = MillisecondsToPrint(10'000), .Floor = 10 * MillisecondsToPrint(1'000)};
});

// Finding the last of 200,000 rows, against the bare search and the scan of the keys that tells its position.
const Bench::CBenchmark kFindLast("find-last", 2.0, [] {
    CDeviceList list(200'000);
    DB::CFind find(&list.Query);
    find.FieldName = "NR";
    find.Text = "inv-200000";
    const auto search = [&] {
        list.Database.SelectValue("select ID from T where NR containing ?", find.Text);
        for (auto keys = list.Database.Select("select ID from T"); keys.Next();)
            keys[0].ToInt64();
    };
    return Bench::CResult{.Ours = Bench::Milliseconds([&] { find.FindFirst(); }, 3,
                                                      [&] {
                                                          list.Query.Close();
                                                          list.Query.Open();
                                                      }),
                          .Floor = Bench::Milliseconds(search, 3)};
});

} // namespace
