#include "Rights/UserRights.h"

#include "Data/DataSet.h"
#include "Model/Database.h"

namespace UR {
namespace {

const AUserRights* gCurrent = nullptr;

bool IsOfOtherGroup(TDataSet* dataSet, std::int64_t groupId) {
    const TField* field = dataSet ? dataSet->FindField("RA_USER_GROUP_NO") : nullptr;
    return field && !field->IsNull() && field->Value().ToInt64() != groupId;
}

} // namespace

AUserRights::AUserRights(const RO::ADatabaseDef& dataDef) : fDataDef(dataDef), fModules(CreateCatalogue(dataDef)) {
    for (const auto& module : fModules)
        for (const auto& rightsClass : module.Classes)
            fClasses[rightsClass.Key] = &rightsClass;
}

AUserRights::~AUserRights() {
    if (gCurrent == this)
        gCurrent = nullptr;
}

const AUserRights* AUserRights::Current() {
    return gCurrent;
}

void AUserRights::MakeCurrent() const {
    gCurrent = this;
}

const AUrClass* AUserRights::FindClass(std::int64_t key) const {
    const auto found = fClasses.find(key);
    return found == fClasses.end() ? nullptr : found->second;
}

QString AUserRights::Lacks(std::int64_t classKey, int privilege) const {
    const AUrClass* rightsClass = FindClass(classKey);
    if (!rightsClass || fUser.GroupID == kAdministrator)
        return {};
    const auto& defs = rightsClass->Privileges;
    const auto stored = fStored.find(classKey);
    const auto flags = stored == fStored.end() ? defs.Defaults : stored->second;
    if (privilege >= 0 && privilege < defs.getCount() && flags[privilege])
        return {};
    return rightsClass->Label + ": " + defs.getLabel(privilege);
}

QString AUserRights::LacksOnTable(int classNo, ETablePrivilege privilege, TDataSet* dataSet) const {
    const RO::CObjectDef* def = fDataDef.Find(classNo);
    if (!def)
        return {};
    const auto& table = fDataDef.getItem(def->RecordClassNo);
    auto missing = Lacks(table.ClassNo, privilege);
    const bool changesRow = privilege == kTP_Update || privilege == kTP_Delete;
    if (missing.isEmpty() && changesRow && IsOfOtherGroup(dataSet, fUser.GroupID))
        missing = LacksOnTable(table.ClassNo, kTP_Owner, nullptr);
    for (const auto& reference : table.References)
        if (missing.isEmpty() && reference.Kind == RO::CReferenceDef::kRK_Owner &&
            reference.TargetClassNo != table.ClassNo)
            missing = LacksOnTable(reference.TargetClassNo, privilege, nullptr);
    return missing;
}

RO::CAuditInfo AUserRights::GetAuditInfo() const {
    return {fUser.UserNo, fUser.GroupID, fUser.UserName};
}

} // namespace UR

namespace ADB_UR {

void CUserRights::SetUserId(std::int64_t id) {
    auto row = fAdmin.Connection().Select("select * from TU_USER where K_ID = ?", id);
    if (!row.Next())
        throw Exception("Dieser Benutzer ist nicht mehr vorhanden. Bitte melden Sie sich neu an.");
    fUser = {.ID = id,
             .GroupID = id == UR::kAdministrator ? UR::kAdministrator : row["K_USER_GROUP_ID"].ToInt64(),
             .UserName = row["F_USER_NAME"].ToString(),
             .FirstName = row["F_FIRST_NAME"].ToString(),
             .LastName = row["F_LAST_NAME"].ToString(),
             .EmployeeNo = row["F_EMPLOYEE_NO"].ToString(),
             .UserNo = row["F_USER_NO"].ToInt()};
    fStored.clear();
    LoadRows(ADB::kUR_Object);
    LoadRows(ADB::kUR_Table);
}

void CUserRights::LoadRows(int rowClassNo) {
    const auto sql = "select * from " + fAdmin.Def().getItem(rowClassNo).TableName + " where K_USER_GROUP_ID = ?";
    for (auto rows = fAdmin.Connection().Select(sql, fUser.GroupID); rows.Next();) {
        const auto* rightsClass = FindClass(rows["K_CLASS_ID"].ToInt64());
        if (!rightsClass || rightsClass->RowClassNo() != rowClassNo)
            continue;
        auto& flags = fStored[rightsClass->Key];
        for (int privilege = 0; privilege < rightsClass->Privileges.getCount(); ++privilege)
            flags[privilege] = rows[rightsClass->ColumnOf(privilege)].ToBool();
    }
}

void CUserRights::AssignAuthenticationTo(DB::CDbLoginData& login) const {
    for (const auto& [classNo, id] : {std::pair(ADB::kU_User, fUser.ID), std::pair(ADB::kU_UserGroup, fUser.GroupID)}) {
        const auto record = fAdmin.GetRecord(classNo, id);
        for (const QString prefix : {"F_FB_", "F_SQL_"}) {
            const auto text = [&](const char* column) { return record->Get(prefix + column).ToString(); };
            if (record && !text("USER_NAME").isEmpty()) {
                login.Password = text("PASSWORD");
                login.UserName = text("USER_NAME");
                login.Role = text("ROLE");
                return;
            }
        }
    }
}

QString GetUserGroupName(RO::ADatabase& admin, std::int64_t userId) {
    return admin.Connection().SelectValue("select L_USER_GROUP_NAME from VU_USER where K_ID = ?", userId).ToString();
}

} // namespace ADB_UR
