#pragma once

#include "BTL/Stream.h"

namespace AW {

/// The framework's text stream, on a device of the caller's or on a file of its own.
class CVclOutStream : public BTL::COutStream {
public:
    /// Writes from where the device stands; the device stays the caller's.
    explicit CVclOutStream(QIODevice& device) : COutStream(device, 1) {}
    /// A `BTL::EOpenKind` and a `BTL::EShareKind`.
    CVclOutStream(const QString& fileName, int openKind, int shareKind) : COutStream(fileName, openKind, shareKind) {}
    CVclOutStream(const QString& fileName, Platform::ELogMode mode) : COutStream(fileName, mode) {}
};

/// The add-in's log: appended to, and open to readers and other writers while the add-in runs.
class CLogStream : public CVclOutStream {
public:
    CLogStream();
};

/// The add-in's one log, opened on first use and closed when the add-in is unloaded.
CLogStream& GetLogStream();

} // namespace AW
