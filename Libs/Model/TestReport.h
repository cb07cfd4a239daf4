#pragma once

#include "RO/Database.h"

namespace VXRO {

/// A report's snapshot: its device with type, kind, manufacturer, customer, location, cost centre and department as
/// they are now. A memo or picture of more than `blobLimitKB` kilobytes is left out.
class CReportSnapshots {
public:
    /// False, and nothing changes, when there is no such report or it has a snapshot already.
    static bool InsertSnapshot(RO::ADatabase& database, DB::TID reportId, int blobLimitKB);
    /// Replaces the snapshot, if there is one. False when there is no such report.
    static bool SaveSnapshot(RO::ADatabase& database, DB::TID reportId, int blobLimitKB);
};

} // namespace VXRO
