#include "BTL/IniFile.h"
#include "BTL/Strings.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Filter/Find.h"
#include "DB/Filter/SortDialog.h"
#include "DB/Query.h"
#include "Data/MemTable.h"
#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

#include <QComboBox>

using namespace DB;

namespace {

/// Expressions on the list of the fixture below, with the keys of the rows that meet them.
const std::pair<CFilterExpression, const char*> kCases[] = {
    {{"NAME", "=", kFE_Value, "O'Neil"}, "1"},
    {{"NAME", "=", kFE_Value, "x' or '1'='1"}, ""},
    {{"NAME", "=", kFE_Value, QString(3000, 'x')}, ""},
    {{"NAME", "LIKE", kFE_Pattern, QString(3000, 'x') + '%'}, ""},
    {{"name", "<>", kFE_Value, "C:\\neu"}, "124"},
    {{"NAME", "LIKE", kFE_Pattern, "bÜg_l%"}, "2"},
    {{"NAME", "=", kFE_Pattern, "%NE%"}, "13"},
    {{"NAME", "NOT LIKE", kFE_Pattern, "%ne%"}, "24"},
    {{"NAME", "=", kFE_Null}, "4"},
    {{"NAME", "<>", kFE_Null}, "123"},
    {{"MEMO", "LIKE", kFE_Pattern, "%GEPRÜFT"}, "1"},
    {{"DUE", "<=", kFE_Value, "02.03.2025"}, "12"},
    {{"DUE", "<=", kFE_Value, "020325"}, "12"},
    {{"DUE", "LIKE", kFE_Pattern, "%.03.2025"}, "12"},
    {{"DUE", "=", kFE_Value, ""}, "4"},
    {{"STAMP", "=", kFE_Value, "01.03.2025"}, "12"},
    {{"STAMP", "<=", kFE_Value, "1.3.25"}, "12"},
    {{"STAMP", ">", kFE_Value, "010325"}, "3"},
    {{"STAMP", ">", kFE_Value, "01.03.2025"}, "3"},
    {{"STAMP", "<>", kFE_Value, "01.03.2025"}, "34"},
    {{"STAMP", "=", kFE_Value, "02.03.2025 08:15"}, "3"},
    {{"STAMP", "LIKE", kFE_Pattern, "02.03.2025 08:%"}, "3"},
    {{"AMPS", ">=", kFE_Value, "0,5"}, "12"},
    {{"AMPS", "LIKE", kFE_Pattern, "%,25"}, "3"},
    {{"AMPS", "LIKE", kFE_Pattern, "10"}, "2"},
    {{"PRICE", "=", kFE_Value, "1.200,00"}, "1"},
    {{"PRICE", "=", kFE_Other, "19,99"}, "2"},
    {{"ID", "=", kFE_Value, "9007199254740993"}, ""},
    {{"OK", "=", kFE_Value, "Ja"}, "13"},
    {{"OK", "=", kFE_Value, "0"}, "24"},
    // Found by fuzzing, where the list in memory judged otherwise: texts in the order of the collation, a missing
    // text that is no empty one, and a character that the collation ignores.
    {{"NAME", ">", kFE_Value, "a"}, "123"},
    {{"NAME", "<=", kFE_Value, "0,3"}, ""},
    {{"MEMO", "=", kFE_Value, "\x0E"}, "234"},
};

/// A list of four devices; the last has no values but its key.
class Filter : public testing::Test {
protected:
    Filter() {
        query.setSQL_Table("T");
        query.KeyField = "ID";
        query.FetchMode = TCTL_Query::kFM_ByKey;
        query.setSQL_Sorting("ID");
        query.setSQL_Sorted(true);
        query.Open();
        query.FieldByName("NAME")->DisplayLabel = "Name";
        query.FieldByName("DUE")->DisplayLabel = "Fällig";
        query.FieldByName("OK")->IsFlag = true;
    }

    /// The keys of the rows shown, as one word.
    QString Shown() { return GetDataSetValues(&query, "ID").join(""); }
    QString Shown(const std::vector<CFilterExpression>& expressions) {
        filter.ClearExpressions();
        for (const auto& expression : expressions)
            filter.AddExpression(expression);
        filter.ApplyFilter();
        return Shown();
    }
    static CFilterExpression Id(const QString& id, const QString& join, int group = 0, const QString& compare = "=") {
        return {"ID", compare, kFE_Value, id, join, group};
    }

