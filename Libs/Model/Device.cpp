#include "Model/Device.h"

#include "DB/Calender.h"
#include "Model/DateRules.h"

namespace VXRO {
namespace {

bool IsTask(DB::TID id) {
    return id != 0 && id != -1;
}

/// Interval and unit of the class; a class that has no columns has no interval.
QString IntervalColumns(int hazardClass) {
    if (hazardClass < 0 || hazardClass >= kHazardClassCount)
        return "0, 0";
    return QString("F_INTERVAL_%1, F_INTERVAL_UNIT_%1").arg(hazardClass);
}

} // namespace

QDate CInterval::After(QDate start) const {
    BCL::CCalender calendar; // Under the rules saved at this moment.
    calendar._setDate(start);
    return calendar.NextDate(Count, Unit);
}

CInterval CDeviceRules::GetTypeInterval(RO::ADatabase& database, DB::TID typeId, int hazardClass) {
    auto type = database.Connection().Select(
        "select " + IntervalColumns(hazardClass) + ", TEST_INTERVAL from DEV_TYPE where TYPE_ID = ?", typeId);
    if (!type.Next())
        return {};
    return CDateRules::TypeInterval(type[0].ToInt(), type[1].ToInt(), type[2].ToInt());
}

CInterval CDeviceRules::GetTaskInterval(RO::ADatabase& database, DB::TID taskId, int hazardClass) {
    auto task =
        database.Connection().Select("select " + IntervalColumns(hazardClass) + " from TD_TASK where K_ID = ?", taskId);
    return task.Next() ? CInterval{task[0].ToInt(), task[1].ToInt()} : CInterval();
}

CInterval CDeviceRules::GetInterval(RO::ADatabase& database, DB::TID deviceId, DB::TID taskId) {
    auto device = database.Connection().Select("select TYPE_ID, F_HAZARD_CLASS from DEVICE where DEV_ID = ?", deviceId);
    if (!device.Next())
        return {};
    const int hazardClass = device[1].ToInt();
    return IsTask(taskId) ? GetTaskInterval(database, taskId, hazardClass)
                          : GetTypeInterval(database, device[0].ToInt64(), hazardClass);
}

CInterval CDeviceRules::GetIntervalOfDueDate(RO::ADatabase& database, DB::TID deviceId, DB::TID dueDateId) {
    const DB::TID task = GetTaskOfDueDate(database, dueDateId);
    return dueDateId != 0 && task == 0 ? CInterval() : GetInterval(database, deviceId, task);
}

DB::TID CDeviceRules::GetTaskOfDueDate(RO::ADatabase& database, DB::TID dueDateId) {
    const auto* sql = R"(
        select iif(U.F_TASK_KIND_ACTIVE = 1,
                   (select first 1 T.K_ID from TD_TASK_LIST L join TD_TASK T on T.K_ID = L.K_TASK_ID
                    where L.K_DEV_TYPE_ID = D.TYPE_ID and T.K_KIND_ID = U.K_TASK_KIND_ID order by L.F_ITEM_NO),
                   U.K_TASK_ID)
        from TD_DUE_DATE U join DEVICE D on D.DEV_ID = U.K_OWNER_ID where U.K_ID = ?)";
    return database.Connection().SelectValue(sql, dueDateId).ToInt64();
}

QDate CDeviceRules::CalcNextTestDate(RO::ADatabase& database, DB::TID deviceId, QDate testDate, DB::TID taskId) {
    return GetInterval(database, deviceId, taskId).After(testDate);
}

QStringList CDeviceRules::GetHazardClassTexts(RO::ADatabase& database) {
    QStringList texts;
    for (int no = 0; no < kHazardClassCount; ++no)
        texts << QString("Gefährdungsklasse %1").arg(no);
    for (auto row = database.Connection().Select("select K_ID, F_TEXT from LU_HAZARD_CLASS"); row.Next();)
        if (const int no = row[0].ToInt(); no >= 0 && no < kHazardClassCount)
            texts[no] = row[1].ToString();
    return texts;
}

} // namespace VXRO
