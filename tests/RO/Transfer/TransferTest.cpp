#include "Base/Services/StdTransfer.h"
#include "Model/FirstStart.h"
#include "Model/TestReport.h"
#include "Platform/Files.h"
#include "Platform/Secrets.h"
#include "RO/CustomDefs.h"
#include "RO/Transfer/Import.h"
#include "RO/Transfer/TransferDialog.h"
#include "Rights/Privileges.h"
#include "Rights/UserRights.h"
#include "tests/support/Database.h"
#include "tests/support/Test.h"

namespace {

constexpr int kCustomer = 1;
constexpr int kDevice = 10;
constexpr int kReport = 25;
const QDate kDay(2026, 3, 2);

/// A file with these lines from line 2 on.
QString FileWith(const QString& lines) {
    return "<PRAXIMO format='1' database='11001'>\n" + lines + "\n</PRAXIMO>\n";
}

class Transfer : public CDatabaseTest {
protected:
    QString Export(const RO::CIE_ExportFilters& filters) {
        RO::CIE_StdExportMulti exporter(Database, File);
        EXPECT_EQ(exporter.Execute(filters), RO::kIE_Ok) << exporter.Message().toStdString();
        return Platform::ReadTextFile(File);
    }

    QString ExportAll() { return Export(RO::FiltersOf(RO::GetExportableClasses(Database.Def()))); }

    RO::CIE_Counts Import(const QString& content, bool keepExisting = false) {
        Platform::WriteTextFile(File, content);
        RO::AIE_Import import(File, LogFile, Database, {}, keepExisting);
        EXPECT_EQ(import.Execute(), RO::kIE_Ok) << import.Message().toStdString();
        return import.Counts();
    }

    void ExpectNoWrites(const QString& content) {
        Connection.OnMonitor = [](const QString& sql) {
            EXPECT_FALSE(sql.startsWith("insert") || sql.startsWith("update")) << sql.toStdString();
        };
        const auto counts = Import(content);
        Connection.OnMonitor = nullptr;
        EXPECT_EQ(counts.Inserted + counts.Updated, 0);
    }

