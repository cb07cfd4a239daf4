#include "tests/support/MainProgram.h"
#include "tests/support/Navigator.h"
#include "tests/tools/zelmor/Fixture.h"

#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Rights/Passwords.h"
#include "Rights/Privileges.h"
#include "tools/zelmor/UserRights_DM.h"

namespace {

/// The group 5 may do everything with devices but see them.
constexpr char kHiddenDevices[] =
    "insert into TUR_TABLE (K_ID, K_CLASS_ID, K_USER_GROUP_ID, F_PRIVILEGE_VISIBLE, F_PRIVILEGE_INSERT, "
    "F_PRIVILEGE_UPDATE, F_PRIVILEGE_DELETE, F_PRIVILEGE_OWNER, F_PRIVILEGE_IMPORT, F_PRIVILEGE_EXPORT) "
    "values (%1, 10, 5, 0, 1, 1, 1, 1, 1, 1)";

/// The user administration beside the main program, on the same databases.
class UserAdministration : public CProgramTest {
protected:
    void SetUp() override { AnswerLogin(); }
    ~UserAdministration() override {
        gVX_ZLM_UserRights_DM.FreeForm();
        gVX_ZLM_AdminDB.FreeForm();
    }

    /// Runs `script` in the user administration, which OK or Abbrechen then closes.
    static bool InUserAdministration(const std::function<void(Form&)>& script, bool ok = true) {
        InNextDialog([script, ok](Form& dialog) {
            script(dialog);
            dialog.Press(ok ? "OK" : "Abbrechen");
        });
        if (!gVX_ZLM_AdminDB->IsConnected())
            gVX_ZLM_AdminDB->ExecuteLogin();
        return OpenUserAdministration(*gVX_ZLM_UserRights_DM);
    }

    /// Answers the login of the user administration, which asks once there is a second user.
    static void AnswerUserLogin(const QString& userName, const QString& password = {}) {
        InNextDialog([userName, password](Form& login) {
            login.Type("Benutzername", userName);
            login.Type("Kennwort", password);
            login.Press("OK");
        });
    }

