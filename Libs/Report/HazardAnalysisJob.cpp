#include "Report/HazardAnalysisJob.h"

namespace VX_FR {
namespace {

// The rows -1 are the templates of the tables, and no part of any analysis.

/// The view, since a table query lacks the texts of the lookups.
constexpr auto kSelectAnalysis = "select * from CHA_HAZARD_ANALYSIS where K_ID = :K_ID";
constexpr auto kSelectDevices =
    "select d.DEV_NO, d.LT_DEV_KIND, d.LT_TYPE_NAME, d.LT_MANUFACTURER, d.L_LOCATION, d.L_CUSTOMER, l.F_CURRENT "
    "from THA_HAZARD_ANALYSIS_LIST l join C_DEVICE d on d.DEV_ID = l.K_DEVICE_ID "
    "where l.K_HAZARD_ANALYSIS_ID = :K_ID order by d.DEV_NO";
constexpr auto kSelectHazards =
    "select * from CHA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = :K_ID and K_ID <> -1 order by F_ITEM_NO, K_ID";
/// Inside a hazard, whose key is then the nearest.
constexpr auto kSelectMeasures =
    "select * from CHA_SAFETYGUIDELINEITEM where K_OWNER_ID = :K_ID and K_ID <> -1 order by F_ITEM_NO, K_ID";

} // namespace

CHazardAnalysisJob::CHazardAnalysisJob(TDataSet* analyses)
    : AJob("HAZARD_ANALYSIS", analyses, "Gefährdungsbeurteilungen") {
    AddDetail("Analysis", kSelectAnalysis);
    AddDetail("Devices", kSelectDevices);
    AddDetail("Hazards", kSelectHazards);
    AddDetail("Measures", kSelectMeasures);
}

} // namespace VX_FR
