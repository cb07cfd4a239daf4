#include "DB/Query.h"
#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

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
        EXPECT_LT(statements.size(), 8);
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
    for (const auto& [sorting, expected] : {std::pair{"NR", "NR"}, {"L_KIND desc", "L_KIND desc, \"ID\""}}) {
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

} // namespace
