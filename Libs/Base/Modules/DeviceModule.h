#pragma once

#include "Base/Modules/Module.h"
#include "Data/DataSetUtilities.h"

namespace VX {

/// What the main program and the add-ins ask of the devices module.
class ADeviceModule : public MP::AModule {
public:
    /// 0 when cancelled.
    virtual DB::TID ChooseDevTypeID(DB::TID preselection);
    /// True when the type was changed.
    virtual bool EditDevType(DB::TID id);
};

} // namespace VX
