#pragma once

#include "Data/DataSetUtilities.h"

namespace DEV {

/// Asks whether the dates of the devices that meet the condition on DEVICE are to be worked out again, and does so in
/// the running transaction. `question` takes their number as "%1". Retired devices are left alone, and without any
/// device nothing is asked.
void OfferToUpdateDevices(const QString& condition, const std::vector<Variant>& params, const QString& question);

} // namespace DEV
