#include "BTL/Controls/CTL_Label.h"
#include "BTL/Controls/ProgressDLG.h"
#include "DB/Filter/FilterColumns.h"
#include "DB/Filter/Find.h"
#include "DB/Filter/SortDialog.h"
#include "DB/LongWork.h"
#include "DB/Query.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Form.h"
#include "tests/support/Dialogs.h"
#include "tests/support/Firebird.h"
#include "tests/support/Form.h"
#include "tests/support/Test.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QThread>
#include <QTimer>

#include <atomic>

namespace {

/// 3000 devices "G0001"..., of the kinds 1 and 2 in turn.
constexpr char kDevices[] = R"(
    create generator G_ID;
    create table KIND (ID bigint primary key, NAME varchar(20));
    create table DEVICE (ID bigint primary key, NR varchar(8) unique, KIND_ID bigint references KIND,
                         ROOM varchar(8), MEMO blob sub_type text, SHOUT computed by (upper(ROOM)));
    create view V_DEVICE as select D.*, K.NAME as L_KIND from DEVICE D left join KIND K on K.ID = D.KIND_ID;
    insert into KIND values (1, 'Kabel');
    insert into KIND values (2, 'Bohrer');
    set term ^;
    execute block as declare I integer; begin
        while (gen_id(G_ID, 0) < 3000) do begin
            I = gen_id(G_ID, 1);
            insert into DEVICE (ID, NR, KIND_ID, ROOM, MEMO)
            values (:I, 'G' || lpad(:I, 4, '0'), 2 - mod(:I, 2), 'Büro', 'Memo ' || :I);
        end
    end^)";

class Query : public testing::TestWithParam<TCTL_Query::EFetchMode> {
protected:
    Query() {
        query.FetchMode = GetParam();
        query.setSQL_Table("V_DEVICE");
        query.setSQL_Sorting("NR");
        query.setSQL_Sorted(true);
        query.UpdateTable = "DEVICE";
        query.KeyField = "ID";
        query.KeyGenerator = "G_ID";
        query.AddLookup("KIND_ID", {"L_KIND"}, "select NAME from KIND where ID = ?");
        query.Open();
        db.OnMonitor = [this](const QString& text) { statements << text; };
    }

    QString Text(const QString& field) const { return query.FieldByName(field)->AsString(); }

    CTempDatabase db{kDevices};
    TCTL_Query query{nullptr, &db};
    QStringList statements;
};

INSTANTIATE_TEST_SUITE_P(, Query, testing::Values(TCTL_Query::kFM_Buffered, TCTL_Query::kFM_ByKey),
                         [](const auto& mode) { return mode.index == 0 ? "Buffered" : "ByKey"; });

TEST_P(Query, ReadsCountsAndLocates) {
    EXPECT_FALSE(query.AllRowsFetched());
    EXPECT_EQ(query.RecordCount(), 3000);
    EXPECT_TRUE(query.Locate("NR;KIND_ID", Variant(CRow{"g25", 1}), kLO_CaseInsensitive | kLO_PartialKey));
    EXPECT_EQ(Text("MEMO"), "Memo 2501");
    EXPECT_FALSE(query.Locate("NR", "viel zu lang für die Spalte"));
    query.Last();
    EXPECT_EQ(Text("L_KIND"), "Bohrer");
    if (GetParam() == TCTL_Query::kFM_ByKey) {
        EXPECT_LE(statements.size(), 8) << statements.join("\n").toStdString();
    }

    const auto numbers = DB::GetDataSetValues(&query, "NR");
    EXPECT_EQ(numbers, ColumnOf(db, "select NR from DEVICE order by NR"));
    query.First();
    EXPECT_EQ(Text("NR"), "G0001");
}

TEST_P(Query, FiltersAndSortsAndStaysOnItsRow) {
    query.LocateID(8);
    query.BeginSQLChange();
    query.setSQL_PrimaryFilter1("ID < 5 or ID = 8");
    query.setSQL_Filter("ID = 1");
    query.EndSQLChange(true);
    EXPECT_TRUE(query.OrderBy(*query.FieldByName("NR"), false));
    EXPECT_EQ(query.CurrentOrder(), std::pair(query.FieldByName("NR"), false));
    EXPECT_EQ(query.GetCurrRecFilter(), "ID = 8");
    EXPECT_THAT(DB::GetDataSetValues(&query, "ID"), ElementsAre("8", "4", "3", "2", "1"));

    query.setSQL_Filtered(true);
    query.Refresh();
    EXPECT_FALSE(query.LocateID(77));
    EXPECT_FALSE(query.ForceLocateID(9999));
    EXPECT_TRUE(query.ForceLocateID(77));
    EXPECT_EQ(Text("NR"), "G0077");
    EXPECT_EQ(query.RecordCount(), 2);
}

