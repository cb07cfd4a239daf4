#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/Transfer.h"

#include <istream>
#include <streambuf>

namespace AW {

/// A standard stream buffer whose bytes come from a stream of the host's, which its stream-buffer link names. Without
/// one it has nothing to read.
class AStdStreambuf : public std::streambuf {
public:
    KW::ALink* GetStreambufLink() const { return fStreambuf; }
    void SetStreambufLink(KW::ALink* streambuf) { fStreambuf = streambuf; }

protected:
    /// What the host delivered, 0 at the end.
    int Read(char* buffer, int count) const;

    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;

private:
    KW::ALink* fStreambuf = nullptr;
};

/// Reads one byte ahead at most, and counts that byte in every read and seek.
class CStdInStreambuf : public AStdStreambuf {
protected:
    int_type underflow() override;
    std::streamsize xsgetn(char* destination, std::streamsize count) override;
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode mode) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode mode) override;

private:
    /// Whether a byte has been read ahead and not yet taken.
    bool IsHolding() const;

    char fByte = 0;
};

/// A standard input stream over a stream of the host's.
class CStdInStream : public CStdInStreambuf, public std::istream {
public:
    CStdInStream() : std::istream(this) {}
};

/// The input stream of a transfer, paired with the host's object of the transfer. The host names the stream to read
/// from once the pair is made.
class CStdTransferInStream : public CStdInStream, public AProxy {
public:
    explicit CStdTransferInStream(KW::ALink* link = nullptr) : AProxy(Fn::CStdTransferInStream::kClass, link) {}
};

// The host's evaluation objects: the results, the values, the evaluation items and the transfers of a test.

class CResults : public AProxy {
public:
    explicit CResults(KW::ALink* link = nullptr) : AProxy(Fn::CResults::kClass, link) {}
};

class CValues : public AProxy {
public:
    explicit CValues(KW::ALink* link = nullptr) : AProxy(Fn::CValues::kClass, link) {}
};

class CEvalItems : public AProxy {
public:
    explicit CEvalItems(KW::ALink* link = nullptr) : AProxy(Fn::CEvalItems::kClass, link) {}
};

class CTransfers : public AProxy {
public:
    explicit CTransfers(KW::ALink* link = nullptr) : AProxy(Fn::CTransfers::kClass, link) {}
};

/// Offers the transfer stream and the evaluation objects to the host.
void RegisterTransferExportFunktions(KW::CFunctionExportMap& map);

} // namespace AW
