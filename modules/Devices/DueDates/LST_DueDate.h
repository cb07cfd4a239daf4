#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbLST.h"

/// The due dates of all devices' tasks, the earliest first.
class TDEV_LST_DDueDate : public TBase_DbLST_CustOwner {
    Q_OBJECT
public:
    explicit TDEV_LST_DDueDate(QObject* owner);
};

extern BTL::GAuto_FormCreator<TDEV_LST_DDueDate> gDEV_LST_DDueDate;
