#include "addins/kelmi/FilterCreator.h"

#include "AddIn/Framework/Cursor.h"
#include "AddIn/Framework/Filter.h"
#include "AddIn/Framework/List.h"
#include "BTL/Cursor.h"
#include "Platform/Format.h"
#include "VXRO/AwClasses.h"
#include "addins/kelmi/Cardo.h"

#include <QDate>

namespace KL {
namespace {

enum ECompare { kEqual = 0, kNotEqual = 1, kAtLeast = 3, kAtMost = 5 };
enum EJoin { kOr = 0, kAnd = 1 };
constexpr int kValue = 1;

constexpr KW::ETableDialog kDeviceList = KW::kTD_Device;
constexpr KW::ETableDialog kInstRepList = KW::kTD_VDE0100Report;
/// The status of a device that is no longer used.
const QString kRetired = "14";
/// The field of a device that holds its owner.
constexpr int kOwnerField = 2;

} // namespace

QString DayText(int daysFromToday) {
    return QDate::currentDate().addDays(daysFromToday).toString(Platform::kShortDateFormat);
}

void CFilterCreator::Add(const QString& field, const QString& value, int compare, int join) {
    const int number = static_cast<int>(fExpressions.size()) + 1;
    fExpressions[number] = {.FieldName = field, .Value = value, .Compare = compare, .Type = kValue, .Join = join};
}

bool CFilterCreator::Build(KW::ETableDialog tableDialog, int filterNo) {
    fExpressions.clear();
    if (tableDialog == kDeviceList) {
        BuildDeviceFilter(filterNo);
        return AddToHost(kDeviceList, Settings().GetFilterOutSortet());
    }
    if (tableDialog == kInstRepList) {
        if (filterNo == 1)
            Add("F_N_PRUEFUNG", DayText(Settings().GetInstRepFilter01_Days()), kAtMost, kAnd);
        return AddToHost(kInstRepList, false);
    }
    return false;
}

void CFilterCreator::BuildDeviceFilter(int filterNo) {
    switch (filterNo) {
    case 1:
        Add("LAST_SAFETY_TEST", DayText(-Settings().GetDevFilter01_Days()), kAtLeast, kAnd);
        break;
    case 2:
        Add("NEXT_SAFETY_TEST", DayText(Settings().GetDevFilter02_Days()), kAtMost, kAnd);
        break;
    case 3:
        // Due today counts as overdue.
        Add("NEXT_SAFETY_TEST", DayText(0), kAtMost, kAnd);
        break;
    case 4:
        BuildDeviceTree();
        break;
    case 5:
        Add("STATUS", kRetired, kNotEqual, kAnd);
        break;
    default:
        break;
    }
}

bool CFilterCreator::AddToHost(KW::ETableDialog tableDialog, bool withRetiredStatus) const {
    const AW::CFilter filter(tableDialog);
    bool added = true;
    for (const auto& [number, expression] : fExpressions) {
        // In front of every expression, so that each alternative of an OR-joined filter carries it.
        if (withRetiredStatus)
            added &= filter.AddExpression("STATUS", kRetired, kNotEqual, kValue, kAnd, 0);
        added &= filter.AddExpression(expression.FieldName, expression.Value, expression.Compare, expression.Type,
                                      expression.Join, 0);
    }
    filter.Apply();
    filter.Refresh();
    return added;
}

void CFilterCreator::BuildDeviceTree() {
    const BTL::CHourGlassCursor wait;
    const AW::CLST_Inventory list;
    VXRO::AwCDatabase database;
    const VXRO::AwCDevice* device = VXRO::AwCDevice::GetRecord(&database, list.GetCurrID());
    if (!device)
        return;
    // Devices form a tree, but a cycle in the owners, or the row -1, must not keep the climb going.
    std::set<std::int64_t> seen{device->_GetDevId()};
    for (std::int64_t owner = device->_GetOwnerId(); owner != 0 && owner != -1 && !seen.contains(owner);
         owner = device->_GetOwnerId()) {
        const VXRO::AwCDevice* parent = VXRO::AwCDevice::GetRecord(&database, owner);
        if (!parent)
            break;
        device = parent;
        seen.insert(owner);
    }
    const std::int64_t root = device->_GetDevId();
    Add("DEV_ID", QString::number(root), kEqual, kOr);
    std::set<std::int64_t> visited{root};
    AddSubDevices(database, root, visited);
    list.Locate(root);
}

void CFilterCreator::AddSubDevices(AW::CRoDatabase& database, std::int64_t device, std::set<std::int64_t>& seen) {
    std::vector<std::int64_t> owned;
    {
        AW::CRoCursor cursor(&database, VXRO::kDevice);
        AW::CRoKey key;
        key.AddInt64(device);
        for (cursor.Open4(key, {kOwnerField}); !cursor.isEof(); cursor.Next())
            if (const AW::ARoObject* record = cursor.getCurRecord())
                owned.push_back(record->GetKeyValue());
        cursor.Close();
    }
    if (owned.empty())
        return;
    // Leaves need no expression of their own: their owner's brings them in.
    Add("K_OWNER_ID", QString::number(device), kEqual, kOr);
    for (const std::int64_t id : owned)
        if (seen.insert(id).second)
            AddSubDevices(database, id, seen);
}

} // namespace KL