    static TDataSet* Rows(Form& dialog, const QString& grid) { return dialog.Find<TCTL_DBGrid>(grid)->DataSet(); }
};

TEST_F(UserAdministration, VXObeysTheRightsAndTheLoginThatZelmorSets) {
    const auto device = GivenDevice("D1");
    EXPECT_TRUE(InUserAdministration([](Form& dialog) {
        dialog.Page("Gruppen");
        InsertThrough(dialog, "fN_Goups", {{"F_USER_GROUP_NAME", "Prüfer"}, {"F_FB_PASSWORD", "team 1"}});
        EXPECT_EQ(Rows(dialog, "fG_Goups")->FieldByName("F_FB_PASSWORD")->DisplayText(), "*******");
        dialog.Screenshot("ZelmorGroups");
        dialog.Page("Rechte");
        dialog.Choose("Modul", "Tabellen");
        dialog.Choose("Klasse", "Arbeitsmittel");
        TDataSet* rights = Rows(dialog, "fG_Rights");
        ASSERT_TRUE(rights->Locate("L_USER_GROUP_NAME", "Prüfer"));
        rights->Edit();
        rights->FieldByName("F_PRIVILEGE_DELETE")->SetValue(0);
        rights->Post();
        dialog.Screenshot("ZelmorRights");

        dialog.Page("Benutzer");
        InsertThrough(
            dialog, "fN_Users",
            {{"F_USER_NAME", "meier"}, {"F_PASSWORD", "geheim 1"}, {"K_USER_GROUP_ID", ""}, {"F_LAST_NAME", "Meier"}});
        TDataSet* users = Rows(dialog, "fG_Users");
        ASSERT_TRUE(users->Locate("F_USER_NAME", "MEIER"));
        users->Edit();
        users->FieldByName("K_USER_GROUP_ID")
            ->SetValue(Rows(dialog, "fG_Goups")->Lookup("F_USER_GROUP_NAME", "Prüfer", "K_ID"));
        users->Post();
        EXPECT_EQ(users->FieldByName("F_PASSWORD")->DisplayText(), "*******");
        EXPECT_THAT(dialog.Rows("fG_Users"), Contains(Contains("*******")));
        dialog.Screenshot("ZelmorUsers");

        // The first user beside the administrator: once stored, Zelmor offers to set the administrator's password.
        AnswerNext(kMR_Yes);
        InNextDialog([](Form& password) {
            password.Screenshot("ZelmorAdministratorPassword");
            EXPECT_EQ(password.Text("fL_UserName"), "SYSDBA");
            password.Type("Neues Kennwort", "chef 1");
            password.Type("Wiederholung", "chef 1");
            password.Press("OK");
        });
    }));
    const auto stored = Admin().Connection().SelectValue("select F_PASSWORD from TU_USER where F_USER_NAME = 'MEIER'");
    EXPECT_TRUE(stored.ToString().startsWith("$argon2id$"));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("„SYSDBA“ hat kein Kennwort")));
    EXPECT_TRUE(ADB_UR::Authenticate(Admin(), "SYSDBA", "chef 1"));
    // The database login of the group is stored enciphered and read back as typed.
    const auto group =
        Admin().Connection().SelectValue("select K_ID from TU_USER_GROUP where F_USER_GROUP_NAME = 'Prüfer'");
    EXPECT_THAT(Admin()
                    .Connection()
                    .SelectValue("select F_FB_PASSWORD from TU_USER_GROUP where K_ID = ?", group)
                    .ToString()
                    .toStdString(),
                AllOf(Not(IsEmpty()), Not(HasSubstr("team"))));
    EXPECT_EQ(Admin().GetRecord(ADB::kU_UserGroup, group.ToInt64())->Get("F_FB_PASSWORD"), "team 1");
    EXPECT_EQ(Admin()
                  .Connection()
                  .SelectValue("select count(*) from TUR_TABLE R join TU_USER_GROUP G on G.K_ID = R.K_USER_GROUP_ID "
                               "where G.F_USER_GROUP_NAME = 'Prüfer'")
                  .ToInt(),
              1);
    gVX_ZLM_AdminDB->Disconnect();

    InNextDialog([](Form& login) {
        login.Type("Benutzername", "meier");
        login.Type("Kennwort", "geheim");
        login.Press("OK");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Kennwort stimmt nicht")));
        login.Type("Kennwort", "geheim 1");
        login.Press("OK");
    });
    ASSERT_TRUE(StartProgram());
    EXPECT_EQ(UR::CUrUser::CurUser().UserName, "MEIER");
    EXPECT_FALSE(VX::HasPrivilege(VXRO::kDevice, UR::kTP_Delete));
    EXPECT_TRUE(VX::HasPrivilege(VXRO::kDevice, UR::kTP_Update));
    InNextDialog([](Form& list) {
        list.SelectRow("D1");
        EXPECT_FALSE(list.IsEnabled("FMenuDelete"));
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_Devices, nullptr);
    EXPECT_EQ(Count("DEVICE where DEV_ID = ?", device), 1);
}

