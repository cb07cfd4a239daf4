#include "modules/Devices/Specs/LST_TestSpec.h"

#include "modules/Devices/Lists.h"
#include "modules/Devices/Specs/DB_TestSpec.h"

BTL::GAuto_FormCreator<TSC_LST_TestSpec> gSC_LST_TestSpec;

TSC_LST_TestSpec::TSC_LST_TestSpec(QObject* owner) : TBase_DbLST(owner, {gDB_TestSpec.CreateForm()}) {
    setObjectName("SC_LST_TestSpec");
    DEV::AddListLinks(*this);
}
