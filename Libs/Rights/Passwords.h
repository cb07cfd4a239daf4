#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace RO {
class ADatabase;
}

namespace UR {

/// What F_PASSWORD is to hold: a salted hash, or nothing for no password. A hash stays as it is.
QString EncryptPassword(const QString& password);

} // namespace UR

namespace ADB_UR {

/// False only while the administrator is the one user and has no password.
bool IsLoginRequired(RO::ADatabase& admin);

/// The key of the user whom name and password fit. The name's case does not count.
std::optional<std::int64_t> Authenticate(RO::ADatabase& admin, const QString& userName, const QString& password);

/// True while users exist beside the administrator and the administrator has no password: anybody may then log in as
/// the administrator.
bool IsAdministratorOpen(RO::ADatabase& admin);

/// Watches an action that may add users, such as an import: where it leaves the administrator open
/// (`IsAdministratorOpen`), `Offer` says so, once, and offers to set the administrator's password.
class CAdministratorWatch {
public:
    explicit CAdministratorWatch(RO::ADatabase& admin);
    /// After the action. True when the administrator is protected by a password now, or was open already before.
    bool Offer();

private:
    RO::ADatabase& fAdmin;
    bool fWasOpen;
};

/// False, and nothing changes, when the old password does not fit.
bool ChangePassword(RO::ADatabase& admin, std::int64_t userId, const QString& oldPassword, const QString& newPassword);

} // namespace ADB_UR
