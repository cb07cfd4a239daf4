#include "vx/Startup/VX_DB.h"

#include "AddIn/Host/AddInManager.h"
#include "BTL/Assert.h"
#include "BTL/Switches.h"
#include "Base/Options/DBOptions.h"
#include "Base/Options/Options.h"
#include "Base/Tables/RecordLock.h"
#include "Base/Texts.h"
#include "DB/Dialogs.h"
#include "Model/FirstStart.h"
#include "Platform/Application.h"
#include "RO/SchemaUpdater.h"
#include "RO/Transfer/Import.h"
#include "Rights/AdminSettings.h"
#include "Rights/Privileges.h"
#include "vx/Startup/Splash.h"
#include "vx/Startup/VX_ADB.h"

#include <QScopeGuard>

#include <utility>

namespace {

/// Shows on the splash that the first start takes a while. Only a data database that neither the command line nor
/// VX.ini has named can be new: a named one that is missing has been moved.
void CreateMissingDatabases(const DB::CDbLoginData& data, const DB::CDbLoginData& commandLine) {
    const bool isNamed = !commandLine.Database.isEmpty() || VX::CDBOptions::Values.IsNamed;
    const bool isFirstStart = data.IsEmbedded() && !isNamed && !QFile::exists(data.Database);
    SetSplashStatus(isFirstStart ? "Die Datenbank wird vorbereitet. Das dauert beim ersten Start einen Moment." : "");
    ADB::CDBIni admin;
    TVX_ADB::AssignCommandLineTo(admin);
    VX::CreateMissingDefaultDatabases({.Data = data,
                                       .IsDataNamed = isNamed,
                                       .Admin = admin.Login,
                                       .IsAdminNamed = admin.IsNamed,
                                       .AdminSettingsFile = admin.getFile()});
    SetSplashStatus({});
}

/// That of the command line, with the default user where it names none.
DB::CDbLoginData CommandLineLogin(const DB::CDbLoginData& line) {
    auto login = line;
    if (login.UserName.isEmpty())
        login.UserName = DB::CDbLoginData().UserName;
    return login;
}

} // namespace

TVX_DB* VX_DB = nullptr;
BTL::GAuto_FormCreator<TVX_DB> gVX_DB(VX_DB);

DB::CDbLoginData TVX_DB::smLoginData{.UserName = {}};
std::optional<int> TVX_DB::smBranchNo;
QString TVX_DB::smAutoImportFile, TVX_DB::smAutoImportLogFile;
bool TVX_DB::smSQLMonitor = false;

TVX_DB::TVX_DB() {
    fAdmin = std::make_unique<TVX_ADB>([this]() -> const RO::ADatabaseDef& { return getRoDB().Def(); });
    FDatabase_2.BeforeConnect = [this] { FDatabase_2.Login = FDatabase.Login; };
    // They must not read the definitions while the data database's check takes in its custom columns.
    fAdmin->BeforeRights = [this] {
        if (fAhead)
            fAhead->Wait();
    };
}

TVX_DB::~TVX_DB() = default;

MR::CDatabase& TVX_DB::getRoDB() {
    if (!fMR_Database.getRoDB())
        fMR_Database.SetConnection(&FDatabase);
    return *fMR_Database.getRoDB();
}

void TVX_DB::Init(const QString& line) {
    smLoginData.AssignVXCommandline(line);
    smAutoImportFile = BTL::GetCommandFile(line, "-AutoImportFile");
    smAutoImportLogFile = BTL::GetCommandFile(line, "-AutoImportLogFile");
    smSQLMonitor = BTL::GetCommandPosition(line, "-SQLMonitor") > 0;

    bool isNumber = false;
    if (const int branchNo = BTL::GetCommandParameter(line, "-BranchNo").toInt(&isNumber); isNumber && branchNo >= 0)
        smBranchNo = branchNo;

    if (BTL::GetCommandPosition(line, "-ShowMainForm"))
        TApplication::Get()->ShowMainForm = true;
    else if (BTL::GetCommandPosition(line, "-HideMainForm"))
        TApplication::Get()->ShowMainForm = false;
}

void TVX_DB::MonitorStatements() {
    if (smSQLMonitor)
        FDatabase.OnMonitor = FDatabase_2.OnMonitor = [](const QString& text) { qInfo().noquote() << text; };
}

bool TVX_DB::Open(bool interactive) {
    MonitorStatements();
    const auto closeUnused = qScopeGuard([this] { CloseAhead(); });
    CreateMissingDatabases(smLoginData.Database.isEmpty() ? VX::CDBOptions::Values.LoginData : smLoginData,
                           smLoginData);
    // Those of this computer's user, whoever logs in. The add-ins' libraries are read while the user logs in and the
    // data database opens.
    VX::COptions::Values.Load();
    if (VX::COptions::Values.LoadsAddInsAtStart())
        KW::CAddInManager::MapLibrariesAhead();
    if (!fAdmin->Login() || !fAdmin->LoginUser(interactive))
        return false;
    getRoDB().AuditInfo = fAdmin->Rights().GetAuditInfo();
    if (!Login())
        return false;

    InitDB();
    fLoggedIn = true;
    if (VX::CDBOptions::Values.BranchNo == 0)
        HasConflicts();
    AutoImport();
    return true;
}

