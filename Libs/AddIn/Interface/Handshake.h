#pragma once

// What the host and an add-in exchange through the add-in's two exported functions, FUNDA and FUNDA_RO.

#include "AddIn/Interface/Function.h"

#include <QString>

#include <cstdint>

namespace AW {

class AAddIn;
struct CHostAddInRecord;

inline constexpr std::uint32_t kInterfaceTag = 0x53462B41; // "A+FS"
inline constexpr int kInterfaceVersion = 1100;
inline constexpr int kDBDefNo = 11000;

/// Wraps a link of the host in a new proxy.
using TProxyFactory = AProxy* (*)(KW::ALink* link);

/// What the host offers before any function is known by name.
struct CHostFunctionTable {
    bool (*CheckInterface)(std::uint32_t tag, int version);
    void (*RegisterAddInClass)(CHostAddInRecord* record, const char* typeName, TProxyFactory factory);
    KW::CAddIn* (*CreateAddInLink)(AAddIn* object, KW::CAddIn* handle);
    KW::TAnyFunction (*GetHostFunction)(const char* className, const char* functionName);
};

/// How the host finds the add-in's functions.
struct CAddInFunctionTable {
    KW::TAnyFunction (*GetAddInFunction)(const char* className, const char* functionName);
};

/// Belongs to the host, and lives as long as the add-in is connected.
struct CHostAddInRecord {
    // Written by the host.
    QString HostName;
    KW::CAddIn* Handle = nullptr;
    const CHostFunctionTable* HostFunctions = nullptr;

    // Written by FUNDA.
    std::uint32_t Tag = 0;
    int Version = 0;
    QString AddInName;
    AAddIn* Object = nullptr;
    const CAddInFunctionTable* AddInFunctions = nullptr;

    /// Written by FUNDA_RO: the definition of the database that the add-in was built for.
    int DBDefNo = 0;
};

using TEntryFunction = void(CHostAddInRecord* record);

} // namespace AW
