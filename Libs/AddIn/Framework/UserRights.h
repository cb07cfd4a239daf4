#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/UserRights.h"

namespace AW {

/// Who is logged in, and what that user may do.
class CUserRights : public AProxy {
public:
    explicit CUserRights(KW::ALink* link = nullptr) : AProxy(Fn::CUserRights::kClass, link) {}

    bool GetUserInfo(CUserInfo& info) const { return CallOr<Fn::CUserRights::GetUserInfo>(false, info); }
    /// A right by its names, such as ("GLOBAL", "TESTING", 6). Rights hold for all items alike, which -1 stands for.
    bool HasPrivilege(const QString& group, const QString& right, int privilege, int item = -1) const {
        return Call<Fn::CUserRights::HasPrivilege>(group, right, privilege, item);
    }
};

} // namespace AW
