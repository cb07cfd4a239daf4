#include "tools/zelmor/UserRights_DM.h"

#include "BTL/Cursor.h"
#include "BTL/Scopes.h"
#include "DB/Query.h"
#include "Data/DataSetUtilities.h"
#include "Model/Database.h"
#include "Platform/MessageBox.h"
#include "RO/ObjectDef.h"
#include "RO/Transfer/TransferDialog.h"
#include "Rights/Login.h"
#include "Rights/Passwords.h"
#include "tools/zelmor/Databases.h"
#include "tools/zelmor/UserRights_DLG.h"

namespace {

constexpr std::int64_t kAdministrators = UR::kAdministrator;
constexpr int kHelp_AdminLogin = 18080000;
constexpr char kMask[] = "*******";

/// The rights of every table concern the tables of the installation's data database, whatever it holds.
const RO::ADatabaseDef& DataDef() {
    static const auto definitions = MR::CDatabase::LoadDef();
    return *definitions;
}

int PrivilegeColumns(const UR::AUrClass& rightsClass) {
    return rightsClass.IsTable ? 7 : 32;
}

/// An action of the user that the data module refuses: the user has been told why.
[[noreturn]] void Refuse(const QString& message) {
    Platform::ShowError(message);
    throw EAbort();
}

std::int64_t IdOf(const TDataSet* dataSet, const QString& field = "K_ID") {
    return dataSet->FieldByName(field)->AsLargeInt();
}

QString Masked(const Variant& value) {
    return value.IsNull() || value.ToString().isEmpty() ? QString() : QString(kMask);
}

} // namespace

BTL::GAuto_FormCreator<TVX_ZLM_UserRights_DM> gVX_ZLM_UserRights_DM;

TZLM_UserRights_BDM::TZLM_UserRights_BDM(QObject* owner, RO::ADatabase& admin, const RO::ADatabaseDef& dataDef)
    : TDataModule(owner),
      fDatabase(admin),
      fDatabaseDef(dataDef),
      fRights(std::make_unique<ADB_UR::CUserRights>(admin, dataDef)) {}

TZLM_UserRights_BDM::~TZLM_UserRights_BDM() = default;

void TZLM_UserRights_BDM::UpdateMainDS(int classNo) {
    if (classNo == ADB::kU_User && getUserQuery()) {
        getUserQuery()->Refresh();
        getUserGroups();
    } else if (classNo == ADB::kU_UserGroup && getUserGroupQuery())
        getUserGroupQuery()->Refresh();
}

TDataSet* TZLM_UserRights_BDM::getUserGroups() {
    return fDatabase.getLookupTable(ADB::kU_UserGroup);
}

void TZLM_UserRights_BDM::Open() {
    OpenQueries();
    fObjectRights.clear();
    TField* password = getUserQuery()->FieldByName("F_PASSWORD");
    password->OnChange = [this](TField& field) { PasswordChange(field); };
    password->OnGetText = [](const TField&, const Variant& value) { return Masked(value); };
    password->Visible = true;
    // The database logins of users and groups, each with its user name and role; the passwords only masked.
    for (auto* dataSet : {getUserQuery(), getUserGroupQuery()}) {
        for (const QString name :
             {"F_SQL_USER_NAME", "F_SQL_ROLE", "F_FB_USER_NAME", "F_FB_ROLE", "F_MS_AUTHENTICATION", "F_MS_USER_NAME"})
            dataSet->FieldByName(name)->Visible = true;
        for (const QString name : {"F_SQL_PASSWORD", "F_FB_PASSWORD", "F_MS_PASSWORD"}) {
            TField* login = dataSet->FieldByName(name);
            login->OnGetText = [](const TField&, const Variant& value) { return Masked(value); };
            login->Visible = true;
        }
    }
}

void TZLM_UserRights_BDM::Close() {
    CloseQueries();
    fObjectRights.clear();
}

void TZLM_UserRights_BDM::Reload() {
    fObjectRights.clear();
    getUserQuery()->Refresh();
    getUserGroupQuery()->Refresh();
}

TMemTable* TZLM_UserRights_BDM::GetRightsDataSet(const UR::AUrClass& rightsClass) {
    auto& cached = fObjectRights[rightsClass.Key];
    if (!cached.DataSet) {
        cached.Class = &rightsClass;
        cached.DataSet = CreateRightsDataSet(rightsClass);
    }
    return cached.DataSet.get();
}

