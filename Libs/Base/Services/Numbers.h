#pragma once

#include "Data/DataSetUtilities.h"

/// The numbers of new records: the next value of a counter, in the format of the options or, where those say so, of
/// the customer. A number that must be unique is never one that a record already has.
namespace VX {

QString GenCustNo();
QString GenEmployeeNo();
QString GenDevNo(DB::TID customer);
/// From the global generator or, as the options say, counted per device. Counted, the number holds against other
/// workstations only when it is drawn inside the transaction that stores the report.
QString GenDevReportNo(DB::TID device);
QString GenTestOrderNo(DB::TID customer);
QString GenRepairOrderNo(DB::TID customer);
QString GenEventNo(DB::TID customer);
QString GenArticleTypeNo();
QString GenMachineNo(DB::TID customer);
QString GenMachineReportNo(DB::TID machine);
QString GenCustFormNo();
QString GenEmpFormNo();
QString GenReplicationScheduleNo();
QString GenEI_FacilityNo(DB::TID customer);
QString GenVDE0100No();
/// For a part of an installation, which has its own counter and format for each kind (0 to 15).
QString GenEI_NodeNo(DB::TID facility, int kind);

} // namespace VX
