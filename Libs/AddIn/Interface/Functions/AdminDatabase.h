#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/UserInfo.h"

namespace AW {

/// A user group of the admin database, with its logins to the database as plain text.
struct CUserGroupInfo {
    std::int64_t ID = 0;
    QString UserGroupName;
    QString SQL_UserName;
    QString SQL_Password;
    QString SQL_Role;
    QString FB_UserName;
    QString FB_Password;
    QString FB_Role;
    int MS_Authentication = -1;
    QString MS_UserName;
    QString MS_Password;
};

} // namespace AW

/// The users and user groups of the admin database, by name or key. The functions of "ADatabase" work on the admin
/// connection with the same link.
namespace Fn::CAdminDatabase {

inline constexpr KW::CLinkClass kClass{"CAdminDatabase"};

// The key, or 0 when there is none of that name.
VX_HOST_FUNCTION(std::int64_t, GetUserGroupID, const QString& name);
/// False when there is no such group.
VX_HOST_FUNCTION(bool, LoadUserGroupInfo, std::int64_t id, AW::CUserGroupInfo* info);
/// A new group for the ID 0, else the group of that key; its key, or 0 when there is no such group.
VX_HOST_FUNCTION(std::int64_t, SaveUserGroupInfo, const AW::CUserGroupInfo* info);
/// A group with its name alone; the rest keeps the defaults of a new group.
VX_HOST_FUNCTION(std::int64_t, InsertUserGroup1, const QString& name);
VX_HOST_FUNCTION(std::int64_t, InsertUserGroup2, const AW::CUserGroupInfo* info);
VX_HOST_FUNCTION(bool, UpdateUserGroup, const AW::CUserGroupInfo* info);
VX_HOST_FUNCTION(std::int64_t, GetUserID, const QString& name);
/// The password stays empty: it only ever travels to the host.
VX_HOST_FUNCTION(bool, LoadUserInfo, std::int64_t id, AW::CUserInfo* info);
/// A new user, without the defaults of a new record, for the ID 0. A password is stored as its hash; an empty one
/// keeps the stored password.
VX_HOST_FUNCTION(std::int64_t, SaveUserInfo, const AW::CUserInfo* info);
VX_HOST_FUNCTION(std::int64_t, InsertUser, const AW::CUserInfo* info);
VX_HOST_FUNCTION(bool, UpdateUser, const AW::CUserInfo* info);

} // namespace Fn::CAdminDatabase