bool TVX_DB::Login() {
    auto& options = VX::CDBOptions::Values;
    const bool isNamed = !smLoginData.Database.isEmpty();
    if (isNamed) {
        options.LoginData = CommandLineLogin(smLoginData);
    } else if (!options.ExecuteLogin(false)) {
        return false;
    }
    while (!TryToConnect())
        if (!options.ExecuteLogin(true))
            return false;
    // Stored once it has been opened, so that a database that cannot be reached does not stay the user's. The branch
    // of the command line is stored with it only for a user who may change the branch; for this run it holds anyway.
    if (isNamed) {
        if (smBranchNo && DB::DbRefusalDialog(DB::kDBP_SetBranchNo, UR::kRD_Silent))
            options.BranchNo = *smBranchNo;
        options.Save();
    }
    if (smBranchNo)
        options.BranchNo = *std::exchange(smBranchNo, std::nullopt);
    return true;
}

std::optional<DB::CDbLoginData> TVX_DB::KnownLogin() {
    if (!smLoginData.Database.isEmpty())
        return WithAuthentication(CommandLineLogin(smLoginData), nullptr);
    if (VX::CDBOptions::Values.AsksAtStart())
        return std::nullopt;
    return WithAuthentication(VX::CDBOptions::Values.LoginData, nullptr);
}

DB::CDbLoginData TVX_DB::WithAuthentication(DB::CDbLoginData login, const ADB_UR::CUserRights* rights) {
    if (rights)
        rights->AssignAuthenticationTo(login);
    login.AssignNoneEmptyAuthenticationOf(smLoginData);
    return login;
}

void TVX_DB::OpenAhead() {
    // Once for each opening: the start begins it as early as it can, and a later call finds it begun.
    if (std::exchange(fIsOpeningAhead, true))
        return;
    MonitorStatements();
    fAdmin->OpenAhead();
    if (const auto login = KnownLogin(); login && RO::COpenedAside::Suits(*login)) {
        // While the administration database logs the user in, the engine describes the table of reports, the
        // largest, which the start's first read of it would wait for.
        fAhead = std::make_unique<RO::COpenedAside>(
            FDatabase, *login, [this] { FDatabase.Select("select first 0 1 from TEST_REPORT").Next(); });
        // The check takes the definitions, which are read while both databases connect.
        fAhead->Check(getRoDB());
    }
}

void TVX_DB::CloseAhead() {
    fIsOpeningAhead = false;
    fAdmin->CloseAhead();
    if (const auto ahead = std::move(fAhead)) {
        ahead->Wait();
        FDatabase.Disconnect();
    }
}

bool TVX_DB::TryToConnect() {
    const auto ahead = std::move(fAhead);
    if (ahead)
        ahead->Wait();
    else
        FDatabase.Disconnect();
    try {
        const auto login = WithAuthentication(VX::CDBOptions::Values.LoginData, &fAdmin->Rights());
        if (const auto isUpToDate = ahead ? ahead->Take(login) : std::nullopt) {
            if (!*isUpToDate)
                UpdateSchema();
            return true;
        }
        FDatabase.Login = login;
        CreateMissingDatabases(FDatabase.Login, smLoginData);
        FDatabase.Connect();
        UpdateSchema();
        return true;
    } catch (const Exception& error) {
        FDatabase.Disconnect();
        DB::DB_ErrorMessageDlg(error, VX::Ci18n::GetString(VX::kIDS_DatabaseNotOpened));
        return false;
    }
}

void TVX_DB::UpdateSchema() {
    getRoDB().CheckAndUpdateSchema();
}

void TVX_DB::InitDB() {
    // The texts of the database just opened, read when first asked for: the start needs none of them.
    for (auto* texts :
         {&fYesNoNotApplicable, &fShortTestResults, &fEvalConditions, &fEvalLimitGenerators, &fFinalResults})
        texts->reset();
    fTestKinds.clear();
}

const VX::TLookupList& TVX_DB::getLU_List_YesNoNotApplicable() {
    return Texts(fYesNoNotApplicable, "LU_YES_NO_NA");
}

const VX::TLookupList& TVX_DB::getLU_List_ShortTestResults() {
    if (!fShortTestResults) {
        auto texts = LoadTexts("LU_TEST_RSLT", "TEXT1");
        if (texts.value(0).isEmpty())
            texts[0] = " ";
        fShortTestResults = std::move(texts);
    }
    return *fShortTestResults;
}

const VX::TLookupList& TVX_DB::getLU_List_EvalCondition() {
    return Texts(fEvalConditions, "LU_EVAL_CONDITION");
}

const VX::TLookupList& TVX_DB::getLU_List_EvalLimitGenerator() {
    return Texts(fEvalLimitGenerators, "LU_EVAL_LIMIT_GENERATOR");
}

