#include "modules/Devices/DueDates/LST_DueDate.h"

#include "modules/Devices/DueDates/DB_DueDate.h"
#include "modules/Devices/DueDates/UpdateDueDates.h"
#include "modules/Devices/Inventory/DB_Device.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Testing/Testing.h"

BTL::GAuto_FormCreator<TDEV_LST_DDueDate> gDEV_LST_DDueDate;

TDEV_LST_DDueDate::TDEV_LST_DDueDate(QObject* owner) : TBase_DbLST_CustOwner(owner, {gDB_DueDate.CreateForm()}) {
    setObjectName("DEV_LST_DDueDate");
    SetInfoCaption("Die Termine der Tätigkeiten. Wann ein Arbeitsmittel ohne Tätigkeiten fällig ist, steht in der "
                   "Liste der Arbeitsmittel.");
    DEV::MarkDueDates(*FDBGrid, "F_DATE", "LD_STATUS_ID");
    DEV::AddListLinks(*this);

    const auto device = [this] { return DB::GetID(getDataSet(), "K_OWNER_ID"); };
    QMenu* menu = DEV::AddTestMenu(*this);
    AddCommand(
        menu, "fMenu_Test", "&Prüfen...", [=, this] { DEV::ExecuteTest(device(), DataModule()->GetCurrID()); },
        "checkmark", "F9", DEV::kTestNeeds)
        ->setPriority(QAction::NormalPriority);
    AddCommand(menu, "fMenu_EditDevice", "&Arbeitsmittel bearbeiten...",
               [=] {
                   if (device() != 0 && gDB_Device->DLG_EditRecordWithID(device()))
                       DEV::RefreshLists();
               },
               {}, {}, {.Row = true});
    menu->addSeparator();
    AddCommand(menu, "fMenu_UpdateAllDueDates", "A&lle Termine aktualisieren...", [] { DEV::UpdateAllDueDates(true); },
               {}, {}, {.Privilege = UR::kTP_Update, .ClassNo = VXRO::kDevice});
}
