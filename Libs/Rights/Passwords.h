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

/// False, and nothing changes, when the old password does not fit.
bool ChangePassword(RO::ADatabase& admin, std::int64_t userId, const QString& oldPassword, const QString& newPassword);

} // namespace ADB_UR
