#pragma once

#include "AddIn/Interface/Functions/Tester.h"

#include <functional>
#include <map>
#include <memory>

namespace KW {

class CAddIn;
class AModule;

using CTesterInfo = AW::CTesterInfo;
using CElecInstDataSets = AW::CElecInstDataSets;

/// An instrument or a device that a module has found. It lives until the next detection.
class CDevice {
public:
    CDevice(AModule& owner, const AW::CFoundTester& found) : fOwner(owner), fFound(found) {}
    virtual ~CDevice() = default;

    AModule& GetOwner() const { return fOwner; }
    const QString& GetCaption() const { return fFound.Caption; }
    const QString& GetVersionText() const { return fFound.VersionText; }
    const QString& GetPortName() const { return fFound.PortName; }

protected:
    AModule& fOwner;
    AW::CFoundTester fFound;
};

/// A found instrument, with which the user measures outside a test sequence.
class ATester : public CDevice {
public:
    using CDevice::CDevice;

    const QString& GetLineName() const { return fFound.LineName; }
    /// The caption, and the port in brackets where there is one.
    QString GetMenuCaption() const;

    void GetFunctions(QStringList& names, QStringList& descriptions) const;
    bool IsFunctionAvailable(const QString& function) const;
    void Measure(const QString& function) const;
    bool HasOptionDialog(const QString& function) const;
    void ExecuteOptionDialog(const QString& function) const;
    /// The host's multimeter window for it; true when it was closed with OK.
    bool ExecuteMultimeterDialog();
    /// What the instrument tells of itself; false when it cannot tell.
    bool GetTesterInfoEx(CTesterInfo& info) const;
};

/// What a detection tells the window that runs it. One for the program.
class CDetectionHandler {
public:
    static CDetectionHandler& GetHandler();

    std::function<void(const QString& source, const QString& message)> OnFeedback;
    std::function<void(ATester* tester)> OnAddTester;
    std::function<void(CDevice* device)> OnAddDevice;
    /// An add-in goes, and with it what its modules have found.
    std::function<void()> OnForget;
};

/// A module of test equipment of an add-in.
class AModule {
public:
    AModule(CAddIn& owner, const AW::CTesterModule& module) : fOwner(owner), fModule(module) {}

    CAddIn& GetAddIn() const { return fOwner; }
    AW::ETesterKind GetKind() const { return fModule.Kind; }
    QString GetCaption() const;
    bool HasOptionsDialog() const;
    void ExecuteOptionsDialog() const;
    bool HasHelp() const;
    void ExecuteHelp(QWidget* parent) const;

    /// Asks the module for its instruments; what it finds is kept in its add-in's data and told to the handler.
    void DetectTester(CDetectionHandler& handler);
    void DetectDevices(CDetectionHandler& handler) { DetectTester(handler); }

    // An installation tester's own instrument, and the reading of its measurements into an installation: 1 done,
    // 0 declined.
    bool GetTesterInfoEx(CTesterInfo& info) const;
    int Import(std::int64_t installation, TDataSet* dataSet1, TDataSet* dataSet2, bool option) const;
    int Import(std::int64_t installation, const CElecInstDataSets& dataSets) const;

    /// The add-in's function of the module, or null.
    template <class Signature>
    Signature* Find(const GFunction<Signature>& function) const {
        return reinterpret_cast<Signature*>(FindFunction(function.Class, function.Name));
    }
    AW::ATester* Tester() const { return fModule.Tester; }

private:
    TAnyFunction FindFunction(const char* className, const char* functionName) const;

    CAddIn& fOwner;
    AW::CTesterModule fModule;
};

/// The safety and function testers of the loaded add-ins.
class CTesterList {
public:
    /// Tells each whether the program works it.
    static void SetPCMode(bool pcMode);
};

/// The modules of one add-in by kind, and what their last detection found.
class CAddInData {
public:
    explicit CAddInData(CAddIn& owner);

    /// Forgets what was found; the modules stay.
    void Clear() { fFound.clear(); }
    void Keep(std::unique_ptr<CDevice> found) { fFound.push_back(std::move(found)); }

    const std::vector<AModule*>& Modules(AW::ETesterKind kind) const { return fByKind[kind]; }
    const std::vector<AModule*>& getSafetyTesterModules() const { return Modules(AW::kTK_SafetyTester); }
    const std::vector<AModule*>& getFunctionTesterModules() const { return Modules(AW::kTK_FunctionTester); }
    const std::vector<AModule*>& getMachineTesterModules() const { return Modules(AW::kTK_MachineTester); }
    const std::vector<AModule*>& getPwrInstTesterModules() const { return Modules(AW::kTK_PwrInstTester); }
    const std::vector<AModule*>& getDeviceModules() const { return Modules(AW::kTK_DeviceModule); }

private:
    std::vector<std::unique_ptr<AModule>> fModules;
    std::vector<AModule*> fByKind[5];
    std::vector<std::unique_ptr<CDevice>> fFound;
};

} // namespace KW

namespace VDE {

/// The installation-tester and the machine-tester modules of the loaded add-ins, by their captions, as they were at
/// the last fill. A later module of the same caption replaces an earlier one.
class CModules {
public:
    /// The installation testers, then the machine testers.
    void Fill();
    void FillInstallationTesters();
    void FillMachineTesters();

    /// Ascending, case-sensitive.
    QStringList GetCaptions() const;
    /// Of exactly that caption, or null.
    KW::AModule* Find(const QString& caption) const;

private:
    void Add(AW::ETesterKind kind);

    std::map<QString, KW::AModule*> fModules;
};

} // namespace VDE
