#include "tests/support/Database.h"
#include "tests/support/Firebird.h"
#include "tests/support/Test.h"

#include "Model/FirstStart.h"
#include "Platform/Files.h"
#include "RO/SchemaUpdater.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>

using testing::AllOf;
using testing::EndsWith;
using testing::SizeIs;
using testing::StartsWith;

namespace {

QString DataFile() {
    return VX::GetDefaultDataLogin().Database;
}

QString AdminFile() {
    return VX::GetDefaultAdminLogin().Database;
}

/// Every column, index, trigger, generator and procedure, and the definition numbers.
QStringList Structure(TUDAC_Database& connection, const QString& infoTable) {
    QStringList found;
    for (const char* sql :
         {"select trim(RDB$RELATION_NAME) || '.' || trim(RDB$FIELD_NAME) || ' ' || RDB$FIELD_POSITION "
          "from RDB$RELATION_FIELDS where RDB$SYSTEM_FLAG = 0",
          "select trim(RDB$INDEX_NAME) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
          "select trim(RDB$TRIGGER_NAME) || ' ' || cast(RDB$TRIGGER_SOURCE as varchar(8000)) from RDB$TRIGGERS "
          "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
          "select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where RDB$SYSTEM_FLAG = 0",
          "select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES"})
        for (auto rows = connection.Select(sql); rows.Next();)
            found << rows[0].ToString();
    found << connection.SelectValue("select F_DEF_NO || '/' || F_CUSTOM_DEF_NO from " + infoTable).ToString();
    found.sort();
    return found;
}

/// The engine's full check; its findings go to the standard error. After a process was killed, pages that it had
/// claimed and never used are warnings, which are no damage.
void ExpectValid(const QString& file, bool afterKill = false) {
    const auto validation = ValidateDatabase(file);
    EXPECT_EQ(validation.ExitCode, 0);
    const std::string findings = validation.Output + validation.Errors;
    if (afterKill)
        EXPECT_THAT(findings, Not(HasSubstr("errors\t")));
    else
        EXPECT_EQ(findings, "");
}

/// Makes the main view of a table as a database made before one of its columns has it.
void MakeViewWithout(TUDAC_Database& connection, VXRO::EClass table, const QString& column) {
    MR::CDatabase database(connection);
    database.CheckDatabaseFormat();
    auto def = database.Def().getItem(table);
    def.Fields.erase(std::ranges::find(def.Fields, column, &RO::CFieldDef::Name));
    connection.Execute(database.Def().CreateViewStatement(def));
}

CProgramResult StartAndExit(const QStringList& more = {}) {
    return RunProgram("VX", QStringList{"-Exit"} + more);
}

/// Then disconnects, and has the engine check the file.
/// `afterStop`: an earlier start ended in the middle of an update, which may leave pages claimed and never used.
void ExpectASecondStartToChangeNothing(TUDAC_Database& connection, const QString& infoTable, bool afterStop = false) {
    const auto& file = connection.Login.Database;
    const auto before = Structure(connection, infoTable);
    const auto backups = UpgradeBackupsOf(file);
    const auto second = StartAndExit();
    EXPECT_EQ(second.ExitCode, 0) << second.Errors;
    EXPECT_THAT(second.Errors, Not(HasSubstr("Sicherung")));
    EXPECT_EQ(UpgradeBackupsOf(file), backups);
    EXPECT_EQ(Structure(connection, infoTable), before);
    connection.Disconnect();
    ExpectValid(file, afterStop);
}

/// A value that a column of this type keeps as it is.
Variant SampleFor(const RO::CFieldDef& field) {
    switch (field.Type) {
    case kFT_String:
    case kFT_Memo:
        return QString("Wert für %1").arg(field.Name).left(field.Size > 0 ? field.Size : 1000);
    case kFT_SmallInt:
    case kFT_Integer:
    case kFT_Largeint:
        return 7;
    case kFT_Float:
    case kFT_Currency:
        return 1.5;
    case kFT_Date:
        return QDate(2025, 3, 3);
    default:
        return {};
    }
}

class OlderDataDatabase : public testing::TestWithParam<const char*> {};

INSTANTIATE_TEST_SUITE_P(States, OlderDataDatabase,
                         testing::Values("data-before-test-spec-item-view", "data-before-unit-column"));

TEST_P(OlderDataDatabase, IsBroughtUpToDateOnceWithItsRowsAndCustomFieldsAndStoresEveryField) {
    InstallDatabases();
    InstallOldDatabase(GetParam(), DataFile());
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    // As the administration tool adds them.
    for (const char* sql :
         {"alter table CUSTOMER add CF_FARBE varchar(20)", "alter table TEST_SPEC_ITEM add CF_PRUEFER varchar(40)",
          "update CUSTOMER set CF_FARBE = 'blau' where CUST_ID = 2001",
          "update T_DB_INFO set F_CUSTOM_DEF_NO = F_CUSTOM_DEF_NO + 1"})
        connection.Execute(sql);
    connection.Disconnect();

    const auto first = StartAndExit();
    EXPECT_EQ(first.ExitCode, 0) << first.Errors;
    const auto backups = UpgradeBackupsOf(DataFile());
    ASSERT_THAT(backups, SizeIs(1));
    EXPECT_THAT(backups[0].toStdString(), testing::StartsWith("VXDB_11_GER_Definition_11001_"));
    // Closed to others, as the database is.
    EXPECT_FALSE(QFile::permissions(QFileInfo(DataFile()).dir().filePath(backups[0])) &
                 (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_THAT(first.Errors, HasSubstr("Sicherung des alten Stands liegt in " +
                                        (QFileInfo(DataFile()).dir().filePath(backups[0])).toStdString()));

    connection.Connect();
    MR::CDatabase database(connection);
    database.CheckDatabaseFormat();
    const auto& customerDef = database.Def().getItem(VXRO::kCustomer);
    std::vector<const RO::CFieldDef*> entered;
    for (const auto& field : customerDef.Fields)
        if (field.IsStored() && field.No != customerDef.KeyFieldNos.front() && !field.IsBookkeeping)
            entered.push_back(&field);
    auto customer = database.CreateRecord(VXRO::kCustomer);
    for (const auto* field : entered)
        customer->Set(field->Name, SampleFor(*field));
    customer->Save();
    auto row = connection.Select("select * from CUSTOMER where CUST_ID = ?", customer->GetId());
    ASSERT_TRUE(row.Next());
    for (const auto* field : entered)
        EXPECT_EQ(row[field->Name].ToString(), SampleFor(*field).ToString()) << field->Name.toStdString();

    auto old = database.GetRecord(VXRO::kCustomer, {Variant(2001)});
    ASSERT_TRUE(old);
    old->Set("NAME2", "Zweigstelle");
    old->Save();
    auto device = database.GetRecord(VXRO::kDevice, {Variant(2003)});
    ASSERT_TRUE(device);
    device->Set("SERIAL_NO", "S-3.3.25");
    device->Save();
    auto report = database.CreateRecord(VXRO::kTestReport);
    report->Set("DEV_ID", 2003);
    report->Set("REPORT_NO", "P-0002");
    report->Set("TEST_DATE", QDate(2026, 3, 3));
    report->Save();

    EXPECT_EQ(connection.SelectValue("select CF_FARBE || NAME2 from CUSTOMER where CUST_ID = 2001"), "blauZweigstelle");
    EXPECT_EQ(connection.SelectValue("select count(*) from TEST_REPORT where DEV_ID = 2003").ToInt(), 2);
    // The view that the update has made keeps the custom column, and the new column of the due dates is there.
    EXPECT_EQ(connection.SelectValue("select count(CF_PRUEFER) + count(*) from V_TEST_SPEC_ITEM").ToInt(),
              connection.SelectValue("select count(*) from TEST_SPEC_ITEM").ToInt());
    EXPECT_EQ(connection.SelectValue("select count(LD_STATUS_ID) from VD_DUE_DATE").ToInt(), 0);

    ExpectASecondStartToChangeNothing(connection, "T_DB_INFO");
}

TEST(OlderAdminDatabase, OfTheFirstDefinitionGetsTheEmployeeNumberOnceAndTheProgramRuns) {
    InstallDatabases();
    InstallOldDatabase("admin-1000", AdminFile());
    const auto first = StartAndExit();
    EXPECT_EQ(first.ExitCode, 0) << first.Errors;
    const auto backups = UpgradeBackupsOf(AdminFile());
    ASSERT_THAT(backups, SizeIs(1));
    EXPECT_THAT(backups[0].toStdString(), testing::StartsWith("ADMIN_DB_Definition_1000_"));

    TUDAC_Database connection;
    connection.Login = VX::GetDefaultAdminLogin();
    connection.Connect();
    const auto view = ColumnOf(connection, "select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS "
                                           "where RDB$RELATION_NAME = 'VU_USER' order by RDB$FIELD_POSITION");
    const auto ofItsTime = QString("K_ID K_USER_GROUP_ID F_USER_NAME F_PASSWORD F_USER_NO F_WORKSTATION_NO "
                                   "F_RPLI_BRANCH_NO F_EMPLOYEE_NO F_FIRST_NAME F_LAST_NAME F_TELEPHONE_NO F_NOTE "
                                   "F_SQL_USER_NAME F_SQL_PASSWORD F_SQL_ROLE L_USER_GROUP_NAME")
                               .split(' ');
    EXPECT_EQ(view.mid(0, ofItsTime.size()), ofItsTime);
    EXPECT_THAT(view, testing::IsSupersetOf({"F_E_MAIL", "F_FB_PASSWORD", "F_MS_PASSWORD", "F_WEB_FILTER"}));
    EXPECT_EQ(connection.SelectValue("select F_DEF_NO || '/' || F_CUSTOM_DEF_NO from TU_DB_INFO"), "10500/1");
    EXPECT_EQ(connection.SelectValue("select F_FIRST_NAME || L_USER_GROUP_NAME || coalesce(F_EMPLOYEE_NO, '-') "
                                     "from VU_USER where K_ID = -1"),
              "SystemAdministratoren-");
    EXPECT_EQ(connection.SelectValue("select count(*) from TU_USER_GROUP where F_USER_GROUP_NAME = 'Prüfer'"), 1);

    ExpectASecondStartToChangeNothing(connection, "TU_DB_INFO");
}

TEST(OlderAdminDatabase, OfTheFirstDefinitionWithCustomFieldsKeepsThemAndGetsTheEmployeeNumber) {
    InstallDatabases();
    InstallOldDatabase("admin-1000", AdminFile());
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultAdminLogin();
    connection.Connect();
    for (const char* sql :
         {"alter table TU_USER add \"CF_Kürzel\" varchar(10)",
          "update TU_USER set \"CF_Kürzel\" = 'SY' where K_ID = -1", "update TU_DB_INFO set F_CUSTOM_DEF_NO = 1"})
        connection.Execute(sql);

    const auto result = StartAndExit();
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(connection.SelectValue("select \"CF_Kürzel\" || coalesce(F_EMPLOYEE_NO, '-') || L_USER_GROUP_NAME "
                                     "from VU_USER where K_ID = -1"),
              "SY-Administratoren");
    EXPECT_EQ(connection.SelectValue("select F_DEF_NO || '/' || F_CUSTOM_DEF_NO from TU_DB_INFO"), "10500/1");
}

TEST(OlderDataDatabase, Of10007GetsTheTwoTriggerEventsAndTheFixedRowsItLacksOnce) {
    InstallDatabases();
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    connection.Execute("delete from LU_TAB_TRIGGER_EVENT");
    connection.Execute("delete from LU_YES_NO_NA where LU_NO = 2");
    connection.Execute("update T_DB_INFO set F_DEF_NO = 10007");
    const auto rows = [&] {
        return ColumnOf(connection, "select K_ID || F_TEXT from LU_TAB_TRIGGER_EVENT union all "
                                    "select LU_NO || TEXT from LU_YES_NO_NA order by 1");
    };

    EXPECT_EQ(StartAndExit().ExitCode, 0);
    EXPECT_THAT(rows(), testing::UnorderedElementsAre("0Nein", "1Ja", "2Entfällt", "26BeforeUpdate", "27AfterUpdate"));
    EXPECT_EQ(connection.SelectValue("select F_DEF_NO from T_DB_INFO"), 11001);
    // Deleted in a database of the program's own number, they stay deleted.
    connection.Execute("delete from LU_TAB_TRIGGER_EVENT where K_ID = 27");
    connection.Execute("delete from LU_YES_NO_NA where LU_NO = 2");
    EXPECT_EQ(StartAndExit().ExitCode, 0);
    EXPECT_THAT(rows(), testing::UnorderedElementsAre("0Nein", "1Ja", "26BeforeUpdate"));
    EXPECT_THAT(UpgradeBackupsOf(DataFile()), SizeIs(1));
}

TEST(OlderDataDatabase, OnAServerIsBackedUpBesideItByTheServer) {
    InstallDatabases();
    const CFirebirdServer server;
    TUDAC_Database connection;
    connection.Login = server.Login("Alt.fdb");
    InstallOldDatabase("data-before-test-spec-item-view", connection.Login.Database);
    connection.Connect();
    MR::CDatabase database(connection);
    const auto update = database.CheckAndUpdateSchema();
    EXPECT_THAT(update.Changes, Contains("Sicht V_TEST_SPEC_ITEM"));
    EXPECT_THAT(UpgradeBackupsOf(connection.Login.Database), ElementsAre(QFileInfo(update.BackupFile).fileName()));
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr(update.BackupFile.toStdString())));
    EXPECT_TRUE(database.CheckAndUpdateSchema().Changes.isEmpty());
    // A database whose workstations use no role of their own gets none.
    EXPECT_TRUE(connection.SelectValue("select 1 from RDB$ROLES where RDB$ROLE_NAME = 'VX_USER'").IsNull());
}

/// The role of the workstations, granted before the update, is granted on what the update adds.
TEST(OlderDataDatabase, OnAServerGivesTheWorkstationsRoleItsRightsOnWhatIsNew) {
    InstallDatabases();
    CFirebirdServer server;
    TUDAC_Database connection;
    connection.Login = server.Login("Alt.fdb");
    InstallOldDatabase("data-before-test-spec-item-view", connection.Login.Database);
    server.Isql("Alt.fdb", {}, {"-i", InstallationPath("ProgramData/Server/Role.sql")});
    server.Isql("Alt.fdb", "create user WS01 password 'Platz 1'; grant VX_USER to WS01; commit;");
    connection.Connect();
    MR::CDatabase database(connection);
    EXPECT_THAT(database.CheckAndUpdateSchema().Changes, Contains("Sicht V_TEST_SPEC_ITEM"));

    TUDAC_Database workstation;
    workstation.Login = server.Login("Alt.fdb");
    workstation.Login.UserName = "WS01";
    workstation.Login.Password = "Platz 1";
    workstation.Login.Role = "VX_USER";
    workstation.Connect();
    EXPECT_EQ(workstation.SelectValue("select count(*) from V_TEST_SPEC_ITEM").ToInt(),
              workstation.SelectValue("select count(*) from TEST_SPEC_ITEM").ToInt());
}

TEST(OlderDataDatabase, StoppedHalfwayIsWholeAndTheNextStartEndsTheWork) {
    InstallDatabases();
    InstallOldDatabase("data-before-unit-column", DataFile());
    {
        CProgram program("VX", {"-Exit"});
        QDir folder = QFileInfo(DataFile()).dir();
        folder.setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        const auto before = folder.count();
        // As soon as the backup has begun, beside the database, or the program has ended.
        WaitFor([&] { return folder.count() > before || program.Process().state() == QProcess::NotRunning; }, 60'000);
        program.Process().kill();
        program.Wait();
    }
    ExpectValid(DataFile(), true);
    EXPECT_THAT(UpgradeBackupsOf(DataFile()), testing::SizeIs(testing::Le(1)));

    const auto next = StartAndExit();
    EXPECT_EQ(next.ExitCode, 0) << next.Errors;
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    EXPECT_EQ(connection.SelectValue("select count(*) from CUSTOMER where CUST_ID = 2001"), 1);
    EXPECT_EQ(connection.SelectValue("select count(UNIT) + count(*) from FUNC_ELEC_SAFETY"),
              connection.SelectValue("select count(*) from FUNC_ELEC_SAFETY"));
    EXPECT_EQ(connection.SelectValue("select count(*) from V_TEST_SPEC_ITEM"), 0);
    connection.Disconnect();
    ExpectValid(DataFile(), true);
}

TEST(OlderDataDatabase, GetsTheWiderTextColumnsOfTheDefinitionsWithTheirRows) {
    InstallDatabases();
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    // As a database made when the texts of the groups were shorter, and those of the salutations, a key.
    for (const char* sql : {"drop table LU_KIND_GROUP",
                            "create table LU_KIND_GROUP (LU_NO bigint not null primary key, TEXT varchar(12))",
                            "insert into LU_KIND_GROUP values (1, 'Werkzeug')", "drop table LU_SALUTATION",
                            "create table LU_SALUTATION (SALUTATION varchar(4) not null primary key)"})
        connection.Execute(sql);

    const auto result = StartAndExit();
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_THAT(result.Errors, HasSubstr("Spalte LU_KIND_GROUP.TEXT mit 40 statt 12 Zeichen"));
    EXPECT_THAT(result.Errors, Not(HasSubstr("LU_SALUTATION")));
    connection.Execute("insert into LU_KIND_GROUP values (2, 'Elektrowerkzeug für Baustellen')");
    EXPECT_THAT(ColumnOf(connection, "select TEXT from LU_KIND_GROUP order by 1"),
                ElementsAre("Elektrowerkzeug für Baustellen", "Werkzeug"));
}

TEST(OlderDataDatabase, WhoseRowsFailedAfterItsNewColumnsWereCommittedGetsTheirDefaultsOnTheNextTry) {
    InstallDatabases();
    InstallOldDatabase("data-before-unit-column", DataFile());
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    // As a database made before the status of the users: its view without the column, then the column gone.
    MakeViewWithout(connection, VXRO::kDevice, "USER_STATUS");
    // The first writing of the rows fails, as it would when the program were stopped between the two commits.
    for (const char* sql :
         {"alter table DEVICE drop USER_STATUS", "create generator G_STOP", "create exception E_STOP 'Angehalten'",
          "create trigger BU_STOP for DEVICE before update as begin "
          "if (gen_id(G_STOP, 1) = 1) then exception E_STOP; end"})
        connection.Execute(sql);

    const auto result = StartAndExit();
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_EQ(connection.SelectValue("select gen_id(G_STOP, 0) from RDB$DATABASE").ToInt(), 2);
    EXPECT_EQ(connection.SelectValue("select USER_STATUS from DEVICE where DEV_ID = 2003"), "A");
    EXPECT_EQ(connection
                  .SelectValue("select count(*) from RDB$RELATION_FIELDS where RDB$DESCRIPTION is not null "
                               "and RDB$SYSTEM_FLAG = 0")
                  .ToInt(),
              0);
    ExpectASecondStartToChangeNothing(connection, "T_DB_INFO");
}

TEST(OlderDataDatabase, StoppedAfterItsNewColumnsWereCommittedGetsTheGuardOfItsReportsOverThemOnTheNextStart) {
    InstallDatabases();
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    // As made before the name of the tester, with a guard of the reports that did not yet name it.
    MakeViewWithout(connection, VXRO::kTestReport, "TESTER_NAME");
    // A table in the way of the first view of the procedures and triggers stops the update after its new columns.
    for (const char* sql : {"create or alter trigger BUD_TEST_REPORT for TEST_REPORT before update or delete as "
                            "begin end",
                            "alter table TEST_REPORT drop TESTER_NAME", "drop view VHA_QUESTION_LIST",
                            "create table VHA_QUESTION_LIST (A integer)"})
        connection.Execute(sql);
    connection.Disconnect();
    const auto stopped = StartAndExit();
    EXPECT_NE(stopped.ExitCode, 0);
    EXPECT_THAT(stopped.Errors, HasSubstr("Ein Teil der Änderungen ist schon geschrieben"));

    connection.Connect();
    EXPECT_EQ(connection.SelectValue("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                     "'TEST_REPORT' and RDB$FIELD_NAME = 'TESTER_NAME'"),
              1);
    connection.Execute("drop table VHA_QUESTION_LIST");
    connection.Disconnect();
    const auto next = StartAndExit();
    EXPECT_EQ(next.ExitCode, 0) << next.Errors;
    connection.Connect();
    EXPECT_THAT(connection
                    .SelectValue("select cast(RDB$TRIGGER_SOURCE as varchar(8000)) from RDB$TRIGGERS "
                                 "where RDB$TRIGGER_NAME = 'BUD_TEST_REPORT'")
                    .ToString()
                    .toStdString(),
                HasSubstr("new.TESTER_NAME is distinct from old.TESTER_NAME"));
    EXPECT_EQ(connection.SelectValue("select count(*) from VHA_QUESTION_LIST").ToInt(), 0);
    ExpectASecondStartToChangeNothing(connection, "T_DB_INFO", true);
}

TEST(OlderDataDatabase, GetsTheViewsAndProceduresWhoseTextTheDefinitionsHaveChangedUnderTheSameName) {
    InstallDatabases();
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    {
        // As made when the customer of a location was shown otherwise.
        MR::CDatabase database(connection);
        database.CheckDatabaseFormat();
        const auto& location = database.Def().getItem(VXRO::kLocation);
        const auto& acronym = *location.Fields.Find("LC_ACRONYM");
        auto old = database.Def().CreateViewStatement(location);
        ASSERT_GT(old.replace(acronym.Expression + " as LC_ACRONYM", "cast('alt' as varchar(80)) as LC_ACRONYM")
                      .count("'alt'"),
                  0);
        connection.Execute(old);
        // And one that a newer program has made, with a column of its own.
        const auto& device = database.Def().getItem(VXRO::kDevice);
        connection.Execute(database.Def().CreateViewStatement(device).replace(
            "\nfrom " + device.TableName, ",\n    1 as F_NEU\nfrom " + device.TableName));
    }
    const auto customerOfLocation = [&] {
        return connection.SelectValue("select LC_ACRONYM from C_LOCATION where CUST_ID = -1").ToString();
    };
    const auto customerAcronym = connection.SelectValue("select F_ACRONYM from CUSTOMER where CUST_ID = -1").ToString();
    const auto procedure = [&] {
        return connection.SelectValue("select cast(RDB$PROCEDURE_SOURCE as varchar(8000)) from RDB$PROCEDURES "
                                      "where RDB$PROCEDURE_NAME = 'SP_GEN_DEVICE_NO'");
    };
    const auto procedureOfToday = procedure();
    ASSERT_EQ(customerOfLocation(), "alt");

    // The same number, as the databases of earlier states have: the view is told apart by its text.
    const auto sameNumber = StartAndExit();
    EXPECT_EQ(sameNumber.ExitCode, 0) << sameNumber.Errors;
    EXPECT_THAT(sameNumber.Errors, HasSubstr("Sicht C_LOCATION"));
    EXPECT_THAT(sameNumber.Errors, Not(HasSubstr("Sicht C_DEVICE")));
    EXPECT_EQ(connection.SelectValue("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'C_DEVICE' "
                                     "and RDB$FIELD_NAME = 'F_NEU'"),
              1);
    // A connection keeps the views that it has read as they were.
    connection.Disconnect();
    connection.Connect();
    EXPECT_EQ(customerOfLocation(), customerAcronym);
    // An older number, whose procedures may have other bodies under the same names.
    connection.Execute("create or alter procedure SP_GEN_DEVICE_NO (I_CUST_ID bigint) returns (DEV_NO integer) as "
                       "begin DEV_NO = 1; suspend; end");
    connection.Execute("update T_DB_INFO set F_DEF_NO = F_DEF_NO - 1");
    const auto older = StartAndExit();
    EXPECT_EQ(older.ExitCode, 0) << older.Errors;
    EXPECT_EQ(procedure(), procedureOfToday);
    ExpectASecondStartToChangeNothing(connection, "T_DB_INFO");
}

TEST(OlderDataDatabase, IsBackedUpToAFileOfItsOwnWhereALinkStandsUnderTheBackupsName) {
    InstallDatabases();
    InstallOldDatabase("data-before-unit-column", DataFile());
    const auto target = QFileInfo(DataFile()).dir().filePath("Notizen.txt");
    Platform::WriteFile(target, "bleibt");
    QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // Under each name that the backup may take in the next seconds.
    const auto now = QDateTime::currentDateTime();
    DB::CDbLoginData login;
    login.Database = DataFile();
    const auto name = RO::UpgradeBackupFile(login, 11001);
    const auto stamp = now.toString("yyyy-MM-dd_HH-mm-ss");
    for (int second = 0; second < 60; ++second)
        QFile::link(target, QString(name).replace(stamp, now.addSecs(second).toString("yyyy-MM-dd_HH-mm-ss")));

    const auto result = StartAndExit();
    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_TRUE(Platform::ReadFile(target) == "bleibt") << "the file behind the link stays as it was";
    const auto backups = UpgradeBackupsOf(DataFile());
    const auto written = std::ranges::find_if(backups, [&](const QString& backup) {
        return !QFileInfo(QFileInfo(DataFile()).dir().filePath(backup)).isSymLink();
    });
    ASSERT_NE(written, backups.end());
    const QFileInfo backup(QFileInfo(DataFile()).dir().filePath(*written));
    EXPECT_GT(backup.size(), 100'000);
    EXPECT_EQ(backup.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());
}

TEST(OlderDataDatabase, ThatCannotBeBroughtUpToDateStaysAsItWasAndIsNotOpened) {
    InstallDatabases();
    InstallOldDatabase("data-before-unit-column", DataFile());
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    // In the way of the view of that name.
    connection.Execute("create table V_TEST_SPEC_ITEM (A integer)");
    const auto units = [&] {
        return connection.SelectValue("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = "
                                      "'FUNC_ELEC_SAFETY' and RDB$FIELD_NAME = 'UNIT'");
    };

    const auto result = StartAndExit();
    EXPECT_NE(result.ExitCode, 0);
    EXPECT_THAT(result.Errors, HasSubstr("ließ sich nicht auf den Stand dieses Programms bringen. Sie ist unverändert "
                                         "geblieben. Die Sicherung des alten Stands liegt in"));
    EXPECT_EQ(units(), 0);
    EXPECT_EQ(connection.SelectValue("select F_DEF_NO from T_DB_INFO"), 11001);
    EXPECT_THAT(UpgradeBackupsOf(DataFile()), SizeIs(1));
}

TEST(OlderDataDatabase, OpensInTwoProgramsStartedAtOnce) {
    InstallDatabases();
    InstallOldDatabase("data-before-unit-column", DataFile());
    CProgram first("VX", {"-Exit"}), second("VX", {"-Exit"});
    for (auto* program : {&first, &second}) {
        const auto result = program->Wait();
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    }
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    EXPECT_EQ(connection.SelectValue("select count(*) from V_TEST_SPEC_ITEM"), 0);
}

TEST(NewerDatabase, IsRefusedWithBothNumbersAndLeftAsItIs) {
    InstallDatabases();
    TUDAC_Database connection;
    connection.Login = VX::GetDefaultDataLogin();
    connection.Connect();
    connection.Execute("update T_DB_INFO set F_DEF_NO = 11002");
    const auto before = Structure(connection, "T_DB_INFO");

    const auto result = StartAndExit();
    EXPECT_THAT(result.Errors, HasSubstr("Definitionsnummer 11002"));
    EXPECT_THAT(result.Errors, HasSubstr("bis zur Nummer 11001"));
    EXPECT_THAT(result.Errors, HasSubstr("neuere Version"));
    EXPECT_EQ(Structure(connection, "T_DB_INFO"), before);
    EXPECT_THAT(UpgradeBackupsOf(DataFile()), IsEmpty());
}

TEST(MissingDatabase, AtThePathThatTheProgramHasRecordedIsNotMadeAnew) {
    InstallDatabases();
    ASSERT_EQ(StartAndExit().ExitCode, 0);
    ASSERT_TRUE(QFile::remove(DataFile()));

    const auto result = StartAndExit();
    EXPECT_THAT(result.Errors, HasSubstr(DataFile().toStdString() + "\" wurde nicht gefunden"));
    EXPECT_FALSE(QFile::exists(DataFile()));
}

TEST(MissingDatabase, OfAdministrationIsNeitherMadeNorReplacedByALocalOneForDataOnAServer) {
    InstallDatabases();
    const auto serverData = QStringList{"-Database", "localhost:" + DataFile()};
    const auto withoutSettings = StartAndExit(serverData);
    EXPECT_NE(withoutSettings.ExitCode, 0);
    EXPECT_THAT(withoutSettings.Errors,
                HasSubstr("nennt keine Admin-Datenbank; gesucht wurde daher " + AdminFile().toStdString()));

    ASSERT_TRUE(QFile::remove(AdminFile()));
    const auto elsewhere = StartAndExit({"-AdminDatabase", "localhost/1:" + AdminFile()});
    EXPECT_NE(elsewhere.ExitCode, 0);
    EXPECT_THAT(elsewhere.Errors, HasSubstr("Admin-Datenbank localhost/1:" + AdminFile().toStdString()));
    EXPECT_FALSE(QFile::exists(AdminFile()));
}

} // namespace

/// What an opening that finds nothing to do keeps in the database lets the next one skip the catalogue; whatever is
/// changed behind the program's back is still found.
TEST(UpToDateDatabase, ChangedBehindTheProgramsBackGetsTheWholeCheckAgain) {
    struct CCase {
        std::vector<const char*> Sql;
        const char* Change;
        /// Restored from a backup before the check and again after the statements, as a routine upkeep does: the
        /// engine then numbers every table's format afresh.
        bool Restored = false;
    };
    const auto restore = [](TUDAC_Database& connection) {
        connection.Disconnect();
        const auto backup = connection.Login.Database + ".fbk";
        DB::BackupDatabase(connection.Login, backup);
        ASSERT_EQ(RunProgram(QStandardPaths::findExecutable("gbak"),
                             {"-rep", "-user", "sysdba", backup, connection.Login.Database})
                      .ExitCode,
                  0);
        QFile::remove(backup);
        connection.Connect();
    };
    for (const auto& [sql, change, restored] : std::vector<CCase>{
             {{"drop index IX_25_1"}, "Index IX_25_1"},
             {{"drop view V_TEST_SPEC_ITEM"}, "Sicht V_TEST_SPEC_ITEM"},
             {{"drop table LU_KIND_GROUP",
               "create table LU_KIND_GROUP (LU_NO bigint not null primary key, TEXT varchar(12))"},
              "Spalte LU_KIND_GROUP.TEXT mit 40 statt 12 Zeichen"},
             {{"alter table LU_KIND_GROUP drop TEXT"}, "Spalte LU_KIND_GROUP.TEXT"},
             {{"create or alter view VRM_CLIENT_INI as "
               "select K_ID, F_NAME, F_COMMENT, F_CLIENT_TYPE from TRM_CLIENT_INI"},
              "Sicht VRM_CLIENT_INI"},
             {{"drop generator G_HAZARD_ANALYSIS_NO"}, "Zähler G_HAZARD_ANALYSIS_NO"},
             {{"drop trigger BI_MANUFACTURER"}, "Trigger BI_MANUFACTURER"},
             {{"alter table LU_KIND_GROUP alter TEXT to F_TEXT"}, "Spalte LU_KIND_GROUP.TEXT"},
             // As many of each kind as before, one under another name.
             {{"drop index IX_25_1", "create index IX_25_9 on TEST_REPORT (REPORT_ID, TEST_DATE)"}, "Index IX_25_1"},
             {{"drop generator G_HAZARD_ANALYSIS_NO", "create generator G_HAZARD_ANALYSIS_NR"},
              "Zähler G_HAZARD_ANALYSIS_NO"},
             {{"drop trigger BI_MANUFACTURER",
               "create trigger BI_HERSTELLER for MANUFACTURER before insert as begin end"},
              "Trigger BI_MANUFACTURER"},
             // Of the same columns and types, one of another expression.
             {{"create or alter view VRM_CLIENT_INI as select\n    K_ID,\n    F_NAME,\n    F_COMMENT,\n"
               "    F_CLIENT_TYPE,\n    (select J1.F_TEXT from LU_RM_CLIENT_TYPE J1 "
               "where J1.K_ID = TRM_CLIENT_INI.K_ID) as L_CLIENT_TYPE\nfrom TRM_CLIENT_INI"},
              "Sicht VRM_CLIENT_INI"},
             {{"alter table LU_KIND_GROUP drop TEXT"}, "Spalte LU_KIND_GROUP.TEXT", true},
             // As after a program of other definitions.
             {{"comment on database is 'Definitionen vollständig geprüft: 0'"}, nullptr}}) {
        SCOPED_TRACE(change ? change : sql.front());
        InstallDatabases();
        TUDAC_Database connection;
        connection.Login = VX::GetDefaultDataLogin();
        connection.Connect();
        if (restored)
            restore(connection);
        {
            MR::CDatabase database(connection);
            EXPECT_THAT(database.CheckAndUpdateSchema().Changes, IsEmpty());
            EXPECT_THAT(database.CheckAndUpdateSchema().Changes, IsEmpty());
        }
        for (const char* statement : sql)
            connection.Execute(statement);
        if (restored)
            restore(connection);
        connection.Disconnect();
        const auto result = StartAndExit();
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        if (change) {
            EXPECT_THAT(result.Errors, HasSubstr(change));
        }
        connection.Connect();
        EXPECT_THAT(connection.SelectValue("select RDB$DESCRIPTION from RDB$DATABASE").ToString().toStdString(),
                    AllOf(StartsWith("Definitionen vollständig geprüft: "), Not(EndsWith(": 0"))));
        ExpectASecondStartToChangeNothing(connection, "T_DB_INFO");
    }
}
