#include "DB/Filter/Find.h"
#include "DB/Query.h"
#include "Report/Job.h"
#include "Report/Layout/Document.h"
#include "benchmarks/support/Benchmark.h"
#include "tests/support/Firebird.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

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

/// `pages` and `layout`, where given, hear how many pages the list has and how long laying them out takes alone.
double MillisecondsToPrint(CDeviceList& list, int* pages = nullptr, double* layout = nullptr) {
    FR::AJob job("LIST", &list.Query, "Geräte");
    const auto print = [&job] {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        job.ExportReport("Liste", pdf);
    };
    if (pages && layout) {
        *layout = Bench::Milliseconds(
            [&] {
                auto document = job.Compose("Liste", job.ReadTemplate("Liste"));
                document->LayOutAll();
                *pages = document->PageCount();
            },
            2);
    }
    return Bench::Milliseconds(print, 2);
}

/// The least that printing the rows costs: the bare select of the same rows, and each value drawn as a line of text
/// in a PDF of as many pages, in the report's font.
double MillisecondsToDraw(CDeviceList& list, int pages) {
    const auto draw = [&] {
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        QPdfWriter writer(&pdf);
        writer.setResolution(FR::kDotsPerInch);
        QPainter painter(&writer);
        QFont font = FR::ReportFont();
        font.setPointSizeF(8.5);
        painter.setFont(font);
        const int count = list.Database.SelectValue("select count(*) from T").ToInt();
        const int rowsPerPage = (count + pages - 1) / pages;
        int row = 0;
        for (auto rows = list.Database.Select("select NR, KIND, PLACE, DUE, WATTS from T order by ID"); rows.Next();
             ++row) {
            if (row > 0 && row % rowsPerPage == 0)
                writer.newPage();
            const double y = 400 + (row % rowsPerPage) * 60;
            for (int column = 0; column < 5; ++column)
                painter.drawText(QPointF(300 + column * 500, y), rows[column].ToString());
        }
        painter.end();
    };
    return Bench::Milliseconds(draw, 2);
}

// Printing a list of 10,000 rows against the bare select of its rows and the least drawing of their values on as many
// pages; the growth against ten times a list of 1,000 is told beside.
const Bench::CBenchmark kPrintList("print-list", 1.5, [] {
    CDeviceList list(10'000);
    int pages = 0;
    double layout = 0;
    const double ours = MillisecondsToPrint(list, &pages, &layout);
    CDeviceList small(1'000);
    std::fprintf(stderr, "print-list: %d pages, laid out alone in %.0f ms; ten times 1,000 rows %.0f ms\n", pages,
                 layout, 10 * MillisecondsToPrint(small));
    return Bench::CResult{.Ours = ours, .Floor = MillisecondsToDraw(list, pages)};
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
