#pragma once

#include "Report/Job.h"

namespace VX_FR {

/// Prints hazard analyses: each with the devices assessed by it, its hazards and the measures laid down against each.
/// The dataset may be the table of the analyses or their view.
class CHazardAnalysisJob : public FR::AJob {
public:
    explicit CHazardAnalysisJob(TDataSet* analyses);
};

} // namespace VX_FR
