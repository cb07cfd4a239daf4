#include "AddIn/Host/AdminDatabase.h"

#include "AddIn/Host/Service.h"
#include "Model/Database.h"
#include "RO/Database.h"
#include "Rights/Passwords.h"

namespace KW {
namespace {

RO::ADatabase* AdminOf(AService* service) {
    RO::ADatabase* admin = service->GetAdminRoDB();
    if (!admin)
        throw Exception("Die Admin-Datenbank ist nicht verbunden.");
    return admin;
}

QString Text(const RO::ARecord& record, const char* field) {
    return record.Get(field).ToString();
}

/// -1 stands for none.
int Authentication(const RO::ARecord& record) {
    const Variant value = record.Get("F_MS_AUTHENTICATION");
    return value.IsNull() ? -1 : value.ToInt();
}

void SetAuthentication(RO::ARecord& record, int authentication) {
    record.Set("F_MS_AUTHENTICATION", authentication < 0 ? Variant(nullptr) : Variant(authentication));
}

template <class Info>
const Info& Checked(const Info* info) {
    if (!info)
        throw Exception("Es wurde kein Datensatz übergeben.");
    return *info;
}

std::int64_t Saved(RO::ARecord& record) {
    record.Save();
    return record.GetId();
}

} // namespace

void AssignTo(const RO::ARecord& group, AW::CUserGroupInfo& info) {
    info = {.ID = group.GetId(),
            .UserGroupName = Text(group, "F_USER_GROUP_NAME"),
            .SQL_UserName = Text(group, "F_SQL_USER_NAME"),
            .SQL_Password = Text(group, "F_SQL_PASSWORD"),
            .SQL_Role = Text(group, "F_SQL_ROLE"),
            .FB_UserName = Text(group, "F_FB_USER_NAME"),
            .FB_Password = Text(group, "F_FB_PASSWORD"),
            .FB_Role = Text(group, "F_FB_ROLE"),
            .MS_Authentication = Authentication(group),
            .MS_UserName = Text(group, "F_MS_USER_NAME"),
            .MS_Password = Text(group, "F_MS_PASSWORD")};
}

void AssignTo(const AW::CUserGroupInfo& info, RO::ARecord& group) {
    group.Set("F_USER_GROUP_NAME", info.UserGroupName);
    group.Set("F_SQL_USER_NAME", info.SQL_UserName);
    group.Set("F_SQL_PASSWORD", info.SQL_Password);
    group.Set("F_SQL_ROLE", info.SQL_Role);
    group.Set("F_FB_USER_NAME", info.FB_UserName);
    group.Set("F_FB_PASSWORD", info.FB_Password);
    group.Set("F_FB_ROLE", info.FB_Role);
    SetAuthentication(group, info.MS_Authentication);
    group.Set("F_MS_USER_NAME", info.MS_UserName);
    group.Set("F_MS_PASSWORD", info.MS_Password);
}

void AssignTo(const RO::ARecord& user, AW::CUserInfo& info) {
    info = {.WorkstationNo = user.Get("F_WORKSTATION_NO").ToInt(),
            .UserName = Text(user, "F_USER_NAME"),
            .ID = user.GetId(),
            .UserGroupID = user.Get("K_USER_GROUP_ID").ToInt64(),
            .UserNo = user.Get("F_USER_NO").ToInt(),
            .EmployeeNo = Text(user, "F_EMPLOYEE_NO"),
            .FirstName = Text(user, "F_FIRST_NAME"),
            .LastName = Text(user, "F_LAST_NAME"),
            .TelephoneNo = Text(user, "F_TELEPHONE_NO"),
            .E_Mail = Text(user, "F_E_MAIL"),
            .MS_Authentication = Authentication(user),
            .SQL_UserName = Text(user, "F_SQL_USER_NAME"),
            .SQL_Password = Text(user, "F_SQL_PASSWORD"),
            .SQL_Role = Text(user, "F_SQL_ROLE"),
            .FB_UserName = Text(user, "F_FB_USER_NAME"),
            .FB_Password = Text(user, "F_FB_PASSWORD"),
            .FB_Role = Text(user, "F_FB_ROLE")};
}

void AssignTo(const AW::CUserInfo& info, RO::ARecord& user) {
    user.Set("F_WORKSTATION_NO", info.WorkstationNo);
    user.Set("F_USER_NAME", info.UserName);
    // 0 is no group; the administrators are -1.
    user.Set("K_USER_GROUP_ID", info.UserGroupID == 0 ? Variant(nullptr) : Variant(info.UserGroupID));
    user.Set("F_USER_NO", info.UserNo);
    if (!info.Password.isEmpty())
        user.Set("F_PASSWORD", UR::EncryptPassword(info.Password));
    user.Set("F_EMPLOYEE_NO", info.EmployeeNo);
    user.Set("F_FIRST_NAME", info.FirstName);
    user.Set("F_LAST_NAME", info.LastName);
    user.Set("F_TELEPHONE_NO", info.TelephoneNo);
    user.Set("F_E_MAIL", info.E_Mail);
    SetAuthentication(user, info.MS_Authentication);
    user.Set("F_SQL_USER_NAME", info.SQL_UserName);
    user.Set("F_SQL_PASSWORD", info.SQL_Password);
    user.Set("F_SQL_ROLE", info.SQL_Role);
    user.Set("F_FB_USER_NAME", info.FB_UserName);
    user.Set("F_FB_PASSWORD", info.FB_Password);
    user.Set("F_FB_ROLE", info.FB_Role);
}

CAdminDatabase::CAdminDatabase(CAddIn* addIn, AW::AProxy* partner)
    : ADatabase(addIn, partner, &AdminOf(AService::GetService())->Connection(), AdminOf(AService::GetService())) {
    CreatePartner(Fn::CAdminDatabase::kClass);
}

RO::CRecordPtr CAdminDatabase::Existing(int classNo, std::int64_t id) {
    return id == 0 ? nullptr : Engine().GetRecord(classNo, id);
}

std::int64_t CAdminDatabase::KeyOf(int classNo, const QString& name) {
    const RO::CRecordPtr record = Engine().LoadRecord(classNo, RO::CKey{Variant(name)});
    return record ? record->GetId() : 0;
}

std::int64_t CAdminDatabase::GetUserGroupID(const QString& name) {
    return KeyOf(ADB::kU_UserGroup, name);
}

bool CAdminDatabase::LoadUserGroupInfo(std::int64_t id, AW::CUserGroupInfo* info) {
    const RO::CRecordPtr group = Existing(ADB::kU_UserGroup, id);
    if (!group || !info)
        return false;
    AssignTo(*group, *info);
    return true;
}

std::int64_t CAdminDatabase::SaveUserGroupInfo(const AW::CUserGroupInfo* info) {
    return Checked(info).ID == 0 ? InsertUserGroup2(info) : UpdateUserGroup(info) ? info->ID : 0;
}

std::int64_t CAdminDatabase::InsertUserGroup1(const QString& name) {
    const RO::CRecordPtr group = Engine().CreateRecord(ADB::kU_UserGroup);
    if (!group)
        return 0;
    group->Set("F_USER_GROUP_NAME", name);
    return Saved(*group);
}

std::int64_t CAdminDatabase::InsertUserGroup2(const AW::CUserGroupInfo* info) {
    const RO::CRecordPtr group = Engine().CreateRecord(ADB::kU_UserGroup);
    if (!group)
        return 0;
    AssignTo(Checked(info), *group);
    return Saved(*group);
}

bool CAdminDatabase::UpdateUserGroup(const AW::CUserGroupInfo* info) {
    const RO::CRecordPtr group = Existing(ADB::kU_UserGroup, Checked(info).ID);
    if (!group)
        return false;
    AssignTo(*info, *group);
    return Saved(*group) != 0;
}

std::int64_t CAdminDatabase::GetUserID(const QString& name) {
    return KeyOf(ADB::kU_User, name);
}

bool CAdminDatabase::LoadUserInfo(std::int64_t id, AW::CUserInfo* info) {
    const RO::CRecordPtr user = Existing(ADB::kU_User, id);
    if (!user || !info)
        return false;
    AssignTo(*user, *info);
    return true;
}

std::int64_t CAdminDatabase::SaveUserInfo(const AW::CUserInfo* info) {
    return Checked(info).ID == 0 ? InsertUser(info) : UpdateUser(info) ? info->ID : 0;
}

std::int64_t CAdminDatabase::InsertUser(const AW::CUserInfo* info) {
    const RO::CRecordPtr user = Engine().CreateRecord(ADB::kU_User, false);
    if (!user)
        return 0;
    AssignTo(Checked(info), *user);
    return Saved(*user);
}

bool CAdminDatabase::UpdateUser(const AW::CUserInfo* info) {
    const RO::CRecordPtr user = Existing(ADB::kU_User, Checked(info).ID);
    if (!user)
        return false;
    AssignTo(*info, *user);
    return Saved(*user) != 0;
}

void CAdminDatabase::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CAdminDatabase;
    using Link = CAdminDatabase;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::GetUserGroupID, GuardedDb<&Link::GetUserGroupID>);
    map.Add(F::LoadUserGroupInfo, GuardedDb<&Link::LoadUserGroupInfo>);
    map.Add(F::SaveUserGroupInfo, GuardedDb<&Link::SaveUserGroupInfo>);
    map.Add(F::InsertUserGroup1, GuardedDb<&Link::InsertUserGroup1>);
    map.Add(F::InsertUserGroup2, GuardedDb<&Link::InsertUserGroup2>);
    map.Add(F::UpdateUserGroup, GuardedDb<&Link::UpdateUserGroup>);
    map.Add(F::GetUserID, GuardedDb<&Link::GetUserID>);
    map.Add(F::LoadUserInfo, GuardedDb<&Link::LoadUserInfo>);
    map.Add(F::SaveUserInfo, GuardedDb<&Link::SaveUserInfo>);
    map.Add(F::InsertUser, GuardedDb<&Link::InsertUser>);
    map.Add(F::UpdateUser, GuardedDb<&Link::UpdateUser>);
}

} // namespace KW
