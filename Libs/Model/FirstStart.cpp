#include "Model/FirstStart.h"

#include "BTL/Folders.h"
#include "Model/Database.h"

#include <QFileInfo>

namespace VX {
namespace {

DB::CDbLoginData LocalLogin(const QString& fileName) {
    DB::CDbLoginData login;
    login.Database = BTL::GetUserDBPath() + fileName;
    return login;
}

bool IsMissingDefault(const DB::CDbLoginData& login, const DB::CDbLoginData& byDefault) {
    const QFileInfo file(login.Database);
    return login.Dialect == DB::kSD_Firebird && login.Protocol == DB::kPR_Local && !file.exists() &&
           file.absoluteFilePath() == QFileInfo(byDefault.Database).absoluteFilePath();
}

void Create(const DB::CDbLoginData& login, const RO::ADatabaseDef& def) {
    try {
        RO::CreateDatabase(login, def);
    } catch (const EFileError&) {
        // Another of our programs, started at the same time, may have been faster.
        if (!QFileInfo::exists(login.Database))
            throw;
    }
}

} // namespace

DB::CDbLoginData GetDefaultDataLogin() {
    return LocalLogin("VXDB_11_GER.FDB");
}

DB::CDbLoginData GetDefaultAdminLogin() {
    return LocalLogin("ADMIN_DB.FDB");
}

void CreateMissingDefaultDatabases(const CStartLogins& logins) {
    const auto defaultData = GetDefaultDataLogin();
    const auto defaultAdmin = GetDefaultAdminLogin();
    const auto& data = logins.Data;
    const auto& admin = logins.Admin;
    if (!data.IsEmbedded() && admin.IsEmbedded() && !logins.IsAdminNamed)
        throw EFileError(QString("Die Daten liegen auf dem Server (%1), aber %2 nennt keine Admin-Datenbank; gesucht "
                                 "wurde daher %3. Eine Admin-Datenbank dieses Arbeitsplatzes würde die Daten ohne "
                                 "die Benutzer und Rechte des Servers öffnen, deshalb wird das Programm beendet. Bitte "
                                 "stellen Sie %2 wieder her, oder nennen Sie die Admin-Datenbank mit -AdminDatabase.")
                             .arg(data.getDatabaseURL(), logins.AdminSettingsFile, admin.getDatabaseURL()));
    if (IsMissingDefault(admin, defaultAdmin)) {
        if (logins.IsAdminNamed)
            throw EFileError(
                QString("Die Admin-Datenbank %1, die %2 nennt, fehlt. Ist ihr Ordner verschoben oder nicht "
                        "eingehängt? Eine neue wird nicht angelegt, weil die Daten dann ohne Anmeldung "
                        "zugänglich wären. Bitte stellen Sie die Admin-Datenbank wieder her.")
                    .arg(admin.Database, logins.AdminSettingsFile));
        if (QFileInfo::exists(defaultData.Database))
            throw EFileError(QString("Die Admin-Datenbank %1 fehlt. Neben der vorhandenen Datenbank %2 wird keine neue "
                                     "angelegt, weil die Daten dann ohne Anmeldung zugänglich wären. Bitte stellen Sie "
                                     "die Admin-Datenbank aus einer Sicherung wieder her.")
                                 .arg(defaultAdmin.Database, data.getDatabaseURL()));
        Create(defaultAdmin, *ADB::CDatabase::LoadDef());
    }
    if (IsMissingDefault(data, defaultData) && !logins.IsDataNamed)
        Create(defaultData, *MR::CDatabase::LoadDef());
}

} // namespace VX
