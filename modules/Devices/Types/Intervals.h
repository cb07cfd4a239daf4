#pragma once

class QString;
class TDataSet;

namespace DEV {

/// Refuses an interval without a unit, and one below zero.
void CheckIntervals(TDataSet* dataSet);
/// Whether the row being posted has another interval for some hazard class, or another general one.
bool IntervalsChanged(TDataSet* dataSet, const QString& generalField);

} // namespace DEV