std::unique_ptr<TMemTable> TZLM_UserRights_BDM::CreateRightsDataSet(const UR::AUrClass& rightsClass) {
    const BTL::CHourGlassCursor wait;
    auto rights = std::make_unique<TMemTable>();
    for (const QString key : {"K_ID", "K_CLASS_ID", "K_USER_GROUP_ID"})
        rights->AddField(key, kFT_Largeint)->Visible = false;
    TField* name = rights->AddField("L_USER_GROUP_NAME", kFT_String, 80);
    name->DisplayLabel = "Benutzergruppe";
    name->ReadOnly = true;
    const auto& privileges = rightsClass.Privileges;
    for (int privilege = 0; privilege < PrivilegeColumns(rightsClass); ++privilege) {
        TField* field = rights->AddField(rightsClass.ColumnOf(privilege), kFT_SmallInt);
        field->IsFlag = true;
        field->DisplayLabel = privileges.getLabel(privilege);
        field->Visible =
            privilege < privileges.getCount() && !field->DisplayLabel.isEmpty() && field->DisplayLabel != "-";
    }
    rights->SetSortFields("L_USER_GROUP_NAME");
    rights->Open();

    const auto& table = fDatabase.Def().getItem(rightsClass.RowClassNo());
    auto rows = fDatabase.Connection().Select(
        "select R.*, G.F_USER_GROUP_NAME from " + table.TableName +
            " R join TU_USER_GROUP G on G.K_ID = R.K_USER_GROUP_ID where R.K_CLASS_ID = ?",
        rightsClass.Key);
    while (rows.Next()) {
        rights->Append();
        for (auto* field : rights->Fields())
            field->SetValue(rows[field == name ? QString("F_USER_GROUP_NAME") : field->FieldName]);
        // The administrators hold every right, whatever an old row says.
        if (IdOf(rights.get(), "K_USER_GROUP_ID") == kAdministrators)
            for (int privilege = 0; privilege < PrivilegeColumns(rightsClass); ++privilege)
                rights->SetFieldValue(rightsClass.ColumnOf(privilege), 1);
        rights->Post();
    }
    AddMissingGroups(*rights, rightsClass);
    rights->First();
    rights->BeforeEdit = [this](TDataSet* dataSet) {
        if (!fChangingRows && IdOf(dataSet, "K_USER_GROUP_ID") == kAdministrators)
            Refuse("Die Administratoren haben immer alle Rechte; ihre Rechte lassen sich nicht ändern.");
    };
    return rights;
}

void TZLM_UserRights_BDM::AddMissingGroups(TMemTable& rights, const UR::AUrClass& rightsClass) {
    for (auto groups = fDatabase.Connection().Select("select K_ID from TU_USER_GROUP"); groups.Next();)
        if (!rights.FindRow("K_USER_GROUP_ID", groups[0]))
            AppendDefaults(rights, rightsClass, groups[0].ToInt64());
}

void TZLM_UserRights_BDM::AppendDefaults(TMemTable& rights, const UR::AUrClass& rightsClass, std::int64_t group) {
    const auto defaults = rightsClass.Privileges.getDefaultPrivilegeFlags();
    const UTL::CSetBool changing(fChangingRows, true);
    rights.Append();
    rights.SetFieldValue("K_ID", 0);
    rights.SetFieldValue("K_CLASS_ID", rightsClass.Key);
    rights.SetFieldValue("K_USER_GROUP_ID", group);
    for (int privilege = 0; privilege < PrivilegeColumns(rightsClass); ++privilege)
        rights.SetFieldValue(rightsClass.ColumnOf(privilege), group == kAdministrators || defaults[privilege]);
    rights.Post();
    RefreshUserGroupName(rights);
}

void TZLM_UserRights_BDM::RefreshUserGroupName(TMemTable& rights) {
    const auto name =
        fDatabase.Connection()
            .SelectValue("select F_USER_GROUP_NAME from TU_USER_GROUP where K_ID = ?", IdOf(&rights, "K_USER_GROUP_ID"))
            .ToString();
    if (name == rights.FieldByName("L_USER_GROUP_NAME")->AsString())
        return;
    const UTL::CSetBool changing(fChangingRows, true);
    rights.Edit();
    rights.SetFieldValue("L_USER_GROUP_NAME", name);
    rights.Post();
}

