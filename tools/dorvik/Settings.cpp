#include "tools/dorvik/Settings.h"

#include "BTL/Folders.h"
#include "DB/LoginData.h"
#include "Platform/Secrets.h"

namespace DVK {
namespace {

constexpr char kFile[] = "DVK.ini";
constexpr char kSection[] = "Options";

QString MainProgramsDatabase() {
    BTL::AIni ini(BTL::GetUserIniPath() + "VX.ini");
    DB::CDbLoginData login;
    login.ReadFrom(ini, "DB-InterBase");
    return login.getDatabaseURL();
}

} // namespace

CCardo::CCardo() : AIni(BTL::GetUserIniPath() + kFile, kSection) {}

bool CCardo::GetConfirmation() const {
    return ReadBool("Confirmation", "true", "false", false);
}

void CCardo::SetConfirmation(bool confirmation) {
    WriteBool("Confirmation", confirmation, "true", "false");
}

void CCardo::DoLoad() {
    Connection.Database = ReadString("DB");
    if (Connection.Database.isEmpty())
        Connection.Database = MainProgramsDatabase();
    Connection.Protocol = ReadInt("Protocol", kLocal) == kTCP ? kTCP : kLocal;
    Connection.UserName = ReadString("DBUsername", "sysdba");
    Connection.Password = DecodePassword(ReadString("DBPassword", DefaultPassword()));
    Connection.SQLRole = ReadString("SQLRole");
    Backup = ReadString("Backup");
    Restore = ReadString("Restore");
    AppendDate = ReadBool("AppendDate", "true", "false", false);
    ExpertView = ReadBool("ExpertView", "true", "false", false);
}

void CCardo::DoSave() {
    WriteString("DB", Connection.Database);
    WriteInt("Protocol", Connection.Protocol);
    WriteString("DBUsername", Connection.UserName);
    WriteString("DBPassword", Platform::EncryptSecret(Connection.Password));
    WriteString("SQLRole", Connection.SQLRole);
    WriteString("Backup", Backup);
    WriteString("Restore", Restore);
    WriteBool("AppendDate", AppendDate, "true", "false");
    WriteBool("ExpertView", ExpertView, "true", "false");
}

QString DefaultPassword() {
    return BTL::AIni(BTL::GetProductPath() + kFile, kSection).ReadString("DBPassword");
}

QString DecodePassword(const QString& stored) {
    return Platform::DecryptSecret(stored).value_or(stored);
}

} // namespace DVK
