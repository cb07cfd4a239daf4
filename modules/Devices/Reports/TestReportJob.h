#pragma once

#include "Base/Modules/DeviceModule.h"

#include <QObject>

class TCTL_Query;

namespace DEV {

/// The newest report of a device, or 0.
DB::TID GetLastReportID(DB::TID device);

/// Gives a job on test reports the sections "Device", "Equipment" and "Results", and the results' texts "Target" and
/// "Actual".
void AddTestReportSections(FR::AJob& job);
/// The select of a report's results, whose key is ":REPORT_ID".
extern const char kSelectResults[];
// What a row of that select had to be, and what it was. `value` gives its columns.
using TColumnValue = std::function<Variant(const QString& column)>;
QString GetTargetText(const TColumnValue& value);
QString GetActualText(const TColumnValue& value);

/// Prints test reports by their keys, whatever the report list shows.
class CTestReportManager : public VX_FR::ADeviceTestReportManager {
public:
    CTestReportManager();

    bool Prepare(VX::EDeviceTestReport which, DB::TID reportID, bool choose) override;
    // Each does nothing for the key 0.
    void Preview(DB::TID reportID);
    void ExportPdf(DB::TID reportID);

private:
    FR::AJob* fJob;
};

} // namespace DEV