    CTempDatabase database{R"(
        create table T (ID bigint primary key, NAME varchar(12) collate unicode, DUE date, STAMP timestamp,
                        AMPS double precision, PRICE numeric(18,4), OK smallint, MEMO blob sub_type text);
        create index T_NAME on T (NAME);
        insert into T values (1, 'O''Neil', '2025-03-01', '2025-03-01 00:00', 0.5, 1200, 1, 'Kabel geprüft');
        insert into T values (2, 'Bügeleisen', '2025-03-02', '2025-03-01 23:59:59.5', 10, 19.99, 0, null);
        insert into T values (3, 'C:\neu', '2026-01-31', '2025-03-02 08:15:30', 0.25, 0, 1, null);
        insert into T (ID) values (4);)"};
    TCTL_Query query{nullptr, &database};
    CFilterManager filter{&query, "Devices"};
};

TEST_F(Filter, TakesValuesAsAUserTypesThem) {
    for (const auto& [expression, rows] : kCases)
        EXPECT_EQ(Shown({expression}), rows) << filter.GetCondition().left(200).toStdString();
}

TEST_F(Filter, JudgesTheRowsOfATableInMemoryAsTheDatabaseDoes) {
    TMemTable table;
    for (const TField* field : query.Fields())
        table.AddField(field->FieldName, field->DataType, field->Size)->IsFlag = field->IsFlag;
    table.FieldByName("NAME")->DisplayLabel = "Name";
    table.Open();
    for (query.First(); !query.Eof(); query.Next()) {
        CRow row;
        for (const TField* field : query.Fields())
            row.push_back(field->Value());
        table.AppendRecord(row);
    }
    CFilterManager inMemory(&table, "Devices");
    const auto shown = [&](const std::vector<CFilterExpression>& expressions) {
        inMemory.ClearExpressions();
        for (const auto& expression : expressions)
            inMemory.AddExpression(expression);
        inMemory.ApplyFilter();
        return GetDataSetValues(&table, "ID").join("");
    };
    for (const auto& [expression, rows] : kCases)
        EXPECT_EQ(shown({expression}), QString(rows)) << inMemory.GetCondition().left(200).toStdString();
    const CFilterExpression notTwo = Id("2", "AND", 0, "<>");
    EXPECT_EQ(shown({notTwo, Id("1", "OR"), notTwo, Id("2", "OR"), notTwo, Id("3", "OR")}), "13");
    EXPECT_EQ(shown({notTwo, Id("1", "OR", 7), Id("2", "AND", 7)}), "1");
    EXPECT_EQ(inMemory.GetDisplayText(), "ID ist nicht 2 und (ID ist 1 oder ID ist 2)");
    EXPECT_THROW(inMemory.AddExpression({"DUE", "=", kFE_Value, "30.02.2025"}), EDatabaseError);
    EXPECT_EQ(GetDataSetValues(&table, "ID").join(""), "1");
    inMemory.ClearFilter();
    EXPECT_EQ(GetDataSetValues(&table, "ID").join(""), "1234");
}

TEST_F(Filter, ComparesTheLargestNumbersWithFractions) {
    database.ExecuteScript("insert into T (ID) values (-9223372036854775808);"
                           "insert into T (ID) values (9223372036854775807);");
    // Found by fuzzing: the database failed while it fetched the rows.
    const std::pair<CFilterExpression, const char*> cases[] = {
        {{"ID", ">=", kFE_Value, "0,1"}, "12349223372036854775807"},
    };
    for (const auto& [expression, rows] : cases)
        EXPECT_EQ(Shown({expression}), rows) << filter.GetCondition().toStdString();
}

TEST_F(Filter, RefusesWhatDoesNotFitAndKeepsTheList) {
    Shown({Id("2", "AND")});
    const CFilterExpression cases[] = {{"1=1 or ID", "=", kFE_Value, "1"},
                                       {"ID", "= 1 or ID =", kFE_Value, "1"},
                                       {"ID", "=", kFE_Value, "1 or 1=1"},
                                       {"DUE", "=", kFE_Value, "30.02.2025"},
                                       {"OK", "=", kFE_Value, "vielleicht"}};
    for (const auto& expression : cases)
        EXPECT_THROW(filter.AddExpression(expression), EDatabaseError);
    EXPECT_THROW(filter.SetPrimaryFilter("NOTHING = 1"), EDatabaseError);
    EXPECT_THROW(filter.SetPrimaryFilter("cast(NAME as integer) = 1"), EDatabaseError);
    EXPECT_EQ(filter.GetPrimaryFilter(), "");
    EXPECT_EQ(Shown(), "2");
}

TEST_F(Filter, JoinsBindForwardAndAppendingNarrows) {
    const CFilterExpression notTwo = Id("2", "AND", 0, "<>");
    EXPECT_EQ(Shown({notTwo, Id("1", "OR"), notTwo, Id("2", "OR"), notTwo, Id("3", "OR")}), "13");
    EXPECT_EQ(Shown({Id("2", "OR"), Id("1", "OR"), notTwo}), "1");
    EXPECT_EQ(Shown({notTwo, Id("1", "OR", 7), Id("2", "AND", 7)}), "1");

    Shown({Id("1", "OR"), Id("2", "OR"), Id("3", "OR")});
    filter.DropExpression();
    filter.SetPrimaryFilter("ID = 2 or ID = 3");
    EXPECT_EQ(Shown(), "2");
    EXPECT_EQ(ColumnOf(database, "select ID from T where " + query.GetSelectFilter()), QStringList{"2"});
    filter.ClearFilter();
    EXPECT_EQ(Shown(), "23");
}

TEST_F(Filter, AHandlerThatAppliesAgainIsCalledOnce) {
    int calls = 0;
    QObject::connect(&filter, &CFilterManager::FilterChanged, [&] {
        ++calls;
        filter.SetPrimaryFilter("ID > 2");
    });
    filter.ApplyFilter();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Shown(), "34");
}

