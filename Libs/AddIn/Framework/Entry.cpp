#include "AddIn/Framework/Entry.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/FormCreator.h"
#include "AddIn/Framework/Proxy.h"
#include "BTL/Assert.h"

#include <QScopeGuard>

namespace AW {
namespace {

struct CRegisteredClass {
    const char* TypeName;
    TProxyFactory Factory;
};

const CHostAddInRecord* gRecord = nullptr;
/// Outlasts the record: the proxies that the add-in has left end after its object.
const CHostFunctionTable* gHostFunctions = nullptr;
std::vector<CRegisteredClass> gRegisteredClasses;

const KW::CFunctionExportMap& AddInFunctions() {
    static const KW::CFunctionExportMap functions = [] {
        KW::CFunctionExportMap map;
        RegisterExportFunktions(map);
        return map;
    }();
    return functions;
}

constexpr CAddInFunctionTable kFunctionTable = {
    [](const char* className, const char* functionName) { return AddInFunctions().Find(className, functionName); }};

void TransferRegisteredClasses(CHostAddInRecord& record) {
    // A missing host function is never called.
    const auto registerClass = record.HostFunctions->RegisterAddInClass;
    UTL::Assert(registerClass != nullptr, "The host offers no RegisterAddInClass");
    if (!registerClass)
        return;
    for (const auto& [typeName, factory] : gRegisteredClasses)
        record.HostFunctions->RegisterAddInClass(&record, typeName, factory);
}

} // namespace

void ConnectToHost(CHostAddInRecord& record, AAddIn* (*createAddIn)()) {
    const CHostFunctionTable* host = record.HostFunctions;
    UTL::Require(host && host->CheckInterface, "The host offers no CheckInterface");
    if (!host->CheckInterface(kInterfaceTag, kInterfaceVersion))
        return;
    UTL::Require(host->CreateAddInLink && host->GetHostFunction,
                 "The host offers no CreateAddInLink or GetHostFunction");
    if (gRecord)
        throw Exception("Es ist bereits unter einem anderen Dateinamen geladen.");

    AddInFunctions(); // Registers the classes too.
    gRecord = &record;
    gHostFunctions = record.HostFunctions;
    auto unlink = qScopeGuard([] { gRecord = nullptr; });
    TransferRegisteredClasses(record);
    std::unique_ptr<AAddIn> addIn(createAddIn());
    record.AddInName = addIn->GetAddInName();
    record.Tag = kInterfaceTag;
    record.Version = kInterfaceVersion;
    record.AddInFunctions = &kFunctionTable;
    record.Handle = record.HostFunctions->CreateAddInLink(addIn.get(), record.Handle);
    record.Object = addIn.release();
    unlink.dismiss();
}

void DisconnectFromHost(AAddIn* addIn) {
    const auto unlink = qScopeGuard([] { gRecord = nullptr; });
    AWE::AAddInAuto_FormCreator::FreeForms();
    delete addIn;
}

bool IsLinked() {
    return gRecord != nullptr;
}

const CHostAddInRecord& HostRecord() {
    UTL::Require(IsLinked(), "The add-in is not linked to a host");
    return *gRecord;
}

KW::TAnyFunction FindHostFunction(const char* className, const char* functionName) {
    UTL::Require(gHostFunctions != nullptr, "The add-in is not linked to a host");
    return gHostFunctions->GetHostFunction(className, functionName);
}

void RegisterClassFactory(const char* typeName, TProxyFactory factory) {
    gRegisteredClasses.push_back({typeName, factory});
}

} // namespace AW
