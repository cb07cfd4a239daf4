#pragma once

#include <vector>

namespace P_RU {

/// One chosen answer of an analysis, as its hazard class sees it.
struct CHazardItem {
    int HazardClass = 4;
    double Weight = 1;
    /// 2 caps the class of the analysis at the item's.
    int Valence = 1;
    /// At least one of its protective measures is implemented.
    bool Implemented = false;
};

/// The hazard class of an analysis: the weighted mean of its items' classes, rounded down, and no higher than the class
/// of any item of valence 2. With `includeMeasures` only the items without an implemented measure count for the mean,
/// and none gives 0; without it a weight of 0 keeps `current`. No items give 0. Classes run from 1, the highest
/// hazard, to 7; 0 is none.
int HazardClassOf(const std::vector<CHazardItem>& items, bool includeMeasures, int current);

} // namespace P_RU