    /// Goes on in a new database, whose keys are others.
    void StartAnew() {
        Connection.Disconnect();
        QFile::remove(VX::GetDefaultDataLogin().Database);
        QFile::remove(VX::GetDefaultAdminLogin().Database);
        InstallDatabases();
        Connection.Connect();
        Database.CheckDatabaseFormat();
        Connection.IncGenerator("G_ID", 50'000);
    }

    const QString File = TempPath("Daten.xml");
    const QString LogFile = TempPath("Daten.log");
};

TEST_F(Transfer, TheDemoIsValidAndSurvivesARoundTrip) {
    const QString demo = Platform::ReadTextFile(VX_DEMO_FILE);
    Import(demo);
    for (const int classNo : RO::GetExportableClasses(Database.Def())) {
        RO::CRecordManager* records = Database.GetRecordManager(classNo);
        ASSERT_NE(records, nullptr) << classNo;
        RO::CRecordCursor cursor(*records);
        for (bool found = cursor.Open(); found; found = cursor.Next())
            ASSERT_EQ(cursor.getCurrRecord()->Validate().GetMessage(), "") << classNo;
    }
    ExpectNoWrites(demo);

    const QString first = ExportAll();
    StartAnew();
    Import(first);
    EXPECT_TRUE(ExportAll() == first);
    EXPECT_EQ(Count("DEVICE"), 200);
    EXPECT_EQ(Count("TEST_REPORT where RA_INSERT_TIMESTAMP > ?", TDateTime(QDate::currentDate().addDays(-1))),
              Count("TEST_REPORT"));
    // The next numbers are free ones.
    EXPECT_EQ(Count("DEVICE D join CUSTOMER_GEN G on G.CUST_ID = D.CUST_ID where D.DEV_NO > G.DEV_NO_GEN"), 0);
    EXPECT_EQ(Count("CUSTOMER where CUST_ID > 0 and CUST_NO > lpad(gen_id(G_CUSTOMER_NO, 0), 4, '0')"), 0);
    EXPECT_EQ(Count("TEST_REPORT where REPORT_NO > lpad(gen_id(G_TEST_REPORT_NO, 0), 6, '0')"), 0);
}

TEST_F(Transfer, AnImportLooksEachRecordUpThroughKeysSoThatEachCostsTheSameAtAnySize) {
    const QString demo = Platform::ReadTextFile(VX_DEMO_FILE);
    QStringList tables;
    for (const int classNo : RO::GetExportableClasses(Database.Def()))
        tables << Database.Def().getItem(classNo).TableName;
    CPlanWatch watch(Connection);
    Import(demo); // Each record is looked for, and stored.
    Import(demo); // Each record is found.
    // No table read whole for a record, and no index walked in its order while another finds the rows.
    EXPECT_GT(watch.ExpectPlansByKey(tables), 10);
    EXPECT_EQ(Count("DEVICE"), 200);
}

TEST_F(Transfer, AnExportCarriesWhatItsRecordsReferToAndOwn) {
    const auto customer = GivenCustomer("A");
    const auto first = GivenDevice("1", {{"CUST_ID", customer}, {"TYPE_ID", GivenType("T")}});
    const auto second = GivenDevice("2", {{"K_OWNER_ID", first}});
    Connection.Execute("update DEVICE set K_OWNER_ID = ? where DEV_ID = ?", second, first);
    GivenDevice("3", {{"CUST_ID", GivenCustomer("B")}});
    Given("TD_DUE_DATE", {{"K_OWNER_ID", first}, {"K_TASK_ID", 1}});
    Given("T_VDE0100_REPORT", {{"K_CUSTOMER_ID", customer}});
    VXRO::CReportSnapshots::InsertSnapshot(Database, GivenReport(first, kDay, {{"K_DUE_DATE_ID", 777}}), 100);
    GivenReport(second, kDay);

    const QString file = Export({{kDevice, "L_CUSTOMER = 'A'"}});
    ExpectNoWrites(file);
    StartAnew();
    Import(file);
    EXPECT_EQ(Count("DEVICE A join DEVICE B on A.K_OWNER_ID = B.DEV_ID and B.K_OWNER_ID = A.DEV_ID"), 2);
    EXPECT_EQ(Count("DEVICE"), 2);
    EXPECT_EQ(Count("C_DEVICE where L_CUSTOMER = 'A' and LT_TYPE_NAME = 'T' and RA_UPDATE_TIMESTAMP is null"), 1);
    EXPECT_EQ(Count("TD_DUE_DATE where K_TASK_ID = 1"), 1);
    EXPECT_EQ(Count("T_VDE0100_REPORT"), 0);
    EXPECT_EQ(Count("TEST_REPORT"), 1);
    EXPECT_EQ(Count("TEST_REPORT natural join (select REPORT_ID from SNAPSHOT_DEVICE) where K_DUE_DATE_ID = -1"), 1);
    ExpectNoWrites(file);
}

TEST_F(Transfer, ValuesArriveExactly) {
    const auto addColumn = [&] {
        RO::ChangeCustomFields(Connection, Database.Def(), kCustomer, {{{}, "CF_Geprüft am", kFT_DateTime}});
        Database.CheckDatabaseFormat();
    };
    const QString text = QString::fromUtf8("<&\"'> \r\n\t\x01 _x0041_ _x0041\x02 \xEF\xBF\xBF 😀 ") + QChar(0);
    const TValues values = {{"MEMO", text},
                            {"NAME1", ""},
                            {"STATUS", nullptr},
                            {"PRICE_FACTOR", 0.1 + 0.2},
                            {"TRAVEL_TIME", 1e-300},
                            {"TRAVEL_EXPENSES", 12.3456},
                            {"SALUTATION", QString("😀").repeated(10)},
                            {"\"CF_Geprüft am\"", TDateTime(QDate(2026, 3, 29), QTime(2, 30, 1, 250))}};
    const QByteArray picture = QByteArray("\0\xFF\x80 ", 4).repeated(50'000);
    addColumn();
    GivenCustomer("A", values);
    GivenEmployee("Erika", "Muster", {{"F_SIGNATURE_IMAGE", picture}});

    const QString file = ExportAll();
    StartAnew();
    addColumn();
    Import(file);
    for (const auto& [column, value] : values)
        EXPECT_TRUE(Value(column + " from CUSTOMER where CUST_ID > 0") == value) << column.toStdString();
    EXPECT_TRUE(Value("F_SIGNATURE_IMAGE from TE_EMPLOYEE").ToBytes() == picture);
    ExpectNoWrites(file);
}

TEST_F(Transfer, RecordsThatShareTheirMatchColumnsStayApart) {
    const auto device = GivenDevice("1");
    for (const char* tester : {"Früh", "Spät"})
        GivenReport(device, kDay, {{"REPORT_NO", nullptr}, {"TESTER_NAME", tester}});
    const QString both = Export({{kDevice}});
    const QString late = Export({{kReport, "TESTER_NAME = 'Spät'"}});
    StartAnew();
    Import(both);
    EXPECT_EQ(Count("TEST_REPORT"), 2);
    ExpectNoWrites(both);
    ExpectNoWrites(late);
}

TEST_F(Transfer, UpdatesSpareProtectedRecordsAndCounters) {
    const auto device = GivenDevice("1", {{"REPORT_NO_GEN", 1}});
    for (const char* number : {"offen", "geschützt"}) {
        const auto report = GivenReport(device, kDay, {{"REPORT_NO", number}, {"TESTER_NAME", "Datei"}});
        Given("TEST_REPORT_ITEM", {{"REPORT_ID", report}, {"ITEM_NO", 1}});
        Given("TEST_RSLT", {{"REPORT_ID", report}, {"REPORT_ITEM_NO", 1}, {"ITEM_NO", 1}});
    }
    Connection.SetGeneratorValue("G_CUSTOMER_NO", 3);
    const QString file = Export({{kDevice}});
    Connection.SetGeneratorValue("G_CUSTOMER_NO", 9);
    Connection.Execute("update DEVICE set SERIAL_NO = 'hier', REPORT_NO_GEN = 5");
    Connection.Execute("delete from TEST_REPORT_ITEM");
    Connection.Execute("update TEST_REPORT set TESTER_NAME = 'hier', F_PROTECTED = iif(REPORT_NO = 'offen', 0, 1)");

    EXPECT_EQ(Import(file, true).Updated, 0);
    EXPECT_EQ(Import(file).Updated, 2);
    EXPECT_EQ(Count("DEVICE where SERIAL_NO is null and REPORT_NO_GEN = 5 and RA_UPDATE_TIMESTAMP is not null"), 1);
    EXPECT_EQ(Connection.IncGenerator("G_CUSTOMER_NO", 0), 9);
    EXPECT_EQ(Count("TEST_REPORT where TESTER_NAME = iif(REPORT_NO = 'offen', 'Datei', 'hier')"), 2);
    EXPECT_EQ(Count("TEST_RSLT S join TEST_REPORT R on R.REPORT_ID = S.REPORT_ID where R.REPORT_NO = 'offen'"), 1);
    EXPECT_EQ(Count("TEST_REPORT_ITEM"), 1);
    EXPECT_THAT(Platform::ReadFile(LogFile).toStdString(), HasSubstr("„geschützt“ weicht ab"));
}

TEST_F(Transfer, AReportIsProtectedOnlyAfterItsStepsHaveArrived) {
    const auto report = GivenReport(GivenDevice("1"), kDay);
    Given("TEST_REPORT_ITEM", {{"REPORT_ID", report}, {"ITEM_NO", 1}, {"WS_DSCR", "Entwurf"}});
    const QString draft = Export({{kReport}});
    Connection.Execute("update TEST_REPORT_ITEM set WS_DSCR = 'Endstand'");
    Connection.Execute("update TEST_REPORT set F_PROTECTED = 1");
    const QString finished = Export({{kReport}});
    StartAnew();
    for (const QString& file : {draft, finished, draft})
        Import(file);
    EXPECT_EQ(Export({{kReport}}), finished);
}

TEST_F(Transfer, AFaultyFileChangesNothingAndNamesTheLine) {
    const QString good = "<Counter name='G_CUSTOMER_NO' value='7'/><Table name='DEVICE'><Row DEV_ID='1' DEV_NO='1'/>\n";
    const auto row = [&](const QString& text) { return FileWith(good + text + "\n</Table>"); };
    const std::pair<QString, const char*> cases[] = {
        {"", "Zeile 1: Die Datei ist unvollständig"},
        {"<html/>", "Zeile 1: Dies ist keine"},
        {"<PRAXIMO format='1' database='10500'/>", "Zeile 1: Die Datei gehört"},
        {"<!DOCTYPE a [<!ENTITY e SYSTEM 'Daten.log'>]>" + row("<Row DEV_NO='2'/>"), "Zeile 1: Dokumenttypen"},
        {FileWith(good).chopped(12), "Zeile 3: Die Datei ist unvollständig"},
        {row("") + "<Table/>", "Zeile 6: Die Datei ist unvollständig"},
        {row("</Table><Table name='T_RECORD_LOCK'>"), "Zeile 3: Die Tabelle „T_RECORD_LOCK“"},
        {row("</Table><Counter name='G_ID' value='1'/><Table name='DEVICE'>"), "Zeile 3: Der Zähler"},
        {row("<Row DEV_NO='2' RA_INSERT_USER_NO='1'/>"), "Zeile 3: Die Tabelle DEVICE hat keine Spalte"},
        {row("<Row DEV_NO='" + QString(41, 'x') + "'/>"), "Zeile 3: DEV_NO (Inventar-Nr.) darf höchstens 40"},
        {row("<Row DEV_NO='2' NEXT_SAFETY_TEST='2026-02-30'/>"),
         "Zeile 3: „2026-02-30“ ist kein gültiger Wert für NEXT_SAFETY_TEST (Nächste Prüfung)."},
        {row("<Row DEV_NO='2' F_HAZARD_CLASS='3000000000'/>"), "Zeile 3: „3000000000“"},
        {row("<Row DEV_NO='2'><Row/></Row>"), "Zeile 3: Das Element"},
        {row("<Row SERIAL_NO='2'/>"), "Zeile 3: DEV_NO (Inventar-Nr.) braucht"},
        {row("<Row DEV_NO='1'/>"), "Zeile 3: Arbeitsmittel: Ein anderer Datensatz"},
        {row("<Row DEV_ID='1' DEV_NO='2'/>"), "Zeile 3: Der Schlüssel 1"},
        {row("<Row DEV_NO='2' CUST_ID='5'/>"), "Zeile 3: CUST_ID (Kunde) verweist"},
        {row("<Row DEV_NO='2' K_OWNER_ID='5'/>"), "Zeile 3: K_OWNER_ID (Übergeordnetes Arbeitsmittel) verweist"},
    };
    for (const auto& [content, message] : cases) {
        Platform::WriteTextFile(File, content);
        RO::AIE_Import import(File, LogFile, Database);
        EXPECT_EQ(import.Execute(), RO::kIE_Failed) << message;
        EXPECT_THAT(import.Message().toStdString(), HasSubstr(message));
        EXPECT_EQ(Count("DEVICE") + Connection.IncGenerator("G_CUSTOMER_NO", 0), 0) << message;
    }
}

TEST_F(Transfer, ACancelledOrRefusedRunChangesNothing) {
    RO::AIE_Import import(VX_DEMO_FILE, {}, Database);
    import.OnProgress = [](int percent) { return percent < 50;
};
EXPECT_EQ(import.Execute(), RO::kIE_Cancelled);
import.OnProgress = nullptr;
import.BeforeWrite = [](int classNo) { if (classNo == kDevice) throw Exception("Kein Recht");
}; // namespace
EXPECT_EQ(import.Execute(), RO::kIE_Failed);
EXPECT_EQ(Count("CUSTOMER where CUST_ID > 0"), 0);

GivenDevice("1");
GivenDevice("2");
Platform::WriteTextFile(File, "alt");
RO::CIE_StdExport exporter(File, {}, Database);
EXPECT_EQ(exporter.Execute(kDevice, "NO_SUCH_COLUMN = 1"), RO::kIE_Failed);
exporter.OnProgress = [](int percent) { return percent == 0; };
EXPECT_EQ(exporter.Execute(kDevice), RO::kIE_Cancelled);
EXPECT_EQ(RO::AIE_Import(File, File, Database).Execute(), RO::kIE_Failed);
EXPECT_EQ(Platform::ReadFile(File), "alt");
}

TEST_F(Transfer, AnExportShowsTheStateAtItsStart) {
    GivenReport(GivenDevice("1"), kDay);
    const QString before = Export({{kDevice}});
    TUDAC_Database other;
    other.Login = Connection.Login;
    other.Connect();
    RO::CIE_StdExport exporter(File, {}, Database);
    exporter.OnProgress = [&](int) { return other.Execute("delete from TEST_REPORT") >= 0; };
    EXPECT_EQ(exporter.Execute(kDevice), RO::kIE_Ok);
    EXPECT_EQ(Platform::ReadTextFile(File), before);
}

TEST_F(Transfer, UsersTravelWithoutTheirSecrets) {
    const auto user = Admin().CreateRecord(ADB::kU_User);
    user->Set("F_USER_NAME", "ERIKA");
    const QString hash = Platform::HashPassword("Ab (1)");
    user->Set("F_PASSWORD", hash);
    user->Set("F_FB_PASSWORD", "geheim");
    user->Save();
    EXPECT_EQ(RO::CIE_StdExportMulti(Admin(), File).Execute(RO::FiltersOf({ADB::kU_UserGroup, ADB::kU_UserSet})),
              RO::kIE_Ok);
    EXPECT_THAT(Platform::ReadFile(File).toStdString(), Not(HasSubstr("F_FB_PASSWORD")));
    EXPECT_FALSE(QFile::permissions(File).testFlag(QFile::ReadOther));

    Admin().Connection().Execute("update TU_USER set F_PASSWORD = null");
    EXPECT_EQ(RO::AIE_Import(File, {}, Admin()).Execute(), RO::kIE_Ok);
    EXPECT_EQ(user->Get("F_PASSWORD").ToString(), hash);
    EXPECT_EQ(user->Get("F_FB_PASSWORD").ToString(), "geheim");

    // A password as typed into a file arrives as its hash.
    Platform::WriteTextFile(File, Platform::ReadTextFile(File).replace(hash, "Ab (1)"));
    EXPECT_EQ(RO::AIE_Import(File, {}, Admin()).Execute(), RO::kIE_Ok);
    const QString stored =
        Admin().Connection().SelectValue("select F_PASSWORD from TU_USER where F_USER_NAME = 'ERIKA'").ToString();
    EXPECT_TRUE(Platform::VerifyPassword("Ab (1)", stored)) << stored.toStdString();
}

TEST_F(Transfer, TheDialogsStayOpenUntilTheyHaveSucceeded) {
    GivenDevice("1");
    InNextDialog([&](Form& dialog) {
        ChooseNextFile(File);
        dialog.Press("Datei wählen");
        dialog.Screenshot("StdExport");
        dialog.Press("Exportieren");
    });
    EXPECT_TRUE(Platform::Create<TRO_IE_StdExportDLG>()->Execute(Database, kDevice, "DEV_NO = '1'"));
    Connection.Execute("delete from DEVICE");

    InNextDialog([&](Form& dialog) {
        dialog.Type("fEd_File", File + ".fehlt");
        dialog.Press("Importieren");
        dialog.Type("fEd_File", File);
        dialog.Screenshot("StdImport");
        dialog.Press("Importieren");
    });
    EXPECT_TRUE(Platform::Create<TRO_IE_StdImportDLG>()->Execute(Database));
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Export ist abgeschlossen"), HasSubstr("kann nicht gelesen"),
                                        HasSubstr("1 neu")));
    EXPECT_EQ(Count("DEVICE"), 1);
}

TEST_F(Transfer, BothTakeTheirRight) {
    const auto group = Admin().CreateRecord(ADB::kU_UserGroup);
    group->Set("F_USER_GROUP_NAME", "Gäste");
    group->Save();
    Admin().Connection().Execute("insert into TU_USER (K_ID, K_USER_GROUP_ID, F_USER_NAME) values (1, ?, 'GAST')",
                                 group->GetId());
    Admin().Connection().Execute(
        "insert into TUR_TABLE (K_CLASS_ID, K_USER_GROUP_ID, F_PRIVILEGE_VISIBLE) values (?, ?, 1)", kDevice,
        group->GetId());
    ADB_UR::CUserRights rights(Admin(), Database.Def());
    rights.SetUserId(1);
    rights.MakeCurrent();
    EXPECT_THROW(VX::StdExport(kDevice), UR::XPrivilege);
    EXPECT_THROW(VX::StdImport(kDevice), UR::XPrivilege);
}

} // namespace
