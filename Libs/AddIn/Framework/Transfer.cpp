#include "AddIn/Framework/Transfer.h"

#include "AddIn/Framework/Entry.h"

#include <algorithm>
#include <climits>

namespace AW {

// Reading the host's stream

int AStdStreambuf::Read(char* buffer, int count) const {
    if (!fStreambuf || count <= 0)
        return 0;
    return std::max(0, HostFunction<Fn::AStdStreambuf::read>()(fStreambuf, buffer, count));
}

AStdStreambuf::pos_type AStdStreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                               std::ios_base::openmode mode) {
    if (!fStreambuf)
        return pos_type(off_type(-1));
    return pos_type(off_type(
        HostFunction<Fn::AStdStreambuf::seekoff>()(fStreambuf, std::int32_t(offset), int(direction), int(mode))));
}

AStdStreambuf::pos_type AStdStreambuf::seekpos(pos_type position, std::ios_base::openmode mode) {
    if (!fStreambuf)
        return pos_type(off_type(-1));
    return pos_type(
        off_type(HostFunction<Fn::AStdStreambuf::seekpos>()(fStreambuf, std::int32_t(off_type(position)), int(mode))));
}

CStdInStreambuf::int_type CStdInStreambuf::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const int delivered = Read(&fByte, 1);
    setg(&fByte, &fByte, &fByte + delivered);
    // As unsigned char, so that a byte 0xFF is data.
    return delivered == 0 ? traits_type::eof() : traits_type::to_int_type(fByte);
}

std::streamsize CStdInStreambuf::xsgetn(char* destination, std::streamsize count) {
    if (count <= 0)
        return 0;
    std::streamsize delivered = 0;
    if (gptr() < egptr()) {
        *destination++ = *gptr();
        setg(&fByte, &fByte, &fByte);
        delivered = 1;
    }
    while (delivered < count) {
        const int read = Read(destination, int(std::min<std::streamsize>(count - delivered, INT_MAX)));
        if (read == 0)
            break;
        destination += read;
        delivered += read;
    }
    return delivered;
}

bool CStdInStreambuf::IsHolding() const {
    return gptr() < egptr();
}

CStdInStreambuf::pos_type CStdInStreambuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                   std::ios_base::openmode mode) {
    // The host stands behind the byte read ahead.
    const pos_type position =
        AStdStreambuf::seekoff(IsHolding() && direction == std::ios_base::cur ? offset - 1 : offset, direction, mode);
    // A seek that fails leaves the host where it was, so the byte read ahead is still the next one.
    if (position != pos_type(off_type(-1)))
        setg(&fByte, &fByte, &fByte);
    return position;
}

CStdInStreambuf::pos_type CStdInStreambuf::seekpos(pos_type position, std::ios_base::openmode mode) {
    const pos_type reached = AStdStreambuf::seekpos(position, mode);
    if (reached != pos_type(off_type(-1)))
        setg(&fByte, &fByte, &fByte);
    return reached;
}

// Exports

void RegisterTransferExportFunktions(KW::CFunctionExportMap& map) {
    AddProxyPair<CStdTransferInStream>(map, Fn::CStdTransferInStream::kClass);
    map.Add(Fn::CStdTransferInStream::SetStreambufLink, [](AProxy* stream, KW::ALink* streambuf) {
        if (stream)
            static_cast<CStdTransferInStream*>(stream)->SetStreambufLink(streambuf);
    });
    RegisterClass<CStdTransferInStream>("AW::CStdTransferInStream");

    AddProxyPair<CResults>(map, Fn::CResults::kClass);
    map.Add(Fn::CResults::GetVersion, [](AProxy*) { return 1; });
    map.Add(Fn::CResults::GetTransferBuffer, [](AProxy*, const void* holder) -> std::uintptr_t {
        return holder ? *static_cast<const std::uintptr_t*>(holder) : 0;
    });
    RegisterClass<CResults>("AW::CResults");
    AddProxyPair<CValues>(map, Fn::CValues::kClass);
    RegisterClass<CValues>("AW::CValues");
    AddProxyPair<CEvalItems>(map, Fn::CEvalItems::kClass);
    map.Add(Fn::CEvalItems::GetVersion, [](AProxy*) { return 0; });
    RegisterClass<CEvalItems>("AW::CEvalItems");
    AddProxyPair<CTransfers>(map, Fn::CTransfers::kClass);
    RegisterClass<CTransfers>("AW::CTransfers");
}

} // namespace AW
