#pragma once

#include "Base/Modules/Module.h"
#include "Data/DataSetUtilities.h"

namespace VX {

/// What the main program and the add-ins ask of the installations module. What a module lacks, it declines.
class AElecInstModule : public MP::AModule {
public:
    virtual bool ExecuteTestDLG(DB::TID /*facility*/, DB::TID /*tree*/, DB::TID /*testSpec*/) { return false; }
    virtual bool OpenTestDLG(DB::TID /*report*/) { return false; }
    virtual bool OpenCurTestDLG() { return false; }
    virtual bool OpenCurLPSTestDLG() { return false; }
    // Each answers the key of the copy, or 0.
    virtual DB::TID DupCurTree(int /*options*/) { return 0; }
    virtual DB::TID DupCurLPSTree(int /*options*/) { return 0; }
};

} // namespace VX
