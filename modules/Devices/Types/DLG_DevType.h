#pragma once

#include "BTL/FormCreator.h"
#include "modules/Devices/Types/PagesDLG.h"

/// The dialog of a device type: its data, its intervals per hazard class, its tasks and its test specifications.
class TVX_DLG_DeviceType : public TDEV_PagesDLG {
    Q_OBJECT
public:
    explicit TVX_DLG_DeviceType(QObject* owner);
};

extern BTL::GAuto_FormCreator<TVX_DLG_DeviceType> gVX_DLG_DeviceType;

/// The dialog of a task: its kind, its name and its intervals per hazard class.
class TDEV_DLG_DTask : public TDEV_PagesDLG {
    Q_OBJECT
public:
    explicit TDEV_DLG_DTask(QObject* owner);
};

extern BTL::GAuto_FormCreator<TDEV_DLG_DTask> gDEV_DLG_DTask;
