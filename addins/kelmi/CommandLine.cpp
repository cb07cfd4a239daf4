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
    KW::ETableDialog TableDialog;
};

constexpr CListName kListNames[] = {
    {200000003, 200000022, KW::kTD_DevType},
    {200000004, 200000023, KW::kTD_DevKind},
    {200000002, 200000021, KW::kTD_Device},
    {200000006, 0, KW::kTD_MachineType},
    {200000005, 0, KW::kTD_Machine},
    {200000007, 0, KW::kTD_Facility},
    {200000008, 0, KW::kTD_VDE0100Report},
    {200000009, 0, KW::kTD_Manufacturer},
    {200000010, 0, KW::kTD_Customer},
    {200000011, 0, KW::kTD_CostCentre},
    {200000012, 0, KW::kTD_Location},
    {200000013, 200000024, KW::kTD_Employee},
    {200000015, 200000026, KW::kTD_TestEquipmentType},
    {200000014, 200000025, KW::kTD_TestEquipment},
    {200000016, 200000027, KW::kTD_TestSpec},
    {200000017, 200000028, KW::kTD_FuncUserDef},
    {200000018, 200000029, KW::kTD_FuncDevFuncTest},
    {200000019, 200000030, KW::kTD_FuncElecSafety},
    {200000020, 200000031, KW::kTD_FuncVisualTest},
};

const QChar kQuote = u'"';

} // namespace

KW::ETableDialog TableDialogOfListName(const QString& listName) {
    const Ci18n texts;
    const auto occurs = [&](int id) {
        const QString text = id == 0 ? QString() : texts.GetString(id);
        return !text.isEmpty() && listName.contains(text);
    };
    for (const CListName& name : kListNames)
        if (occurs(name.Text) || occurs(name.OtherText))
            return name.TableDialog;
    return KW::kTD_None;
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
    const KW::ETableDialog table = TableDialogOfListName(listName);
    if (table == KW::kTD_None)
        return 1;
    const AW::CLST list(table);
    if (!list.Exists())
        return 1;
    const int filterNo = TakeQuoted(value, kQuote, kQuote).toInt();
    CFilterCreator().Build(table, filterNo);
    list.ShowModal();
    return 1;
}

} // namespace KL
