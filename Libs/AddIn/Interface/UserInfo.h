#pragma once

#include <QString>

#include <cstdint>

namespace AW {

/// A user of the admin database.
struct CUserInfo {
    int WorkstationNo = 0;
    QString UserName;
    std::int64_t ID = 0;
    std::int64_t UserGroupID = 0;
    int UserNo = 0;
    /// Only ever travels to the host.
    QString Password;
    QString EmployeeNo;
    QString FirstName;
    QString LastName;
    QString TelephoneNo;
    QString E_Mail;

    // The user's own logins to the database.
    int MS_Authentication = -1;
    QString SQL_UserName;
    QString SQL_Password;
    QString SQL_Role;
    QString FB_UserName;
    QString FB_Password;
    QString FB_Role;
};

} // namespace AW
