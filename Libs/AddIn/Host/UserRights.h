#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Functions/UserRights.h"

namespace KW {

/// Tells an add-in who is logged in and what that user may do.
class CUserRights : public ALink {
public:
    CUserRights(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    /// The user's names and numbers; never a password.
    bool GetUserInfo(AW::CUserInfo& info) const;
    bool HasPrivilege(const QString& group, const QString& right, int privilege, int item) const;
};

} // namespace KW
