#pragma once

#include "Base/Modules/DeviceModule.h"

namespace DEV {

std::unique_ptr<VX::ADeviceModule> CreateModule();

} // namespace DEV
