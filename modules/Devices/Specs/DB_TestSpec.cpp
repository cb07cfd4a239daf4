#include "modules/Devices/Specs/DB_TestSpec.h"

#include "VXRO/Classes.h"
#include "modules/Devices/Specs/DLG_TestSpec.h"
#include "modules/Devices/Specs/LST_TestSpec.h"

BTL::GAuto_FormCreator<TDB_TestSpec> gDB_TestSpec;
BTL::GAuto_FormCreator<TDB_TestSpecItem> gDB_TestSpecItem;

TDB_TestSpec::TDB_TestSpec(QObject* owner)
    : TBase_DB(owner, nullptr, VXRO::kTestSpec), FSteps(AddDetail(VXRO::kTestSpecItem, "TEST_SPEC_ID")) {
    SetListForm(gSC_LST_TestSpec);
    SetDialogForm(gSC_DLG_TestSpec);
}

void TDB_TestSpec::CopyDetails(TDataSet* dataSet, DB::TID sourceID) {
    CopyContainer(VXRO::kTestSpecItemList, sourceID, GetRecordID(dataSet));
}

TDB_TestSpecItem::TDB_TestSpecItem(QObject* owner) : TBase_DB(owner, nullptr, VXRO::kTestSpecItem) {
    SetDialogForm(gSC_DLG_TestSpecItem);
}