TEST_F(UserAdministration, KeepsTheAdministratorAndRefusesAGroupWithUsers) {
    Admin().Connection().Execute("insert into TU_USER_GROUP (K_ID, F_USER_GROUP_NAME) values (5, 'Lager')");
    Admin().Connection().Execute("insert into TU_USER (K_ID, K_USER_GROUP_ID, F_USER_NAME) values (6, 5, 'LAGER')");
    Admin().Connection().Execute(QString(kHiddenDevices).arg(7));
    AnswerUserLogin("sysdba");
    EXPECT_TRUE(InUserAdministration([](Form& dialog) {
        TDataSet* users = Rows(dialog, "fG_Users");
        ASSERT_TRUE(users->Locate("K_ID", -1));
        dialog.Find<TCTL_DBNavigator>("fN_Users")->BtnClickExt(kNB_Delete);
        // The key is refused before the question, which would otherwise fail the test unanswered.
        dialog.Focus("fG_Users");
        dialog.Key("Ctrl+Del");
        users->Edit();
        users->FieldByName("K_USER_GROUP_ID")->SetValue(5);
        users->Post();
        EXPECT_EQ(users->FieldByName("K_USER_GROUP_ID")->AsLargeInt(), -1);

        dialog.Page("Gruppen");
        TDataSet* groups = Rows(dialog, "fG_Goups");
        auto* navigator = dialog.Find<TCTL_DBNavigator>("fN_Goups");
        for (const int group : {-1, 5}) {
            ASSERT_TRUE(groups->Locate("K_ID", group));
            navigator->BtnClickExt(kNB_Delete);
            dialog.Focus("fG_Goups");
            dialog.Key("Ctrl+Del");
        }
        dialog.Page("Rechte");
        dialog.Choose("Modul", "Tabellen");
        dialog.Choose("Klasse", "Arbeitsmittel");
        TDataSet* rights = Rows(dialog, "fG_Rights");
        ASSERT_TRUE(rights->Locate("K_USER_GROUP_ID", -1));
        EXPECT_THROW(rights->Edit(), EAbort);
        ASSERT_TRUE(rights->Locate("K_USER_GROUP_ID", 5));
        EXPECT_EQ(rights->FieldByName("F_PRIVILEGE_VISIBLE")->AsInteger(), 0);
        rights->Edit();
        rights->FieldByName("F_PRIVILEGE_VISIBLE")->SetValue(1);
        rights->Post();
    }));
    EXPECT_THAT(Messages(),
                ElementsAre(HasSubstr("Administrator lässt sich nicht"), HasSubstr("Administrator lässt sich nicht"),
                            HasSubstr("immer zur Gruppe"), HasSubstr("Administratoren lässt sich nicht"),
                            HasSubstr("Administratoren lässt sich nicht"), HasSubstr("noch 1 Benutzer"),
                            HasSubstr("noch 1 Benutzer"), HasSubstr("immer alle Rechte")));
    const auto count = [this](const QString& sql) { return Admin().Connection().SelectValue(sql).ToInt(); };
    EXPECT_EQ(count("select count(*) from TU_USER where K_ID = -1 and K_USER_GROUP_ID = -1"), 1);
    EXPECT_EQ(count("select count(*) from TU_USER_GROUP where K_ID in (-1, 5)"), 2);
    // Back at the defaults, the stored row is deleted.
    EXPECT_EQ(count("select count(*) from TUR_TABLE"), 0);

    Admin().Connection().Execute("delete from TU_USER where K_ID = 6");
    Admin().Connection().Execute(QString(kHiddenDevices).arg(8));
    EXPECT_FALSE(InUserAdministration(
        [](Form& dialog) {
            dialog.Page("Gruppen");
            ASSERT_TRUE(Rows(dialog, "fG_Goups")->Locate("K_ID", 5));
            AnswerNext(kMR_Yes);
            dialog.Find<TCTL_DBNavigator>("fN_Goups")->BtnClickExt(kNB_Delete);
            InsertThrough(dialog, "fN_Users", {{"F_USER_NAME", "neu"}});
        },
        false));
    EXPECT_EQ(count("select count(*) from TU_USER_GROUP where K_ID = 5"), 1);
    EXPECT_EQ(count("select count(*) from TU_USER where F_USER_NAME = 'NEU'"), 0);
    EXPECT_TRUE(InUserAdministration([](Form& dialog) {
        dialog.Page("Gruppen");
        ASSERT_TRUE(Rows(dialog, "fG_Goups")->Locate("K_ID", 5));
        AnswerNext(kMR_Yes);
        dialog.Find<TCTL_DBNavigator>("fN_Goups")->BtnClickExt(kNB_Delete);
    }));
    EXPECT_EQ(count("select count(*) from TU_USER_GROUP where K_ID = 5"), 0);
    EXPECT_EQ(count("select count(*) from TUR_TABLE"), 0);
}

TEST_F(UserAdministration, NeedsTheRightToManageUsers) {
    Admin().Connection().Execute("insert into TU_USER_GROUP (K_ID, F_USER_GROUP_NAME) values (5, 'Lager')");
    Admin().Connection().Execute("insert into TU_USER (K_ID, K_USER_GROUP_ID, F_USER_NAME, F_PASSWORD) "
                                 "values (6, 5, 'LAGER', ?)",
                                 UR::EncryptPassword("x"));
    gVX_ZLM_AdminDB->ExecuteLogin();
    AnswerUserLogin("lager", "x");
    EXPECT_THROW(OpenUserAdministration(*gVX_ZLM_UserRights_DM), UR::XPrivilege);
}

} // namespace