TEST_P(Query, WritesItsTableAndShowsEachRowOnce) {
    query.Duplicate();
    EXPECT_EQ(query.GetCurrID(), 3001);
    query.SetFieldValue("KIND_ID", 2);
    EXPECT_EQ(Text("L_KIND"), "Bohrer");
    EXPECT_THROW(query.Post(), DB::XDatabase);
    query.SetFieldValue("NR", "Z1");
    query.SetFieldValue("ROOM", "Halle");
    query.Post();
    EXPECT_EQ(Text("SHOUT"), "HALLE");
    EXPECT_EQ(Text("MEMO"), "Memo 1");

    query.LocateID(2);
    query.Edit();
    query.SetFieldValue("NR", "Z2");
    query.FieldByName("MEMO")->Clear();
    query.Post();
    EXPECT_THAT(statements, Contains(R"(update DEVICE set "NR" = ?, "MEMO" = ? where "ID" = ? ['Z2', null, 2])"));
    query.Next();
    query.Delete();
    EXPECT_EQ(query.RecordCount(), 3000);
    EXPECT_EQ(DB::GetDataSetValues(&query, "ID").size(), 3000);
}

TEST_P(Query, CopesWithWhatOthersChange) {
    const auto other = db.Another();
    EXPECT_EQ(Text("ROOM"), "Büro");
    other->Execute("update DEVICE set ROOM = 'Keller' where ID = 1");
    query.Edit();
    EXPECT_EQ(Text("ROOM"), "Keller");

    query.SetFieldValue("ROOM", "Dach");
    other->Execute("delete from DEVICE where ID = 1");
    EXPECT_THAT(ErrorOf([&] { query.Post(); }), HasSubstr("gelöscht"));
    query.Cancel();
    EXPECT_THAT(ErrorOf([&] { query.Delete(); }), HasSubstr("gelöscht"));
    EXPECT_THAT(ErrorOf([&] { query.Edit(); }), HasSubstr("gelöscht"));
    EXPECT_EQ(query.GetCurrID(), 2);

    query.Last();
    other->Execute("delete from DEVICE where ID = 1500");
    query.MoveTo(1498);
    EXPECT_NO_THROW(Text("MEMO"));
    query.Next();
    EXPECT_EQ(Text("NR"), "G1501");
}

TEST_P(Query, ShowsTheOldValuesAfterARollback) {
    DB::CTransaction transaction(db);
    DB::UpdateValue(query.FieldByName("ROOM"), "Dach");
    query.Post();
    EXPECT_EQ(Text("ROOM"), "Dach");
    transaction.Rollback();
    EXPECT_EQ(Text("ROOM"), "Büro");
    db.Disconnect();
    EXPECT_FALSE(query.IsActive());
}

TEST_P(Query, FollowsItsMaster) {
    TCTL_Query kinds(nullptr, &db);
    kinds.OpenSQL("select * from KIND where ID > ? order by ID", {0});
    TDataSource source(nullptr, &kinds);
    query.SetMaster(&source, "KIND_ID=ID");
    kinds.Next();
    EXPECT_EQ(Text("NR"), "G0002");
    EXPECT_EQ(query.RecordCount(), 1500);
    query.Append();
    EXPECT_EQ(Text("L_KIND"), "Bohrer");
    query.Post();
    EXPECT_EQ(db.SelectValue("select KIND_ID from DEVICE where ID = 3001").ToInt(), 2);
}

TEST(ListQuery, SortsByKeyLastOnlyWhereNoIndexServes) {
    CTempDatabase db(kDevices);
    QString opened;
    db.OnMonitor = [&](const QString& text) { opened = text; };
    // A sorting that names the key already ends with it.
    for (const auto& [sorting, expected] : {std::pair{"NR", "NR"},
                                            {"L_KIND desc", "L_KIND desc, \"ID\""},
                                            {"L_KIND desc, ID desc", "L_KIND desc, ID desc"},
                                            {"L_KIND, \"ID\"", "L_KIND, \"ID\""},
                                            {"L_KIND, ID / 10", "L_KIND, ID / 10, \"ID\""}}) {
        TCTL_Query query(nullptr, &db);
        query.FetchMode = TCTL_Query::kFM_ByKey;
        query.KeyField = "ID";
        query.setSQL_Table("V_DEVICE");
        query.setSQL_Sorting(sorting);
        query.setSQL_Sorted(true);
        query.Open();
        EXPECT_EQ(opened, QString("select \"ID\" from V_DEVICE order by ") + expected);
    }
}

TEST(ListQuery, AnOrderIsTurnedRoundTermByTerm) {
    for (const auto& [order, reversed] : {
             std::pair{"NR", "NR desc"},
             {"L_KIND desc, \"ID\"", "L_KIND, \"ID\" desc"},
             {"coalesce(DUE, 'x') ASC, NR Descending nulls first", "coalesce(DUE, 'x') desc, NR nulls last"},
             {"substring(NR from 1 for 3), ID asc nulls last", "substring(NR from 1 for 3) desc, ID desc nulls first"},
             {"DESCRIPTION", "DESCRIPTION desc"},
         })
        EXPECT_EQ(DB::ReversedOrder(order), reversed) << order;
}

