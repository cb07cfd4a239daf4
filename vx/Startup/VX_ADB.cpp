#include "vx/Startup/VX_ADB.h"

#include "BTL/Switches.h"
#include "DB/Dialogs.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Platform/MessageBox.h"
#include "RO/SchemaUpdater.h"
#include "RO/Transfer/Import.h"
#include "Rights/AdminSettings.h"
#include "Rights/ChangeUserPasswordDLG.h"
#include "Rights/Login.h"
#include "Rights/Passwords.h"

namespace {

constexpr int kHelp_Login = 540000;
constexpr int kHelp_ChangePassword = 541000;

} // namespace

TVX_ADB* VX_ADB = nullptr;

QString TVX_ADB::smUserName, TVX_ADB::smPassword, TVX_ADB::smAutoImportFile, TVX_ADB::smAutoImportLogFile,
    TVX_ADB::smAdminLine;

TVX_ADB::TVX_ADB(std::function<const RO::ADatabaseDef&()> dataDef) : fDataDef(std::move(dataDef)) {
    VX_ADB = this;
}

TVX_ADB::~TVX_ADB() {
    VX_ADB = nullptr;
}

bool TVX_ADB::Init(const QString& line) {
    BTL::GetCommandParameter2(smUserName, line, "-Username");
    BTL::GetCommandParameter2(smPassword, line, "-Password");
    if (const auto file = BTL::GetCommandFile(line, "-AutoAdminImportFile"); !file.isEmpty())
        smAutoImportFile = file;
    if (const auto file = BTL::GetCommandFile(line, "-AutoAdminImportLogFile"); !file.isEmpty())
        smAutoImportLogFile = file;
    // Stored once it has been opened, so that a database that cannot be reached does not stay the user's.
    smAdminLine = BTL::GetCommandParameter(line, "-AdminDatabase").isEmpty() ? QString() : line;
    return !smPassword.isEmpty();
}

bool TVX_ADB::Init(const QString& userName, const QString& password) {
    smUserName = userName;
    smPassword = password;
    return !smPassword.isEmpty();
}

void TVX_ADB::AssignCommandLineTo(ADB::CDBIni& settings) {
    if (!smAdminLine.isEmpty())
        settings.AssignAdminCommandline(smAdminLine);
}

void TVX_ADB::OpenAhead() {
    ADB::CDBIni settings;
    AssignCommandLineTo(settings);
    fHoldsSecrets.reset();
    if (RO::COpenedAside::Suits(settings.Login)) {
        fAhead = std::make_unique<RO::COpenedAside>(fDatabase, settings.Login,
                                                    [this] { fHoldsSecrets = ADB::HoldsSecrets(fRoADB); });
        fAhead->Check(fRoADB);
    }
}

void TVX_ADB::CloseAhead() {
    if (const auto ahead = std::move(fAhead)) {
        ahead->Wait();
        fDatabase.Disconnect();
    }
}

bool TVX_ADB::Login() {
    ADB::CDBIni settings;
    AssignCommandLineTo(settings);
    const auto ahead = std::move(fAhead);
    if (!ahead)
        fDatabase.Disconnect();
    // Read aside only where the database was up to date and is taken as it was.
    std::optional<bool> holdsSecrets;
    try {
        if (const auto isUpToDate = ahead ? ahead->Take(settings.Login) : std::nullopt) {
            if (*isUpToDate)
                holdsSecrets = std::exchange(fHoldsSecrets, std::nullopt);
            else
                UpdateSchema();
        } else {
            fDatabase.Login = settings.Login;
            fDatabase.Connect();
            UpdateSchema();
        }
    } catch (const Exception& error) {
        fDatabase.Disconnect();
        // The reason below says what to do; naming another database is only the way out of a wrong one.
        DB::DB_ErrorMessageDlg(error, QString("Die Admin-Datenbank %1 lässt sich nicht öffnen. Ist eine andere "
                                              "gemeint, nennen Sie sie mit -AdminDatabase oder in %2.")
                                          .arg(settings.Login.getDatabaseURL(), settings.getFile()));
        return false;
    }
    if (!std::exchange(smAdminLine, {}).isEmpty())
        settings.Save();
    ADB::CheckKeyFile(fRoADB, holdsSecrets);
    return true;
}

void TVX_ADB::UpdateSchema() {
    fRoADB.CheckAndUpdateSchema();
}

bool TVX_ADB::LoginUser(bool interactive) {
    // A file can add an administrator, so it runs before the login only where everybody is one anyway.
    if (!ADB_UR::IsLoginRequired(fRoADB))
        AutoImport();
    if (!DoLoginUser(interactive))
        return false;
    AutoImport();
    return true;
}

bool TVX_ADB::DoLoginUser(bool interactive) {
    const auto userName = std::exchange(smUserName, {});
    const auto password = std::exchange(smPassword, {});
    if (!interactive && ADB_UR::IsLoginRequired(fRoADB)) {
        const auto id = ADB_UR::Authenticate(fRoADB, userName, password);
        if (id)
            SetUser(*id);
        return id.has_value();
    }
    ADB_UR::CLoginIni settings("VX.ini");
    ADB_UR::CLogin login(fRoADB, kHelp_Login);
    if (!login.Execute(settings, userName, password)) {
        if (!Platform::IsInteractive())
            Platform::ShowError("Ohne Bildschirm lässt sich der Anmeldedialog nicht zeigen. Bitte geben Sie "
                                "Benutzername und Kennwort mit -Username und -Password an.");
        return false;
    }
    SetUser(login.getUserId());
    return true;
}

void TVX_ADB::SetUser(std::int64_t id) {
    if (BeforeRights)
        BeforeRights();
    auto rights = std::make_unique<ADB_UR::CUserRights>(fRoADB, fDataDef());
    rights->SetUserId(id);
    rights->MakeCurrent();
    fRights = std::move(rights);
    fRoADB.AuditInfo = fRights->GetAuditInfo();
    fHasUserRights = fRoADB.GetRecordCount(ADB::kU_User) > 1;
}

bool TVX_ADB::ChangeUserPassword() {
    return Platform::Create<TADB_UR_ChangeUserPasswordDLG>()->Execute(fRoADB, GetUser(), kHelp_ChangePassword);
}

void TVX_ADB::AutoImport() {
    const auto file = std::exchange(smAutoImportFile, {});
    const auto logFile = std::exchange(smAutoImportLogFile, {});
    if (file.isEmpty())
        return;
    Platform::ProcessMessages();
    RO::AIE_Import import(file, logFile, fRoADB, {.ShowProgress = true, .ShowErrors = true, .AllowCancel = true});
    ADB_UR::CAdministratorWatch administrator(fRoADB);
    fImportFailed = !DB::DbRefusalDialog(DB::kDBP_ManageUsers) || import.Execute() != RO::kIE_Ok;
    if (!fImportFailed)
        administrator.Offer();
}
