#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include "Rights/AdminSettings.h"
#include "Rights/ChangeUserPasswordDLG.h"
#include "Rights/Login.h"
#include "Rights/Passwords.h"
#include "Rights/UserRights.h"

namespace {

constexpr int kCustomers = 1, kDevices = 10, kDueDates = 123, kReports = 25;

class Rights : public CDatabaseTest {
protected:
    DB::TID GivenUser(const QString& name, const QString& password) {
        return GivenAdminRecord(
            ADB::kU_User,
            {{"F_USER_NAME", name}, {"F_PASSWORD", UR::EncryptPassword(password)}, {"K_USER_GROUP_ID", fGroup}});
    }

    DB::TID fGroup = GivenAdminRecord(ADB::kU_UserGroup, {{"F_USER_GROUP_NAME", "Prüfer"}});
    ADB_UR::CUserRights fRights{Admin(), Database.Def()};
    ADB_UR::CLogin fLogin{Admin()};
    ADB_UR::CLoginIni fSettings{"VX.ini"};
};

TEST_F(Rights, AsksForALoginOnceThereIsAPasswordOrASecondUser) {
    EXPECT_TRUE(fLogin.Execute(fSettings, {}, {}));
    EXPECT_EQ(fLogin.getUserId(), -1);

    ASSERT_TRUE(ADB_UR::ChangePassword(Admin(), -1, "", "geheim"));
    EXPECT_TRUE(ADB_UR::IsLoginRequired(Admin()));
    ASSERT_TRUE(ADB_UR::ChangePassword(Admin(), -1, "geheim", ""));
    EXPECT_FALSE(ADB_UR::IsLoginRequired(Admin()));
    GivenUser("ANNA", "");
    EXPECT_TRUE(ADB_UR::IsLoginRequired(Admin()));
}

TEST_F(Rights, LetsInOnlyWhoseNameAndPasswordFit) {
    const auto anna = GivenUser("JÖRG", "Ab (1)");
    // Written past the engine, which would hash it: a password in the clear lets nobody in.
    Admin().Connection().Execute("insert into TU_USER (K_ID, F_USER_NAME, F_PASSWORD) values (99, 'PLAIN', 'clear')");
    const auto hash = Admin().GetRecord(ADB::kU_User, anna)->Get("F_PASSWORD").ToString();
    const std::pair<QString, QString> refused[] = {{"JÖRG", ""},       {"JÖRG", "ab (1)"}, {"JÖRG", hash}, {"", ""},
                                                   {"PLAIN", "clear"}, {"' or ''='", ""},  {"SYSDBA", "x"}};
    for (const auto& [name, password] : refused)
        EXPECT_FALSE(ADB_UR::Authenticate(Admin(), name, password)) << name.toStdString();

    InNextDialog([](Form& dialog) {
        dialog.Screenshot("Login");
        dialog.Press("OK");
        EXPECT_TRUE(dialog.IsOpen());
        dialog.Type("Kennwort", "Ab (1)");
        dialog.Press("OK");
    });
    EXPECT_TRUE(fLogin.Execute(fSettings, "jörg", "falsch"));
    EXPECT_EQ(fLogin.getUserId(), anna);
    EXPECT_EQ(Messages().size(), 2u);

    // A name without a password: the dialog asks at once, and says nothing of a password that nobody gave.
    InNextDialog([](Form& dialog) {
        dialog.Type("Kennwort", "Ab (1)");
        dialog.Press("OK");
    });
    EXPECT_TRUE(fLogin.Execute(fSettings, "jörg", ""));
    EXPECT_EQ(Messages().size(), 2u);

    InNextDialog([](Form& dialog) {
        EXPECT_EQ(dialog.Text("Benutzername"), "JÖRG");
        dialog.Press("Abbrechen");
    });
    EXPECT_FALSE(fLogin.Execute(fSettings, {}, {}));
}

TEST_F(Rights, ChangesAPasswordOnlyForWhoKnowsTheOldOne) {
    fRights.SetUserId(GivenUser("ANNA", "alt"));
    InNextDialog([](Form& dialog) {
        dialog.Screenshot("ChangePassword");
        for (const auto& [old, repeated] : {std::pair("falsch", "neu"), {"alt", "anders"}, {"alt", "neu"}}) {
            dialog.Type("Bisheriges Kennwort", old);
            dialog.Type("Neues Kennwort", "neu");
            dialog.Type("Wiederholung", repeated);
            dialog.Press("OK");
        }
    });
    EXPECT_TRUE(Platform::Create<TADB_UR_ChangeUserPasswordDLG>()->Execute(Admin(), fRights.getUser()));
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("bisherige"), HasSubstr("Wiederholung")));
    EXPECT_TRUE(ADB_UR::Authenticate(Admin(), "ANNA", "neu"));
    EXPECT_FALSE(ADB_UR::Authenticate(Admin(), "ANNA", "alt"));
}

