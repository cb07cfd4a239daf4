#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/UserInfo.h"

namespace Fn::CUserRights {

inline constexpr KW::CLinkClass kClass{"CUserRights"};

VX_HOST_FUNCTION(bool, GetUserInfo, AW::CUserInfo& info);
VX_HOST_FUNCTION(bool, HasPrivilege, const QString& group, const QString& right, int privilege, int item);

} // namespace Fn::CUserRights
