#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/Database.h"
#include "tests/probe/Scenario.h"

SCENARIO(KeepUsersAndGroups) {
    AW::CAdminDatabase admin;
    CHECK_EQ(admin.GetUserGroupID("Niemand"), 0);
    CHECK_EQ(admin.GetUserID("NIEMAND"), 0);

    // A group of its name alone keeps the defaults of a new group.
    const std::int64_t testers = admin.InsertUserGroup(QString("Prüfer"));
    REQUIRE(testers != 0);
    AW::CUserGroupInfo group;
    REQUIRE(admin.LoadUserGroupInfo(testers, group));
    CHECK_EQ(group.ID, testers);
    CHECK_EQ(group.UserGroupName, QString("Prüfer"));
    CHECK(group.SQL_UserName.isEmpty() && group.FB_Password.isEmpty() && group.MS_UserName.isEmpty());

    // The logins come back as they went, passwords included.
    const AW::CUserGroupInfo electricians{.UserGroupName = "Elektriker",
                                          .SQL_UserName = "ELEK",
                                          .SQL_Password = "sql-geheim",
                                          .SQL_Role = "R_SQL",
                                          .FB_UserName = "FBELEK",
                                          .FB_Password = "fb-geheim",
                                          .FB_Role = "R_FB",
                                          .MS_Authentication = 1,
                                          .MS_UserName = "MSELEK",
                                          .MS_Password = "ms-geheim"};
    const std::int64_t id = admin.SaveUserGroupInfo(electricians);
    REQUIRE(id != 0 && id != testers);
    CHECK_EQ(admin.GetUserGroupID("Elektriker"), id);
    REQUIRE(admin.LoadUserGroupInfo(id, group));
    AW::CUserGroupInfo expected = electricians;
    expected.ID = id;
    CHECK(group.UserGroupName == expected.UserGroupName && group.SQL_Password == expected.SQL_Password &&
          group.FB_Password == expected.FB_Password && group.MS_Password == expected.MS_Password &&
          group.SQL_Role == expected.SQL_Role && group.FB_Role == expected.FB_Role && group.MS_Authentication == 1 &&
          group.MS_UserName == expected.MS_UserName);

    group.FB_Role = "R_NEU";
    CHECK(admin.UpdateUserGroup(group));
    CHECK_EQ(admin.SaveUserGroupInfo(group), id);
    AW::CUserGroupInfo missing = group;
    missing.ID = id + 1000;
    CHECK_EQ(admin.SaveUserGroupInfo(missing), 0);
    CHECK(!admin.UpdateUserGroup(missing));
    CHECK(!admin.LoadUserGroupInfo(id + 1000, group));
    run.Values["group"] = qint64(id);

    // A user's password goes to the host alone, and is kept as its hash.
    const std::int64_t user =
        admin.SaveUserInfo({.UserName = "MEIER", .UserGroupID = id, .Password = "Kennwort1", .FirstName = "Anna"});
    REQUIRE(user != 0);
    CHECK_EQ(admin.GetUserID("MEIER"), user);
    run.Values["user"] = qint64(user);
    run.InHost("user saved");
    AW::CUserInfo info;
    REQUIRE(admin.LoadUserInfo(user, info));
    CHECK(info.Password.isEmpty());
    CHECK_EQ(info.UserName, QString("MEIER"));
    CHECK_EQ(info.FirstName, QString("Anna"));
    CHECK_EQ(info.UserGroupID, id);

    // Saved back without a password, it keeps the one stored.
    info.LastName = "Meier";
    CHECK(admin.UpdateUser(info));
    CHECK_EQ(admin.SaveUserInfo(info), user);
    run.InHost("user updated");
    info.ID = user + 1000;
    CHECK(!admin.UpdateUser(info));
    CHECK(!admin.LoadUserInfo(user + 1000, info));

    // A second group of the same name is refused with the host's error.
    CHECK_EQ(admin.InsertUserGroup(QString("Prüfer")), 0);
    CHECK(!AW::AAddIn::GetLastErrorMessage().isEmpty());
    run.Values["error"] = AW::AAddIn::GetLastErrorMessage();
}
