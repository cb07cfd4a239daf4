#include "Rights/AdminSettings.h"

#include "BTL/Folders.h"
#include "Model/Database.h"
#include "Model/FirstStart.h"
#include "Platform/MessageBox.h"

namespace ADB {

/// In one select on the tables themselves: their views, which the engine would have to compile first, add nothing
/// to the question.
bool HoldsSecrets(RO::ADatabase& admin) {
    QStringList holders;
    for (const auto* table : admin.Def().GetPrioritySequence()) {
        QStringList filled;
        for (const auto& field : table->Fields)
            if (field.IsSecret)
                filled << field.Name + " <> ''";
        if (!filled.isEmpty())
            holders << QString("exists (select 1 from %1 where %2)")
                           .arg(DB::QuoteName(table->TableName), filled.join(" or "));
    }
    return !holders.isEmpty() &&
           !admin.Connection().SelectValue("select 1 from RDB$DATABASE where " + holders.join(" or ")).IsNull();
}

CDBIni::CDBIni(bool load) : AIni(BTL::GetUserIniPath() + "AdminDB.ini", "DB-InterBase") {
    Login = VX::GetDefaultAdminLogin();
    if (load)
        Load();
}

void CDBIni::DoLoad() {
    IsNamed = ValueExists("Path");
    if (IsNamed)
        Login.ReadFrom(*this, getSection());
}

void CDBIni::DoSave() {
    Login.WriteTo(*this, getSection());
}

bool CheckKeyFile(RO::ADatabase& admin, std::optional<bool> holdsSecrets) {
    if (QFile::exists(admin.SecretKeyFile) || !(holdsSecrets ? *holdsSecrets : HoldsSecrets(admin)))
        return true;
    Platform::ShowWarning(QString("Auf diesem Arbeitsplatz fehlt die Schlüsseldatei %1. Ohne sie lassen sich die "
                                  "Datenbankkennwörter der Benutzer und Gruppen nicht lesen.\nBitte kopieren Sie die "
                                  "Datei von dem Arbeitsplatz, an dem diese Kennwörter eingegeben wurden.")
                              .arg(admin.SecretKeyFile));
    return false;
}

} // namespace ADB
