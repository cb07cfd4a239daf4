#include "Base/Modules/DeviceModule.h"

#include "Base/Forms/Base_DbLST.h"
#include "Base/Tables/Base_DB.h"
#include "VXRO/Classes.h"

DB::TID VX::ADeviceModule::ChooseDevTypeID(DB::TID preselection) {
    return TBase_DB::Of(VXRO::kDevType)->GetLSTForm()->ChooseRecordID(preselection);
}

bool VX::ADeviceModule::EditDevType(DB::TID id) {
    return TBase_DB::Of(VXRO::kDevType)->DLG_EditRecordWithID(id);
}
