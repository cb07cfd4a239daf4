#include "Model/Database.h"

#include "BTL/Folders.h"
#include "RO/Definitions/Script.h"
#include "RO/SchemaUpdater.h"
#include "VXRO/Records.h"

#include <QCoreApplication>

#include <future>
#include <map>

namespace {

using TDefinitions = std::unique_ptr<RO::ADatabaseDef>;

/// By name; each is taken once.
std::map<QString, std::future<TDefinitions>> gReadAhead;

/// What is still being read ahead may not outlive the application object, as where a program ends before it has opened
/// a database.
void EndReadingAhead() {
    for (auto& [name, ahead] : gReadAhead)
        ahead.wait();
    gReadAhead.clear();
}

TDefinitions LoadDefinitions(const QString& name) {
    // A failure to read them comes out of the future as it would here.
    auto ahead = gReadAhead.extract(name);
    auto def = ahead ? ahead.mapped().get() : std::make_unique<RO::ADatabaseDef>(BTL::GetProgramDBDefPath(name));
    const BTL::CNoFolderCreation onlyName;
    def->PresentationFolder = BTL::GetCustomDBDefPath(name);
    return def;
}

/// Databases of 10007 lack the two trigger events of updates.
RO::CSchemaStep TriggerEventsStep() {
    return {.DefNo = 10007, .ChangeRows = [](RO::ADatabase& database) {
                auto& connection = database.Connection();
                try {
                    if (!connection.SelectValue("select K_ID from LU_TAB_TRIGGER_EVENT where K_ID = 26").IsNull())
                        return;
                    for (const auto& [id, text] : {std::pair(26, "BeforeUpdate"), std::pair(27, "AfterUpdate")})
                        connection.Execute("insert into LU_TAB_TRIGGER_EVENT (K_ID, F_TEXT) values (?, ?)", id, text);
                } catch (const DB::XDatabase&) {
                    // The program works without the two events; a failed statement leaves nothing behind.
                }
            }};
}

/// The first admin databases, of 1000, lack the employee number. Their user view is rebuilt with the columns of its
/// time in their order; the columns that came later follow, since the program reads them all.
constexpr char kUserViewOfItsTime[] = "K_ID, K_USER_GROUP_ID, F_USER_NAME, F_PASSWORD, F_USER_NO, F_WORKSTATION_NO, "
                                      "F_RPLI_BRANCH_NO, F_EMPLOYEE_NO, F_FIRST_NAME, F_LAST_NAME, F_TELEPHONE_NO, "
                                      "F_NOTE, F_SQL_USER_NAME, F_SQL_PASSWORD, F_SQL_ROLE, L_USER_GROUP_NAME";

RO::CSchemaStep EmployeeNoStep() {
    return {.DefNo = 1000,
            .Applies = [](RO::ADatabase& database) { return database.getCustomDefNo() == 0; },
            .Handles = {"TU_USER.F_EMPLOYEE_NO", "VU_USER"},
            .ChangeStructure =
                [](RO::ADatabase& database) {
                    auto& connection = database.Connection();
                    const auto& user = database.Def().getItem(ADB::kU_User);
                    const auto& employeeNo = *user.Fields.Find("F_EMPLOYEE_NO");
                    if (connection.SelectValue("select 1 from RDB$FIELDS where RDB$FIELD_NAME = ?", employeeNo.Domain)
                            .IsNull())
                        connection.Execute(RO::DDL::CreateDomainStatement(employeeNo));
                    connection.Execute("alter table TU_USER add F_EMPLOYEE_NO D_STRING_20");

                    auto view = user;
                    RO::CFieldDefs fields;
                    for (const auto& name : QString(kUserViewOfItsTime).split(", "))
                        fields.push_back(*user.Fields.Find(name));
                    for (const auto& field : user.Fields)
                        if (!fields.Find(field.Name))
                            fields.push_back(field);
                    view.Fields = fields;
                    // Altered rather than dropped and made anew: that would lose what was granted on it.
                    connection.Execute(database.Def().CreateViewStatement(view));
                },
            .ChangeRows =
                [](RO::ADatabase& database) {
                    database.Connection().Execute("update " + database.Def().getInfoTable() +
                                                  " set F_CUSTOM_DEF_NO = 1");
                }};
}

} // namespace

namespace MR {

void ReadDefinitionsAhead() {
    qRemovePostRoutine(EndReadingAhead);
    qAddPostRoutine(EndReadingAhead);
    for (const QString name : {"Data", "Admin"})
        if (!gReadAhead.contains(name))
            gReadAhead[name] = std::async(std::launch::async, [folder = BTL::GetProgramDBDefPath(name)] {
                return std::make_unique<RO::ADatabaseDef>(folder);
            });
}

CDatabase::CDatabase(TUDAC_Database& connection) : ADatabase(connection, LoadDef()) {
    SetRecordFactory(&VXRO::NewRecord);
    AddSchemaStep(TriggerEventsStep());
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
    AddSchemaStep(EmployeeNoStep());
}

std::unique_ptr<RO::ADatabaseDef> CDatabase::LoadDef() {
    return LoadDefinitions("Admin");
}

} // namespace ADB
