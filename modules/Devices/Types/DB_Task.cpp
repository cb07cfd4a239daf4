#include "modules/Devices/Types/DB_Task.h"

#include "VXRO/Classes.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Types/DLG_DevType.h"
#include "modules/Devices/Types/DevicesOf.h"
#include "modules/Devices/Types/Intervals.h"
#include "modules/Devices/Types/LST_DevType.h"

BTL::GAuto_FormCreator<TDB_Task> gDB_Task;

TDB_Task::TDB_Task(QObject* owner) : TBase_DB(owner, nullptr, VXRO::kDeviceTask) {
    SetListForm(gDEV_LST_DTask);
    SetDialogForm(gDEV_DLG_DTask);
}

void TDB_Task::BeforePost(TDataSet* task) {
    TBase_DB::BeforePost(task);
    DEV::CheckIntervals(task);
    fDatesAreStale |= task->State() != kDS_Insert && DEV::IntervalsChanged(task, {});
}

void TDB_Task::AfterPostMasterAndDetails() {
    TBase_DB::AfterPostMasterAndDetails();
    if (!std::exchange(fDatesAreStale, false))
        return;
    const DB::TID task = GetRecordID(GetDLG_DataSet());
    DEV::OfferToUpdateDevices(
        "DEV_ID in (select K_OWNER_ID from TD_DUE_DATE where K_TASK_ID = ?) or "
        "TYPE_ID in (select K_DEV_TYPE_ID from TD_TASK_LIST where K_TASK_ID = ?)",
        {task, task},
        "Die Prüfintervalle dieser Tätigkeit wurden geändert. Sollen die Termine der %1 Arbeitsmittel, für die sie "
        "gilt, jetzt neu berechnet werden?");
}

void TDB_Task::CompleteAction(bool ok) {
    TBase_DB::CompleteAction(ok);
    fDatesAreStale = false;
    if (ok)
        DEV::RefreshListsSoon(this);
}
