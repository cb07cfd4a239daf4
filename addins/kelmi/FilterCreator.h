#pragma once

#include "AddIn/Interface/Numbers.h"

#include <QString>

#include <cstdint>
#include <map>
#include <set>

namespace AW {
class CRoDatabase;
}

namespace KL {

/// One expression of a fixed filter, with the host filter's codes: compare 0 "=", 1 "<>", 3 ">=", 5 "<="; join 0 OR,
/// 1 AND.
struct CFilterExpr {
    QString FieldName;
    QString Value;
    int Compare = 0;
    int Type = 1;
    int Join = 1;
};

/// The expressions in the order of building, numbered from 1.
using TMapFilterExpr = std::map<int, CFilterExpr>;
using MapFilterItem = TMapFilterExpr::value_type;

/// Builds one of the ready-made filters of the device list (3) or the installation-report list (17) and adds it to
/// that list's filter, which it then applies. Made for one run.
class CFilterCreator {
public:
    /// Device filters 1 tested recently, 2 due soon, 3 overdue, 4 the current device's tree, 5 not retired;
    /// installation-report filter 1 due soon. Another number adds nothing but still applies the filter. False for
    /// another list, or when the host refused an expression, which it then keeps as the add-in's error.
    bool Build(KW::ETableDialog tableDialog, int filterNo);

    const TMapFilterExpr& Expressions() const { return fExpressions; }

private:
    void Add(const QString& field, const QString& value, int compare, int join);
    void BuildDeviceFilter(int filterNo);
    bool AddToHost(KW::ETableDialog tableDialog, bool withRetiredStatus) const;

    void BuildDeviceTree();
    /// Depth first; `seen` keeps a cycle from running for ever.
    void AddSubDevices(AW::CRoDatabase& database, std::int64_t device, std::set<std::int64_t>& seen);

    TMapFilterExpr fExpressions;
};

/// Today moved by that many days, as a date text of the lists' filters.
QString DayText(int daysFromToday);

} // namespace KL
