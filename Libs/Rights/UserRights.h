#pragma once

#include "DB/LoginData.h"
#include "Rights/Catalogue.h"
#include "Rights/Privileges.h"

#include <map>

namespace RO {
class ADatabase;
struct CAuditInfo;
} // namespace RO

namespace UR {

/// The key of the administrator, and that of the administrators' group, which holds every privilege.
inline constexpr std::int64_t kAdministrator = -1;

/// The catalogue of rights, and what one user holds of it.
class AUserRights {
public:
    AUserRights(const AUserRights&) = delete;
    virtual ~AUserRights();

    /// The rights that the functions of Rights/Privileges.h ask. While there are none, nothing is refused.
    static const AUserRights* Current();
    /// Until others become current or these end.
    void MakeCurrent() const;

    const std::vector<AUrModule>& Modules() const { return fModules; }
    const CUrUser& getUser() const { return fUser; }

    /// The missing right as the user is told it; empty when the user holds it, and for a key without a class.
    QString Lacks(std::int64_t classKey, int privilege) const;
    /// Also asks the tables that own this one. To change or delete another group's row takes `kTP_Owner` too.
    QString LacksOnTable(int classNo, ETablePrivilege privilege, TDataSet* dataSet) const;

    /// What the user's saves leave in the bookkeeping columns.
    RO::CAuditInfo GetAuditInfo() const;

protected:
    /// The definition must outlive this object.
    explicit AUserRights(const RO::ADatabaseDef& dataDef);

    const AUrClass* FindClass(std::int64_t key) const;

    /// At first nobody, in no group.
    CUrUser fUser{.ID = 0, .GroupID = 0};
    /// The rows of the user's group, by class key.
    std::map<std::int64_t, CPrivilegeFlags> fStored;

private:
    const RO::ADatabaseDef& fDataDef;
    const std::vector<AUrModule> fModules;
    std::map<std::int64_t, const AUrClass*> fClasses;
};

} // namespace UR

namespace ADB_UR {

/// A user's rights as the admin database has them at `SetUserId`.
class CUserRights : public UR::AUserRights {
public:
    CUserRights(RO::ADatabase& admin, const RO::ADatabaseDef& dataDef) : AUserRights(dataDef), fAdmin(admin) {}

    /// Raises when there is no such user.
    void SetUserId(std::int64_t id);

    /// Takes the database login of the user, or else of the group, when there is one. Raises when its password cannot
    /// be deciphered.
    void AssignAuthenticationTo(DB::CDbLoginData& login) const;

private:
    void LoadRows(int rowClassNo);

    RO::ADatabase& fAdmin;
};

/// Empty for an unknown user and for one without a group.
QString GetUserGroupName(RO::ADatabase& admin, std::int64_t userId);

} // namespace ADB_UR
