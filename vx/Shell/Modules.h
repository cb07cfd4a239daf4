#pragma once

#include "Base/Modules/DeviceModule.h"
#include "Base/Modules/ElecInstModule.h"
#include "Base/Modules/MachineModule.h"

#include <vector>

namespace VX {

/// The registry of the program's modules.
class CModules {
public:
    /// Made on the first call.
    static CModules& GetModules();
    static void FreeModules();

    /// The first module's own data module of that record class, or null.
    TBase_DB* GetDB(int classNo);
    /// Null for a number outside the blocks of devices, installations and forms.
    MP::AModule* GetDialogModule(int dialog);

    /// The modules that the user can have loaded at the start.
    std::vector<MP::CModuleStub*> GetInstantLoadModules();
    /// These two read and write the stubs' flags in the program's ini file.
    void GetInstantLoad();
    void SetInstantLoad();
    /// Opens the main tables that the flags and the options ask for.
    void InstantLoadModules();

    /// Never asked for a data module.
    MP::CModuleStub ImportExport;
    MP::GModuleStub<ADeviceModule> Devices;
    MP::GModuleStub<AMachineModule> Machines;
    MP::GModuleStub<AElecInstModule> ElecInst;
    MP::CModuleStub AnyForm;
    MP::CModuleStub I18N;

private:
    CModules();

    static std::unique_ptr<CModules> smModules;
};

} // namespace VX