bool TZLM_UserRights_BDM::IsDefaultRow(const TMemTable& rights, const UR::AUrClass& rightsClass) const {
    const auto group = IdOf(&rights, "K_USER_GROUP_ID");
    const auto defaults = rightsClass.Privileges.getDefaultPrivilegeFlags();
    const int compared = group == kAdministrators || rightsClass.IsTable ? PrivilegeColumns(rightsClass)
                                                                         : rightsClass.Privileges.getCount();
    for (int privilege = 0; privilege < compared; ++privilege)
        if (rights.FieldByName(rightsClass.ColumnOf(privilege))->AsBoolean() !=
            (group == kAdministrators || defaults[privilege]))
            return false;
    return true;
}

void TZLM_UserRights_BDM::WriteRightsRow(TMemTable& rights, const UR::AUrClass& rightsClass) {
    const int rowClass = rightsClass.RowClassNo();
    const auto id = IdOf(&rights);
    const UTL::CSetBool changing(fChangingRows, true);
    if (IsDefaultRow(rights, rightsClass)) {
        if (id != 0) {
            fDatabase.DeleteRecordFast(rowClass, RO::CKey{id});
            rights.Edit();
            rights.SetFieldValue("K_ID", 0);
            rights.Post();
        }
    } else if (id != 0) {
        fDatabase.UpdateRecord(rowClass, &rights);
    } else {
        rights.Edit();
        rights.SetFieldValue("K_ID", fDatabase.IncGenerator(0));
        fDatabase.InsertRecord(rowClass, &rights);
        rights.Post();
    }
}

void TZLM_UserRights_BDM::SaveRights() {
    const BTL::CHourGlassCursor wait;
    for (auto& [key, cached] : fObjectRights) {
        TMemTable& rights = *cached.DataSet;
        rights.CheckBrowseMode();
        for (int row = 0; row < rights.RecordCount(); ++row) {
            rights.MoveTo(row);
            WriteRightsRow(rights, *cached.Class);
        }
    }
    fDatabase.InvalidateLookupDS(ADB::kUR_Object);
    fDatabase.InvalidateLookupDS(ADB::kUR_Table);
}

void TZLM_UserRights_BDM::ForGroup(std::int64_t group,
                                   const std::function<void(TMemTable&, const UR::AUrClass&)>& work) {
    for (auto& [key, cached] : fObjectRights)
        if (cached.DataSet->Locate("K_USER_GROUP_ID", group))
            work(*cached.DataSet, *cached.Class);
}

bool TZLM_UserRights_BDM::CanDeleteUser(TDataSet* users) {
    if (users->IsEmpty() || IdOf(users) != UR::kAdministrator)
        return true;
    Platform::ShowError("Der Administrator lässt sich nicht löschen.");
    return false;
}

bool TZLM_UserRights_BDM::CanDeleteUserGroup(TDataSet* groups) {
    if (groups->IsEmpty())
        return true;
    const auto group = IdOf(groups);
    if (group == kAdministrators) {
        Platform::ShowError("Die Gruppe der Administratoren lässt sich nicht löschen.");
        return false;
    }
    const int users =
        fDatabase.Connection().SelectValue("select count(*) from TU_USER where K_USER_GROUP_ID = ?", group).ToInt();
    if (users == 0)
        return true;
    Platform::ShowError(QString("Zur Benutzergruppe „%1“ gehören noch %2 Benutzer. Bitte ordnen Sie sie zuerst einer "
                                "anderen Gruppe zu, dann lässt sich die Gruppe löschen.")
                            .arg(groups->FieldByName("F_USER_GROUP_NAME")->AsString())
                            .arg(users));
    return false;
}

void TZLM_UserRights_BDM::UserGroupInserted() {
    fDatabase.InvalidateLookupDS(ADB::kU_UserGroup);
    const auto group = IdOf(getUserGroupQuery());
    for (auto& [key, cached] : fObjectRights)
        AppendDefaults(*cached.DataSet, *cached.Class, group);
}

void TZLM_UserRights_BDM::UserGroupChanged() {
    fDatabase.InvalidateLookupDS(ADB::kU_UserGroup);
    ForGroup(IdOf(getUserGroupQuery()),
             [this](TMemTable& rights, const UR::AUrClass&) { RefreshUserGroupName(rights); });
}

void TZLM_UserRights_BDM::UserGroupBeforeDelete() {
    if (!CanDeleteUserGroup(getUserGroupQuery()))
        throw EAbort();
    fDatabase.InvalidateLookupDS(ADB::kU_UserGroup);
    // The stored rows go with the group in the database.
    ForGroup(IdOf(getUserGroupQuery()), [this](TMemTable& rights, const UR::AUrClass&) {
        const UTL::CSetBool changing(fChangingRows, true);
        rights.Delete();
    });
}

