#pragma once

#include <QString>

#include <functional>

class TUDAC_Database;

namespace BTL {
class AIni;
}

namespace DB {

enum ESqlDialectTag : int { kSD_Firebird = 0, kSD_SqlServer = 1 };
enum EProtocol : int { kPR_Local = 0, kPR_TCP = 1, kPR_NetBEUI = 2, kPR_Novell = 3 };
enum EAuthentication : int { kAU_Windows = 0, kAU_Server = 1 };
enum EPasswordStorage : int { kPS_None = 0, kPS_Enciphered = 1 };

/// The environment variable in which a program hands the password of its login to a program that it starts.
inline constexpr char kHandedPasswordVariable[] = "VX_HANDED_PASSWORD";

/// Where a database is, and as whom to log in.
struct CDbLoginData {
    ESqlDialectTag Dialect = kSD_Firebird;
    EProtocol Protocol = kPR_Local;
    QString Server;
    /// 0 is the default port.
    int Port = 0;
    QString Database;
    EAuthentication Authentication = kAU_Server;
    QString UserName = "SYSDBA";
    QString Password;
    QString Role;
    bool Remember = true;
    EPasswordStorage PasswordStorage = kPS_Enciphered;

    /// A plain path for the embedded engine, "server:path" or "server/port:path" for TCP; empty without a database.
    QString getDatabaseURL() const;
    void setDatabaseURL(const QString& url);

    /// Whether the database is opened as a file by this process. "server:path" means TCP under either protocol.
    bool IsEmbedded() const;

    /// These two take what a command line has of "-Database", "-DBUsername", "-DBPassword" and "-DBRole", and of
    /// "-AdminDatabase", "-AdminDBUsername", "-AdminDBPassword" and "-AdminDBRole"; the latter three default to the
    /// data database's.
    /// A relative file is taken from the current folder.
    void AssignVXCommandline(const QString& line);
    void AssignAdminCommandline(const QString& line);

    /// Tries the connection and raises when it fails.
    void CheckConnectionValues(const std::function<void(TUDAC_Database&)>& onConnected = {}) const;

    /// Takes user name, password and role where the other has them.
    void AssignNoneEmptyAuthenticationOf(const CDbLoginData& other);

    /// The database stands under "Path", a file of the user data relative to that folder; the password is never
    /// written in the clear.
    void ReadFrom(BTL::AIni& ini, const QString& section);
    void WriteTo(BTL::AIni& ini, const QString& section) const;

    bool operator==(const CDbLoginData&) const = default;
};

} // namespace DB
