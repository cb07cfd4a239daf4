#pragma once

#include <QString>

#include <memory>

namespace Platform {
class CSharedLibrary;
}

namespace KW {

class CAddIn;
}
namespace P_RU {
class IModule;
using TCreateModule = IModule*();
} // namespace P_RU

namespace KW {

/// Makes the module of a library that exports `CreateModule` and hands it the host's side; null for any other.
std::unique_ptr<CAddIn> ConnectModuleAddIn(const QString& fileName, const Platform::CSharedLibrary& library);
/// The same for a module whose entry is at hand, such as one linked into a test.
std::unique_ptr<CAddIn> ConnectModule(const QString& fileName, P_RU::TCreateModule* create);
/// The module of such an add-in, or null for an add-in of another kind and after the module has been unloaded.
P_RU::IModule* ModuleOf(const CAddIn& addIn);

} // namespace KW