TEST_F(Filter, SurvivesAsTextAndUnderAName) {
    Shown({{"NAME", "=", kFE_Value, "C:\\neu", "OR"}, {"NAME", "LIKE", kFE_Pattern, " \"a\n%", "OR", 3}});
    const auto expressions = filter.Expressions();
    const auto stored = BTL::CIniFile(filter.SaveToIniText()).Value("Main", "SqlFilter");
    EXPECT_EQ(ColumnOf(database, "select ID from T where " + BTL::DecodeEscapeSequences(*stored)), QStringList{"3"});

    filter.SaveFilter("../Prüfung 1/2");
    filter.ClearFilter();
    EXPECT_EQ(filter.GetFilterNames(), QStringList{"../Prüfung 1/2"});
    EXPECT_FALSE(filter.LoadFilter("other"));
    ASSERT_TRUE(filter.LoadFilter("../Prüfung 1/2"));
    EXPECT_EQ(filter.Expressions(), expressions);
    EXPECT_EQ(Shown(), "3");
    EXPECT_TRUE(filter.DeleteFilter(filter.getCurrFilterName()));
    EXPECT_THAT(filter.GetFilterNames(), IsEmpty());
}

TEST_F(Filter, TheDialogBuildsAlternativesAndInsistsOnValidValues) {
    filter.AddExpression({"NAME", "LIKE", kFE_Pattern, "%neil%"});
    InNextDialog([](Form& dialog) {
        const auto lists = dialog.Window()->findChildren<QComboBox*>();
        lists[4]->setCurrentText("oder");
        lists[6]->setCurrentText("ist nach");
        lists[7]->setEditText("morgen");
        dialog.Press("OK");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Fällig")));
        lists[7]->setEditText("31.12.2025");
        dialog.Screenshot("Filter");
        dialog.Press("OK");
    });
    ASSERT_TRUE(filter.ExecuteEdit("DUE"));
    filter.AddExpression({"AMPS", "<", kFE_Value, "0,3"});
    EXPECT_EQ(filter.GetDisplayText(),
              "(Name enthält „neil“ oder Fällig ist nach 31.12.2025) und AMPS ist kleiner als 0,3");

    const auto before = filter.Expressions();
    InNextDialog([](Form& dialog) { dialog.Press("OK"); });
    filter.ExecuteEdit();
    EXPECT_EQ(filter.Expressions(), before);
    filter.ApplyFilter();
    EXPECT_EQ(Shown(), "3");
}

