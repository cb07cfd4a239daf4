#include "modules/Devices/Types/DevicesOf.h"

#include "BTL/Cursor.h"
#include "Model/Device.h"
#include "Platform/MessageBox.h"
#include "RO/Database.h"
#include "modules/Devices/DueDates/UpdateDueDates.h"
#include "modules/Devices/Lists.h"

namespace DEV {

void OfferToUpdateDevices(const QString& condition, const std::vector<Variant>& params, const QString& question) {
    std::vector<Variant> all = params;
    all.emplace_back(VXRO::kDeviceStatus_Retired);
    std::vector<DB::TID> devices;
    for (auto rows = Database().Connection().SelectWith(
             "select DEV_ID from DEVICE where (" + condition + ") and STATUS is distinct from ?", all);
         rows.Next();)
        devices.push_back(rows[0].ToInt64());
    if (devices.empty() || !Platform::Confirm(question.arg(devices.size())))
        return;
    const BTL::CHourGlassCursor waiting;
    VXRO::CTestDates dates = TestDates();
    for (const DB::TID device : devices)
        dates.Update(device);
}

} // namespace DEV
