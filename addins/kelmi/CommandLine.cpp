#include "addins/kelmi/CommandLine.h"

#include "AddIn/Framework/List.h"
#include "BTL/Strings.h"
#include "addins/kelmi/Cardo.h"
#include "addins/kelmi/FilterCreator.h"

namespace KL {
namespace {

/// The texts of a list name, and its table dialog. The names are tried in this order, so that a name that holds
/// another one comes before it.
struct CListName {
    int Text;
    int OtherText;
    int TableDialog;
};

constexpr CListName kListNames[] = {
    {200000003, 200000022, 5},  {200000004, 200000023, 4},  {200000002, 200000021, 3},  {200000006, 0, 18},
    {200000005, 0, 19},         {200000007, 0, 30},         {200000008, 0, 17},         {200000009, 0, 2},
    {200000010, 0, 1},          {200000011, 0, 7},          {200000012, 0, 6},          {200000013, 200000024, 9},
    {200000015, 200000026, 15}, {200000014, 200000025, 16}, {200000016, 200000027, 10}, {200000017, 200000028, 14},
    {200000018, 200000029, 12}, {200000019, 200000030, 11}, {200000020, 200000031, 13},
};

const QChar kQuote = u'"';

} // namespace

int TableDialogOfListName(const QString& listName) {
    const Ci18n texts;
    const auto occurs = [&](int id) {
        const QString text = id == 0 ? QString() : texts.GetString(id);
        return !text.isEmpty() && listName.contains(text);
    };
    for (const CListName& name : kListNames)
        if (occurs(name.Text) || occurs(name.OtherText))
            return name.TableDialog;
    return 0;
}

QString TakeQuoted(QString& text, QChar open, QChar close) {
    const QString inner = BTL::TextBetween(text, open, close);
    text = BTL::ReplaceFirst(text, open + inner + close, {}).trimmed();
    return inner.trimmed();
}

int DoCommandLine(const QString& line) {
    const QString keyword = Ci18n().GetText(kIDS_Keyword);
    if (keyword.isEmpty())
        return 0;
    const QString value = BTL::GetBracketedAfter(line, keyword, u'(', u')');
    return value.isEmpty() ? 0 : ShowFilteredList(value);
}

int ShowFilteredList(QString value) {
    const QString listName = TakeQuoted(value, kQuote, kQuote);
    const int table = TableDialogOfListName(listName);
    if (table == 0)
        return 1;
    const AW::CLST list(static_cast<KW::ETableDialog>(table));
    if (!list.Exists())
        return 1;
    const int filterNo = TakeQuoted(value, kQuote, kQuote).toInt();
    CFilterCreator().Build(table, filterNo);
    list.ShowModal();
    return 1;
}

} // namespace KL
