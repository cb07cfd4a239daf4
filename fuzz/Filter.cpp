// The typed values of the list filters, on a table in memory that the filter judges as the database would; and
// stored filters, which are files in the user's folder.
//
// The input is a filter's lines: "<field> <comparison> <type> <join> <group>|<value>" with single characters for the
// numbers, as the dialog would hand them over; or, when it starts with "[", a stored filter.

#include "BTL/IniFile.h"
#include "DB/Filter/FilterManager.h"
#include "Data/MemTable.h"
#include "fuzz/Fuzz.h"

#include <QDate>

using namespace DB;

namespace {

TMemTable& Table() {
    static TMemTable table;
    if (table.IsActive())
        return table;
    table.AddField("NAME", kFT_String, 40)->DisplayLabel = "Name";
    table.AddField("NOTE", kFT_Memo);
    table.AddField("COUNT", kFT_Integer);
    table.AddField("SMALL", kFT_SmallInt);
    table.AddField("BIG", kFT_Largeint);
    table.AddField("AMPS", kFT_Float);
    table.AddField("PRICE", kFT_Currency);
    table.AddField("DUE", kFT_Date)->DisplayLabel = "Fällig";
    table.AddField("AT", kFT_Time);
    table.AddField("STAMP", kFT_DateTime);
    table.AddField("OK", kFT_SmallInt)->IsFlag = true;
    table.Open();
    table.AppendRecord({"Gerät 1", "lang\nzeilig", 1, 2, 3LL, 0.25, 12.5, QDate(2025, 12, 31), TDateTime(0.5),
                        TDateTime(QDate(2026, 1, 1)), 1});
    table.AppendRecord({"%_\"'", nullptr, -2147483647 - 1, -32768, -9223372036854775807LL - 1, -1e300, 0.0,
                        QDate(1900, 1, 1), TDateTime(0), TDateTime(-700000), 0});
    table.AppendRecord(
        {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr});
    return table;
}

int Number(QChar c, int count) {
    return c.unicode() % count;
}

std::vector<CFilterExpression> Expressions(const QString& input) {
    static const char* const kFields[] = {"NAME",  "NOTE", "COUNT", "SMALL", "BIG", "AMPS",
                                          "PRICE", "DUE",  "AT",    "STAMP", "OK",  "NONE"};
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CFilterManager filter(&Table(), "Fuzz");
    const QString input = Fuzz::Text(data, size);

    filter.ClearFilter();
    if (input.startsWith('[')) {
        try {
            filter.LoadFromIniText(input);
        } catch (const Exception&) {
            return 0;
        }
    } else {
        for (const CFilterExpression& expression : Expressions(input)) {
            try {
                filter.AddExpression(expression);
            } catch (const EDatabaseError&) {
            }
        }
    }
    try {
        filter.ApplyFilter();
    } catch (const EDatabaseError&) {
    }
    filter.GetDisplayText();
    filter.GetCondition();

    // A stored filter comes back as it was.
    const std::vector<CFilterExpression> expressions = filter.Expressions();
    const QString stored = filter.SaveToIniText();
    filter.ClearFilter();
    filter.LoadFromIniText(stored);
    Fuzz::Check(filter.Expressions() == expressions, "a stored filter reads back as it was");
    return 0;
}
