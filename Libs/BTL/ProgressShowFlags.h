#pragma once

namespace BTL {

/// What a long operation shows to the user. By default nothing.
struct CProgressShowFlags {
    /// A message after a success, which waits to be confirmed.
    bool ShowResult = false;
    bool ShowProgress = false;
    bool ShowErrors = false;
    bool AllowCancel = false;
};

} // namespace BTL
