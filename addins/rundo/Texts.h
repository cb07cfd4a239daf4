#pragma once

#include "addins/rundo/Module.h"

namespace P_RU {

/// The text of a nine-digit key, from the host.
inline QString Text(int key) {
    return Host().IDS(key);
}
/// With "%s" replaced by the argument.
inline QString Text(int key, const QString& argument) {
    return Host().IDS(key, argument);
}

} // namespace P_RU
