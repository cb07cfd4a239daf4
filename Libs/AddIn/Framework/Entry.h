#pragma once

#include "AddIn/Interface/FunctionExportMap.h"
#include "AddIn/Interface/Handshake.h"

namespace AW {

/// The body of FUNDA. A host that does not speak our interface gets its record back untouched.
void ConnectToHost(CHostAddInRecord& record, AAddIn* (*createAddIn)());
/// Frees the add-in's forms and its object.
void DisconnectFromHost(AAddIn* addIn);

bool IsLinked();
/// Raises unless the add-in is linked.
const CHostAddInRecord& HostRecord();

/// Enters the functions of every proxy class.
void RegisterExportFunktions(KW::CFunctionExportMap& map);

/// Lets the host wrap its links of a class that offers no "NewObject". `typeName` is a literal such as "AW::CQuery".
void RegisterClassFactory(const char* typeName, TProxyFactory factory);

template <class Proxy>
void RegisterClass(const char* typeName) {
    RegisterClassFactory(typeName, [](KW::ALink* link) -> AProxy* { return new Proxy(link); });
}

} // namespace AW

/// Defines the library's two exported functions. FUNDA makes the one object of the add-in's class.
#define VX_ADDIN_ENTRY(Class)                                                                                          \
    extern "C" void FUNDA(AW::CHostAddInRecord* record) {                                                              \
        AW::ConnectToHost(*record, []() -> AW::AAddIn* { return new Class; });                                         \
    }                                                                                                                  \
    extern "C" void FUNDA_RO(AW::CHostAddInRecord* record) {                                                           \
        record->DBDefNo = AW::kDBDefNo;                                                                                \
    }
