#include "Rights/Privileges.h"

#include "Platform/MessageBox.h"
#include "Rights/UserRights.h"

namespace {

QString Lacks(std::int64_t classKey, int privilege) {
    const auto* rights = UR::AUserRights::Current();
    return rights ? rights->Lacks(classKey, privilege) : QString();
}

/// True when nothing is missing.
bool Decide(const QString& missingRight, UR::ERefusalDlgType type) {
    if (missingRight.isEmpty())
        return true;
    const auto message =
        QString("Dazu fehlt Ihnen das Recht „%1“.\nBitte wenden Sie sich an Ihren Administrator.").arg(missingRight);
    if (type == UR::kRD_Exception)
        throw UR::XPrivilege(message);
    if (type != UR::kRD_Silent)
        Platform::ShowError(message);
    return false;
}

} // namespace

namespace UR {

QString CUrUser::getFullName() const {
    const auto name = (FirstName + ' ' + LastName).trimmed();
    return name.isEmpty() ? UserName : name;
}

const CUrUser& CUrUser::CurUser() {
    static const CUrUser administrator{.UserName = "SYSDBA"};
    const auto* rights = AUserRights::Current();
    return rights ? rights->getUser() : administrator;
}

} // namespace UR

namespace VX {

bool HasPrivilege(int classNo, UR::ETablePrivilege privilege, TDataSet* dataSet) {
    return RefusalDialog(classNo, privilege, dataSet, UR::kRD_Silent);
}

void CheckPrivilege(int classNo, UR::ETablePrivilege privilege, TDataSet* dataSet) {
    RefusalDialog(classNo, privilege, dataSet, UR::kRD_Exception);
}

bool RefusalDialog(int classNo, UR::ETablePrivilege privilege, TDataSet* dataSet, UR::ERefusalDlgType type) {
    const auto* rights = UR::AUserRights::Current();
    return !rights || Decide(rights->LacksOnTable(classNo, privilege, dataSet), type);
}

bool HasTestingPrivilege(int privilege) {
    return Lacks(UR::kOC_Testing, privilege).isEmpty();
}

void CheckTestingPrivilege(int privilege) {
    Decide(Lacks(UR::kOC_Testing, privilege), UR::kRD_Exception);
}

bool OptionsRefusalDialog(int privilege, UR::ERefusalDlgType type) {
    return Decide(Lacks(UR::kOC_Options, privilege), type);
}

void CheckDialogPrivilege(int privilege) {
    Decide(Lacks(UR::kOC_Dialog, privilege), UR::kRD_Exception);
}

void CheckScriptPrivilege(int privilege) {
    Decide(Lacks(UR::kOC_Script, privilege), UR::kRD_Exception);
}

bool HasPrivilege(const QString& moduleName, const QString& className, int privilege) {
    const auto* rights = UR::AUserRights::Current();
    if (!rights)
        return true;
    for (const auto& module : rights->Modules())
        for (const auto& found : module.Classes)
            if (module.Name == moduleName && found.Name == className)
                return found.IsTable ? HasPrivilege(int(found.Key), UR::ETablePrivilege(privilege))
                                     : Lacks(found.Key, privilege).isEmpty();
    return false;
}

} // namespace VX

namespace DB {

bool DbRefusalDialog(int privilege, UR::ERefusalDlgType type) {
    return Decide(Lacks(UR::kOC_Database, privilege), type);
}

void CheckDbPrivilege(const UR::AUserRights& rights, int privilege) {
    Decide(rights.Lacks(UR::kOC_Database, privilege), UR::kRD_Exception);
}

bool HasRpliPrivilege(int privilege) {
    return Lacks(UR::kOC_Replication, privilege).isEmpty();
}

} // namespace DB
