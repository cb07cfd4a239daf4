#include "Model/Database.h"

#include "BTL/Folders.h"
#include "VXRO/Records.h"

namespace {

std::unique_ptr<RO::ADatabaseDef> LoadDefinitions(const QString& name) {
    auto def = std::make_unique<RO::ADatabaseDef>(BTL::GetProgramDBDefPath(name));
    const BTL::CNoFolderCreation onlyName;
    def->PresentationFolder = BTL::GetCustomDBDefPath(name);
    return def;
}

} // namespace

namespace MR {

CDatabase::CDatabase(TUDAC_Database& connection) : ADatabase(connection, LoadDef()) {
    SetRecordFactory(&VXRO::NewRecord);
}

std::unique_ptr<RO::ADatabaseDef> CDatabase::LoadDef() {
    return LoadDefinitions("Data");
}

bool CDatabase::GrantAllToUser(const QString& userName) {
    if (userName.isEmpty())
        return false;
    const auto user = DB::QuoteName(DB::IsIdentifier(userName) ? userName.toUpper() : userName);

    QStringList grants;
    const auto addGrants = [&](const QString& right, const QString& kind) {
        const auto sql = QString("select trim(RDB$%1_NAME) from RDB$%1S where RDB$SYSTEM_FLAG = 0").arg(kind);
        for (auto rows = Connection().Select(sql); rows.Next();)
            grants << QString("grant %1 %2 to user %3").arg(right, DB::QuoteName(rows[0].ToString()), user);
    };
    addGrants("all on", "RELATION");
    addGrants("execute on procedure", "PROCEDURE");
    addGrants("usage on generator", "GENERATOR");

    RO::CTransaction transaction(*this);
    for (const auto& grant : grants)
        Connection().Execute(grant);
    transaction.Commit();
    return true;
}

int CProcedures::GetDBVersionNo(TUDAC_Database& connection) {
    return connection.SelectValue("select F_DEF_NO from T_DB_INFO").ToInt();
}

} // namespace MR

TMR_Database::TMR_Database(QObject* owner) : QObject(owner) {}

TMR_Database::~TMR_Database() = default;

void TMR_Database::SetConnection(TUDAC_Database* connection) {
    if (connection && connection == fConnection)
        return;
    fDatabase.reset();
    fConnection = connection;
    if (connection)
        fDatabase = std::make_unique<MR::CDatabase>(*connection);
}

namespace ADB {

CDatabase::CDatabase(TUDAC_Database& connection) : ADatabase(connection, LoadDef()) {
    SecretKeyFile = BTL::GetUserIniPath() + "AdminDB.key";
}

std::unique_ptr<RO::ADatabaseDef> CDatabase::LoadDef() {
    return LoadDefinitions("Admin");
}

} // namespace ADB
