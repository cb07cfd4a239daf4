#pragma once

#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Service.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
#include "Data/DataSet.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

/// The main program with AddIn_Kelmi alone, its first-use hint already seen.
class KelmiProgram : public CProgramTest {
protected:
    void SetUp() override {
        Settings().WriteString("ShowFirstUseHint", "false");
        UseAddIn("Kelmi");
        ASSERT_TRUE(StartProgram());
    }

    /// The add-in's settings file, which it reads at every use.
    static BTL::AIni Settings() { return BTL::AIni(BTL::GetUserIniPath() + "AddIn_Kelmi.ini", "Options"); }

    static TBase_DB& DeviceData() { return *TBase_DB::Of(VXRO::kDevice); }
    static DB::CFilterManager& DeviceFilter() { return *DeviceData().GetLSTForm()->getFilterManager(); }

    /// Runs the script in the device list, which it then closes.
    static void InDeviceList(const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            script(list);
            list.Close();
        });
        VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    }

    /// The numbers of the devices that the list shows, sorted.
    static QStringList ShownDevices() { return Shown(KW::kTD_Device, "DEV_NO"); }
    /// The values of a column in the rows that a list shows, sorted.
    static QStringList Shown(KW::ETableDialog table, const QString& column) {
        TDataSet& rows = *KW::AService::GetService()->GetDB(table)->GetLST_DataSet();
        const TField& number = *rows.FieldByName(column);
        QStringList numbers;
        for (int row = 0, count = rows.FetchRows(10'000); row < count; ++row)
            numbers << rows.ValueAt(row, number).ToString();
        numbers.sort();
        return numbers;
    }

    QString CurrentDevice() {
        return Value("DEV_NO from DEVICE where DEV_ID = ?", DeviceData().GetCurrID()).ToString();
    }

    static int Offer(const QString& line) { return KW::CAddInManager::Manager->DoCommandLine(line); }
};
