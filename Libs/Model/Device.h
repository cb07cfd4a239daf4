#pragma once

#include "RO/Database.h"

namespace VXRO {

/// A device's hazard class is one of 0 (none set) to 7.
inline constexpr int kHazardClassCount = 8;
inline constexpr int kDeviceStatus_Retired = 14;

enum EFinalTestResult : int { kFR_Passed = 0, kFR_Failed = 1 };

/// Of a due date, and of a device's standard test.
enum EDueDateStatus : int { kDS_Active = 0, kDS_Fixed = 2, kDS_Suspended = 4 };

/// Whether the date follows from the last test; if not, only the user changes it.
constexpr bool IsDateComputed(int status) {
    return status != kDS_Fixed && status != kDS_Suspended;
}

/// The time between two tests.
struct CInterval {
    int Count = 0;
    /// A `BCL::EIntervalUnit`, or -1 for not set.
    int Unit = 0;

    /// Invalid when the interval gives no date.
    QDate After(QDate start) const;
    bool operator==(const CInterval&) const = default;
};

/// The rules for when a device is due. The keys 0 and -1 of a task mean none; what does not exist has no interval.
class CDeviceRules {
public:
    /// The type's interval for the hazard class or, where it has none for it, its general one in months.
    static CInterval GetTypeInterval(RO::ADatabase& database, DB::TID typeId, int hazardClass);
    static CInterval GetTaskInterval(RO::ADatabase& database, DB::TID taskId, int hazardClass);
    /// For the device's hazard class: of the task, or without one of the device's type.
    static CInterval GetInterval(RO::ADatabase& database, DB::TID deviceId, DB::TID taskId = 0);

    /// The task that a due date names, or the first of its kind in the task list of the device's type; 0 for none.
    static DB::TID GetTaskOfDueDate(RO::ADatabase& database, DB::TID dueDateId);
    /// The interval by which a test of the due date (0: the standard test) dates it; none for a due date without task.
    static CInterval GetIntervalOfDueDate(RO::ADatabase& database, DB::TID deviceId, DB::TID dueDateId);

    /// The names of the hazard classes 0 to 7, as the database gives them or else by their numbers.
    static QStringList GetHazardClassTexts(RO::ADatabase& database);

    /// When the device is due again after a test on that day; invalid when no interval says so.
    static QDate CalcNextTestDate(RO::ADatabase& database, DB::TID deviceId, QDate testDate, DB::TID taskId = 0);
};

} // namespace VXRO
