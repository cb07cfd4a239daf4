#pragma once

#include "BTL/Ini.h"
#include "DB/LoginData.h"

#include <optional>

namespace RO {
class ADatabase;
}

namespace ADB {

/// Where this installation finds its admin database: AdminDB.ini, beside the key file for the database passwords.
class CDBIni : public BTL::AIni {
public:
    explicit CDBIni(bool load = true);

    void AssignAdminCommandline(const QString& line) {
        Login.AssignAdminCommandline(line);
        IsNamed = true;
    }

    /// The default admin database where the file names none.
    DB::CDbLoginData Login;
    /// Whether the file or the command line has named it.
    bool IsNamed = false;

protected:
    void DoLoad() override;
    void DoSave() override;
};

/// Whether the connected admin database holds enciphered passwords.
bool HoldsSecrets(RO::ADatabase& admin);
/// Warns, and answers false, when the connected admin database holds enciphered passwords and this workstation lacks
/// the key file. `holdsSecrets`, where it is known, is taken for the database's answer.
bool CheckKeyFile(RO::ADatabase& admin, std::optional<bool> holdsSecrets = std::nullopt);

} // namespace ADB
