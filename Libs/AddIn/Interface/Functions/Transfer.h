#pragma once

#include "AddIn/Interface/Function.h"

#include <cstdint>

/// A stream of the host's from which an add-in reads bytes. Positions and offsets are 32-bit: a stream of more than
/// 2 GiB cannot be addressed.
namespace Fn::AStdStreambuf {

inline constexpr KW::CLinkClass kClass{"AStdStreambuf"};

/// Up to `count` bytes into `buffer`; the answer is how many came, 0 at the end.
VX_HOST_FUNCTION(int, read, char* buffer, int count);
/// `direction` is a `std::ios_base::seekdir`, `mode` the `std::ios_base::openmode` bits. The answer is the new
/// position, or -1 when the stream cannot stand there; then it stays where it was.
VX_HOST_FUNCTION(int, seekoff, int offset, int direction, int mode);
VX_HOST_FUNCTION(int, seekpos, int position, int mode);

} // namespace Fn::AStdStreambuf

/// The add-in's input stream over a stream of the host's, paired with the host's object of the transfer.
namespace Fn::CStdTransferInStream {

inline constexpr KW::CLinkClass kClass{"CStdTransferInStream"};

/// The host names the stream whose bytes the add-in's stream reads; before, it reads nothing.
VX_ADDIN_FUNCTION(void, SetStreambufLink, KW::ALink* streambuf);

} // namespace Fn::CStdTransferInStream

// The host's evaluation objects, which an add-in holds as a pair.

namespace Fn::CResults {

inline constexpr KW::CLinkClass kClass{"CResults"};

/// 1.
VX_ADDIN_FUNCTION(int, GetVersion);
/// The start of the byte buffer that the holder's first word points at; 0 without a holder.
VX_ADDIN_FUNCTION(std::uintptr_t, GetTransferBuffer, const void* holder);

} // namespace Fn::CResults

namespace Fn::CValues {
inline constexpr KW::CLinkClass kClass{"CValues"};
}

namespace Fn::CEvalItems {

inline constexpr KW::CLinkClass kClass{"CEvalItems"};

/// 0.
VX_ADDIN_FUNCTION(int, GetVersion);

} // namespace Fn::CEvalItems

namespace Fn::CTransfers {
inline constexpr KW::CLinkClass kClass{"CTransfers"};
}
