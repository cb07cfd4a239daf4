#include "modules/Devices/Types/LST_DevType.h"

#include "modules/Devices/Lists.h"
#include "modules/Devices/Types/DB_DevType.h"
#include "modules/Devices/Types/DB_Task.h"

BTL::GAuto_FormCreator<TVX_LST_DeviceType> gVX_LST_DeviceType;
BTL::GAuto_FormCreator<TDEV_LST_DTask> gDEV_LST_DTask;

TVX_LST_DeviceType::TVX_LST_DeviceType(QObject* owner) : TBase_DbLST(owner, {gDB_DevType.CreateForm()}) {
    setObjectName("VX_LST_DeviceType");
    DEV::AddListLinks(*this);
}

TDEV_LST_DTask::TDEV_LST_DTask(QObject* owner) : TBase_DbLST(owner, {gDB_Task.CreateForm()}) {
    setObjectName("DEV_LST_DTask");
    DEV::AddListLinks(*this);
}
