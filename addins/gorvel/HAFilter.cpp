#include "addins/gorvel/HAFilter.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Interface/Module.h"
#include "Platform/Exception.h"
#include "addins/gorvel/Module.h"

#include <array>

namespace Gorvel {
namespace {

constexpr std::array<const char*, 8> kCompares = {"=", "<>", ">", ">=", "<", "<=", "LIKE", "NOT LIKE"};

} // namespace

void CHAFilter::Send(const QString& message, void* data) {
    AW::AAddIn::SendTo(kHazardModule, message, data);
}

QString CHAFilter::Text(const QString& message, int index) {
    P_RU::CFilterStateQuery query{.Index = index};
    Send(message, &query);
    return query.Text;
}

int CHAFilter::Number(const QString& message, int index) {
    P_RU::CFilterStateQuery query{.Index = index};
    Send(message, &query);
    return query.Value;
}

void CHAFilter::TableRefresh() {
    Send("TableRefresh", nullptr);
}

void CHAFilter::FilterRefresh() {
    Send("FilterRefresh", nullptr);
}

void CHAFilter::FilterClear() {
    Send("FilterClear", nullptr);
}

bool CHAFilter::FilterApply() {
    try {
        Send("FilterApply", nullptr);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

void CHAFilter::FilterClearExpressions() {
    Send("FilterClearExpressions", nullptr);
}

int CHAFilter::FilterExpressionCount() {
    int count = 0;
    Send("FilterExpressionCount", &count);
    return count;
}

void CHAFilter::FilterStateSetTagAt(int index, int tag) {
    std::vector<int> indexAndTag{index, tag};
    Send("FilterStateSetTagAt", &indexAndTag);
}

int CHAFilter::FilterStateGetTagAt(int index) {
    return Number("FilterStateGetTagAt", index);
}

int CHAFilter::FilterStateGetGroupIdAt(int index) {
    return Number("FilterStateGetGroupIdAt", index);
}

int CHAFilter::FilterStateGetExpTypeAt(int index) {
    const int type = Number("FilterStateGetExpTypeAt", index);
    return type >= 0 && type <= 3 ? type : -1;
}

QString CHAFilter::FilterStateGetFieldNameAt(int index) {
    return Text("FilterStateGetFieldNameAt", index);
}

QString CHAFilter::FilterStateGetValueAt(int index) {
    return Text("FilterStateGetValueAt", index);
}

int CHAFilter::FilterStateGetExpCompareAt(int index) {
    return CompareCode(Text("FilterStateGetExpCompareAt", index));
}

int CHAFilter::FilterStateGetExpJoinAt(int index) {
    const QString join = Text("FilterStateGetExpJoinAt", index);
    return join == "OR" ? 0 : join == "AND" ? 1 : -1;
}

bool CHAFilter::FilterAddExpression(const QString& field, const QString& value, int compare, int type, int join,
                                    int group) {
    try {
        const QString joinText = join == 0 ? "OR" : join == 1 ? "AND" : QString();
        std::vector<QString> expression{
            field, value, CompareText(compare), QString::number(type), joinText, QString::number(group), {}};
        Send("FilterAddExpression", &expression);
        return true;
    } catch (const Exception&) {
        return false;
    }
}

bool CHAFilter::FilterAddExpression(const CFilterExpression& expression) {
    return FilterAddExpression(expression.FieldName, expression.Value, expression.ExpCompare, expression.ExpType,
                               expression.ExpJoin, expression.GroupId);
}

QString CHAFilter::CompareText(int compare) {
    return compare >= 0 && compare < static_cast<int>(kCompares.size()) ? kCompares[compare] : QString();
}

int CHAFilter::CompareCode(const QString& text) {
    for (int code = 0; code < static_cast<int>(kCompares.size()); ++code)
        if (text == kCompares[code])
            return code;
    return -1;
}

} // namespace Gorvel
