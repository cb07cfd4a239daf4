#pragma once

#include "Data/DataSetUtilities.h"

#include <QString>

#include <vector>

class QAction;
namespace FR {
class AJob;
struct CReportName;
} // namespace FR

// The reports of the analyses: one manager behind the device dialog's page, one behind the menus of the list of
// analyses. Both print from the analyses' data module, with the shipped template of an analysis as their default.
namespace P_RU::AnalysisReports {

/// The templates of the page's job, which prints all analyses until one is printed.
std::vector<FR::CReportName> ReportNames();
/// Prints the analysis alone (all of them for 0) with the template of the job; false when the user cancelled.
bool PrintAnalysis(const QString& report, FR::AJob* job, bool preview, DB::TID analysis);
/// Lets the user view, copy and edit the templates.
void ExecuteManagerDialog();
/// The report menu items of the list of analyses: the manager dialog, preview and print of each template.
void SetListMenus(QAction* manager, QAction* preview, QAction* print);

} // namespace P_RU::AnalysisReports
