#include "AddIn/Host/UserRights.h"

#include "Rights/Privileges.h"

namespace KW {

CUserRights::CUserRights(CAddIn* addIn, AW::AProxy* partner) : ALink(addIn, partner) {
    CreatePartner(Fn::CUserRights::kClass);
}

void CUserRights::RegisterExportFunktions(CFunctionExportMap& map) {
    AddLinkPair<CUserRights>(map, Fn::CUserRights::kClass);
    map.Add(Fn::CUserRights::GetUserInfo, Guarded<&CUserRights::GetUserInfo>);
    map.Add(Fn::CUserRights::HasPrivilege, GuardedDb<&CUserRights::HasPrivilege>);
}

bool CUserRights::GetUserInfo(AW::CUserInfo& info) const {
    const UR::CUrUser& user = UR::CUrUser::CurUser();
    info = {.UserName = user.UserName,
            .ID = user.ID,
            .UserGroupID = user.GroupID,
            .UserNo = user.UserNo,
            .EmployeeNo = user.EmployeeNo,
            .FirstName = user.FirstName,
            .LastName = user.LastName};
    return true;
}

bool CUserRights::HasPrivilege(const QString& group, const QString& right, int privilege, int /*item*/) const {
    return VX::HasPrivilege(group, right, privilege);
}

} // namespace KW
