// The roles that the installation ships for the databases on a Firebird server, run with the server's own tool.

#include "tests/support/Database.h"
#include "tests/support/Firebird.h"
#include "tests/support/Installation.h"
#include "tests/support/Test.h"

#include "Model/FirstStart.h"
#include "RO/CustomDefs.h"

namespace {

/// The privileges that a role holds on each object, as "OBJECT:SIUDXG".
QStringList PrivilegesOf(TUDAC_Database& database, const QString& role) {
    return ColumnOf(database, "select trim(RDB$RELATION_NAME) || ':' || list(trim(RDB$PRIVILEGE), '') "
                              "from (select RDB$RELATION_NAME, RDB$PRIVILEGE from RDB$USER_PRIVILEGES "
                              "where RDB$USER = '" +
                                  role +
                                  "' and RDB$FIELD_NAME is null order by RDB$PRIVILEGE) "
                                  "group by RDB$RELATION_NAME order by 1");
}

/// What each object of the database must hold: everything of a table, reading a view, running a procedure or a
/// function, drawing from a generator, raising an exception.
QStringList ExpectedOf(TUDAC_Database& database) {
    return ColumnOf(database,
                    "select name || ':' || trim(rights) from ("
                    "select trim(RDB$RELATION_NAME) as name, iif(RDB$VIEW_BLR is null, 'DISU', 'S') as rights "
                    "from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                    "union all select trim(RDB$PROCEDURE_NAME), 'X' from RDB$PROCEDURES "
                    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                    "union all select trim(RDB$GENERATOR_NAME), 'G' from RDB$GENERATORS "
                    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                    "union all select trim(RDB$EXCEPTION_NAME), 'G' from RDB$EXCEPTIONS "
                    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                    "union all select trim(RDB$FUNCTION_NAME), 'X' from RDB$FUNCTIONS "
                    "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PACKAGE_NAME is null) order by 1");
}

class ServerRole : public testing::Test {
protected:
    ServerRole() {
        InstallDatabases();
        QFile::copy(VX::GetDefaultDataLogin().Database, fServer.Login("Data.fdb").Database);
        QFile::copy(VX::GetDefaultAdminLogin().Database, fServer.Login("Admin.fdb").Database);
        fServer.Isql("Data.fdb", "create user WS01 password 'arbeit'; commit;");
    }

    void RunRole(const QString& fileName) {
        fServer.Isql(fileName, {}, {"-i", InstallationPath("ProgramData/Server/Role.sql")});
    }

    /// The workstation's login, with the role or without.
    std::unique_ptr<TUDAC_Database> AsWorkstation(const QString& fileName, const QString& role = "VX_USER") {
        auto database = std::make_unique<TUDAC_Database>();
        database->Login = fServer.Login(fileName);
        database->Login.UserName = "WS01";
        database->Login.Password = "arbeit";
        database->Login.Role = role;
        database->Connect();
        return database;
    }