TEST(ListQuery, ShowsARowWrittenUnderATextKeyOnceAndNoOtherWithIt) {
    CTempDatabase db(R"(
        create table ROOM (CODE varchar(8) primary key, NAME varchar(20));
        set term ^;
        execute block as declare I integer = 0; begin
            while (I < 500) do begin I = I + 1; insert into ROOM values (lpad(:I, 4, '0'), 'Raum'); end
        end^)");
    TCTL_Query query(nullptr, &db);
    query.FetchMode = TCTL_Query::kFM_ByKey;
    query.setSQL_Table(query.UpdateTable = "ROOM");
    query.KeyField = "CODE";
    query.Open();
    // "7" reads as a number, "0007" that is there already does not: each is shown once.
    for (const auto* code : {"7", "A7"}) {
        query.Append();
        query.SetFieldValue("CODE", code);
        query.SetFieldValue("NAME", "Neu");
        query.Post();
    }
    const auto codes = DB::GetDataSetValues(&query, "CODE");
    EXPECT_EQ(codes.size(), 502);
    EXPECT_EQ(codes.count("7") + codes.count("0007") + codes.count("A7"), 3);
}

/// A list by key in a grid whose header the user clicks, with the window that tells of a long sort at once.
class SortedList : public testing::Test {
protected:
    explicit SortedList(const char* script = kDevices) : db(script) {
        query.FetchMode = TCTL_Query::kFM_ByKey;
        query.KeyField = "ID";
        query.setSQL_Table("V_DEVICE");
        query.setSQL_Sorting("NR");
        query.setSQL_Sorted(true);
        query.Open();
        grid->SetDataSource(&source);
        window.setCentralWidget(grid);
        window.resize(500, 300);
        window.Show();
    }

    int HeaderOf(const QString& field) const {
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            if (grid->model()->headerData(column, Qt::Horizontal) == query.FieldByName(field)->Label())
                return column;
        return -1;
    }
    void ClickHeader(const QString& field) { Q_EMIT grid->horizontalHeader()->sectionClicked(HeaderOf(field)); }

    QScopedValueRollback<std::chrono::milliseconds> delay{DB::gLongWorkDelay, std::chrono::milliseconds(0)};
    CTempDatabase db;
    TCTL_Query query{nullptr, &db};
    TDataSource source{nullptr, &query};
    TForm window;
    TCTL_DBGrid* grid = new TCTL_DBGrid;
};

/// The kind's name is found by a subselect of the view, as the lists' looked-up columns are: nulls, equal names and
/// names that differ in case only. The due dates have ties and nulls.
constexpr char kKinds[] = R"(
    create table KIND (ID bigint primary key, NAME varchar(20));
    create table DEVICE (ID bigint primary key, NR varchar(8) unique, KIND_ID bigint references KIND, DUE date);
    create view V_DEVICE as select D.*, (select K.NAME from KIND K where K.ID = D.KIND_ID) as L_KIND from DEVICE D;
    insert into KIND values (1, 'Kabel');
    insert into KIND values (2, 'bohrer');
    insert into KIND values (3, 'Bohrer');
    insert into KIND values (4, 'Kabel');
    insert into KIND values (5, null);
    insert into KIND values (6, 'Äxte');
    insert into KIND values (7, 'Leiter');
    insert into KIND values (8, 'nie benutzt');
    set term ^;
    execute block as declare I integer = 0; begin
        while (I < 3000) do begin
            I = I + 1;
            insert into DEVICE values (:I, 'G' || lpad(3001 - :I, 4, '0'), nullif(mod(:I * 3, 8), 0),
                                       iif(mod(:I, 5) = 0, null, dateadd(mod(:I, 7) day to date '2026-01-01')));
        end
    end^)";

/// Through the key, as the lists know it of their looked-up columns, and through the view alone.
class LookedUpOrder : public SortedList, public testing::WithParamInterface<bool> {
protected:
    LookedUpOrder() : SortedList(kKinds) {
        if (GetParam())
            query.SetLookupPath("L_KIND", std::make_shared<const DB::CLookupPath>(
                                              DB::CLookupPath{"KIND_ID", "KIND", "ID", "NAME", nullptr}));
    }
};

INSTANTIATE_TEST_SUITE_P(, LookedUpOrder, testing::Bool(),
                         [](const auto& path) { return path.param ? "ThroughTheKey" : "ThroughTheView"; });

TEST_P(LookedUpOrder, IsTheViewsOrderWithItsTiesAndStaysOnItsRow) {
    query.setSQL_Filter("ID <> 17");
    query.setSQL_Filtered(true);
    for (const auto* order : {"L_KIND", "L_KIND desc", "NR"}) {
        const bool ascending = !QString(order).endsWith("desc");
        const QString field = QString(order).section(' ', 0, 0);
        ASSERT_TRUE(query.LocateID(1234));
        ASSERT_TRUE(query.OrderBy(*query.FieldByName(field), ascending));
        EXPECT_EQ(query.GetCurrID(), 1234) << order;
        EXPECT_EQ(DB::GetDataSetValues(&query, "ID"),
                  ColumnOf(db, QString("select ID from V_DEVICE where ID <> 17 order by %1, ID").arg(order)))
            << order;
        EXPECT_EQ(query.RecordCount(), 2999);
    }
}

