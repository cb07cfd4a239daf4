#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Functions/Transfer.h"

#include <optional>

class QIODevice;

namespace KW {

/// A device of the host's from which an add-in's stream reads. It has no partner.
class CStdStreambuf : public ALink {
public:
    /// The device stays the caller's and must outlive the stream buffer.
    explicit CStdStreambuf(QIODevice& device) : ALink(nullptr, nullptr), fDevice(device) {}

    static void RegisterExportFunktions(CFunctionExportMap& map);

    int Read(char* buffer, int count);
    int SeekOff(int offset, int direction, int mode);
    int SeekPos(int position, int mode);

private:
    /// The new position, or -1 for one outside the device, which then stays where it was.
    int SeekTo(qint64 position);

    QIODevice& fDevice;
};

/// Hands an add-in the bytes of a device as an input stream, `AW::CStdTransferInStream`.
class CStdTransferInStream : public ALink {
public:
    /// The add-in's own stream, which has nothing to read.
    CStdTransferInStream(CAddIn* addIn, AW::AProxy* partner);
    /// The add-in's stream over the device, which stays the caller's and must outlive this.
    CStdTransferInStream(CAddIn* addIn, QIODevice& device);

    static void RegisterExportFunktions(CFunctionExportMap& map);

private:
    std::optional<CStdStreambuf> fStreambuf;
};

// The evaluation objects of a test, paired with the add-in's.

class CResults : public ALink {
public:
    CResults(CAddIn* addIn, AW::AProxy* partner);

    /// -1 when the add-in does not say.
    int GetVersion() const;
    /// The start of the byte buffer that the holder's first word points at, as the add-in finds it.
    std::uintptr_t GetTransferBuffer(const void* holder) const;
};

class CValues : public ALink {
public:
    CValues(CAddIn* addIn, AW::AProxy* partner);
};

class CEvalItems : public ALink {
public:
    CEvalItems(CAddIn* addIn, AW::AProxy* partner);

    /// -1 when the add-in does not say.
    int GetVersion() const;
};

class CTransfers : public ALink {
public:
    CTransfers(CAddIn* addIn, AW::AProxy* partner);
};

/// The stream buffers, the transfer stream and the evaluation objects.
void RegisterTransferExportFunktions(CFunctionExportMap& map);

} // namespace KW
