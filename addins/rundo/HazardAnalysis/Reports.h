#pragma once

#include "Data/DataSetUtilities.h"

#include <QString>

#include <vector>

namespace FR {
class AJob;
struct CReportName;
} // namespace FR

// The reports of the analyses behind the device dialog's page: they print from the analyses' data module, with the
// shipped template of an analysis among their templates.
namespace P_RU::AnalysisReports {

/// The templates of the page's job, which prints all analyses until one is printed.
std::vector<FR::CReportName> ReportNames();
/// Prints the analysis alone (all of them for 0) with the template of the job; false when the user cancelled.
bool PrintAnalysis(const QString& report, FR::AJob* job, bool preview, DB::TID analysis);
/// Lets the user view, copy and edit the templates.
void ExecuteManagerDialog();

} // namespace P_RU::AnalysisReports