TEST_F(Filter, TheDialogTakesADateAsGermansTypeItAndRefusesWhatIsNoDate) {
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const QString typed : {"03.03.2025", "3.3.25", "030325", "31.02.2025"}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + typed.toStdString());
            const bool isDay = typed != "31.02.2025";
            filter.ClearExpressions();
            filter.AddExpression(Id("4", "AND", 0, "<>"));
            filter.ApplyFilter();
            TakeMessages();
            InNextDialog([&](Form& dialog) {
                const auto lists = dialog.Window()->findChildren<QComboBox*>();
                lists[4]->setCurrentText("und");
                lists[6]->setCurrentText("ist nach");
                lists[7]->setEditText(typed);
                dialog.Press("OK");
                if (isDay)
                    return;
                EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Fällig")));
                if (locale.language() == QLocale::English)
                    dialog.Screenshot("FilterRefusesADate_en_GB");
                dialog.Press("Abbrechen");
            });
            EXPECT_EQ(filter.ExecuteEdit("DUE"), isDay);
            filter.ApplyFilter();
            EXPECT_EQ(Shown(), isDay ? "3" : "123");
            EXPECT_EQ(filter.GetDisplayText(),
                      isDay ? "ID ist nicht 4 und Fällig ist nach 03.03.2025" : "ID ist nicht 4");
        }
    }
    QLocale::setDefault(before);
}

TEST_F(Filter, IsSavedAndAppliedInTheDialogOfNamedFilters) {
    Shown({Id("2", "AND")});
    InNextDialog([](Form& dialog) {
        dialog.Type("Name", "Zwei");
        dialog.Key("Eingabe");
        dialog.Screenshot("NamedFilters");
        dialog.Press("Schließen");
    });
    EXPECT_FALSE(filter.ExecuteFilterManagerDialog());
    filter.ClearFilter();
    InNextDialog([](Form& dialog) { dialog.Press("Anwenden"); });
    EXPECT_TRUE(filter.ExecuteFilterManagerDialog());
    EXPECT_EQ(Shown(), "2");
}

TEST_F(Filter, FindStepsThroughTheRowsInTheListsOrder) {
    query.setSQL_Sorting("DUE desc");
    filter.SetPrimaryFilter("ID <> 2");
    for (const auto mode : {TCTL_Query::kFM_ByKey, TCTL_Query::kFM_Buffered}) {
        query.Close();
        query.FetchMode = mode;
        query.Open();
        CFind find(&query);
        const auto matches = [&](const QString& field, const QString& text, CFind::EMatch match) {
            std::tie(find.FieldName, find.Text, find.Match) = std::tie(field, text, match);
            QString keys;
            for (bool found = find.FindFirst(); found; found = find.FindNext())
                keys += QString::number(query.GetCurrID());
            return keys;
        };
        EXPECT_EQ(matches("NAME", "E", CFind::kContains), "31");
        EXPECT_EQ(matches("NAME", "%", CFind::kContains), "");
        EXPECT_EQ(matches("NAME", "o'", CFind::kBeginsWith), "1");
        EXPECT_EQ(matches("DUE", "31.01.2026", CFind::kWholeText), "3");
        EXPECT_EQ(matches("MEMO", "KABEL", CFind::kBeginsWith), "1");
    }
}

TEST_F(Filter, FindsAndSortsThroughDialogs) {
    InNextDialog([](Form& dialog) {
        dialog.Type("Suchen nach", "ne");
        dialog.Key("Eingabe");
        dialog.Key("Eingabe");
        dialog.Screenshot("Find");
        dialog.Key("Esc");
    });
    EXPECT_TRUE(CFind(&query).Execute("NAME"));
    EXPECT_EQ(query.GetCurrID(), 3);

    InNextDialog([](Form& dialog) {
        dialog.Choose("fCB_Field1", "OK");
        dialog.Choose("fCB_Field2", "Fällig");
        dialog.Choose("fCB_Direction2", "absteigend");
        dialog.Screenshot("Sort");
        dialog.Press("OK");
    });
    EXPECT_TRUE(ExecuteSortDialog(query));
    EXPECT_EQ(Shown(), "4231");
}

} // namespace
