#include "modules/Devices/Types/DB_DevType.h"

#include "VXRO/Classes.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Types/DLG_DevType.h"
#include "modules/Devices/Types/DevicesOf.h"
#include "modules/Devices/Types/Intervals.h"
#include "modules/Devices/Types/LST_DevType.h"

BTL::GAuto_FormCreator<TDB_DevType> gDB_DevType;

TDB_DevType::TDB_DevType(QObject* owner)
    : TBase_DB(owner, nullptr, VXRO::kDevType),
      FTasks(AddDetail(VXRO::kDeviceTaskListItem, "K_DEV_TYPE_ID")),
      FTestSpecs(AddDetail(VXRO::kDevTypeTestSpec, "TYPE_ID")) {
    SetListForm(gVX_LST_DeviceType);
    SetDialogForm(gVX_DLG_DeviceType);
}

void TDB_DevType::AfterConstruction() {
    TBase_DB::AfterConstruction();
    for (TDataSetEvent* event : {&FTasks->AfterPost, &FTasks->AfterDelete})
        DEV::Chain(*event, [this](TDataSet*) { fDatesAreStale = true; });
}

void TDB_DevType::CopyDetails(TDataSet* dataSet, DB::TID sourceID) {
    CopyContainer(VXRO::kDeviceTaskList, sourceID, GetRecordID(dataSet));
    CopyContainer(VXRO::kDevTypeTestSpecList, sourceID, GetRecordID(dataSet));
}

void TDB_DevType::BeforePost(TDataSet* type) {
    TBase_DB::BeforePost(type);
    if (type->FieldByName("TEST_INTERVAL")->AsInteger() < 0)
        throw EDatabaseError("Das Prüfintervall kann nicht negativ sein.", "TEST_INTERVAL");
    DEV::CheckIntervals(type);
    fDatesAreStale |= type->State() != kDS_Insert && DEV::IntervalsChanged(type, "TEST_INTERVAL");
}

void TDB_DevType::AfterPostMasterAndDetails() {
    TBase_DB::AfterPostMasterAndDetails();
    if (std::exchange(fDatesAreStale, false))
        DEV::OfferToUpdateDevices(
            "TYPE_ID = ?", {GetRecordID(GetDLG_DataSet())},
            "Die Prüfintervalle oder Tätigkeiten dieses Typs wurden geändert. Sollen die Termine seiner %1 "
            "Arbeitsmittel jetzt neu berechnet werden?");
}

void TDB_DevType::CompleteAction(bool ok) {
    TBase_DB::CompleteAction(ok);
    fDatesAreStale = false;
    if (ok)
        DEV::RefreshListsSoon(this);
}