TEST_F(Rights, FollowTheStoredRowsOfTheGroupAndElseTheDefaults) {
    GivenAdminRecord(ADB::kUR_Table,
                     {{"K_CLASS_ID", kDevices}, {"K_USER_GROUP_ID", fGroup}, {"F_PRIVILEGE_VISIBLE", 1}});
    GivenAdminRecord(ADB::kUR_Object,
                     {{"K_CLASS_ID", int(UR::kOC_Testing)}, {"K_USER_GROUP_ID", fGroup}, {"F_PRIVILEGE_07", 1}});
    fRights.SetUserId(GivenUser("ANNA", ""));
    fRights.MakeCurrent();

    EXPECT_TRUE(VX::HasPrivilege(kDevices, UR::kTP_Visible));
    EXPECT_THROW(VX::CheckPrivilege(kDevices, UR::kTP_Delete), UR::XPrivilege);
    EXPECT_FALSE(VX::HasPrivilege(kDueDates, UR::kTP_Update)) << "owned by the device";
    EXPECT_TRUE(VX::HasPrivilege(kReports, UR::kTP_Insert));
    EXPECT_TRUE(VX::HasPrivilege("GLOBAL", "TESTING", 6));
    EXPECT_FALSE(VX::HasTestingPrivilege(5));
    EXPECT_FALSE(DB::DbRefusalDialog(2));
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("Benutzer verwalten")));

    fRights.SetUserId(-1);
    EXPECT_TRUE(VX::HasPrivilege(kDevices, UR::kTP_Delete));
    EXPECT_NO_THROW(DB::CheckDbPrivilege(fRights, 2));
}

TEST_F(Rights, KeepAGroupWithoutTheOwnerRightToItsOwnRows) {
    GivenAdminRecord(ADB::kUR_Table,
                     {{"K_CLASS_ID", kCustomers}, {"K_USER_GROUP_ID", fGroup}, {"F_PRIVILEGE_UPDATE", 1}});
    fRights.SetUserId(GivenUser("ANNA", ""));
    fRights.MakeCurrent();
    const auto own = GivenCustomer("A", {{"RA_USER_GROUP_NO", fGroup}});
    const auto foreign = GivenCustomer("B", {{"RA_USER_GROUP_NO", -1}});
    const std::unique_ptr<TCTL_Query> customers(Database.CreateDataSet(kCustomers));
    customers->Open();
    for (const auto id : {own, foreign}) {
        ASSERT_TRUE(customers->Locate("CUST_ID", id));
        EXPECT_EQ(VX::HasPrivilege(kCustomers, UR::kTP_Update, customers.get()), id == own);
    }
}

TEST_F(Rights, DatabasePasswordsNeedTheInstallationsKeyFile) {
    fGroup = GivenAdminRecord(ADB::kU_UserGroup,
                              {{"F_USER_GROUP_NAME", "B"}, {"F_FB_USER_NAME", "TEAM"}, {"F_FB_PASSWORD", "pw"}});
    fRights.SetUserId(GivenUser("ANNA", ""));
    DB::CDbLoginData login;
    fRights.AssignAuthenticationTo(login);
    EXPECT_EQ(login.UserName + '/' + login.Password, "TEAM/pw");
    EXPECT_TRUE(ADB::CheckKeyFile(Admin()));

    ASSERT_TRUE(QFile::remove(InstallationPath("UserData/Ini/AdminDB.key")));
    EXPECT_FALSE(ADB::CheckKeyFile(Admin()));
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("AdminDB.key")));
}

TEST_F(Rights, EveryKindOfDatabasePasswordNeedsTheKeyFile) {
    QFile::remove(InstallationPath("UserData/Ini/AdminDB.key"));
    GivenUser("ANNA", "geheim"); // A login password is no database password.
    EXPECT_TRUE(ADB::CheckKeyFile(Admin()));
    for (const char* table : {"TU_USER_GROUP", "TU_USER"})
        for (const char* field : {"F_SQL_PASSWORD", "F_FB_PASSWORD", "F_MS_PASSWORD"}) {
            auto& connection = Admin().Connection();
            connection.Execute(
                QString("update %1 set %2 = 'x' where K_ID = (select max(K_ID) from %1)").arg(table, field));
            EXPECT_FALSE(ADB::CheckKeyFile(Admin())) << table << '.' << field;
            connection.Execute(QString("update %1 set %2 = ''").arg(table, field));
        }
    EXPECT_TRUE(ADB::CheckKeyFile(Admin()));
    EXPECT_EQ(Messages().size(), 6);
}

} // namespace
