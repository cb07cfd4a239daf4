#include "modules/Devices/DueDates/DB_DueDate.h"

#include "Base/Tables/TableManager.h"
#include "Platform/Events.h"
#include "VXRO/Classes.h"
#include "modules/Devices/DueDates/LST_DueDate.h"
#include "modules/Devices/DueDates/UpdateDueDates.h"
#include "modules/Devices/Lists.h"

BTL::GAuto_FormCreator<TDB_DueDate> gDB_DueDate;

namespace {
VX::ACustOwnerTabMgr gManager(VXRO::kDeviceDueDate, "K_ID", {}, "LD_CUST_ID");
}

TDB_DueDate::TDB_DueDate(QObject* owner) : TBase_DB_CustOwner(owner, &gManager, VXRO::kDeviceDueDate) {
    SetListForm(gDEV_LST_DDueDate);
}

void TDB_DueDate::AfterConstruction() {
    TBase_DB_CustOwner::AfterConstruction();
    TDataSet* rows = GetMainDataSet();
    DEV::Chain(rows->BeforeDelete, [this](TDataSet* row) { fChangedDevices.push_back(DB::GetID(row, "K_OWNER_ID")); });
    DEV::Chain(rows->AfterDelete, [this](TDataSet*) {
        UpdateDevices();
        DEV::RefreshListsSoon(this);
    });
}

void TDB_DueDate::BeforePost(TDataSet* dataSet) {
    TBase_DB_CustOwner::BeforePost(dataSet);
    const QString task = dataSet->FieldByName("F_TASK_KIND_ACTIVE")->AsBoolean() ? "K_TASK_KIND_ID" : "K_TASK_ID";
    if (dataSet->FieldByName(task)->IsNull())
        throw EDatabaseError("Bitte wählen Sie die Tätigkeit, für die der Termin gilt.", task);

    const TField* device = dataSet->FieldByName("K_OWNER_ID");
    fChangedDevices.push_back(device->AsLargeInt());
    if (device->IsChanged())
        fChangedDevices.push_back(device->OldValue().ToInt64());
}

void TDB_DueDate::AfterPostMasterAndDetails() {
    TBase_DB_CustOwner::AfterPostMasterAndDetails();
    UpdateDevices();
}

void TDB_DueDate::CompleteAction(bool ok) {
    TBase_DB_CustOwner::CompleteAction(ok);
    fChangedDevices.clear();
    DEV::RefreshListsSoon(this);
}

void TDB_DueDate::UpdateDevices() {
    for (const DB::TID device : std::exchange(fChangedDevices, {}))
        DEV::TestDates().Recalculate(device);
}
