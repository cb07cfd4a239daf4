#include "AddIn/Host/Tester.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Service.h"

namespace KW {
namespace F = Fn::AM_Tester;

namespace {

/// Calls the module's function inside its add-in; a missing one answers the empty value.
template <class Result, class... Parameters, class... Args>
Result CallModule(const AModule& module, const GFunction<Result(AW::ATester*, Parameters...)>& function,
                  Args&&... args) {
    const auto pointer = module.Find(function);
    return pointer ? module.GetAddIn().Enter([&] { return pointer(module.Tester(), args...); }) : Result();
}

} // namespace

QString ATester::GetMenuCaption() const {
    return GetPortName().isEmpty() ? GetCaption() : GetCaption() + " [" + GetPortName() + "]";
}

void ATester::GetFunctions(QStringList& names, QStringList& descriptions) const {
    CallModule(fOwner, F::GetFunctions, names, descriptions);
}

bool ATester::IsFunctionAvailable(const QString& function) const {
    return CallModule(fOwner, F::IsFunctionAvailable, function);
}

void ATester::Measure(const QString& function) const {
    CallModule(fOwner, F::Measure, function);
}

bool ATester::HasOptionDialog(const QString& function) const {
    return CallModule(fOwner, F::HasOptionDialog, function);
}

void ATester::ExecuteOptionDialog(const QString& function) const {
    CallModule(fOwner, F::ExecuteOptionDialog, function);
}

bool ATester::ExecuteMultimeterDialog() {
    return AService::GetService()->ExecuteMultimeterDLG(this);
}

bool ATester::GetTesterInfoEx(CTesterInfo& info) const {
    return CallModule(fOwner, F::GetTesterInfoEx, &fFound, &info);
}

void CTesterList::SetPCMode(bool pcMode) {
    const auto& manager = CAddInManager::Manager;
    if (!manager)
        return;
    for (const auto& addIn : manager->getLoadedAddIns()) {
        const CAddInData& data = addIn->GetData();
        for (const auto* modules : {&data.getSafetyTesterModules(), &data.getFunctionTesterModules()})
            for (const AModule* module : *modules)
                CallModule(*module, F::SetPCMode, pcMode);
    }
}

CDetectionHandler& CDetectionHandler::GetHandler() {
    static CDetectionHandler handler;
    return handler;
}

QString AModule::GetCaption() const {
    return CallModule(*this, F::GetCaption);
}

bool AModule::HasOptionsDialog() const {
    return CallModule(*this, F::HasOptionsDialog);
}

void AModule::ExecuteOptionsDialog() const {
    CallModule(*this, F::ExecuteOptionsDialog);
}

bool AModule::HasHelp() const {
    return CallModule(*this, F::HasHelp);
}

void AModule::ExecuteHelp(QWidget* parent) const {
    CallModule(*this, F::ExecuteHelp, parent);
}

bool AModule::GetTesterInfoEx(CTesterInfo& info) const {
    return CallModule(*this, F::GetTesterInfoEx, nullptr, &info);
}

int AModule::Import(std::int64_t installation, TDataSet* dataSet1, TDataSet* dataSet2, bool option) const {
    return CallModule(*this, F::Import, installation, dataSet1, dataSet2, option);
}

int AModule::Import(std::int64_t installation, const CElecInstDataSets& dataSets) const {
    return CallModule(*this, F::ImportSets, installation, &dataSets);
}

TAnyFunction AModule::FindFunction(const char* className, const char* functionName) const {
    return fOwner.GetAW_FPtr(className, functionName);
}

void AModule::DetectTester(CDetectionHandler& handler) {
    struct CContext {
        AModule& Module;
        CDetectionHandler& Handler;
    } context{*this, handler};
    AW::CDetectionCallbacks callbacks{
        .Context = &context,
        .Detected =
            [](void* data, const QString& source, const QString& message) {
                const auto& handler = static_cast<CContext*>(data)->Handler;
                if (handler.OnFeedback)
                    handler.OnFeedback(source, message);
            },
        .Found =
            [](void* data, const AW::CFoundTester* item) {
                auto& [module, handler] = *static_cast<CContext*>(data);
                if (!item)
                    return;
                if (item->IsDevice) {
                    auto device = std::make_unique<CDevice>(module, *item);
                    CDevice* found = device.get();
                    module.GetAddIn().GetData().Keep(std::move(device));
                    if (handler.OnAddDevice)
                        handler.OnAddDevice(found);
                } else {
                    auto tester = std::make_unique<ATester>(module, *item);
                    ATester* found = tester.get();
                    module.GetAddIn().GetData().Keep(std::move(tester));
                    if (handler.OnAddTester)
                        handler.OnAddTester(found);
                }
            },
        .Finished = nullptr,
    };
    CallModule(*this, F::DetectTester, &callbacks);
}

CAddInData::CAddInData(CAddIn& owner) {
    std::vector<AW::CTesterModule> modules;
    owner.GetTesterModules(modules);
    for (const AW::CTesterModule& module : modules) {
        if (!module.Tester || module.Kind < AW::kTK_SafetyTester || module.Kind > AW::kTK_DeviceModule)
            continue;
        fModules.push_back(std::make_unique<AModule>(owner, module));
        fByKind[module.Kind].push_back(fModules.back().get());
    }
}

} // namespace KW

namespace VDE {

void CModules::Fill() {
    fModules.clear();
    Add(AW::kTK_PwrInstTester);
    Add(AW::kTK_MachineTester);
}

void CModules::FillInstallationTesters() {
    fModules.clear();
    Add(AW::kTK_PwrInstTester);
}

void CModules::FillMachineTesters() {
    fModules.clear();
    Add(AW::kTK_MachineTester);
}

void CModules::Add(AW::ETesterKind kind) {
    const auto& manager = KW::CAddInManager::Manager;
    if (!manager)
        return;
    for (const auto& addIn : manager->getLoadedAddIns()) {
        for (KW::AModule* module : addIn->GetData().Modules(kind))
            fModules[module->GetCaption()] = module;
    }
}

QStringList CModules::GetCaptions() const {
    QStringList captions;
    for (const auto& [caption, module] : fModules)
        captions << caption;
    return captions;
}

KW::AModule* CModules::Find(const QString& caption) const {
    const auto found = fModules.find(caption);
    return found == fModules.end() ? nullptr : found->second;
}

} // namespace VDE
