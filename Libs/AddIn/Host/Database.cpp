#include "AddIn/Host/Database.h"

#include "AddIn/Host/DatabaseServices.h"
#include "AddIn/Host/Records.h"
#include "AddIn/Host/Service.h"
#include "BTL/Assert.h"
#include "DB/Query.h"
#include "Model/NumberFormats.h"
#include "RO/Database.h"

namespace KW {
namespace {

/// Null, after an assertion that the user may pass, when the dataset is no query of the host.
TCTL_Query* QueryOf(TDataSet* dataSet) {
    TCTL_Query* query = TCTL_Query::Get(dataSet);
    if (!query)
        UTL::THROW_XAssert("The dataset is no query of the host");
    return query;
}

} // namespace

ADatabase::ADatabase(CAddIn* addIn, AW::AProxy* partner, TUDAC_Database* connection, RO::ADatabase* engine)
    : ALink(addIn, partner), fConnection(connection), fEngine(engine) {}

// Undoes what the add-in has left open.
ADatabase::~ADatabase() = default;

TUDAC_Database& ADatabase::Connection() const {
    if (!fConnection)
        throw Exception("Die Datenbank ist nicht verbunden.");
    return *fConnection;
}

RO::ADatabase& ADatabase::Engine() const {
    if (!fEngine)
        throw Exception("Die Datenbank ist nicht verbunden.");
    return *fEngine;
}

bool ADatabase::StartTransaction() {
    return fTransaction.Start(Connection());
}

bool ADatabase::Commit() {
    return fTransaction.Commit();
}

bool ADatabase::Rollback() {
    return fTransaction.Rollback();
}

void ADatabase::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::ADatabase;
    using Link = ADatabase;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::GetProviderName, Unguarded<[](Link& link) {
                return link.Connection().Login.Dialect == DB::kSD_SqlServer ? QString("SQL Server")
                                                                            : QString("InterBase");
            }>);
    map.Add(F::GetSqlDialectTag, Unguarded<[](Link& link) { return int(link.Connection().Login.Dialect); }>);
    map.Add(F::GetSqlDialectName, Unguarded<[](Link& link) {
                return link.Connection().Login.Dialect == DB::kSD_SqlServer ? QString("MSSQL") : QString("Firebird");
            }>);
    map.Add(F::GetServer, Unguarded<[](Link& link) { return link.Connection().Login.Server; }>);
    map.Add(F::GetPort, Unguarded<[](Link& link) { return link.Connection().Login.Port; }>);
    map.Add(F::GetDatabase, Unguarded<[](Link& link) { return link.Connection().Login.Database; }>);
    map.Add(F::GetPath, Unguarded<[](Link& link) { return link.Connection().Login.Database; }>);
    map.Add(F::GetProtocol, Unguarded<[](Link& link) { return int(link.Connection().Login.Protocol); }>);
    map.Add(F::GetAuthentication, Unguarded<[](Link& link) {
                const auto& login = link.Connection().Login;
                return login.Dialect == DB::kSD_SqlServer ? int(login.Authentication) : int(DB::kAU_Server);
            }>);
    map.Add(F::GetPassword, Unguarded<[](Link& link) { return link.Connection().Login.Password; }>);
    map.Add(F::GetUsername, Unguarded<[](Link& link) { return link.Connection().Login.UserName; }>);
    map.Add(F::GetSQLRole, Unguarded<[](Link& link) { return link.Connection().Login.Role; }>);
    map.Add(F::GetDBHandle, Unguarded<[](Link& link) { return &link.Connection(); }>);
    map.Add(F::GetDefNo, Unguarded<[](Link& link) { return link.Engine().getDefNo(); }>);
    map.Add(F::GetCustomDefNo, Unguarded<[](Link& link) { return link.Engine().getCustomDefNo(); }>);
    map.Add(F::StartTransaction, Unguarded<&Link::StartTransaction>);
    map.Add(F::GetInTransaction, Unguarded<&Link::GetInTransaction>);
    map.Add(F::getKwInTransaction, Unguarded<[](Link& link) { return link.Connection().InTransaction(); }>);
    map.Add(F::Commit, Unguarded<&Link::Commit>);
    map.Add(F::Rollback, Unguarded<&Link::Rollback>);
    map.Add(F::ExecSQL, GuardedDb<[](Link& link, const QString& sql) { return link.Connection().Execute(sql), true; }>);
    map.Add(F::IncGenerator,
            GuardedDb<[](Link& link, const QString& name) { return link.Connection().IncGenerator(name); }>);
    map.Add(F::CreateDataSet, Unguarded<[](Link& link, int classNo, QObject* owner) -> TDataSet* {
                return link.Engine().CreateDataSet(classNo, {.Owner = owner});
            }>);
    map.Add(F::CreateQuery, Unguarded<[](Link& link, const QString& sql, QObject* owner) -> TDataSet* {
                return CreateQuery(link.Connection(), sql, owner);
            }>);
    map.Add(F::CreateQuery2, Unguarded<[](Link& link, const QString& sql, const QString& table, const QString& filter,
                                          const QString& sorting, QObject* owner) -> TDataSet* {
                return CreateQuery2(link.Connection(), sql, table, filter, sorting, owner);
            }>);
    map.Add(F::CreateVirtualQuery,
            Unguarded<[](Link& link, int limit, const QString& keyField, const QString& sql, const QString& table,
                         const QString& filter, const QString& sorting, QObject* owner) -> TDataSet* {
                return CreateVirtualQuery(link.Connection(), limit, keyField, sql, table, filter, sorting, owner);
            }>);
    map.Add(
        F::InitFieldsOf,
        Unguarded<[](Link& link, TDataSet* dataSet, int classNo) { link.Engine().InitFieldsOf(dataSet, classNo); }>);
    map.Add(F::SetSQLFilterOf, Unguarded<[](Link&, TDataSet* dataSet, const QString& condition) {
                if (TCTL_Query* query = QueryOf(dataSet))
                    query->setSQL_PrimaryFilter1(condition);
            }>);
    map.Add(F::SetSQLSortingOf, Unguarded<[](Link&, TDataSet* dataSet, const QString& sorting) {
                if (TCTL_Query* query = QueryOf(dataSet))
                    query->setSQL_Sorting(sorting);
            }>);
}

