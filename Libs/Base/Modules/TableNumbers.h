#pragma once

#include "AddIn/Interface/Numbers.h"

/// Which record class stands behind the numbers that add-ins and menus use.
namespace VX {

inline constexpr int kNoClass = -1;

/// Both answer `kNoClass` for a number without a table.
int ClassOfTableDialog(KW::ETableDialog table);
int ClassOfModuleDialog(int dialog);

/// The two numbers of a class's list; `kDLG_None` and -1 where it has none. The list's record events reach the add-ins
/// under its dialog number.
KW::EDialog DialogOfClass(int classNo);
int ModuleDialogOfClass(int classNo);

} // namespace VX
