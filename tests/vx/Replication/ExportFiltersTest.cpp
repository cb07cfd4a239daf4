#include "vx/Replication/ExportFilters.h"
#include "BTL/IniFile.h"
#include "Base/Services/Service.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Query.h"
#include "Data/DataSetUtilities.h"
#include "RO/Database.h"
#include "VXRO/Classes.h"
#include "tests/support/Dialogs.h"
#include "tests/support/Installation.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QAction>
#include <QFile>
#include <QTabWidget>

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

TEST_F(ExportFilters, AreStoredWithTheirItemsThroughTheDialogAndDuplicatedWithThem) {
    gVX_ExportFilter_DB.CreateForm(); // fills the catalogue of the tables
    const QString devices =
        Value("F_DISPLAY_LABEL from T_EXPORT_FILTER_TABLE where F_TABLE_NAME = 'DEVICE'").ToString();
    InNextDialog([&](Form& list) {
        InNextDialog([&](Form& dialog) {
            EXPECT_EQ(dialog.Title().section(' ', 0, 0), "Exportfilter");
            EXPECT_FALSE(dialog.IsVisible("fGB_Form"));
            dialog.Type("fE_F_NAME", "Filiale?");
            dialog.Check("fCB_F_EXP_DEVICE_CATALOG_DATA");
            dialog.Screenshot("ExportFilter_Dialog");
            dialog.Page("Filter");
            dialog.Press("fOpenTableFilterDialogButton"); // no item: nothing opens
            dialog.Press("Insert");
            EXPECT_EQ(dialog.Find<QTabWidget>("fPC_Items")->currentWidget()->objectName(), "fTS_ItemDetail");
            dialog.Choose("fCB_LT_DISPLAY_LABEL", devices);
            dialog.Type("fE_F_ITEM_COMMENT", "Nur Bohrmaschinen");
            dialog.Page("SQL Filter");
            dialog.Type("fM_F_SQL_FILTER", "SERIAL_NO = 'Bohrmaschine'");
            dialog.Page("Über&sicht");
            dialog.Screenshot("ExportFilter_Items");
            dialog.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("„Filiale?“")));
            ASSERT_TRUE(dialog.IsOpen());
            dialog.Page("Exportfilter");
            dialog.Type("fE_F_NAME", "  ");
            dialog.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Bitte füllen Sie das Feld"))) << "blanks name no file";
            ASSERT_TRUE(dialog.IsOpen());
            dialog.Type("fE_F_NAME", "Filiale Nord");
            dialog.Press("OK");
        });
        list.Menu("Neu");
        InNextDialog([&](Form& copy) {
            copy.Type("fE_F_NAME", "Filiale Süd");
            copy.Press("OK");
        });
        list.Menu("Duplizieren");
        list.Close();
    });
    VX::AService::ExecLST(VXRO::kExportFilter);
    for (const char* name : {"Filiale Nord", "Filiale Süd"}) {
        SCOPED_TRACE(name);
        const Variant filter = Value("K_ID from T_EXPORT_FILTER where F_NAME = ?", name);
        ASSERT_FALSE(filter.IsNull());
        EXPECT_EQ(Value("F_EXP_DEVICE_CATALOG_DATA from T_EXPORT_FILTER where K_ID = ?", filter).ToInt(), 1);
        EXPECT_EQ(Value("count(*) from T_EXPORT_FILTER_ITEM where K_EXPORT_FILTER_ID = ?", filter).ToInt(), 1);
        EXPECT_EQ(Value("F_ITEM_NO || ' ' || F_COMMENT || ' ' || F_SQL_FILTER || ' ' || LT_TABLE_NAME "
                        "from V_EXPORT_FILTER_ITEM where K_EXPORT_FILTER_ID = ?",
                        filter)
                      .ToString(),
                  "1 Nur Bohrmaschinen SERIAL_NO = 'Bohrmaschine' DEVICE");
    }
}