CDatabase::CDatabase(CAddIn* addIn, AW::AProxy* partner)
    : ADatabase(addIn, partner, AService::GetService()->GetDatabase(), AService::GetService()->GetRoDB()) {
    CreatePartner(Fn::CDatabase::kClass);
}

QString CDatabase::GenObjectNo(const QString& generator, int step, const QString& prefix, const QString& format,
                               int least) {
    TUDAC_Database& connection = Connection();
    std::int64_t value = connection.IncGenerator(generator, step);
    if (value < least) {
        connection.SetGeneratorValue(generator, least);
        value = least;
    }
    return fLastObjectNo = prefix + VX::FormatNo(format, value);
}

namespace {

/// Stores a copy of the add-in's record through its host class.
template <class Host, class Record>
std::int64_t Save(CDatabase&, const Record* record) {
    if (!record)
        throw Exception("Es wurde kein Datensatz übergeben.");
    return Host(record).Save();
}

} // namespace

void CDatabase::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CDatabase;
    using Link = CDatabase;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::GenInventoryNo, Guarded<[](Link& link, std::int64_t customer) {
                return link.fLastInventoryNo = AService::GetService()->GenDevNo(customer);
            }>);
    map.Add(F::GenTestReportNo, Guarded<[](Link& link, std::int64_t device) {
                return link.fLastTestReportNo = AService::GetService()->GenReportNo(device);
            }>);
    map.Add(F::GenObjectNo, Guarded<&Link::GenObjectNo>);
    map.Add(F::SaveCustomer, Guarded<&Save<KW::CCustomer, AW::CCustomer>>);
    map.Add(F::SaveCostCentre, Guarded<&Save<KW::CCostCentre, AW::CCostCentre>>);
    map.Add(F::SaveLocation, Guarded<&Save<KW::CLocation, AW::CLocation>>);
    map.Add(F::SaveManufacture, Guarded<&Save<KW::CManufacture, AW::CManufacture>>);
    map.Add(F::SaveDeviceKind, Guarded<&Save<KW::CDeviceKind, AW::CDeviceKind>>);
    map.Add(F::SaveDeviceType, Guarded<&Save<KW::CDeviceType, AW::CDeviceType>>);
    map.Add(F::SaveInventory, Guarded<&Save<KW::CInventory, AW::CInventory>>);
    map.Add(F::SaveTestReport, Guarded<[](Link&, const AW::CTestReport* record, AW::ESaveTestReportMode mode) {
                if (!record)
                    throw Exception("Es wurde kein Prüfbericht übergeben.");
                return KW::CTestReport(record).Save(mode);
            }>);
    map.Add(F::RefreshKWTable, Guarded<[](Link& link, int table) {
                if (const int classNo = ClassOfTableCode(table); classNo >= 0)
                    RefreshClass(link.Engine(), classNo);
                return true;
            }>);
    map.Add(F::CalcNextDevTestDate, Unguarded<[](Link& link, TDateTime date, std::int64_t device, std::int64_t task) {
                return KW::CalcNextDevTestDate(link.Engine(), date, device, task);
            }>);
    map.Add(F::InsertSnapshot,
            Unguarded<[](Link& link, std::int64_t report) { return KW::InsertSnapshot(link.Engine(), report); }>);
    map.Add(F::SaveSnapshot,
            Unguarded<[](Link& link, std::int64_t report) { return KW::SaveSnapshot(link.Engine(), report); }>);
}

} // namespace KW
