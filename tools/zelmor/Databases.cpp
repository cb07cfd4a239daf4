#include "tools/zelmor/Databases.h"

#include "BTL/Folders.h"
#include "DB/Dialogs.h"
#include "Model/FirstStart.h"
#include "Platform/Events.h"
#include "RO/SchemaUpdater.h"
#include "Rights/AdminSettings.h"
#include "tools/zelmor/SQL_DM.h"
#include "tools/zelmor/UserRights_DM.h"

namespace {

constexpr char kSection[] = "DB-InterBase";
constexpr int kHelp_Login = 18010000;

} // namespace

BTL::GAuto_FormCreator<TVX_ZLM_DB> gVX_ZLM_DB;
BTL::GAuto_FormCreator<TVX_ZLM_AdminDB> gVX_ZLM_AdminDB;

namespace ZLM {

CDBIni::CDBIni() : AIni(BTL::GetUserIniPath() + "Zelmor.ini", kSection) {
    BTL::AIni vx(BTL::GetUserIniPath() + "VX.ini", kSection);
    Login.ReadFrom(vx, kSection);
    if (Login.Database.isEmpty())
        Login = VX::GetDefaultDataLogin();
    Load();
}

void CDBIni::DoLoad() {
    if (ValueExists("Path"))
        Login.ReadFrom(*this, getSection());
}

void CDBIni::DoSave() {
    Login.WriteTo(*this, getSection());
}

} // namespace ZLM

AZLM_DatabaseModule::AZLM_DatabaseModule(QObject* owner, const QString& connectionName)
    : TDataModule(owner), fIB_Database(nullptr, connectionName) {
    // A commit that fails here is shown; the connection then closes without the work.
    Platform::Connect(&fIB_Database, &TUDAC_Database::Disconnecting, this, [this] { CommitAll(); });
    fIB_Database.OnMonitor = [](const QString& text) {
        if (auto* console = gVX_ZLM_SQL_DM.Peek())
            console->Monitor(text);
    };
}

AZLM_DatabaseModule::~AZLM_DatabaseModule() {
    Platform::Guard([this] { Disconnect(); });
}

void AZLM_DatabaseModule::CommitAll() {
    while (fIB_Database.InTransaction())
        fIB_Database.Commit();
}

void AZLM_DatabaseModule::Disconnect() {
    if (IsConnected())
        CommitAll();
    fIB_Database.Disconnect();
}

bool AZLM_DatabaseModule::Login(DB::CDbLoginData login, bool mayChooseDatabase, int helpContext,
                                const std::function<void()>& check) {
    Disconnect();
    // On a server the stored login is that of the workstation, which may not be the user's to use here: whoever
    // opens tables, data and SQL says who they are. The user name stays as a proposal.
    if (!login.IsEmbedded())
        login.Password.clear();
    fIB_Database.Login = std::move(login);
    if (!UDAC::OpenLoginDialog(fIB_Database, mayChooseDatabase, helpContext))
        return false;
    try {
        check();
    } catch (...) {
        fIB_Database.Disconnect();
        throw;
    }
    return true;
}

TVX_ZLM_DB::TVX_ZLM_DB(QObject* owner) : AZLM_DatabaseModule(owner, "ZLM_DB") {
    fMR_Database.SetConnection(&fIB_Database);
}

bool TVX_ZLM_DB::ExecuteLogin() {
    ZLM::CDBIni settings;
    if (!Login(settings.Login, true, kHelp_Login, [this] { fMR_Database.getRoDB()->CheckAndUpdateSchema(); }))
        return false;
    settings.Login = fIB_Database.Login;
    if (!settings.Login.IsEmbedded())
        settings.Login.Password.clear(); // Asked again next time.
    settings.Save();
    return true;
}

TVX_ZLM_AdminDB::TVX_ZLM_AdminDB(QObject* owner) : AZLM_DatabaseModule(owner, "ADMIN_DB") {}

bool TVX_ZLM_AdminDB::ExecuteLogin() {
    const ADB::CDBIni settings;
    if (!Login(settings.Login, false, kHelp_Login, [this] { fADB_Database.CheckAndUpdateSchema(); }))
        return false;
    fADB_Database.ClearCaches();
    gVX_ZLM_UserRights_DM.FreeForm();
    ADB::CheckKeyFile(fADB_Database);
    return true;
}

bool IsConnected(const AZLM_DatabaseModule* module) {
    return module && module->IsConnected();
}

namespace ZLM {

void CheckNoConsoleTransaction(TUDAC_Database& connection, const QString& work) {
    if (connection.InTransaction())
        throw Exception(QString("In der SQL-Konsole ist noch eine Transaktion offen. Bitte beenden Sie sie dort mit "
                                "COMMIT oder ROLLBACK, bevor Sie %1.")
                            .arg(work));
}

} // namespace ZLM
