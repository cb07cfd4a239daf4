// The typed values of the list filters, on a list of a real embedded database and on the same rows in memory, where
// the filter must judge them as the database does; and stored filters, which are files in the user's folder.
//
// The input is a filter's lines: "<field> <comparison> <type> <join> <group>|<value>" with single characters for the
// numbers, as the dialog would hand them over; or, when it starts with "[", a stored filter.

#include "BTL/IniFile.h"
#include "DB/Database.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Query.h"
#include "Data/DataSetUtilities.h"
#include "Data/MemTable.h"
#include "fuzz/Fuzz.h"

#include <QTemporaryDir>

using namespace DB;

namespace {

constexpr char kRows[] = R"(
    create table T (ID bigint primary key, NAME varchar(12) collate unicode, NOTE blob sub_type text, NUM integer,
                    SMALL smallint, BIG bigint, AMPS double precision, PRICE numeric(18,4), DUE date, CLOCK time,
                    STAMP timestamp, OK smallint);
    insert into T values (1, 'O''Neil', 'Kabel geprüft', 1, 2, 3, 0.5, 1200, '2025-03-01', '12:00', '2025-03-01', 1);
    insert into T values (2, 'Bügel_%', 'a%b', -2147483648, -32768, -9223372036854775808, -1e300, 19.99,
                          '1900-01-01', '00:00:00.5', '2025-03-01 23:59:59.5', 0);
    insert into T values (3, 'C:\neu "x"', null, 0, 0, 0, 0.25, 0, '2026-01-31', '23:59:59', '2025-03-02 08:15:30', 1);
    insert into T (ID) values (4);)";

/// The list of the database and its rows in memory, each with its filter.
struct CLists {
    QTemporaryDir Folder;
    TUDAC_Database Database;
    TCTL_Query Query{nullptr, &Database};
    TMemTable Table;
    std::unique_ptr<CFilterManager> QueryFilter;
    std::unique_ptr<CFilterManager> TableFilter;

    CLists() {
        Database.Login.Database = Folder.filePath("Fuzz.fdb");
        Database.Create(false);
        Database.ExecuteScript(kRows);
        Query.setSQL_Table("T");
        Query.KeyField = "ID";
        Query.FetchMode = TCTL_Query::kFM_ByKey;
        Query.setSQL_Sorting("ID");
        Query.setSQL_Sorted(true);
        Query.Open();
        Query.FieldByName("NAME")->DisplayLabel = "Name";
        Query.FieldByName("OK")->IsFlag = true;
        for (const TField* field : Query.Fields())
            Table.AddField(field->FieldName, field->DataType, field->Size)->IsFlag = field->IsFlag;
        Table.FieldByName("NAME")->DisplayLabel = "Name";
        Table.Open();
        for (Query.First(); !Query.Eof(); Query.Next()) {
            CRow row;
            for (const TField* field : Query.Fields())
                row.push_back(field->Value());
            Table.AppendRecord(row);
        }
        QueryFilter = std::make_unique<CFilterManager>(&Query, "Fuzz");
        TableFilter = std::make_unique<CFilterManager>(&Table, "Fuzz");
    }
};

int Number(QChar c, int count) {
    return c.unicode() % count;
}

std::vector<CFilterExpression> Expressions(const QString& input) {
    static const char* const kFields[] = {"ID",    "NAME", "NOTE",  "NUM",   "SMALL", "BIG", "AMPS",
                                          "PRICE", "DUE",  "CLOCK", "STAMP", "OK",    "NONE"};
    static const char* const kCompares[] = {"=", "<>", ">", ">=", "<", "<=", "LIKE", "NOT LIKE", "=="};
    std::vector<CFilterExpression> expressions;
    for (const QString& line : input.split('\n')) {
        if (line.size() < 6 || line[5] != '|')
            continue;
        expressions.push_back({kFields[Number(line[0], std::size(kFields))], kCompares[Number(line[1], 9)],
                               EFilterExpType(Number(line[2], 4)), line.mid(6), Number(line[3], 2) ? "OR" : "AND",
                               Number(line[4], 3)});
    }
    return expressions;
}

/// Takes the input into the filter; false when it refuses all of it.
bool Take(CFilterManager& filter, const QString& input) {
    filter.ClearExpressions();
    if (input.startsWith('[')) {
        try {
            filter.LoadFromIniText(input);
        } catch (const Exception&) {
            return false;
        }
        return true;
    }
    for (const CFilterExpression& expression : Expressions(input)) {
        try {
            filter.AddExpression(expression);
        } catch (const EDatabaseError&) {
        }
    }
    return !filter.IsEmpty();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The engine's lock folder and the stored filters go to a home of the fuzzer's own.
    static QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path()));
    for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(variable);
    Fuzz::StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CLists lists;
    const QString input = Fuzz::Text(data, size);

    const bool taken = Take(*lists.TableFilter, input);
    Fuzz::Check(Take(*lists.QueryFilter, input) == taken, "both lists take the same expressions");
    Fuzz::Check(lists.QueryFilter->Expressions() == lists.TableFilter->Expressions(),
                "both lists take the same expressions");
    lists.TableFilter->GetDisplayText();
    try {
        lists.QueryFilter->ApplyFilter();
    } catch (const EDatabaseError&) {
        return 0; // What the database refuses, the list in memory need not judge.
    }
    lists.TableFilter->ApplyFilter();
    // A pattern sees an amount of money as the database writes it, which is not how the list shows it.
    const bool seesMoney = std::ranges::any_of(lists.TableFilter->Expressions(), [](const CFilterExpression& one) {
        return one.FieldName == "PRICE" && (one.Type == kFE_Pattern || one.Compare.contains("LIKE"));
    });
    Fuzz::Check(seesMoney || GetDataSetValues(&lists.Table, "ID") == GetDataSetValues(&lists.Query, "ID"),
                "the list in memory shows the rows that the database shows");

    // A stored filter comes back as it was.
    const std::vector<CFilterExpression> expressions = lists.TableFilter->Expressions();
    lists.TableFilter->LoadFromIniText(lists.TableFilter->SaveToIniText());
    Fuzz::Check(lists.TableFilter->Expressions() == expressions, "a stored filter reads back as it was");
    return 0;
}
