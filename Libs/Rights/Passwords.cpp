#include "Rights/Passwords.h"

#include "Platform/MessageBox.h"
#include "Platform/Secrets.h"
#include "RO/Database.h"
#include "Rights/ChangeUserPasswordDLG.h"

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

bool IsAdministratorOpen(RO::ADatabase& admin) {
    return !admin.Connection()
                .SelectValue("select first 1 1 from TU_USER where K_ID <> -1 and exists "
                             "(select 1 from TU_USER A where A.K_ID = -1 and coalesce(A.F_PASSWORD, '') = '')")
                .IsNull();
}

CAdministratorWatch::CAdministratorWatch(RO::ADatabase& admin) : fAdmin(admin), fWasOpen(IsAdministratorOpen(admin)) {}

bool CAdministratorWatch::Offer() {
    if (fWasOpen || !IsAdministratorOpen(fAdmin))
        return true;
    const QString name = fAdmin.Connection().SelectValue("select F_USER_NAME from TU_USER where K_ID = -1").ToString();
    fWasOpen = true;
    if (!Platform::Confirm(QString("Es gibt jetzt weitere Benutzer, aber der Administrator „%1“ hat kein Kennwort: "
                                   "jeder kann sich ohne Kennwort als Administrator anmelden.\n\n"
                                   "Möchten Sie jetzt ein Kennwort für „%1“ festlegen?")
                               .arg(name)))
        return false;
    UR::CUrUser administrator;
    administrator.ID = -1;
    administrator.UserName = name;
    return Platform::Create<TADB_UR_ChangeUserPasswordDLG>()->Execute(fAdmin, administrator);
}

std::optional<std::int64_t> Authenticate(RO::ADatabase& admin, const QString& userName, const QString& password) {
    const auto name = RO::CFieldDef::CaselessName(userName);
    for (auto rows = admin.Connection().Select("select K_ID, F_USER_NAME, F_PASSWORD from TU_USER"); rows.Next();)
        if (RO::CFieldDef::CaselessName(rows[1].ToString()) == name && Fits(password, rows[2].ToString()))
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
