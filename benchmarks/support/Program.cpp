#include "benchmarks/support/Program.h"

#include "AddIn/Host/AddIn.h"
#include "BTL/Folders.h"

#include <stdexcept>

namespace Bench {

CProgram::CProgram(const CProgramStart& start) {
    if (start.Before)
        start.Before();
    for (const QString& addIn : start.AddIns)
        UseAddIn(addIn);
    if (start.Size)
        UseLargeDatabase(*this, *start.Size);
    if (!StartProgram())
        throw std::runtime_error("The program has not started.");
    if (start.Module) {
        fModule = KW::ConnectModule(BTL::GetAddInsPath() + start.ModuleLibrary, start.Module);
        fModule->Init();
    }
}

CProgram::~CProgram() {
    if (fModule) {
        fModule->BeforeDelete();
        fModule.reset();
    }
    TearDown();
}

} // namespace Bench
