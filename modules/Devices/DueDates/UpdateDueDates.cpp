#include "modules/Devices/DueDates/UpdateDueDates.h"

#include "BTL/Controls/ProgressDialog.h"
#include "Base/Options/Options.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "modules/Devices/Lists.h"

namespace DEV {

VXRO::CTestDates TestDates() {
    return VXRO::CTestDates(Database(), VX::COptions::Values.ForceCalcNextTestDateInDev);
}

void UpdateDueDates(DB::TID device) {
    VX::CheckPrivilege(VXRO::kDevice, UR::kTP_Update);
    TestDates().Update(device);
    RefreshLists();
}

void UpdateAllDueDates(bool ask) {
    VX::CheckPrivilege(VXRO::kDevice, UR::kTP_Update);
    if (ask && !Platform::Confirm("Sollen die Termine aller Arbeitsmittel aus der letzten Prüfung und dem geltenden "
                                  "Prüfintervall neu berechnet werden?\n\n"
                                  "Das ersetzt auch eine von Hand eingetragene nächste Prüfung."))
        return;

    BTL::CProgressDialog progress;
    progress.Prepare(1, false, true, "Termine aktualisieren", "Die Termine aller Arbeitsmittel werden berechnet...");
    progress.Start();
    const bool completed = TestDates().UpdateAll([&](int done, int count) {
        if (done == 1)
            progress.setMax(count);
        progress.setPosition(done);
        return !progress.getUserCancel();
    });
    progress.Stop();
    RefreshLists();
    if (!completed)
        Platform::ShowInformation("Die Aktualisierung wurde abgebrochen. Kein Termin wurde geändert.");
}

} // namespace DEV
