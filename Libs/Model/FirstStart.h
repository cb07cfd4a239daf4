#pragma once

#include "DB/LoginData.h"

/// The two databases that an installation has by default, in its user data.
namespace VX {

DB::CDbLoginData GetDefaultDataLogin();
DB::CDbLoginData GetDefaultAdminLogin();

/// Call before connecting. Creates those of the two that are default databases and missing, the admin database first;
/// any other is left to the connect. Raises when the default admin database is missing beside an existing default
/// data database: a new one would open that data without a login.
void CreateMissingDefaultDatabases(const DB::CDbLoginData& data, const DB::CDbLoginData& admin);

} // namespace VX
