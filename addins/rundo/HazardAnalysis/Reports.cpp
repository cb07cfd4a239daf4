#include "addins/rundo/HazardAnalysis/Reports.h"

#include "Report/HazardAnalysisJob.h"
#include "Report/Manager.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"

#include <QPointer>

namespace P_RU::AnalysisReports {
namespace {

/// A manager lives as long as the data module whose queries its jobs print.
FR::CManager& PageManager() {
    static QPointer<FR::CManager> manager;
    if (!manager) {
        manager = new FR::CManager(std::make_unique<VX_FR::CHazardAnalysisJob>(gDM_HazardAnalysis->GetTableDataSet()));
        manager->setParent(gDM_HazardAnalysis.CreateForm());
    }
    return *manager;
}

/// One analysis alone, or all for 0.
void SetJob(FR::AJob& job, DB::TID analysis) {
    job.Filtered = analysis != 0;
    job.Filter = analysis != 0 ? QString("K_ID =%1").arg(analysis) : QString();
    job.Sorting.clear();
}

} // namespace

std::vector<FR::CReportName> ReportNames() {
    FR::CManager& manager = PageManager();
    for (const auto& job : manager.Jobs())
        SetJob(*job, 0);
    return manager.GetReportNames2();
}

bool PrintAnalysis(const QString& report, FR::AJob* job, bool preview, DB::TID analysis) {
    if (!job)
        job = PageManager().GetJobW(report);
    if (!job)
        return false;
    SetJob(*job, analysis);
    return job->PrintReport(report, preview);
}

void ExecuteManagerDialog() {
    FR::CManager& manager = PageManager();
    for (const auto& job : manager.Jobs())
        SetJob(*job, 0);
    manager.ExecuteManagerDialog();
}

} // namespace P_RU::AnalysisReports
