#pragma once

#include "AddIn/Interface/FunctionExportMap.h"

namespace KW {

/// Enters the functions of every link class.
void RegisterExportFunktions(CFunctionExportMap& map);

/// All that the host offers to add-ins.
const CFunctionExportMap& HostFunctions();

} // namespace KW
