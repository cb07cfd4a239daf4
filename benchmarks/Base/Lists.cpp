#include "Base/Forms/Base_DbLST.h"
#include "Base/Services/FormService.h"
#include "Base/Tables/Base_DB.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Application.h"
#include "Platform/Files.h"
#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/LargeDatabase.h"
#include "tests/support/Database.h"

#include <QTableWidget>

#include <cstdio>

namespace {

constexpr int kDevice = 10;
constexpr int kManyDevices = 200'000;
constexpr double kMostMegabytes = 200;

/// A database of devices, and their list.
class CDeviceList : public Test::CDatabases, private VX::AFormService, private QObject {
public:
    explicit CDeviceList(int devices) {
        if (devices > 0)
            GivenManyDevices(devices);
        Register(this);
    }
    /// On the large database of customers, types and reports.
    explicit CDeviceList(Bench::CSize size) {
        Bench::UseLargeDatabase(*this, size);
        Register(this);
    }
    ~CDeviceList() override {
        Free();
        Register(nullptr);
    }

    /// From nothing to the first painted rows; `prepare` may move the list's query before the list shows.
    void Open(const std::function<void(TCTL_Query&)>& prepare = {}) {
        fModule = Platform::Create<TBase_DB>(nullptr, nullptr, kDevice);
        if (prepare)
            prepare(Query());
        TBase_DbLST* list = fModule->GetLSTForm();
        list->FDBGrid->viewport()->installEventFilter(this);
        list->Show();
        WaitForPaint();
    }
    void Free() { fModule.reset(); }
    QSize GridSize() { return fModule->GetLSTForm()->FDBGrid->size(); }
    /// Shows a widget of the benchmark's own until its rows are painted.
    void ShowAndWait(QAbstractItemView& view) {
        view.viewport()->installEventFilter(this);
        view.show();
        WaitForPaint();
    }
    TCTL_Query& Query() { return *fModule->getIQuery(); }

    void WaitForPaint() {
        for (fPainted = false; !fPainted;)
            Platform::ProcessMessages();
    }

private:
    RO::ADatabase* GetRoDB() override { return &Database; }
    bool eventFilter(QObject*, QEvent* event) override {
        fPainted |= event->type() == QEvent::Paint;
        return false;
    }

