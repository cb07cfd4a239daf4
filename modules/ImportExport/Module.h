#pragma once

#include "Base/Modules/Module.h"

/// The import and export module: the standard transfer of the data through files.
namespace IE {

/// The dialog in which the user chooses between the standard import and the standard exports.
inline constexpr int kMD_StdTransfer = 3;

std::unique_ptr<MP::AModule> CreateModule();

} // namespace IE
