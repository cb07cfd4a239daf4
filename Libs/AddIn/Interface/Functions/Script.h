#pragma once

#include "AddIn/Interface/Function.h"

/// A script is only a handle that an add-in can hold and pass on.
namespace Fn::CScript {
inline constexpr KW::CLinkClass kClass{"CScript"};
}
