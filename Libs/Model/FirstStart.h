#pragma once

#include "DB/LoginData.h"

/// The two databases that an installation has by default, in its user data.
namespace VX {

DB::CDbLoginData GetDefaultDataLogin();
DB::CDbLoginData GetDefaultAdminLogin();

/// Which databases a start is to open, and whether anything has named them before.
struct CStartLogins {
    DB::CDbLoginData Data;
    /// VX.ini or the command line names the data database: a missing file has been moved, not yet made.
    bool IsDataNamed = false;
    DB::CDbLoginData Admin;
    /// The admin settings file or the command line names the admin database.
    bool IsAdminNamed = false;
    /// The admin settings file, for the messages.
    QString AdminSettingsFile;
};

/// Call before connecting. On a first start, with no database named anywhere, creates those of the two that are
/// default databases and missing, the admin database first; a named one that is missing is left to the connect, which
/// says where it looked. Raises instead of creating an admin database that would open data without a login: beside
/// an existing default data database, and for data on a server, where an unnamed admin database is refused even when
/// a local one exists.
void CreateMissingDefaultDatabases(const CStartLogins& logins);

} // namespace VX
