#pragma once

#include "AddIn/Host/Database.h"
#include "AddIn/Interface/Functions/AdminDatabase.h"
#include "RO/Record.h"

namespace KW {

/// The admin database for an add-in: its users and user groups, saved through the admin engine's records.
class CAdminDatabase : public ADatabase {
public:
    CAdminDatabase(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    std::int64_t GetUserGroupID(const QString& name);
    bool LoadUserGroupInfo(std::int64_t id, AW::CUserGroupInfo* info);
    std::int64_t SaveUserGroupInfo(const AW::CUserGroupInfo* info);
    std::int64_t InsertUserGroup1(const QString& name);
    std::int64_t InsertUserGroup2(const AW::CUserGroupInfo* info);
    bool UpdateUserGroup(const AW::CUserGroupInfo* info);
    std::int64_t GetUserID(const QString& name);
    bool LoadUserInfo(std::int64_t id, AW::CUserInfo* info);
    std::int64_t SaveUserInfo(const AW::CUserInfo* info);
    std::int64_t InsertUser(const AW::CUserInfo* info);
    bool UpdateUser(const AW::CUserInfo* info);

private:
    /// Null for the key 0 and for a key without a row.
    RO::CRecordPtr Existing(int classNo, std::int64_t id);
    std::int64_t KeyOf(int classNo, const QString& name);
};

// Between the admin engine's records and the add-in's.
void AssignTo(const RO::ARecord& group, AW::CUserGroupInfo& info);
void AssignTo(const AW::CUserGroupInfo& info, RO::ARecord& group);
void AssignTo(const RO::ARecord& user, AW::CUserInfo& info);
void AssignTo(const AW::CUserInfo& info, RO::ARecord& user);

} // namespace KW