TEST_P(LookedUpOrder, KeepsTheViewsOrderThroughTheKeysAtEveryLaterReading) {
    QStringList statements;
    db.OnMonitor = [&](const QString& text) { statements << text; };
    const auto readsByRank = [&] {
        return std::ranges::any_of(statements, [](const QString& text) { return text.contains("dense_rank"); });
    };
    const auto sortsTheView = [&] {
        return std::ranges::any_of(
            statements, [](const QString& text) { return text.contains(QRegularExpression(R"(order by "?L_KIND)")); });
    };
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        const QString direction = ascending ? "" : " desc";
        query.setSQL_Filtered(false);
        ASSERT_TRUE(query.OrderBy(*query.FieldByName("L_KIND"), ascending));
        // The names of two kinds change their ranks, one into a tie and one into a null: a refresh after the write,
        // a filter change and a reopen each read the list anew.
        db.Execute("update KIND set NAME = ? where ID = 7", ascending ? "Kabel" : "Bohrer");
        db.Execute("update KIND set NAME = null where ID = 6");
        struct CReading {
            const char* Name;
            std::function<void()> Read;
            const char* Where;
        };
        for (const auto& [name, read, where] : std::initializer_list<CReading>{
                 {"refresh", [&] { query.Refresh(); }, "1 = 1"},
                 {"filter",
                  [&] {
                      query.setSQL_Filter("ID <> 17 and ID < 2500");
                      query.setSQL_Filtered(true);
                      query.Refresh();
                  },
                  "ID <> 17 and ID < 2500"},
                 {"reopen",
                  [&] {
                      query.Close();
                      query.Open();
                  },
                  "ID <> 17 and ID < 2500"},
             }) {
            SCOPED_TRACE(name);
            const auto expected =
                ColumnOf(db, QString("select ID from V_DEVICE where %1 order by L_KIND%2, ID").arg(where, direction));
            statements.clear();
            read();
            EXPECT_EQ(DB::GetDataSetValues(&query, "ID"), expected);
            if (GetParam()) {
                EXPECT_TRUE(readsByRank());
                EXPECT_FALSE(sortsTheView());
            }
        }
        db.Execute("update KIND set NAME = 'Leiter' where ID = 7");
        db.Execute("update KIND set NAME = 'Äxte' where ID = 6");
    }
    // Another order forgets the looked-up one, also where the engine sorts it.
    query.setSQL_Sorting("NR desc");
    statements.clear();
    query.Refresh();
    EXPECT_FALSE(readsByRank());
    EXPECT_EQ(DB::GetDataSetValues(&query, "ID"),
              ColumnOf(db, "select ID from V_DEVICE where ID <> 17 and ID < 2500 order by NR desc"));
}

TEST_P(LookedUpOrder, EveryWayOfSettingTheOrderGivesTheViewsOrderThroughTheKeys) {
    QStringList statements;
    db.OnMonitor = [&](const QString& text) { statements << text; };
    query.setSQL_Filter("ID <> 17");
    query.setSQL_Filtered(true);
    // As the header and the sort dialog set it, as an add-in sets it before it has the list refreshed, and as a list
    // opens on an order it was given before.
    struct CWay {
        const char* Name;
        std::function<void(const QString&)> Order;
        bool KeepsRow;
    };
    const std::initializer_list<CWay> ways{
        {"at once", [&](const QString& sorting) { query.SetOrder(sorting); }, true},
        {"refresh",
         [&](const QString& sorting) {
             query.setSQL_Sorting(sorting);
             query.setSQL_Sorted(true);
             query.Refresh();
         },
         true},
        {"open",
         [&](const QString& sorting) {
             query.Close();
             query.setSQL_Sorting(sorting);
             query.setSQL_Sorted(true);
             query.Open();
         },
         false},
    };
    // Equal names, names that differ in case only, nulls and kinds that no device has; a looked-up column before and
    // after a whole number or a date of the list's own, each way round, and spelt as the dialogs and add-ins spell it.
    // A text of the list's own needs the engine's sort, through the view as before.
    for (const auto& [sorting, byRank] :
         std::initializer_list<std::pair<const char*, bool>>{{"L_KIND", true},
                                                             {"L_KIND desc", true},
                                                             {"\"L_KIND\" DESC, KIND_ID", true},
                                                             {"l_kind, KIND_ID desc", true},
                                                             {"KIND_ID desc, L_KIND desc", true},
                                                             {"L_KIND desc, DUE", true},
                                                             {"DUE desc, L_KIND", true},
                                                             {"L_KIND, NR desc", false}}) {
        for (const auto& [name, order, keepsRow] : ways) {
            SCOPED_TRACE(std::string(name) + ": " + sorting);
            query.setSQL_Sorting("NR");
            query.Refresh();
            ASSERT_TRUE(query.LocateID(1234));
            statements.clear();
            order(sorting);
            if (keepsRow) {
                EXPECT_EQ(query.GetCurrID(), 1234);
            }
            const auto any = [&](const QRegularExpression& pattern) {
                return std::ranges::any_of(statements, [&](const QString& text) { return text.contains(pattern); });
            };
            // At once the keys are read on a connection of their own.
            if (std::string(name) != "at once") {
                EXPECT_EQ(any(QRegularExpression("dense_rank")), GetParam() && byRank);
            }
            if (GetParam() && byRank) {
                EXPECT_FALSE(
                    any(QRegularExpression(R"(order by "?L_KIND)", QRegularExpression::CaseInsensitiveOption)));
            }
            EXPECT_EQ(DB::GetDataSetValues(&query, "ID"),
                      ColumnOf(db, QString("select ID from V_DEVICE where ID <> 17 order by %1, ID").arg(sorting)));
        }
    }
}

/// Each device's rank is counted through a table of 5,000 rows, which costs a page of the list a moment and a sort
/// of all 30,000 devices by it far longer than a test.
constexpr char kSlowRanks[] = R"(
    create table FILLER (N varchar(8));
    create table DEVICE (ID bigint primary key, NR varchar(8) unique);
    create view V_DEVICE as select D.*, (select count(*) from FILLER F where F.N <= D.NR) as L_RANK from DEVICE D;
    set term ^;
    execute block as declare I integer = 0; begin
        while (I < 30000) do begin
            I = I + 1;
            insert into DEVICE values (:I, 'G' || lpad(:I, 5, '0'));
            if (I <= 5000) then insert into FILLER values ('G' || lpad(:I * 6, 5, '0'));
        end
    end^)";

class SlowOrder : public SortedList {
protected:
    SlowOrder() : SortedList(kSlowRanks) {}

    QStringList FirstKeys() {
        QStringList keys;
        for (query.First(); keys.size() < 60; query.Next())
            keys << query.FieldByName("ID")->AsString();
        return keys;
    }

    /// Presses "Abbrechen" as soon as the window of the long sort shows, as a user would.
    void CancelTheSortWhenShown() {
        user.callOnTimeout([this] {
            for (QWidget* form : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TProgressDLG*>(form); progress && progress->isVisible() && !shown) {
                    shown = true;
                    EXPECT_TRUE(progress->isModal());
                    EXPECT_EQ(progress->Label1().text(), "Die Liste wird sortiert ...");
                    ::Test::Form(progress).Screenshot("ListSortProgress");
                    cancelled.start();
                    progress->findChild<QPushButton*>("fBtn_Cancel")->click();
                }
        });
        user.start(100);
    }

    QTimer user;
    bool shown = false;
    QElapsedTimer cancelled;
};

TEST_F(SlowOrder, CancelledStopsTheEngineAndLeavesOrderAndRow) {
    const QStringList first = FirstKeys();
    EXPECT_EQ(first, ColumnOf(db, "select first 60 ID from DEVICE order by NR"));
    ASSERT_TRUE(query.LocateID(2500));
    const int row = query.RowIndex();
    CancelTheSortWhenShown();
    ClickHeader("L_RANK");
    EXPECT_TRUE(shown);
    // Uncancelled, the engine would take a minute or more.
    EXPECT_LT(cancelled.elapsed(), 10'000);
    EXPECT_EQ(query.CurrentOrder(), std::pair(query.FieldByName("NR"), true));
    EXPECT_EQ(grid->horizontalHeader()->sortIndicatorSection(), HeaderOf("NR"));
    EXPECT_EQ(query.GetCurrID(), 2500);
    EXPECT_EQ(query.RowIndex(), row);
    EXPECT_EQ(FirstKeys(), first);
}

TEST_F(SlowOrder, CancelledFromTheSortDialogLeavesOrderAndRow) {
    const QStringList first = FirstKeys();
    ASSERT_TRUE(query.LocateID(2500));
    const int row = query.RowIndex();
    CancelTheSortWhenShown();
    ::Test::InNextDialog([](::Test::Form& dialog) {
        dialog.Choose("fCB_Field1", "L_RANK");
        dialog.Choose("fCB_Field2", "NR");
        dialog.Press("OK");
    });
    EXPECT_THROW(DB::ExecuteSortDialog(query), DB::XCancelled);
    EXPECT_TRUE(shown);
    EXPECT_EQ(query.GetSorting(), "NR");
    EXPECT_EQ(query.GetCurrID(), 2500);
    EXPECT_EQ(query.RowIndex(), row);
    EXPECT_EQ(FirstKeys(), first);
}

TEST(WorkBeside, RunsWhileThisConnectionReadsAndDroppedStopsTheEngineAtOnce) {
    CTempDatabase db(kSlowRanks);
    std::atomic<int> failure = 0;
    QElapsedTimer clock;
    {
        DB::CWorkBeside work(db, [&](TUDAC_Database& connection) {
            try {
                connection.SelectValue("select count(*) from V_DEVICE where L_RANK >= 0");
            } catch (const DB::XDatabase& error) {
                failure = error.Code();
                throw;
            }
        });
        EXPECT_EQ(db.SelectValue("select count(*) from DEVICE").ToInt(), 30'000);
        QThread::msleep(200);
        clock.start();
    }
    // Uncancelled, the engine would take a minute or more.
    EXPECT_LT(clock.elapsed(), 5'000);
    EXPECT_EQ(failure, DB::kErr_Cancelled);
}

/// 5000 items whose keys run across the order of their rows: the dates have ties, a seventh of them none.
constexpr char kItems[] = R"(
    create table ITEM (ID bigint primary key, DUE date, ROOM varchar(8), NAME varchar(20));
    create index IX_ITEM_DUE on ITEM (DUE);
    set term ^;
    execute block as declare I integer = 0; declare K integer; begin
        while (I < 5000) do begin
            I = I + 1;
            K = mod(I * 1237, 5003);
            insert into ITEM values (:K, iif(mod(:K, 7) = 0, null, dateadd(mod(:I * 37, 40) day to date '2026-01-01')),
                                     'R' || mod(:K, 3), 'Gerät ' || :K);
        end
    end^)";

/// A list of the items by key, as the lists of the program have it.
std::unique_ptr<TCTL_Query> ItemList(CTempDatabase& db, const QString& sorting) {
    auto query = std::make_unique<TCTL_Query>(nullptr, &db);
    query->FetchMode = TCTL_Query::kFM_ByKey;
    query->setSQL_Table(query->UpdateTable = "ITEM");
    query->KeyField = "ID";
    query->setSQL_Sorting(sorting);
    query->setSQL_Sorted(true);
    query->Open();
    return query;
}

/// The keys of the rows that a list of that order shows, read from its start.
QStringList KeysFromTheStart(CTempDatabase& db, const QString& sorting) {
    return DB::GetDataSetValues(ItemList(db, sorting).get(), "ID");
}

/// The keys of all rows, read up from the current one to the first and then down to the last.
QStringList KeysUpAndDown(TCTL_Query& query) {
    const TField& key = *query.FieldByName("ID");
    QStringList keys;
    for (int row = query.RowIndex(); row >= 0; --row)
        keys.prepend(query.ValueAt(row, key).ToString());
    for (int row = query.RowIndex() + 1; query.FetchRows(row + 1) > row; ++row)
        keys << query.ValueAt(row, key).ToString();
    return keys;
}

TEST(ListQuery, GoesToARowFarDownReadingOnlyTheKeysAroundIt) {
    CTempDatabase db(kItems);
    const QString undated = db.SelectValue("select first 1 skip 100 ID from ITEM where DUE is null").ToString();
    for (const auto* sorting :
         {"DUE", "DUE desc", "DUE nulls last", "DUE desc nulls first", "ROOM desc, DUE", "NAME desc"}) {
        SCOPED_TRACE(sorting);
        const auto all = KeysFromTheStart(db, sorting);
        ASSERT_EQ(all.size(), 5000);
        for (const auto& wanted : {all[3500], all[4999], all[1100], undated}) {
            SCOPED_TRACE(wanted.toStdString());
            const auto query = ItemList(db, sorting);
            const auto fetched = db.RowsFetched();
            ASSERT_TRUE(query->LocateID(wanted.toLongLong()));
            EXPECT_EQ(query->RowIndex(), all.indexOf(wanted));
            EXPECT_EQ(query->FieldByName("NAME")->AsString(), "Gerät " + wanted);
            // The count, the rows of its date up to it, and a screen of rows.
            EXPECT_LT(db.RowsFetched() - fetched, 250);
            // Among the rows not read yet.
            ASSERT_TRUE(query->LocateID(all[1200].toLongLong()));
            EXPECT_EQ(query->RowIndex(), 1200);
            EXPECT_LT(db.RowsFetched() - fetched, 1500);

            EXPECT_EQ(KeysUpAndDown(*query), all);
            query->Last();
            EXPECT_EQ(query->GetCurrID(), all.back().toLongLong());
            query->First();
            EXPECT_EQ(query->GetCurrID(), all.front().toLongLong());
            EXPECT_EQ(query->RecordCount(), 5000);
        }
        // Down at the end, the scroll bar takes it to the middle, and the user scrolls up from there.
        const auto query = ItemList(db, sorting);
        ASSERT_TRUE(query->LocateID(all.back().toLongLong()));
        query->MoveTo(3000);
        EXPECT_EQ(query->FieldByName("ID")->AsString(), all[3000]);
        EXPECT_EQ(KeysUpAndDown(*query), all);
    }
}

TEST(ListQuery, ALimitedListAgainstItsIndexTakesTheRowsThatTheWholeSortWouldGive) {
    CTempDatabase db(kItems);
    QStringList statements;
    db.OnMonitor = [&](const QString& text) { statements << text; };
    struct CCase {
        const char* Sorting;
        const char* Filter;
        int Limit;
        /// Whether the index on the dates bounds the rows, rather than the engine sorting them all.
        bool Bounded;
    };
    // The dates have many ties and a seventh of the rows none; more rows than have one leave the bound short.
    for (const auto& [sorting, filter, limit, bounded] :
         {CCase{"DUE desc", "", 1'000, true}, CCase{"DUE desc, NAME", "ROOM <> 'R1'", 700, true},
          CCase{"DUE desc", "", 4'500, false}, CCase{"NAME desc", "", 1'000, false}}) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(sorting, filter).arg(limit).toStdString());
        statements.clear();
        TCTL_Query query(nullptr, &db);
        query.FetchMode = TCTL_Query::kFM_ByKey;
        query.setSQL_Table("ITEM");
        query.KeyField = "ID";
        query.setSQL_Sorting(sorting);
        query.setSQL_Sorted(true);
        query.setSQL_PrimaryFilter1(filter);
        query.setSQL_RowCountLimit(limit);
        query.Open();
        const QStringList keys = DB::GetDataSetValues(&query, "ID");
        const bool sortedAll = std::ranges::any_of(statements, [&](const QString& text) {
            return text.contains(QString("order by ") + sorting) && !text.contains(">=") && !text.contains("between");
        });
        EXPECT_NE(sortedAll, bounded);
        const QString where = *filter ? QString(" where ") + filter : QString();
        EXPECT_EQ(
            keys,
            ColumnOf(db, QString("select first %1 ID from ITEM%2 order by %3, ID").arg(limit).arg(where, sorting)));
        EXPECT_EQ(query.RecordCount(), limit);
    }
}

TEST(ListQuery, FindsTheFirstMatchInItsOrderFarDown) {
    CTempDatabase db(kItems);
    const auto query = ItemList(db, "DUE desc");
    const auto all = KeysFromTheStart(db, "DUE desc");
    const auto names = DB::GetDataSetValues(ItemList(db, "DUE desc").get(), "NAME");
    const auto fetched = db.RowsFetched();
    ASSERT_TRUE(query->Locate("NAME", "gerät 29", kLO_CaseInsensitive | kLO_PartialKey));
    const auto first = std::ranges::find_if(names, [](const QString& name) { return name.startsWith("Gerät 29"); });
    EXPECT_EQ(query->RowIndex(), first - names.begin());
    EXPECT_LT(db.RowsFetched() - fetched, 250);

    // F12 and F3: from the row found on, in the list's order.
    DB::CFind find(query.get());
    find.FieldName = "NAME";
    find.Text = "ÄT 12";
    find.Match = DB::CFind::kContains;
    for (int row = -1, found = 0; found < 3; ++found) {
        ASSERT_TRUE(found == 0 ? find.FindFirst() : find.FindNext());
        const auto next = std::find_if(names.begin() + row + 1, names.end(),
                                       [](const QString& name) { return name.contains("ät 12", Qt::CaseInsensitive); });
        EXPECT_EQ(query->RowIndex(), next - names.begin());
        EXPECT_EQ(query->FieldByName("ID")->AsString(), all[query->RowIndex()]);
        row = query->RowIndex();
    }
}

TEST(ListQuery, TakesWritesOnARowFarDownInTheirPlaces) {
    CTempDatabase db(kItems);
    const auto query = ItemList(db, "DUE");
    auto expected = KeysFromTheStart(db, "DUE");
    ASSERT_TRUE(query->LocateID(expected[2000].toLongLong()));

    // An edit of the order's column leaves the row where it stands until the list is read again.
    query->Edit();
    query->SetFieldValue("DUE", QDate(2020, 1, 1));
    query->Post();
    EXPECT_EQ(query->RowIndex(), 2000);
    EXPECT_EQ(query->GetCurrID(), expected[2000].toLongLong());

    query->Insert();
    query->SetFieldValue("ID", 9000);
    query->SetFieldValue("DUE", QDate(2026, 1, 5));
    query->Post();
    EXPECT_EQ(query->RowIndex(), 2000);
    expected.insert(2000, "9000");

    query->MoveTo(1500);
    query->Delete();
    expected.removeAt(1500);
    EXPECT_EQ(query->GetCurrID(), expected[1500].toLongLong());
    EXPECT_EQ(KeysUpAndDown(*query), expected);
    EXPECT_EQ(query->RecordCount(), 5000);

    query->Refresh();
    EXPECT_EQ(query->GetCurrID(), expected[1500].toLongLong());
    EXPECT_EQ(KeysUpAndDown(*query), KeysFromTheStart(db, "DUE"));
}

TEST(ListQuery, FindsARowWhoseOrderValueComesBackLessExactThanTheEngineKeepsIt) {
    // Tenths of a millisecond, which the client reads to the millisecond.
    CTempDatabase db(R"(
        create table ITEM (ID bigint primary key, DUE timestamp, ROOM varchar(8), NAME varchar(20));
        set term ^;
        execute block as declare I integer = 0; begin
            while (I < 500) do begin
                I = I + 1;
                insert into ITEM values (:I, dateadd(:I second to timestamp '2026-01-01 00:00:00.0007'), 'R', 'Gerät ' || :I);
            end
        end^)");
    const auto query = ItemList(db, "DUE desc");
    ASSERT_TRUE(query->LocateID(200));
    EXPECT_EQ(query->RowIndex(), 300);
}

TEST(ForwardQuery, ServesOneStatementAfterAnother) {
    CTempDatabase db(kDevices);
    TCTL_Query query(nullptr, &db);
    query.FetchMode = TCTL_Query::kFM_Unidirectional;
    EXPECT_FALSE(query.OpenSQL("select NAME as X from KIND where ID = ?", {9}));
    ASSERT_TRUE(query.OpenSQL("select ID as X, MEMO from DEVICE where KIND_ID = ? order by ID", {2}));
    EXPECT_EQ(query.FieldByName("X")->DataType, kFT_Largeint);
    EXPECT_EQ(query.RecordCount(), 1500);
    int rows = 0;
    for (; !query.Eof(); query.Next())
        EXPECT_EQ(query.FieldByName("X")->AsInteger(), 2 * ++rows);
    EXPECT_EQ(rows, 1500);
    EXPECT_EQ(query.FieldByName("MEMO")->AsString(), "Memo 3000");

    query.setSQL_PrimaryFilter1("X > 2996");
    query.Close();
    query.Open();
    EXPECT_EQ(query.FieldByName("X")->AsInteger(), 2998);
}

bool Inserted(QSet<QString>& set, const QString& key) {
    const auto size = set.size();
    set.insert(key);
    return set.size() > size;
}

/// Whether a list shows no row twice: the keys of its rows, rows that have gone (empty) left out.
testing::AssertionResult ShowsEachRowOnce(const QStringList& keys) {
    QSet<QString> seen;
    QStringList twice;
    for (const QString& key : keys)
        if (!key.isEmpty() && !Inserted(seen, key))
            twice << key;
    if (twice.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << twice.size() << " rows shown twice, such as " << twice.front().toStdString();
}

TEST(ListQuery, ShowsNoRowTwiceAboveARowFarDownWhereOthersHaveWrittenAboveIt) {
    struct CCase {
        const char* Sorting;
        /// Others delete the rows of these places in the list, from ... to.
        int GoneFrom, GoneTo;
    };
    for (const auto& [sorting, goneFrom, goneTo] :
         {CCase{"DUE", 2000, 2001}, CCase{"ROOM desc, DUE", 2000, 2001}, CCase{"DUE desc nulls first", 2000, 2001},
          CCase{"NAME", 10, 11}, CCase{"DUE", 100, 3100}, CCase{"NAME", 100, 3100},
          CCase{"ROOM desc, DUE", 100, 3100}}) {
        SCOPED_TRACE(QString("%1, gone %2 to %3").arg(sorting).arg(goneFrom).arg(goneTo).toStdString());
        CTempDatabase db(kItems);
        const auto all = KeysFromTheStart(db, sorting);
        const auto query = ItemList(db, sorting);
        ASSERT_TRUE(query->LocateID(all[3500].toLongLong()));

        // Rows new at the top of the list, and rows gone above the current one.
        const auto other = db.Another();
        other->Execute("insert into ITEM values (9001, date '2025-01-01', 'R9', 'A')");
        other->Execute("insert into ITEM values (9002, null, 'R0', 'B')");
        for (int from = goneFrom; from < goneTo; from += 1000)
            other->Execute("delete from ITEM where ID in (" + all.mid(from, std::min(1000, goneTo - from)).join(',') +
                           ")");
        other->Execute("delete from ITEM where ID = " + all[3499]);
        const auto shown = KeysUpAndDown(*query);
        EXPECT_TRUE(ShowsEachRowOnce(shown));
        EXPECT_EQ(shown.size(), 5000) << "the rows gone keep their places";
        EXPECT_EQ(query->GetCurrID(), all[3500].toLongLong());

        query->Refresh();
        EXPECT_EQ(query->GetCurrID(), all[3500].toLongLong());
        EXPECT_EQ(KeysUpAndDown(*query), KeysFromTheStart(db, sorting));
    }
}

TEST(ListQuery, FilteredFarDownShowsOnlyTheRowsOfTheFilter) {
    CTempDatabase db(kItems);
    const auto filtered = [&](TCTL_Query& query) {
        query.setSQL_Filter("ROOM = 'R1'");
        query.setSQL_Filtered(true);
        query.Refresh();
    };
    const auto fresh = ItemList(db, "DUE");
    filtered(*fresh);
    const auto expected = DB::GetDataSetValues(fresh.get(), "ID");
    ASSERT_EQ(expected.size(), ColumnOf(db, "select ID from ITEM where ROOM = 'R1'").size());

    const auto all = KeysFromTheStart(db, "DUE");
    const auto query = ItemList(db, "DUE");
    ASSERT_TRUE(query->LocateID(all[4000].toLongLong()));
    filtered(*query);
    EXPECT_EQ(query->FieldByName("ROOM")->AsString(), "R1");
    EXPECT_EQ(KeysUpAndDown(*query), expected);
    query->Last();
    EXPECT_EQ(query->GetCurrID(), expected.back().toLongLong());
}

TEST_P(LookedUpOrder, RefreshedFarDownAndEditedKeepsItsOrderAndRow) {
    query.Close();
    query.UpdateTable = "DEVICE";
    query.Open();
    for (const bool ascending : {true, false}) {
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        ASSERT_TRUE(query.OrderBy(*query.FieldByName("L_KIND"), ascending));
        const auto expected =
            ColumnOf(db, QString("select ID from V_DEVICE order by L_KIND%1, ID").arg(ascending ? "" : " desc"));
        ASSERT_TRUE(query.LocateID(expected[2700].toLongLong()));
        EXPECT_EQ(query.RowIndex(), 2700);
        query.Refresh();
        EXPECT_EQ(query.RowIndex(), 2700);
        EXPECT_EQ(KeysUpAndDown(query), expected);

        query.MoveTo(2900);
        const auto id = query.GetCurrID();
        query.Edit();
        query.SetFieldValue("NR", ascending ? "X0001" : "X0002");
        query.Post();
        EXPECT_EQ(query.GetCurrID(), id);
        query.Refresh();
        EXPECT_EQ(query.GetCurrID(), id);
        EXPECT_EQ(query.RowIndex(), 2900);
        EXPECT_EQ(KeysUpAndDown(query), expected);
    }
}

} // namespace
