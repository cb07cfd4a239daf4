#pragma once

#include "AddIn/Interface/FunctionExportMap.h"
#include "AddIn/Interface/Functions/Tester.h"
#include "BTL/Stream.h"

namespace AW {

/// The framework's text stream on a device of the caller's, which it does not own. Mode 2 writes from the beginning
/// of the device, mode 1 from where it stands.
class CVclOutStream : public BTL::COutStream {
public:
    explicit CVclOutStream(QIODevice& device, int mode = 1);
};

/// Hears what a tester detects.
class ADetectionHandler {
public:
    virtual ~ADetectionHandler() = default;
    virtual void Detected(int a, int b) = 0;
    /// Nothing for no item.
    virtual void Found(const Fn::AM_Tester::CDetectedItem* item) = 0;
    virtual void Finished() = 0;
};

/// Passes what a tester detects on to the caller's functions.
class CTesterDetectionHandler : public ADetectionHandler {
public:
    explicit CTesterDetectionHandler(const Fn::AM_Tester::CDetectionCallbacks& callbacks) : fCallbacks(callbacks) {}
    void Detected(int a, int b) override;
    void Found(const Fn::AM_Tester::CDetectedItem* item) override;
    void Finished() override;

private:
    Fn::AM_Tester::CDetectionCallbacks fCallbacks;
};

/// An add-in's object for a test instrument. What it does not override answers false.
class ATester {
public:
    virtual ~ATester() = default;
    virtual bool HasWorkStepDialog(int /*step*/) { return false; }
    virtual bool ExecuteWorkStepDialog(int /*step*/, int /*mode*/) { return false; }
    virtual bool GetMemo(int /*step*/, CVclOutStream& /*stream*/) { return false; }
    virtual bool GetImage(int /*step*/, CVclOutStream& /*stream*/) { return false; }
    virtual bool DetectTester(ADetectionHandler& /*handler*/) { return false; }
};

/// Enters the "AM_Tester" functions; an add-in with a tester registers them with `CExportRegistration`.
void RegisterTesterExports(KW::CFunctionExportMap& map);

} // namespace AW
