#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include "AddIn/Interface/Numbers.h"
#include "Model/FirstStart.h"
#include "Platform/Files.h"
#include "RO/CustomDefs.h"
#include "RO/SchemaUpdater.h"

using namespace VXRO;
using testing::ThrowsMessage;

namespace {

using Definitions = CDatabaseTest;

void ExpectDatabaseToMatch(RO::ADatabase& database) {
    for (const auto* def : database.Def().GetPrioritySequence()) {
        SCOPED_TRACE(def->TableName.toStdString());
        const auto columns = database.Connection().Describe("select * from " + def->MainViewName);
        ASSERT_EQ(columns.size(), def->Fields.size());
        QSet<QString> labels;
        for (const auto& field : def->Fields) {
            SCOPED_TRACE(field.Name.toStdString());
            EXPECT_EQ(columns[field.No].Name, field.Name);
            EXPECT_EQ(columns[field.No].Type, field.Type);
            EXPECT_EQ(field.Type == kFT_String ? columns[field.No].Size : 0, field.Size);
            labels << field.DisplayLabel;
        }
        EXPECT_EQ(labels.size(), def->Fields.size()) << "Labels must be unique.";
        for (const auto& lookup : def->Lookups)
            EXPECT_TRUE(database.Connection().Select(lookup.Select, -1).Next());
    }
}

TEST_F(Definitions, DescribeBothDatabasesAsTheyAre) {
    ExpectDatabaseToMatch(Database);
    ExpectDatabaseToMatch(Admin());
    EXPECT_EQ(MR::CProcedures::GetDBVersionNo(Connection), MR::kDefNo);
    EXPECT_EQ(Database.Def().Find(kEI_Circuit), nullptr);
}

TEST_F(Definitions, KeepThePositionsThatAddInsRelyOn) {
    const auto& def = Database.Def();
    const std::tuple<int, int, const char*> fields[] = {{1, 2, "CUST_NO"},    {10, 2, "K_OWNER_ID"},
                                                        {27, 1, "REPORT_ID"}, {27, 4, "FUNC_NAME"},
                                                        {27, 5, "WS_DSCR"},   {40, 1, "NAME"}};
    for (const auto& [classNo, no, name] : fields)
        EXPECT_EQ(def.getItem(classNo).Fields.GetFieldNo(name), no) << name;

    const std::array<int, 3> references[] = {
        {3, 0, 1},     {4, 0, 1},     {5, 0, 1},     {9, 20, 122}, {10, 0, 1},    {25, 0, 10}, {25, 3, 11},
        {25, 5, 342},  {25, 8, 339},  {27, 3, 30},   {40, 2, 42},  {41, 1, 49},   {48, 2, 47}, {49, 3, 48},
        {120, 2, 268}, {121, 1, 120}, {126, 3, 464}, {463, 1, 9},  {463, 2, 475}, {463, 3, 6}, {463, 4, 126}};
    for (const auto& [classNo, no, target] : references)
        EXPECT_EQ(def.getItem(classNo).References.at(no).TargetClassNo, target) << classNo << " @" << no;
    EXPECT_EQ(def.Generators().at(11), "G_HAZARD_ANALYSIS_NO");
}

TEST_F(Definitions, ViewsFollowReferencesAndSurviveDanglingOnes) {
    GivenManyDevices(30, 2);
    EXPECT_EQ(Count("C_TEST_REPORT where LD_DEV_NO = 'D0000021' and LD_CUSTOMER = 'Kunde 1' and "
                    "LD_MANUFACTURER = 'Hersteller 1' and L_FINAL_RSLT = 'Bestanden'"),
              2);
    Given("LOCATION", {{"LOCATION_NAME", "Keller"}, {"CUST_ID", -2}});
    EXPECT_EQ(Count("C_LOCATION where LOCATION_NAME = 'Keller' and LC_ACRONYM is null"), 1);
    GivenEmployee("Erika", "Muster", {{"F_TESTER", 1}});
    EXPECT_EQ(Count("V_EMPLOYEE where L_TESTER = 'Ja' and L_EXTERNAL = 'Nein' and C_NAME = 'Muster, Erika'"), 1);
}

TEST_F(Definitions, ReportsGuardTheirDeviceAndOwnTheirResults) {
    const auto device = GivenDevice("1", {{"F_TAG_NO", ""}});
    GivenDevice("2", {{"F_TAG_NO", ""}});
    const auto report = GivenReport(device, {2024, 3, 15});
    Given("TEST_REPORT_ITEM", {{"REPORT_ID", report}, {"ITEM_NO", 1}});
    Given("TEST_RSLT", {{"REPORT_ID", report}, {"REPORT_ITEM_NO", 1}, {"ITEM_NO", 1}});

    EXPECT_THROW(GivenDevice("1"), DB::XDatabase);
    EXPECT_THROW(Connection.Execute("delete from DEVICE"), DB::XDatabase);
    Connection.Execute("update TEST_REPORT_ITEM set ITEM_NO = 2");
    EXPECT_EQ(Count("TEST_RSLT where REPORT_ITEM_NO = 2"), 1);
    Connection.Execute("delete from TEST_REPORT");
    EXPECT_EQ(Count("TEST_RSLT"), 0);
}

TEST_F(Definitions, ASecondConnectionCountsForAnUncommittedCustomer) {
    TUDAC_Database second;
    second.Login = Connection.Login;
    second.Connect();
    const auto next = [&](DB::TID id) {
        return second.SelectValue("execute procedure SP_GEN_DEVICE_NO(?)", id).ToInt();
    };

    DB::CTransaction transaction(Connection);
    const auto customer = GivenCustomer("ACME");
    EXPECT_THAT((std::vector{next(customer), next(customer), next(-1), next(4711), next(4711)}),
                ElementsAre(1, 2, 1, 1, 2));
    Connection.Execute("delete from CUSTOMER where CUST_ID = ?", customer);
    EXPECT_EQ(Count("CUSTOMER_GEN where CUST_ID = ?", customer), 0);
}

TEST_F(Definitions, AnOlderDatabaseGetsTheColumnsOfItsViewsThatItLacks) {
    const auto& device = Database.Def().getItem(kDevice);
    RO::CObjectDef older = device;
    std::erase_if(older.Fields, [](const RO::CFieldDef& field) { return field.Name == "L_LAST_RESULT"; });
    Connection.Execute(Database.Def().CreateViewStatement(older));
    EXPECT_THROW(Connection.Select("select L_LAST_RESULT from C_DEVICE"), DB::XDatabase);

    EXPECT_THAT(Database.CheckAndUpdateSchema().Changes, ElementsAre("Sicht C_DEVICE"));
    const DB::TID id = GivenDevice("1");
    GivenReport(id, {2025, 3, 3}, {{"FINAL_RSLT", 1}});
    EXPECT_EQ(Value("L_LAST_RESULT from C_DEVICE where DEV_ID = ?", id), Variant("Nicht bestanden"));
    ExpectDatabaseToMatch(Database);
}

TEST_F(Definitions, TakeInCustomColumnsAndLabels) {
    const auto change = [&](const std::vector<RO::CCustomField>& fields) {
        const bool changed = RO::ChangeCustomFields(Connection, Database.Def(), kDevice, fields);
        Database.CheckDatabaseFormat();
        return changed;
    };
    const auto& device = Database.Def().getItem(kDevice);
    // What the lookups give, which must stay when the custom columns move the fields.
    const auto lookups = [&] {
        QStringList names;
        for (const auto& lookup : device.Lookups)
            names << device.Fields[lookup.ResultFieldNos.front()].Name;
        return names;
    };
    const QStringList lookedUp = lookups();
    ASSERT_TRUE(lookedUp.contains("L_CUSTOMER"));
    const auto id = GivenDevice("1");
    change({{"", "CF_A", kFT_String, 5}, {"", "CF_B", kFT_Date}});
    Connection.Execute("update DEVICE set CF_A = 'rot'");
    EXPECT_EQ(Count("C_DEVICE where CF_A = 'rot'"), 1);

    change({{"", "CF_C", kFT_Integer}, {"CF_A", "CF_Farbe \"x\"", kFT_String, 20}});
    EXPECT_THROW(change({{"CF_C", "CF_C", kFT_Date}}), DB::XDatabase);
    EXPECT_EQ(Value(R"("CF_Farbe ""x""" from C_DEVICE where DEV_ID = ?)", id), Variant("rot"));
    EXPECT_EQ(lookups(), lookedUp);
    ExpectDatabaseToMatch(Database);

    auto field = *device.Fields.Find("CF_C");
    field.DisplayLabel = "Anzahl";
    field.GridIndex = 0;
    RO::WritePresentation(Database.Def(), kDevice, {field});
    MR::CDatabase other(Connection);
    other.CheckDatabaseFormat();
    const auto& seen = other.Def().getItem(kDevice);
    EXPECT_EQ(seen.Fields[seen.GetListFieldNos()[1]].DisplayLabel, "Anzahl");

    EXPECT_TRUE(change({}));
    EXPECT_FALSE(change({}));
    EXPECT_EQ(device.Fields.Find("CF_C"), nullptr);
}

TEST(DefinitionFiles, FaultsAreReportedWithTheirLine) {
    for (const char* line : {" A T0", " A -> NOWHERE", " A int from A.B", " A from A", " A int as {A}", " sort B",
                             " +NONE", " row 1 2", " set 1 ID", "table U 1 \"a\" \"b\"", "table"}) {
        Platform::WriteFile(TempPath("Database.def"), QByteArray("table T 1 \"a\" \"b\"\n ID key\n") + line);
        EXPECT_THAT([] { RO::ADatabaseDef def(TempPath()); }, ThrowsMessage<Exception>(HasSubstr("Zeile 3"))) << line;
    }
}

TEST(FirstStart, CreatesWhatIsMissingButNeverAnAdminDatabaseBesideDataNorADatabaseThatWasNamed) {
    const auto data = VX::GetDefaultDataLogin();
    const auto admin = VX::GetDefaultAdminLogin();
    const auto files = [&] { return QFileInfo(data.Database).dir().entryList(QDir::Files); };
    auto elsewhere = data;
    elsewhere.Database = TempPath("Other.FDB");

    VX::CreateMissingDefaultDatabases({.Data = elsewhere, .Admin = admin});
    EXPECT_THAT(files(), ElementsAre("ADMIN_DB.FDB"));
    EXPECT_FALSE(QFile::exists(elsewhere.Database));
    EXPECT_FALSE(QFile::permissions(admin.Database) & (QFile::ReadGroup | QFile::ReadOther));

    // Named before: moved or not mounted, not new.
    VX::CreateMissingDefaultDatabases({.Data = data, .IsDataNamed = true, .Admin = admin});
    EXPECT_THAT(files(), ElementsAre("ADMIN_DB.FDB"));

    Platform::WriteFile(data.Database, "something else");
    VX::CreateMissingDefaultDatabases({.Data = data, .Admin = admin});
    EXPECT_THROW(RO::CreateDatabase(data, *MR::CDatabase::LoadDef()), EFileError);
    EXPECT_EQ(Platform::ReadFile(data.Database), "something else");

    QFile::remove(admin.Database);
    EXPECT_THROW(VX::CreateMissingDefaultDatabases({.Data = data, .Admin = admin}), EFileError);
    QFile::remove(data.Database);
    EXPECT_THROW(VX::CreateMissingDefaultDatabases({.Data = data, .Admin = admin, .IsAdminNamed = true}), EFileError);
    auto onServer = data;
    onServer.setDatabaseURL("server:" + data.Database);
    EXPECT_THROW(VX::CreateMissingDefaultDatabases({.Data = onServer, .Admin = admin}), EFileError);
    EXPECT_THAT(files(), IsEmpty());
}

TEST(Numbers, DialogsLeadToTheirTables) {
    const std::pair<int, int> lists[] = {{-1, 0},  {2, 0},  {3, 1},   {10, 0},  {30, 0}, {33, 8},
                                         {39, 33}, {40, 0}, {57, 52}, {76, 67}, {77, 0}};
    for (const auto& [dialog, table] : lists)
        EXPECT_EQ(VX::DialogToTableDialog(KW::EDialog{dialog}), table) << dialog;
    for (const auto& [dialog, table] : {std::pair{6, 39}, {18, 51}, {27, 7}, {28, 0}, {32, 16}, {33, 0}})
        EXPECT_EQ(KW::DB_DialogToTableDialog(KW::EDB_Dialog{dialog}), table) << dialog;
}

} // namespace
