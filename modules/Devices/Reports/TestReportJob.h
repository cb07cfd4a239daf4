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
/// One result of a report, as the report shows it.
struct CResultLine {
    QString ItemNo;
    /// The step and, on a line of its own, what the result describes.
    QString Step;
    /// What it had to be, and what it was.
    QString Target, Actual;
    QString Verdict;
};
std::vector<CResultLine> GetResultLines(DB::TID report);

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
