#include "AddIn/Host/Transfer.h"

#include "AddIn/Host/AddIn.h"

#include <QIODevice>

#include <climits>
#include <ios>

namespace KW {

// The device

int CStdStreambuf::Read(char* buffer, int count) {
    if (!buffer || count <= 0)
        return 0;
    return int(std::max<qint64>(0, fDevice.read(buffer, count)));
}

int CStdStreambuf::SeekTo(qint64 position) {
    if (position < 0 || position > fDevice.size() || position > INT_MAX || !fDevice.seek(position))
        return -1;
    return int(position);
}

int CStdStreambuf::SeekOff(int offset, int direction, int mode) {
    if (!(std::ios_base::openmode(mode) & std::ios_base::in))
        return -1;
    switch (std::ios_base::seekdir(direction)) {
    case std::ios_base::beg:
        return SeekTo(offset);
    case std::ios_base::cur:
        return SeekTo(fDevice.pos() + offset);
    case std::ios_base::end:
        return SeekTo(fDevice.size() + offset);
    default:
        return -1;
    }
}

int CStdStreambuf::SeekPos(int position, int mode) {
    return SeekOff(position, int(std::ios_base::beg), mode);
}

void CStdStreambuf::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::AStdStreambuf;
    map.Add(F::read, Unguarded<&CStdStreambuf::Read>);
    map.Add(F::seekoff, Unguarded<&CStdStreambuf::SeekOff>);
    map.Add(F::seekpos, Unguarded<&CStdStreambuf::SeekPos>);
}

// The transfer stream

CStdTransferInStream::CStdTransferInStream(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(Fn::CStdTransferInStream::kClass);
}

CStdTransferInStream::CStdTransferInStream(CAddIn* addIn, QIODevice& device)
    : CStdTransferInStream(addIn, static_cast<AW::AProxy*>(nullptr)) {
    fStreambuf.emplace(device);
    const auto setStreambuf = FindInAddIn(Fn::CStdTransferInStream::SetStreambufLink);
    if (setStreambuf && GetAW_Object())
        GetKW_AddIn()->Enter([&] { setStreambuf(GetAW_Object(), &*fStreambuf); });
}

void CStdTransferInStream::RegisterExportFunktions(CFunctionExportMap& map) {
    AddLinkPair<CStdTransferInStream>(map, Fn::CStdTransferInStream::kClass);
}

// The evaluation objects

CResults::CResults(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(Fn::CResults::kClass);
}

int CResults::GetVersion() const {
    const auto version = FindInAddIn(Fn::CResults::GetVersion);
    return version ? GetKW_AddIn()->Enter([&] { return version(GetAW_Object()); }) : -1;
}

std::uintptr_t CResults::GetTransferBuffer(const void* holder) const {
    const auto buffer = FindInAddIn(Fn::CResults::GetTransferBuffer);
    return buffer ? GetKW_AddIn()->Enter([&] { return buffer(GetAW_Object(), holder); }) : 0;
}

CValues::CValues(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(Fn::CValues::kClass);
}

CEvalItems::CEvalItems(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(Fn::CEvalItems::kClass);
}

int CEvalItems::GetVersion() const {
    const auto version = FindInAddIn(Fn::CEvalItems::GetVersion);
    return version ? GetKW_AddIn()->Enter([&] { return version(GetAW_Object()); }) : -1;
}

CTransfers::CTransfers(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(Fn::CTransfers::kClass);
}

void RegisterTransferExportFunktions(CFunctionExportMap& map) {
    CStdStreambuf::RegisterExportFunktions(map);
    CStdTransferInStream::RegisterExportFunktions(map);
    AddLinkPair<CResults>(map, Fn::CResults::kClass);
    AddLinkPair<CValues>(map, Fn::CValues::kClass);
    AddLinkPair<CEvalItems>(map, Fn::CEvalItems::kClass);
    AddLinkPair<CTransfers>(map, Fn::CTransfers::kClass);
}

} // namespace KW
