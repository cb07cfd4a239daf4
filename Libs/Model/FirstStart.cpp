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

void CreateMissingDefaultDatabases(const DB::CDbLoginData& data, const DB::CDbLoginData& admin) {
    const auto defaultData = GetDefaultDataLogin();
    const auto defaultAdmin = GetDefaultAdminLogin();
    const bool hasData = QFileInfo::exists(defaultData.Database);
    if (IsMissingDefault(admin, defaultAdmin)) {
        if (hasData)
            throw EFileError(QString("Die Admin-Datenbank %1 fehlt. Neben der vorhandenen Datenbank %2 wird keine neue "
                                     "angelegt, weil die Daten dann ohne Anmeldung zugänglich wären. Bitte stellen Sie "
                                     "die Admin-Datenbank aus einer Sicherung wieder her.")
                                 .arg(defaultAdmin.Database, defaultData.Database));
        Create(defaultAdmin, *ADB::CDatabase::LoadDef());
    }
    if (IsMissingDefault(data, defaultData))
        Create(defaultData, *MR::CDatabase::LoadDef());
}

} // namespace VX
