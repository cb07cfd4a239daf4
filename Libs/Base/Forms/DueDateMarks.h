#pragma once

#include <QString>

class TCTL_DBGrid;

namespace VX {

/// Has a grid colour the dates of this field that are overdue or soon due, as the options say.
void MarkDueDates(TCTL_DBGrid* grid, const QString& fieldName);

} // namespace VX
