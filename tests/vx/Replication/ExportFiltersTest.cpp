#include "vx/Replication/ExportFilters.h"
#include "BTL/IniFile.h"
#include "Base/Services/Service.h"
#include "DB/Query.h"
#include "Data/DataSetUtilities.h"
#include "VXRO/Classes.h"
#include "tests/support/Dialogs.h"
#include "tests/support/Installation.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QAction>
#include <QFile>

namespace {

class ExportFilters : public CProgramTest {
protected:
    DB::TID TableOf(const QString& table) {
        return Value("K_ID from T_EXPORT_FILTER_TABLE where F_TABLE_NAME = ?", table).ToInt64();
    }
    static QString IniWith(const QString& condition) {
        BTL::CIniFile ini;
        ini.SetValue("Main", "SqlFilter", condition);
        return ini.Text();
    }
};

TEST_F(ExportFilters, NarrowTheirConditionsToTheCustomerAndExportOnlyWhatTheySelect) {
    const DB::TID north = GivenCustomer("NORD"), south = GivenCustomer("SUED");
    GivenDevice("N-1", {{"CUST_ID", north}, {"SERIAL_NO", "Bohrmaschine"}});
    GivenDevice("N-2", {{"CUST_ID", north}, {"SERIAL_NO", "Kreissäge"}});
    GivenDevice("S-1", {{"CUST_ID", south}, {"SERIAL_NO", "Bohrmaschine"}});
    TVX_ExportFilter_DB* module = gVX_ExportFilter_DB.CreateForm();
    ASSERT_NE(TableOf("DEVICE"), 0);
    EXPECT_EQ(Value("F_MASTER_DATA from T_EXPORT_FILTER_TABLE where F_TABLE_NAME = 'DEVICE'").ToInt(), 1);
    EXPECT_FALSE(module->UpdateExportFilterTables()) << "an up-to-date catalogue is left alone";

    const DB::TID filter = Given("T_EXPORT_FILTER", {{"F_NAME", "Filiale Nord"}, {"K_CUSTOMER_ID", north}});
    DB::RefreshDataSet(module->GetLST_DataSet());
    ASSERT_TRUE(module->LocateID(filter));
    EXPECT_EQ(module->GetCustomerCondition(TableOf("DEVICE")), QString("CUST_ID=%1").arg(north));
    EXPECT_EQ(module->GetCustomerCondition(TableOf("MANUFACTURER")), "");

    Given("T_EXPORT_FILTER_ITEM", {{"K_EXPORT_FILTER_ID", filter},
                                   {"F_ITEM_NO", 1},
                                   {"K_TABLE_ID", TableOf("DEVICE")},
                                   {"F_INI_FILTER", IniWith("SERIAL_NO = 'Bohrmaschine'")}});
    InNextDialog([&](Form& dialog) {
        ASSERT_EQ(module->Items()->RecordCount(), 1);
        module->UpdateCustomerConditions();
        dialog.Press("OK");
    });
    EXPECT_TRUE(module->DLG_EditRecord());
    EXPECT_EQ(Value("F_SQL_FILTER from T_EXPORT_FILTER_ITEM where K_EXPORT_FILTER_ID = ?", filter).ToString(),
              QString("(CUST_ID=%1) and (SERIAL_NO = 'Bohrmaschine')").arg(north));

    const QString file = TempPath("Filiale.xml");
    InNextDialog([&](Form& dialog) {
        ChooseNextFile(file);
        dialog.Press("Datei wählen");
        dialog.Press("Exportieren");
    });
    ASSERT_TRUE(module->LocateID(filter));
    EXPECT_TRUE(module->Export());
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(exported.readAll());
    EXPECT_TRUE(text.contains("N-1"));
    EXPECT_FALSE(text.contains("N-2"));
    EXPECT_FALSE(text.contains("S-1"));
}

TEST_F(ExportFilters, TheListShowsTheFiltersAndLeadsToTheOtherReplicationLists) {
    Given("T_EXPORT_FILTER", {{"F_NAME", "Filiale Nord"}});
    InNextDialog([](Form& list) {
        EXPECT_EQ(list.Title(), "Exportfilter");
        EXPECT_THAT(list.Rows("FDBGrid"), ElementsAre(Contains("Filiale Nord")));
        EXPECT_EQ(list.Window()->findChild<QAction*>("fMenu_ExportFilter"), nullptr);
        EXPECT_EQ(list.MenuItem("fMenu_ReplicationSchedule")->shortcut(), QKeySequence("Ctrl+Alt+P"));
        EXPECT_EQ(list.MenuItem("fMenu_ReplicationClient")->shortcut(), QKeySequence("Ctrl+Alt+C"));
        EXPECT_EQ(list.MenuItem("fMenu_ReplicationManagementLog")->shortcut(), QKeySequence("Ctrl+Alt+L"));
        list.Screenshot("ExportFilter_List");
        InNextDialog([](Form& log) {
            EXPECT_EQ(log.Title(), "Replikations-Logs");
            log.Close();
        });
        list.Menu("fMenu_ReplicationManagementLog");
    });
    VX::AService::ExecLST(VXRO::kExportFilter);
}

} // namespace
