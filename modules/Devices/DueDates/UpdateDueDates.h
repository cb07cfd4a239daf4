#pragma once

#include "Model/TestDates.h"

namespace DEV {

/// The rules for dates, as the options say.
VXRO::CTestDates TestDates();
/// Adds the due dates that the device's type asks for, and works all its dates out again.
void UpdateDueDates(DB::TID device);
/// The same for all devices, with progress; a cancel changes nothing.
void UpdateAllDueDates(bool ask);

} // namespace DEV
