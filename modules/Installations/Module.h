#pragma once

#include "Base/Modules/ElecInstModule.h"

namespace EI {

std::unique_ptr<VX::AElecInstModule> CreateModule();

} // namespace EI
