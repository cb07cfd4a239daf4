#pragma once

#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

/// The message of the database error that `work` raises.
inline std::string ErrorOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const EDatabaseError& error) {
        return error.what();
    }
    return "no error";
}