    Platform::GOwned<TBase_DB> fModule;
    bool fPainted = false;
};

/// The order and the row that a user of the large database has left the device list on: by the next test, at a
/// device in the middle.
constexpr char kRememberedOrder[] = "NEXT_SAFETY_TEST";
constexpr int kScreenRows = 30;

/// Opening the device list of the large database on a remembered order and row, as the program does with its stored
/// settings: the list opens, takes the order, and goes to the row, until painted. Against the least that paints the
/// same screen and where it stands: the bare select of the screen of rows in that order from that row on, one count of
/// the rows before it, and a plain table of the grid's size filled from it, shown and painted.
const Bench::CBenchmark kListOpen("list-open", 1.5, [] {
    CDeviceList list(0);
    Bench::UseLargeDatabase(list);
    auto remembered = list.Connection.Select("select first 1 skip 100000 DEV_ID, NEXT_SAFETY_TEST from DEVICE "
                                             "order by NEXT_SAFETY_TEST, DEV_ID");
    remembered.Next();
    const Variant row = remembered[0], date = remembered[1];
    const auto open = [&] {
        list.Open([&](TCTL_Query& query) {
            query.setSQL_Sorting(kRememberedOrder);
            query.setSQL_Sorted(true);
            if (!query.RefreshAt(row))
                throw Exception("The remembered row was not found.");
        });
    };
    // The columns that the list fetches from the view.
    list.Open();
    QStringList names;
    for (const TField* field : list.Query().Fields())
        if (field->Kind != kFK_Calculated)
            names << '"' + field->FieldName + '"';
    const QSize gridSize = list.GridSize();
    list.Free();
    const QString columns = names.join(", ");
    // Through the order's index, as the list's own order has it.
    const QString screen = QString("select first %1 %2 from C_DEVICE where NEXT_SAFETY_TEST >= ? order by %3")
                               .arg(kScreenRows)
                               .arg(columns, kRememberedOrder);
    // Where the row stands among all, for the scroll bar: the rows before it, counted through the order's index.
    const QString before = QString("select count(*) from DEVICE where %1 < ? or %1 is null").arg(kRememberedOrder);
    const auto bare = [&] {
        if (list.Connection.SelectValue(before, date).ToInt() <= 0)
            throw Exception("The bare count found no row before the remembered one.");
        QTableWidget table(kScreenRows, int(names.size()));
        table.resize(gridSize);
        int rows = 0;
        for (auto cursor = list.Connection.Select(screen, date); cursor.Next() && rows < kScreenRows; ++rows)
            for (int column = 0; column < names.size(); ++column)
                table.setItem(rows, column, new QTableWidgetItem(cursor[column].ToString()));
        if (rows == 0)
            throw Exception("The bare select found no row.");
        list.ShowAndWait(table);
    };
    return Bench::CResult{.Ours = Bench::Milliseconds(open, 9, [&] { list.Free(); }),
                          .Floor = Bench::Milliseconds(bare, 9)};
});

/// Jumping to the last row and locating a key there, against a scan of the keys in the list's order.
const Bench::CBenchmark kListEnd("list-end", 2.0, [] {
    CDeviceList list(kManyDevices);
    const DB::TID nearEnd = list.Value("first 1 skip 5 DEV_ID from DEVICE order by DEV_NO desc").ToInt();
    const auto reopen = [&] {
        list.Free();
        list.Open();
    };
    const auto jump = [&] {
        list.Query().Last();
        if (!list.Query().LocateID(nearEnd))
            throw Exception("The key was not found.");
        list.WaitForPaint();
    };
    const auto scan = [&] {
        for (auto keys = list.Connection.Select("select DEV_ID from DEVICE order by DEV_NO"); keys.Next();) {
        }
    };

    Bench::CResult result;
    Bench::PeakMegabytes([&] { result.Ours = Bench::Milliseconds(jump, 5, reopen); }); // Resets the peak.
    const double peak =
        Platform::ReadTextFile("/proc/self/status").section("VmHWM:", 1).section("kB", 0, 0).toDouble() / 1024;
    std::fprintf(stderr, "list-end: the process took %.0f MB of %.0f at most\n", peak, kMostMegabytes);
    if (peak >= kMostMegabytes)
        throw Exception("The process takes too much memory.");
    result.Floor = Bench::Milliseconds(scan);
    return result;
});

/// Ordering the list of 200,200 devices by their customers until it is painted again, against the join that gives
/// the same order, read whole: the list reads all keys in their new order.
const Bench::CBenchmark kListSort("list-sort", 1.5, [] {
    CDeviceList list(Bench::kLarge);
    list.Open();
    TCTL_Query& query = list.Query();
    const auto back = [&] {
        query.OrderBy(*query.FieldByName("DEV_NO"), true);
        list.WaitForPaint();
    };
    const auto byColumn = [&](const char* field) {
        return [&list, &query, field] {
            query.OrderBy(*query.FieldByName(field), true);
            list.WaitForPaint();
        };
    };
    const auto read = [&](const QString& sql) {
        return [&list, sql] {
            for (auto keys = list.Connection.Select(sql); keys.Next();) {
            }
        };
    };
    Bench::CResult result;
    result.Ours = Bench::Milliseconds(byColumn("L_CUSTOMER"), 3, back);
    result.Floor =
        Bench::Milliseconds(read("select D.DEV_ID from DEVICE D left join CUSTOMER C on C.CUST_ID = D.CUST_ID "
                                 "order by C.F_ACRONYM, D.DEV_ID"),
                            3);
    const double view = Bench::Milliseconds(read("select DEV_ID from C_DEVICE order by L_CUSTOMER, DEV_ID"), 3);
    const double kind = Bench::Milliseconds(byColumn("LT_DEV_KIND"), 3, back);
    const double kindView = Bench::Milliseconds(read("select DEV_ID from C_DEVICE order by LT_DEV_KIND, DEV_ID"), 3);
    // A refresh of the list in that order (F5, after a write) reads its keys as the click did.
    query.OrderBy(*query.FieldByName("L_CUSTOMER"), true);
    list.WaitForPaint();
    const double refresh = Bench::Milliseconds(
        [&] {
            query.Refresh();
            list.WaitForPaint();
        },
        3);
    // As the sort dialog orders it, by the customer and then the date of the next test, and as an add-in does: its
    // sorting set, then the list refreshed.
    const double dialog = Bench::Milliseconds(
        [&] {
            query.SetOrder("L_CUSTOMER, NEXT_SAFETY_TEST");
            list.WaitForPaint();
        },
        3, back);
    const double dialogView =
        Bench::Milliseconds(read("select DEV_ID from C_DEVICE order by L_CUSTOMER, NEXT_SAFETY_TEST, DEV_ID"), 3);
    const double addIn = Bench::Milliseconds(
        [&] {
            query.setSQL_Sorting("L_CUSTOMER desc");
            query.setSQL_Sorted(true);
            query.Refresh();
            list.WaitForPaint();
        },
        3, back);
    std::fprintf(stderr,
                 "list-sort: the view's subselect, sorted and read whole, %.0f ms; by the kind %.0f ms, through the "
                 "view %.0f ms; a refresh by the customer %.0f ms; the sort dialog's customer and date %.0f ms, "
                 "through the view %.0f ms; an add-in's sorting by the customer %.0f ms\n",
                 view, kind, kindView, refresh, dialog, dialogView, addIn);
    return result;
});

} // namespace
