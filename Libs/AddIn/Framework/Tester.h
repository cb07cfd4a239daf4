#pragma once

#include "AddIn/Interface/FunctionExportMap.h"
#include "AddIn/Interface/Functions/Tester.h"

namespace AW {

class CVclOutStream;

/// Tells the host what a detection finds.
class CTesterDetectionHandler {
public:
    explicit CTesterDetectionHandler(const CDetectionCallbacks& callbacks) : fCallbacks(callbacks) {}

    void Detected(const QString& source, const QString& message) const;
    /// Nothing for null.
    void Found(const CFoundTester* item) const;
    void Finished() const;

private:
    CDetectionCallbacks fCallbacks;
};

/// A module of test equipment that the add-in brings: it looks for its instruments, and measures with them outside a
/// test sequence. The add-in object lists its modules in `AAddIn::GetTesterModules` and keeps them alive.
class ATester {
public:
    virtual ~ATester() = default;

    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    virtual QString GetCaption() = 0;
    virtual bool HasWorkStepDialog(int /*step*/) { return false; }
    virtual bool ExecuteWorkStepDialog(int /*step*/, int /*mode*/) { return false; }
    /// The host's device, written from where it stands.
    virtual void GetMemo(int /*step*/, CVclOutStream& /*stream*/) {}
    virtual void GetImage(int /*step*/, CVclOutStream& /*stream*/) {}
    /// Reports each instrument or device that is connected.
    virtual void DetectTester(CTesterDetectionHandler& handler) = 0;

    virtual bool HasOptionsDialog() { return false; }
    virtual void ExecuteOptionsDialog() {}
    virtual bool HasHelp() { return false; }
    virtual void ExecuteHelp(QWidget* /*parent*/) {}

    /// The single measurements, names and descriptions in the same order.
    virtual void GetFunctions(QStringList& /*names*/, QStringList& /*descriptions*/) {}
    virtual bool IsFunctionAvailable(const QString& /*function*/) { return false; }
    virtual void Measure(const QString& /*function*/) {}
    virtual bool HasOptionDialog(const QString& /*function*/) { return false; }
    virtual void ExecuteOptionDialog(const QString& /*function*/) {}

    /// Whether the program works the instrument, as after the user has looked at the modules in the tester list, or
    /// whether it is left to itself, as after a detection.
    virtual void SetPCMode(bool /*pcMode*/) {}

    /// What an instrument that the detection has found tells of itself, or for null the module's own instrument.
    virtual bool GetTesterInfoEx(const CFoundTester* /*instrument*/, CTesterInfo& /*info*/) { return false; }
    // An installation tester reads its measurements into an installation: 1 done, 0 declined.
    virtual int Import(std::int64_t /*installation*/, TDataSet* /*dataSet1*/, TDataSet* /*dataSet2*/, bool /*option*/) {
        return 0;
    }
    virtual int ImportSets(std::int64_t /*installation*/, const CElecInstDataSets& /*dataSets*/) { return 0; }
};

} // namespace AW
