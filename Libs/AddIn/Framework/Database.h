#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/AdminDatabase.h"
#include "AddIn/Interface/Functions/Database.h"

namespace AW {

/// A connection of the host. The host rolls back what the add-in leaves open.
class ADatabase : public AProxy {
public:
    /// Never makes a link of its own: without one it holds none, and its calls answer nothing.
    explicit ADatabase(KW::ALink* link) : AProxy(Fn::ADatabase::kClass, link, CWrapOnly()) {}

    static void RegisterExportFunktions(KW::CFunctionExportMap& map);

    /// False while this link has one open.
    bool StartTransaction() const { return Call<Fn::ADatabase::StartTransaction>(); }
    bool Commit() const { return Call<Fn::ADatabase::Commit>(); }
    /// 0 on failure, with the host's error.
    std::int64_t IncGenerator(const QString& generator = "G_ID") const {
        return Call<Fn::ADatabase::IncGenerator>(generator);
    }

protected:
    ADatabase(const KW::CLinkClass& linkClass, KW::ALink* link) : AProxy(linkClass, link) {}
};

/// The host's data database, with a link of its own: numbers, and saves with the host's rules.
class CDatabase : public ADatabase {
public:
    explicit CDatabase(KW::ALink* link = nullptr) : ADatabase(Fn::CDatabase::kClass, link) {}

    // Each answers the key, or 0 with the host's error.
    std::int64_t SaveInventory(const CInventory& device) const { return Call<Fn::CDatabase::SaveInventory>(&device); }
    std::int64_t SaveTestReport(const CTestReport& report, ESaveTestReportMode mode = kSTRM_Default) const {
        return Call<Fn::CDatabase::SaveTestReport>(&report, mode);
    }
};

/// The admin database, with a link of its own: users and user groups by name or key.
class CAdminDatabase : public ADatabase {
public:
    explicit CAdminDatabase(KW::ALink* link = nullptr) : ADatabase(Fn::CAdminDatabase::kClass, link) {}

    // A key, or 0 when there is none or on failure, with the host's error.
    std::int64_t GetUserGroupID(const QString& name) const { return Call<Fn::CAdminDatabase::GetUserGroupID>(name); }
    bool LoadUserGroupInfo(std::int64_t id, CUserGroupInfo& info) const {
        return Call<Fn::CAdminDatabase::LoadUserGroupInfo>(id, &info);
    }
    std::int64_t SaveUserGroupInfo(const CUserGroupInfo& info) const {
        return Call<Fn::CAdminDatabase::SaveUserGroupInfo>(&info);
    }
    std::int64_t InsertUserGroup(const QString& name) const { return Call<Fn::CAdminDatabase::InsertUserGroup1>(name); }
    std::int64_t InsertUserGroup(const CUserGroupInfo& info) const {
        return Call<Fn::CAdminDatabase::InsertUserGroup2>(&info);
    }
    bool UpdateUserGroup(const CUserGroupInfo& info) const { return Call<Fn::CAdminDatabase::UpdateUserGroup>(&info); }
    std::int64_t GetUserID(const QString& name) const { return Call<Fn::CAdminDatabase::GetUserID>(name); }
    bool LoadUserInfo(std::int64_t id, CUserInfo& info) const {
        return Call<Fn::CAdminDatabase::LoadUserInfo>(id, &info);
    }
    std::int64_t SaveUserInfo(const CUserInfo& info) const { return Call<Fn::CAdminDatabase::SaveUserInfo>(&info); }
    std::int64_t InsertUser(const CUserInfo& info) const { return Call<Fn::CAdminDatabase::InsertUser>(&info); }
    bool UpdateUser(const CUserInfo& info) const { return Call<Fn::CAdminDatabase::UpdateUser>(&info); }
};

} // namespace AW
