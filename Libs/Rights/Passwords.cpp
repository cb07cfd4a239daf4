#include "Rights/Passwords.h"

#include "Platform/Secrets.h"
#include "RO/Database.h"

namespace {

QString HashOf(const QString& password) {
    return password.isEmpty() ? password : Platform::HashPassword(password);
}

bool Fits(const QString& password, const QString& stored) {
    return stored.isEmpty() ? password.isEmpty() : Platform::VerifyPassword(password, stored);
}

} // namespace

QString UR::EncryptPassword(const QString& password) {
    return Platform::HashedPassword(password);
}

namespace ADB_UR {

bool IsLoginRequired(RO::ADatabase& admin) {
    return !admin.Connection().SelectValue("select K_ID from TU_USER where K_ID <> -1 or F_PASSWORD <> ''").IsNull();
}

std::optional<std::int64_t> Authenticate(RO::ADatabase& admin, const QString& userName, const QString& password) {
    const auto name = userName.trimmed().toUpper();
    for (auto rows = admin.Connection().Select("select K_ID, F_USER_NAME, F_PASSWORD from TU_USER"); rows.Next();)
        if (rows[1].ToString().toUpper() == name && Fits(password, rows[2].ToString()))
            return rows[0].ToInt64();
    return std::nullopt;
}

bool ChangePassword(RO::ADatabase& admin, std::int64_t userId, const QString& oldPassword, const QString& newPassword) {
    auto& connection = admin.Connection();
    return Fits(oldPassword,
                connection.SelectValue("select F_PASSWORD from TU_USER where K_ID = ?", userId).ToString()) &&
           connection.Execute("update TU_USER set F_PASSWORD = ? where K_ID = ?", HashOf(newPassword), userId) == 1;
}

} // namespace ADB_UR