const VX::TLookupList& TVX_DB::getLU_List_FinalResult() {
    return Texts(fFinalResults, "LU_FINAL_TEST_RSLT");
}

const VX::TLookupList& TVX_DB::Texts(std::optional<VX::TLookupList>& texts, const QString& table,
                                     const QString& textField) {
    if (!texts)
        texts = LoadTexts(table, textField);
    return *texts;
}

bool TVX_DB::HasConflicts() {
    const auto hasRows = [this](const QString& table) {
        try {
            return FDatabase.Select("select first 1 K_ID from " + table).Next();
        } catch (const DB::XDatabase&) {
            return false; // A log that cannot be read must not keep the program from starting.
        }
    };
    const bool found = hasRows(DB::QuoteName("R$CONFLICT_LOG")) || hasRows("T_CONFLICT_LOG");
    if (found)
        VX::Ci18n::MessageBox1(VX::kIDS_DatabaseHasConflicts, kMB_IconWarning);
    return found;
}

void TVX_DB::AutoImport() {
    const auto file = std::exchange(smAutoImportFile, {});
    const auto logFile = std::exchange(smAutoImportLogFile, {});
    if (file.isEmpty())
        return;
    Platform::ProcessMessages();
    RO::AIE_Import import(file, logFile, getRoDB(), {.ShowProgress = true, .ShowErrors = true, .AllowCancel = true});
    import.BeforeWrite = [](int classNo) { VX::CheckPrivilege(classNo, UR::kTP_Import);
};
fImportFailed = import.Execute() != RO::kIE_Ok;
}

bool TVX_DB::HasImportFailed() const {
    return fImportFailed || fAdmin->HasImportFailed();
}

void TVX_DB::ChangeUserPassword() {
    fAdmin->ChangeUserPassword();
}

void TVX_DB::ChangeUser() {
    if (fAdmin->ChangeUser())
        getRoDB().AuditInfo = fAdmin->Rights().GetAuditInfo();
}

QString TVX_DB::getUserName() const {
    return fAdmin->GetUser().UserName;
}

bool TVX_DB::getHasUserRights() const {
    return fAdmin->getHasUserRights();
}

TUDAC_Database& TVX_DB::SecondConnection() {
    if (!FDatabase_2.IsConnected())
        FDatabase_2.Connect();
    return FDatabase_2;
}

VX::CRecordLock& TVX_DB::RecordLock() {
    if (!fRecordLock)
        fRecordLock = std::make_unique<VX::CRecordLock>(SecondConnection());
    return *fRecordLock;
}

bool TVX_DB::IsRecordLocked(int classNo, DB::TID id, bool showMessage) {
    return VX::COptions::Values.RecordLocking && RecordLock().IsRecordLocked(classNo, id, showMessage);
}

bool TVX_DB::LockRecord(int classNo, DB::TID id, bool lock, bool showMessage) {
    if (lock && !VX::COptions::Values.RecordLocking)
        return true;
    return RecordLock().LockRecord(classNo, id, lock, showMessage);
}

bool TVX_DB::KeepRecordLock(int classNo, DB::TID id) {
    // Without record locks none was taken.
    return !VX::COptions::Values.RecordLocking || RecordLock().KeepRecordLock(classNo, id);
}

int TVX_DB::GenNo(const QString& procedure, DB::TID customer) {
    UTL::Assert(customer != 0, "A number is drawn without a customer.");
    int& number = fLastNumbers[procedure];
    try {
        number = SecondConnection().SelectValue("execute procedure " + procedure + "(?)", customer).ToInt();
    } catch (const DB::XDatabase& error) {
        // Another workstation holds the counter, as while its customer dialog sets it: a guess would hand out a number
        // that the counter hands out again, so the user hears of the lock.
        if (error.IsLockConflict())
            throw;
        ++number; // Only a proposal: the record's unique key refuses a number that is taken.
    }
    return number;
}

VX::TLookupList TVX_DB::LoadTexts(const QString& table, const QString& textField) {
    VX::TLookupList texts;
    for (auto rows = FDatabase.Select("select LU_NO, " + textField + " from " + table); rows.Next();)
        texts[rows[0].ToInt64()] = rows[1].ToString();
    return texts;
}

const VX::TLookupList& TVX_DB::getLU_List_TestKind() {
    if (fTestKinds.isEmpty())
        fTestKinds = LoadTexts("LU_TEST_KIND");
    return fTestKinds;
}

void TVX_DB::UpdateDevTestKinds() {
    getRoDB().UpdateLookupDS(getRoDB().Def().FindRecordDef("LU_TEST_KIND")->ClassNo);
    fTestKinds.clear();
}

int TVX_DB::GetBasicStandard(DB::TID standard) {
    if (fBasicStandards.isEmpty())
        for (auto rows = FDatabase.Select("select STANDARD_ID, BASIC_STANDARD from STANDARD"); rows.Next();)
            fBasicStandards[rows[0].ToInt64()] = rows[1].ToInt();
    return fBasicStandards.value(standard);
}
