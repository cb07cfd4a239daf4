#include "addins/rundo/ClassIntervals.h"

#include "BTL/Ini.h"
#include "Base/Services/FormService.h"
#include "DB/Database.h"
#include "RO/Database.h"
#include "RO/Record.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Texts.h"

#include <QString>

namespace P_RU {
namespace {

constexpr int kDefaultIntervals[kHazardClasses] = {1, 3, 6, 9, 12, 24, 36, 48};
/// Days for "no class set", months for the others.
constexpr int kDefaultUnits[kHazardClasses] = {4, 2, 2, 2, 2, 2, 2, 2};

} // namespace

int ClassInterval(int hazardClass) {
    return Settings().ReadInt(QString("Interval%1").arg(hazardClass), kDefaultIntervals[hazardClass]);
}

int ClassIntervalUnit(int hazardClass) {
    return Settings().ReadInt(QString("Unit%1").arg(hazardClass), kDefaultUnits[hazardClass]);
}

void StoreClassIntervalsInTask() {
    TUDAC_Database& database = TUDAC_Database::Named("_VX");
    const Variant kind = database.SelectValue("select K_ID from TD_TASK_KIND where F_DSGN = ?", Text(700000602));
    const Variant task = database.SelectValue("select K_ID from TD_TASK where K_KIND_ID = ? and F_DSGN = ?",
                                              kind.IsNull() ? Variant(-1) : kind, Text(700000601));
    if (task.IsNull())
        return;
    RO::ADatabase* roDatabase = VX::AFormService::Get().GetRoDB();
    const RO::CRecordPtr record = roDatabase->GetRecord(VXRO::kDeviceTask, task.ToInt64());
    if (!record)
        return;
    for (int n = 0; n < kHazardClasses; ++n) {
        record->Set(QString("F_INTERVAL_%1").arg(n), ClassInterval(n));
        record->Set(QString("F_INTERVAL_UNIT_%1").arg(n), ClassIntervalUnit(n));
    }
    record->Save();
}

} // namespace P_RU