    CFirebirdServer fServer;
};

TEST_F(ServerRole, GrantsTheDataOfEveryObjectAndNothingOfTheDefinitions) {
    // The role is made by the first run; a second, after a new table, grants it too.
    ASSERT_THROW(fServer.Isql("Data.fdb", "grant VX_USER to WS01;"), Exception);
    RunRole("Data.fdb");
    fServer.Isql("Data.fdb", "grant VX_USER to WS01; create table T_LATER (K_ID bigint); commit;");
    RunRole("Data.fdb");

    TUDAC_Database admin;
    admin.Login = fServer.Login("Data.fdb");
    admin.Connect();
    const QStringList expected = ExpectedOf(admin);
    EXPECT_THAT(expected,
                testing::IsSupersetOf({"CUSTOMER:DISU", "CUSTOMER_GEN:DISU", "T_RECORD_LOCK:DISU", "C_DEVICE:S",
                                       "SP_GEN_DEVICE_NO:X", "G_ID:G", "E_REPORT_PROTECTED:G", "T_LATER:DISU"}));
    EXPECT_EQ(PrivilegesOf(admin, "VX_USER"), expected);

    // The workstation writes and numbers with the role, and changes no definition, nor a view.
    const auto workstation = AsWorkstation("Data.fdb");
    workstation->Execute("insert into CUSTOMER (F_ACRONYM, CUST_NO) values ('Rolle', 'R1')");
    EXPECT_EQ(workstation->SelectValue("select DEV_NO from SP_GEN_DEVICE_NO(-1)").ToInt(), 1);
    EXPECT_GT(workstation->IncGenerator("G_ID"), 0);
    for (const char* sql : {"create table T_MINE (K_ID bigint)", "alter table CUSTOMER add X integer",
                            "update C_DEVICE set DEV_NO = 'X'", "drop table T_LATER"}) {
        EXPECT_THAT(ErrorOf([&] { workstation->Execute(sql); }), HasSubstr("Dem Datenbankbenutzer fehlt das Recht"))
            << sql;
    }
    // A custom field makes the table's view anew, and the role keeps its grants on it.
    {
        MR::CDatabase data(admin);
        ASSERT_TRUE(RO::ChangeCustomFields(admin, data.Def(), VXRO::kCustomer, {{.Name = "CF_FARBE", .Size = 20}}));
    }
    EXPECT_EQ(workstation->SelectValue("select count(CF_FARBE) from C_CUSTOMER").ToInt(), 0);

    // Without the role the login holds nothing.
    EXPECT_THAT(ErrorOf([&] { AsWorkstation("Data.fdb", {})->Select("select * from CUSTOMER").Next(); }),
                HasSubstr("Dem Datenbankbenutzer fehlt das Recht"));
}

TEST_F(ServerRole, ReadsTheAdminDatabaseAndChangesOnlyPasswords) {
    RunRole("Admin.fdb");
    fServer.Isql("Admin.fdb", "grant VX_USER to WS01; commit;");
    const auto workstation = AsWorkstation("Admin.fdb");
    EXPECT_THAT(ColumnOf(*workstation, "select F_USER_NAME from VU_USER"), Not(IsEmpty()));
    EXPECT_EQ(workstation->Execute("update TU_USER set F_PASSWORD = '' where K_ID = -1"), 1);
    for (const char* sql : {"update TU_USER set K_USER_GROUP_ID = -1", "insert into TU_USER (K_ID) values (5)",
                            "delete from TUR_TABLE", "update TUR_OBJECT set K_USER_GROUP_ID = -1"}) {
        EXPECT_THAT(ErrorOf([&] { workstation->Execute(sql); }), HasSubstr("Dem Datenbankbenutzer fehlt das Recht"))
            << sql;
    }
}

/// A role that the login names but cannot take, because the database has none of that name or has not given it to the
/// user, is refused at the login with a word on the role; the engine would log in without it.
TEST_F(ServerRole, RefusesALoginWhoseRoleItCannotTake) {
    RunRole("Data.fdb");
    fServer.Isql("Data.fdb", "grant VX_USER to WS01; create user WS02 password 'arbeit'; commit;");
    struct CCase {
        const char* User;
        const char* Role;
        bool Taken;
    };
    for (const CCase& login : {CCase{"WS01", "VX_USER", true},
                               {"WS01", "vx_user", true},
                               // The administrator, as at an update, with the workstation's role still named.
                               {"SYSDBA", "VX_USER", true},
                               {"WS01", "VX_USR", false},
                               {"WS02", "VX_USER", false}}) {
        SCOPED_TRACE(std::string(login.User) + " " + login.Role);
        TUDAC_Database workstation;
        workstation.Login = fServer.Login("Data.fdb");
        workstation.Login.UserName = login.User;
        if (login.User != QString("SYSDBA"))
            workstation.Login.Password = "arbeit";
        workstation.Login.Role = login.Role;
        if (login.Taken) {
            workstation.Connect();
            EXPECT_EQ(workstation.SelectValue("select count(*) from CUSTOMER where CUST_ID = -1").ToInt(), 1);
            continue;
        }
        EXPECT_THAT(ErrorOf([&] { workstation.Connect(); }),
                    AllOf(HasSubstr(QString("Der Datenbankbenutzer %1 kann die Rolle %2 nicht annehmen")
                                        .arg(login.User, QString(login.Role).toUpper())
                                        .toStdString()),
                          HasSubstr("grant " + QString(login.Role).toUpper().toStdString() + " to " + login.User)));
        EXPECT_FALSE(workstation.IsConnected());
    }
}

} // namespace
