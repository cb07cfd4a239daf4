#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbLST.h"

/// The device types: what their devices are, how often they are tested, and by which specifications.
class TVX_LST_DeviceType : public TBase_DbLST {
    Q_OBJECT
public:
    explicit TVX_LST_DeviceType(QObject* owner);
};

extern BTL::GAuto_FormCreator<TVX_LST_DeviceType> gVX_LST_DeviceType;

/// The tasks that device types can list, each with its intervals.
class TDEV_LST_DTask : public TBase_DbLST {
    Q_OBJECT
public:
    explicit TDEV_LST_DTask(QObject* owner);
};

extern BTL::GAuto_FormCreator<TDEV_LST_DTask> gDEV_LST_DTask;
