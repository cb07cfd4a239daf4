#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbLST.h"

/// The test specifications by which devices are tested.
class TSC_LST_TestSpec : public TBase_DbLST {
    Q_OBJECT
public:
    explicit TSC_LST_TestSpec(QObject* owner);
};

extern BTL::GAuto_FormCreator<TSC_LST_TestSpec> gSC_LST_TestSpec;
