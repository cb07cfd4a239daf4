#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

#include <thread>

namespace {

class Database : public testing::Test {
protected:
    QStringList Ids() { return ColumnOf(db, "select ID from T order by ID"); }

    static QStringList Rest(DB::CResult& rows) {
        QStringList texts;
        while (rows.Next())
            texts << rows[0].ToString();
        return texts;
    }

    CTempDatabase db{"create table T (ID integer primary key, NAME varchar(5), N smallint, MEMO blob sub_type text);"
                     "create index T_NAME on T (NAME);"
                     "insert into T values (1, 'eins', 0, 'Memo 1'); insert into T values (2, 'zwei', 0, 'Memo 2');"};
};

TEST_F(Database, ValuesComeBackAsTheyWereStored) {
    const std::vector<std::pair<QString, Variant>> cases = {
        {"varchar(5)", "äöü€ß"},
        {"varchar(5)", ""},
        {"varchar(20)", "x' or '1'='1 "},
        {"char(8)", "Öl"},
        {"smallint", -32768},
        {"bigint", 9007199254740993},
        {"double precision", 0.1 + 0.2},
        {"numeric(18,4)", Variant(12345678901.2345).As(kVar_Currency)},
        {"numeric(18,4)", Variant(-0.0003).As(kVar_Currency)},
        {"numeric(9,2)", 1.15},
        {"date", QDate(2024, 2, 29)},
        {"date", QDate(1601, 1, 1)},
        {"timestamp", TDateTime(QDate(2025, 3, 30), QTime(2, 30, 59, 999))},
        {"timestamp", TDateTime(QDate(1899, 12, 29), QTime(6, 0))},
        {"blob sub_type text", QString(70'000, u'ä')},
        {"blob", QByteArray("\0\xff\x01", 3).repeated(40'000)},
        {"blob", QByteArray()},
        {"date", nullptr},
    };
    for (const auto& [type, value] : cases) {
        SCOPED_TRACE(type.toStdString());
        db.Execute("recreate table V (A " + type + ")");
        db.Execute("insert into V values (?)", value);
        EXPECT_TRUE(db.SelectValue("select A from V") == value);
        if (!value.IsNull() && !type.startsWith("blob")) {
            EXPECT_EQ(db.SelectValue("select count(*) from V where A = " + DB::ToLiteral(value)).ToInt(), 1);
        }
    }
    EXPECT_EQ(db.Describe("select NAME from T").at(0).Size, 5);
}

TEST_F(Database, AValueBeyondItsColumnCanBeComparedButNotStored) {
    for (const int length : {6, 21, 3000, 9000})
        EXPECT_EQ(db.SelectValue("select count(*) /* ? */ from T where '?' <> NAME and (NAME = ? or N = ? or ID = ?)",
                                 QString("eins").leftJustified(length, 'x'), 100'000, 2)
                      .ToInt(),
                  1);
    EXPECT_EQ(db.SelectValue("select ID from T where NAME like ?", "%e%i%n%s%").ToInt(), 1);
    EXPECT_THAT(ErrorOf([&] { db.Execute("update T set NAME = ?", "sechs!"); }), HasSubstr("länger"));
    EXPECT_THAT(ErrorOf([&] { db.Execute("update T set N = ?", 100'000); }), HasSubstr("zu groß"));
}

TEST_F(Database, InnerTransactionsAreSavepointsAndSurviveAFailedStatement) {
    const auto other = db.Another();
    DB::CTransaction outer(db);
    db.Execute("insert into T (ID) values (3)");
    try {
        db.Execute("insert into T (ID) values (3)");
        FAIL();
    } catch (const DB::XDatabase& error) {
        EXPECT_TRUE(error.IsUniqueViolation());
        EXPECT_THAT(error.Arguments(), Contains("T"));
        EXPECT_THAT(error.what(), HasSubstr("violation of PRIMARY"));
    }
    {
        const DB::CTransaction undone(db);
        EXPECT_EQ(db.Execute("delete from T"), 3);
    }
    DB::CTransaction inner(db);
    db.Execute("insert into T (ID) values (4)");
    EXPECT_EQ(other->SelectValue("select count(*) from T").ToInt(), 2);
    outer.Commit();

    const DB::CTransaction later(db), laterInner(db);
    inner.Rollback();
    EXPECT_TRUE(laterInner.IsOpen());
    EXPECT_EQ(other->SelectValue("select count(*) from T").ToInt(), 4);
}

TEST_F(Database, CursorsOutliveTheirTransactionsAndChangesOfTheMetadata) {
    const QString sql = "select MEMO from T order by ID";
    for (const auto end : {&DB::CTransaction::Commit, &DB::CTransaction::Rollback}) {
        for (const bool nested : {false, true}) {
            db.Execute("delete from T where ID = 3");
            auto before = db.Select(sql);
            std::optional<DB::CTransaction> outer;
            if (nested)
                outer.emplace(db);
            DB::CTransaction transaction(db);
            db.Execute("insert into T (ID, MEMO) values (3, ?)", "Memo 3");
            auto inside = db.Select(sql);
            ASSERT_TRUE(inside.Next());
            (transaction.*end)();
            EXPECT_EQ(inside["memo"].ToString(), "Memo 1");
            EXPECT_THAT(Rest(inside), ElementsAre("Memo 2", "Memo 3"));
            EXPECT_EQ(Rest(before).first(2), QStringList({"Memo 1", "Memo 2"}));
        }
    }
    const auto other = db.Another();
    auto open = other->Select(sql);
    db.Execute("drop table T");
    EXPECT_THAT(Rest(open), ElementsAre("Memo 1", "Memo 2"));
}

TEST_F(Database, AWriterWaitsForALockButNotForEver) {
    const auto other = db.Another();
    other->StartTransaction();
    other->Execute("update T set N = N + 1 where ID = 1");
    EXPECT_EQ(db.SelectValue("select N from T where ID = 1").ToInt(), 0);
    EXPECT_THAT(ErrorOf([&] { db.Execute("update T set N = N + 1"); }), HasSubstr("an anderer Stelle bearbeitet"));

    const std::jthread committer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        other->Commit();
    });
    db.Execute("update T set N = N + 1");
    EXPECT_THAT(ColumnOf(db, "select N from T order by ID"), ElementsAre("2", "1"));
}

TEST_F(Database, RunsScriptsAndTheirProceduresCommitByThemselves) {
    db.ExecuteScript(R"(
        set sql dialect 3;
        create generator G; -- a comment; with 'a quote
        set term ^ ;
        create procedure ADD_ROW (NAME varchar(5)) returns (ID integer) as
        begin
            ID = gen_id(G, 1); /* ^ */
            insert into T (ID, NAME) values (:ID, :NAME);
            suspend;
        end^
        set term ; ^
        insert into T (ID, NAME) values (3, 'a;''b');
        commit work)");
    db.SetGeneratorValue("G", 9);
    EXPECT_EQ(db.SelectValue("select ID from ADD_ROW(?)", "x").ToInt(), 10);
    EXPECT_EQ(db.SelectValue("execute procedure ADD_ROW(?)", "y").ToInt(), 11);
    EXPECT_EQ(db.IncGenerator("G", 5), 16);
    EXPECT_FALSE(db.Select("update T set N = 1 where ID = 99 returning ID").Next());
    EXPECT_THAT(ColumnOf(*db.Another(), "select NAME from T where ID > 2 order by ID"), ElementsAre("a;'b", "x", "y"));

    EXPECT_THAT(ErrorOf([&] { db.ExecuteScript("delete from T where ID > 2; commit;\ndelete from T;\nnonsense;"); }),
                HasSubstr("Zeile 3"));
    EXPECT_THAT(Ids(), ElementsAre("1", "2"));
    EXPECT_THROW(db.IncGenerator("G, 1) from T --"), DB::XDatabase);
    EXPECT_THROW(db.Execute("commit"), DB::XDatabase);
}

TEST_F(Database, TheMonitorSeesValuesButNoPasswords) {
    QStringList seen;
    db.OnMonitor = [&](const QString& text) { seen << text; };
    db.Execute("update T set NAME = ? where ID = ?", "a", 1);
    db.Select("select 'geheim' as F_PASSWORD from T where NAME = ?", "still");
    EXPECT_THAT(seen, ElementsAre("update T set NAME = ? where ID = ? ['a', 1]",
                                  "select '***' as F_PASSWORD from T where NAME = ? ['***']"));
}

TEST_F(Database, AResultThatLosesItsConnectionDoesNotEndQuietly) {
    auto rows = db.Select("select ID from T");
    rows.Next();
    db.Disconnect();
    EXPECT_THROW(rows.Next(), DB::XDatabase);
    EXPECT_THROW(Ids(), DB::XDatabase);
}

} // namespace
