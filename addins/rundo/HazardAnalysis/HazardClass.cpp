#include "addins/rundo/HazardAnalysis/HazardClass.h"

#include <cmath>

namespace P_RU {
namespace {

/// Rounds down a mean that binary fractions have left a hair below a whole number, as 3 × 0.7 / 0.7.
int FloorOfMean(long double sum, long double weight) {
    const long double mean = sum / weight;
    return static_cast<int>(std::floor(mean + 1e-9L));
}

} // namespace

int HazardClassOf(const std::vector<CHazardItem>& items, bool includeMeasures, int current) {
    if (items.empty())
        return 0;
    long double sumAll = 0, weightAll = 0, sumOpen = 0, weightOpen = 0;
    int cap = 7;
    for (const CHazardItem& item : items) {
        sumAll += item.Weight * item.HazardClass;
        weightAll += item.Weight;
        if (item.Valence == 2 && item.HazardClass < cap)
            cap = item.HazardClass;
        if (includeMeasures && !item.Implemented) {
            sumOpen += item.Weight * item.HazardClass;
            weightOpen += item.Weight;
        }
    }
    int result = current;
    if (includeMeasures)
        result = weightOpen == 0 ? 0 : FloorOfMean(sumOpen, weightOpen);
    else if (weightAll != 0)
        result = FloorOfMean(sumAll, weightAll);
    return cap < result ? cap : result;
}

} // namespace P_RU
