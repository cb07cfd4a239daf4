#pragma once

#include "AddIn/Host/Service.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Query.h"
#include "Data/DataSet.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

/// The main program with AddIn_Gorvel alone. Its filter assistant does not open by itself, unless a test says so.
class GorvelProgram : public CProgramTest {
protected:
    void SetUp() override {
        Options().WriteString("ShowFilterAssi_AtStart", "false");
        UseAddIn("Gorvel");
        BeforeStart();
        ASSERT_TRUE(StartProgram());
    }
    /// Settings and add-ins of a test that the program finds at its start.
    virtual void BeforeStart() {}

    /// The add-in's settings file, which it reads at every use.
    static BTL::AIni Options() { return BTL::AIni(BTL::GetUserIniPath() + "AddIn_Gorvel.ini", "Options"); }
    static BTL::AIni Sortings() { return BTL::AIni(BTL::GetUserIniPath() + "AddIn_Gorvel.ini", "Sorting"); }

    /// Runs the script in the list that the module opens, and closes the list.
    static void InList(MP::AModule& module, int dialog, const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            script(list);
            list.Close();
        });
        module.ExecDialog(dialog, nullptr);
    }

    static TBase_DB& Data(KW::ETableDialog table) { return *KW::AService::GetService()->GetDB(table); }
    static DB::CFilterManager& FilterOf(KW::ETableDialog table) {
        return *Data(table).GetLSTForm()->getFilterManager();
    }

    /// Runs the script in the device list, shown modally, which it then closes.
    static void InDeviceList(const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            script(list);
            list.Close();
        });
        VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    }

    /// The values of a column in the rows that a list shows, in its order.
    static QStringList Shown(KW::ETableDialog table, const QString& column) {
        TDataSet& rows = *Data(table).GetLST_DataSet();
        const TField& field = *rows.FieldByName(column);
        QStringList values;
        for (int row = 0, count = rows.FetchRows(10'000); row < count; ++row)
            values << rows.ValueAt(row, field).ToString();
        return values;
    }
    static QStringList ShownDevices() { return Shown(KW::kTD_Device, "DEV_NO"); }
};
