#pragma once

#include "BTL/Ini.h"
#include "DB/LoginData.h"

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

/// Warns, and answers false, when the connected admin database holds enciphered passwords and this workstation lacks
/// the key file.
bool CheckKeyFile(RO::ADatabase& admin);

} // namespace ADB
