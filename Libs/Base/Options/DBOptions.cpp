#include "Base/Options/DBOptions.h"

#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "Model/FirstStart.h"
#include "Platform/Application.h"
#include "Platform/MessageBox.h"

namespace VX {
namespace {

constexpr char kSection[] = "DB-InterBase";

/// Writes the whole section at once, so that a path never stands beside the password of another.
class CSectionWriter : public BTL::AIni {
public:
    explicit CSectionWriter(const CDBOptions& options) : AIni(GetCardo(), kSection), fOptions(options) {}

private:
    void DoSave() override {
        fOptions.LoginData.WriteTo(*this, kSection);
        WriteString("RecentPaths", fOptions.RecentPaths);
        WriteInt("BranchNo", fOptions.BranchNo);
        WriteBool("LoginOnProgramStart", fOptions.LoginOnProgramStart);
    }

    const CDBOptions& fOptions;
};

} // namespace

CDBOptions CDBOptions::Values;

void CDBOptions::Load() {
    BTL::AIni ini(GetCardo(), kSection);
    LoginData.ReadFrom(ini, kSection);
    IsNamed = !LoginData.Database.isEmpty();
    if (!IsNamed)
        LoginData = GetDefaultDataLogin();
    RecentPaths = ini.ReadString("RecentPaths");
    BranchNo = ini.ReadInt("BranchNo", 0);
    LoginOnProgramStart = ini.ReadBool("LoginOnProgramStart", false);
}

void CDBOptions::Save() const {
    CSectionWriter(*this).Save();
}

bool CDBOptions::ExecuteLogin(bool retry) {
    if ((retry || AsksAtStart()) && !AService::GetService()->ExecuteLoginDLG(*this))
        return false;
    Save();
    return true;
}

bool CDBOptions::AsksAtStart() const {
    return LoginOnProgramStart && Platform::IsInteractive();
}

bool CDBOptions::Execute() {
    // The running program keeps its database, and with it the branch that it works as.
    CDBOptions next;
    next.Load();
    if (!AService::GetService()->ExecuteLoginDLG(next))
        return false;
    next.Save();
    if (next.LoginData.getDatabaseURL() != LoginData.getDatabaseURL() || next.BranchNo != BranchNo)
        Platform::ShowInformation("Die geänderten Datenbankeinstellungen gelten ab dem nächsten Programmstart.");
    return true;
}

} // namespace VX