TEST_F(ExportFilters, ShowWhatAnItemsFilterLetsThroughBeforeTakingIt) {
    const DB::TID north = GivenCustomer("NORD");
    GivenDevice("N-1", {{"CUST_ID", north}, {"SERIAL_NO", "Bohrmaschine"}});
    GivenDevice("N-2", {{"CUST_ID", north}, {"SERIAL_NO", "Kreissäge"}});
    GivenDevice("X-1", {{"SERIAL_NO", "Bohrmaschine"}});
    TVX_ExportFilter_DB* module = gVX_ExportFilter_DB.CreateForm();
    QString ini;
    {
        std::unique_ptr<TCTL_Query> devices(Database.CreateDataSet(VXRO::kDevice, {.Writable = false}));
        DB::CFilterManager filter(devices.get(), "Test");
        filter.AddExpression({.FieldName = "SERIAL_NO", .Value = "Bohrmaschine"});
        ini = filter.SaveToIniText();
    }
    const DB::TID filter = Given("T_EXPORT_FILTER", {{"F_NAME", "Filiale Nord"}, {"K_CUSTOMER_ID", north}});
    Given("T_EXPORT_FILTER_ITEM",
          {{"K_EXPORT_FILTER_ID", filter}, {"F_ITEM_NO", 1}, {"K_TABLE_ID", TableOf("DEVICE")}, {"F_INI_FILTER", ini}});
    DB::RefreshDataSet(module->GetLST_DataSet());
    ASSERT_TRUE(module->LocateID(filter));
    InNextDialog([&](Form& dialog) {
        dialog.Page("Filter");
        for (const auto taken : {kMR_Cancel, kMR_Ok}) {
            InNextDialog([](Form& editor) { editor.Press("OK"); });
            InNextDialog([&](Form& result) {
                EXPECT_THAT(result.Rows("fGrid"), ElementsAre(Contains("N-1")));
                result.Screenshot("ExportFilter_Result");
                result.Press(taken == kMR_Ok ? "Übernehmen" : "Abbrechen");
            });
            dialog.Press("fOpenTableDialogButton");
            EXPECT_EQ(module->Items()->FieldByName("F_SQL_FILTER")->AsString().isEmpty(), taken != kMR_Ok);
        }
        dialog.Press("OK");
    });
    EXPECT_TRUE(module->DLG_EditRecord());
    EXPECT_THAT(
        Value("F_SQL_FILTER from T_EXPORT_FILTER_ITEM where K_EXPORT_FILTER_ID = ?", filter).ToString().toStdString(),
        testing::AllOf(testing::StartsWith(QString("(CUST_ID=%1) and (").arg(north).toStdString()),
                       HasSubstr("Bohrmaschine")));
}

TEST_F(ExportFilters, MarkTheTablesOfEachKindOfData) {
    gVX_ExportFilter_DB.CreateForm();
    const auto flags = [this](const QString& table) {
        return Value("F_DEVICE_DATA || F_MACHINE_DATA || F_EI_DATA || F_FORM_DATA from T_EXPORT_FILTER_TABLE "
                     "where F_TABLE_NAME = ?",
                     table)
            .ToString();
    };
    const std::pair<const char*, const char*> cases[] = {
        {"DEVICE", "1000"},   // the record itself
        {"T_REPAIR", "1000"}, // hangs on a device
        {"DEV_TYPE", "1000"}, // what a device names
        {"TEI_FACILITY", "0010"}, {"TEI_FACILITY_TYPE", "0010"}, {"TAF_CUST_FORM_REPORT", "0001"},
        {"CUSTOMER", "0000"}, // everyone's
    };
    for (const auto& [table, expected] : cases)
        EXPECT_EQ(flags(table), expected) << table;
}

TEST_F(ExportFilters, MoveTheirItemsAndChooseTheirTablesFromTheCatalogue) {
    TVX_ExportFilter_DB* module = gVX_ExportFilter_DB.CreateForm();
    const DB::TID filter = Given("T_EXPORT_FILTER", {{"F_NAME", "Filiale Nord"}});
    std::vector<DB::TID> items;
    for (const char* table : {"DEVICE", "CUSTOMER", "MANUFACTURER"})
        items.push_back(Given(
            "T_EXPORT_FILTER_ITEM",
            {{"K_EXPORT_FILTER_ID", filter}, {"F_ITEM_NO", int(items.size()) + 1}, {"K_TABLE_ID", TableOf(table)}}));
    const QString types =
        Value("F_DISPLAY_LABEL from T_EXPORT_FILTER_TABLE where F_TABLE_NAME = 'DEV_TYPE'").ToString();
    DB::RefreshDataSet(module->GetLST_DataSet());
    ASSERT_TRUE(module->LocateID(filter));
    InNextDialog([&](Form& dialog) {
        dialog.Page("Filter");
        ASSERT_TRUE(module->Items()->LocateID(items[2]));
        dialog.Press("fBtn_ItemUp");
        dialog.Press("fBtn_ItemUp");
        dialog.Press("fBtn_ItemUp"); // already first: stays
        EXPECT_EQ(DB::GetID(module->Items(), "K_ID"), items[2]);
        ASSERT_TRUE(module->Items()->LocateID(items[0]));
        dialog.Press("fBtn_ItemDown");
        dialog.Page("&Detail");
        dialog.Screenshot("ExportFilter_ItemDetail");
        InNextDialog([&](Form& catalogue) { catalogue.DoubleClickRow(types); });
        dialog.Focus("fCB_LT_DISPLAY_LABEL");
        dialog.Key("Strg+Eingabe");
        EXPECT_EQ(dialog.Text("fCB_LT_DISPLAY_LABEL"), types);
        dialog.Press("OK");
    });
    EXPECT_TRUE(module->DLG_EditRecord());
    EXPECT_EQ(Value("list(LT_TABLE_NAME, ' ') from (select LT_TABLE_NAME from V_EXPORT_FILTER_ITEM "
                    "where K_EXPORT_FILTER_ID = ? order by F_ITEM_NO)",
                    filter)
                  .ToString(),
              "MANUFACTURER CUSTOMER DEV_TYPE");
}

} // namespace
