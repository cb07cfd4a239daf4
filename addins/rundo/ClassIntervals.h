#pragma once

// The test intervals of the hazard classes, as the module's settings hold them. The recalculation reads them from the
// host's task for the hazard classes, into which they are written whenever the options are confirmed.

namespace P_RU {

/// The classes 0 (none set) to 7.
constexpr int kHazardClasses = 8;

/// The interval of a hazard class, and its unit (`VXRO::EIntervalUnit`); by default 1 day for no class, and 3, 6, 9,
/// 12, 24, 36 and 48 months for the classes 1 to 7.
int ClassInterval(int hazardClass);
int ClassIntervalUnit(int hazardClass);
/// Writes the intervals into the host's task for the hazard classes, when the host has one.
void StoreClassIntervalsInTask();

} // namespace P_RU
