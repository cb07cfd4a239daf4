#pragma once

namespace AW {

/// The number of the error that the host keeps for an add-in.
enum EError : int {
    kERR_None = 0,
    kERR_Exception = 0x10001,
    kERR_Database = 0x10002,
    /// Its text is the filter's name.
    kERR_FilterNotFound = 0x10003,
};

} // namespace AW