void TZLM_UserRights_BDM::UserBeforePost() {
    TDataSet* users = getUserQuery();
    TField* group = users->FieldByName("K_USER_GROUP_ID");
    if (IdOf(users) == UR::kAdministrator && group->AsLargeInt() != kAdministrators) {
        group->SetValue(kAdministrators);
        Platform::ShowInformation("Der Administrator gehört immer zur Gruppe der Administratoren.");
    }
    TField* name = users->FieldByName("F_USER_NAME");
    if (const auto stored = RO::CFieldDef::CaselessName(name->AsString()); stored != name->AsString())
        name->SetValue(stored);
}

void TZLM_UserRights_BDM::UserAfterPost() {
    fDatabase.InvalidateLookupDS(ADB::kU_User);
}

void TZLM_UserRights_BDM::UserBeforeDelete() {
    if (!CanDeleteUser(getUserQuery()))
        throw EAbort();
}

void TZLM_UserRights_BDM::PasswordChange(TField& field) {
    if (fInPasswordChange)
        return;
    const UTL::CSetBool guard(fInPasswordChange, true);
    // What the user typed is never kept, only its hash.
    if (const auto hash = UR::EncryptPassword(field.AsString()); hash != field.AsString())
        field.SetValue(hash);
}

bool TZLM_UserRights_BDM::ExportUsers() {
    return Platform::Create<TRO_IE_StdExportDLG>()->Execute(fDatabase,
                                                            RO::CClassNos{ADB::kU_UserGroup, ADB::kU_UserSet});
}

bool TZLM_UserRights_BDM::ImportUsers() {
    if (!Platform::Create<TRO_IE_StdImportDLG>()->Execute(fDatabase))
        return false;
    Reload();
    return true;
}

TVX_ZLM_UserRights_DM::TVX_ZLM_UserRights_DM(QObject* owner)
    : TZLM_UserRights_BDM(owner, gVX_ZLM_AdminDB->fADB_Database, DataDef()) {
    fQ_UserGroup = fDatabase.CreateDataSet(ADB::kU_UserGroup, {.Owner = this});
    fQ_User = fDatabase.CreateDataSet(ADB::kU_User, {.Owner = this});
    DB::AddHandler(fQ_UserGroup->AfterInsert, [this](TDataSet*) { fUserGroupInserted = true; });
    DB::AddHandler(fQ_UserGroup->AfterPost, [this](TDataSet*) {
        if (std::exchange(fUserGroupInserted, false))
            UserGroupInserted();
        else
            UserGroupChanged();
    });
    DB::AddHandler(fQ_UserGroup->AfterCancel, [this](TDataSet*) { fUserGroupInserted = false; });
    DB::AddHandler(fQ_UserGroup->BeforeDelete, [this](TDataSet*) { UserGroupBeforeDelete(); });
    DB::AddHandler(fQ_User->BeforePost, [this](TDataSet*) { UserBeforePost(); });
    DB::AddHandler(fQ_User->AfterPost, [this](TDataSet*) { UserAfterPost(); });
    DB::AddHandler(fQ_User->BeforeDelete, [this](TDataSet*) { UserBeforeDelete(); });
}

TVX_ZLM_UserRights_DM::~TVX_ZLM_UserRights_DM() = default;

void TVX_ZLM_UserRights_DM::OpenQueries() {
    fQ_User->Open();
    fQ_UserGroup->Open();
}

void TVX_ZLM_UserRights_DM::CloseQueries() {
    fQ_User->Close();
    fQ_UserGroup->Close();
}

bool OpenUserAdministration(TZLM_UserRights_BDM& dataModule) {
    ADB_UR::CLogin login(dataModule.fDatabase, kHelp_AdminLogin);
    if (!login.Execute("SYSDBA"))
        return false;
    auto rights = std::make_unique<ADB_UR::CUserRights>(dataModule.fDatabase, DataDef());
    rights->SetUserId(login.getUserId());
    dataModule.fLoginRights = std::move(rights);
    dataModule.fLoginRights->MakeCurrent();
    DB::CheckDbPrivilege(*dataModule.fLoginRights, DB::kDBP_ManageUsers);
    // Users added or imported are stored with OK, and only then is the administrator open to everybody.
    ADB_UR::CAdministratorWatch administrator(dataModule.fDatabase);
    if (!gTZLM_UserRights_DLG->Execute(dataModule))
        return false;
    administrator.Offer();
    return true;
}
