#include "AddIn/Host/RoDatabase.h"

#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/DatabaseServices.h"
#include "AddIn/Host/RoObjectDef.h"
#include "AddIn/Host/RoRecord.h"
#include "AddIn/Host/Service.h"
#include "BTL/Assert.h"
#include "BTL/CVariant.h"
#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Base/Services/Numbers.h"
#include "Base/Services/StdTransfer.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Dialogs.h"
#include "DB/Query.h"
#include "Model/Database.h"
#include "Platform/Events.h"
#include "RO/SchemaUpdater.h"
#include "RO/Transfer/Export.h"
#include "RO/Transfer/Import.h"
#include "RO/Transfer/TransferDialog.h"
#include "Rights/Privileges.h"

namespace KW {

/// A connection of the link's own, with the engine on it, which ends before the connection.
struct _CRoDatabase::CPrivateConnection {
    CPrivateConnection() { MR_Database.SetConnection(&Connection); }

    TUDAC_Database Connection;
    TMR_Database MR_Database;
};

namespace {

namespace F = Fn::CRoDatabase;
using D = _CRoDatabase;

RO::CKey KeyOf(int count, const UTL::CVariant* values) {
    if (count < 0 || count > 16 || (count > 0 && !values))
        throw Exception(QString("Ein Schlüssel hat 0 bis 16 Werte, nicht %1.").arg(count));
    return RO::CKey(count, values);
}

DB::CDbLoginData LoginDataOf(const AW::CRoLoginData& record) {
    DB::CDbLoginData login;
    login.Dialect = DB::ESqlDialectTag(record.Dialect);
    login.Server = record.Server;
    login.Port = record.Port;
    login.Database = record.Database;
    login.Protocol = DB::EProtocol(record.Protocol);
    login.Authentication = DB::EAuthentication(record.Authentication);
    login.UserName = record.UserName;
    login.Password = record.Password;
    login.Role = record.Role;
    login.Remember = record.Remember;
    login.PasswordStorage = DB::EPasswordStorage(record.PasswordStorage);
    return login;
}

void Assign(AW::CRoLoginData& record, const DB::CDbLoginData& login) {
    record = {.Dialect = login.Dialect,
              .Server = login.Server,
              .Port = login.Port,
              .Database = login.Database,
              .Protocol = std::uint8_t(login.Protocol),
              .Authentication = login.Authentication,
              .UserName = login.UserName,
              .Password = login.Password,
              .Role = login.Role,
              .Remember = login.Remember,
              .PasswordStorage = login.PasswordStorage};
}

/// The login file: in the folder as given, else in the user's add-in folder, its name right after the folder.
void OpenLoginFile(BTL::AIni& ini, const QString& folder, const QString& fileName, const QString& section) {
    ini.Init(section, fileName, folder.isEmpty() ? BTL::GetUserAddInDataPath() : folder);
}

TCTL_Query& QueryOf(TDataSet* dataSet) {
    TCTL_Query* query = TCTL_Query::Get(dataSet);
    UTL::Require(query != nullptr, "The dataset has no select to set");
    return *query;
}

/// The engine's filters for an export.
RO::CIE_ExportFilters FiltersOf(const std::vector<AW::CExportFilter>& filters) {
    RO::CIE_ExportFilters converted;
    for (const auto& [classNo, condition] : filters)
        converted.push_back({classNo, condition});
    return converted;
}

int ClassNoOf(const RO::CObjectDef* def) {
    return def ? def->ClassNo : -1;
}

} // namespace

_CRoDatabase::_CRoDatabase(CAddIn* addIn, AW::AProxy* partner)
    : ALink(addIn, partner),
      fConnection(AService::GetService()->GetDatabase()),
      fDatabase(AService::GetService()->GetRoDB()) {
    CreatePartner(F::kClass);
}

_CRoDatabase::~_CRoDatabase() {
    Platform::Guard([this] { fTransaction.Rollback(); });
    // The links release their engine objects before the connections that these belong to close.
    while (!fObjects.empty())
        delete fObjects.begin()->second;
    for (auto& defs : fDefs)
        for (auto& def : defs)
            def.reset();
}

int _CRoDatabase::GetVersion() const {
    const auto version = FindInAddIn(F::GetVersion);
    return version ? version(GetAW_Object()) : 0;
}

int _CRoDatabase::GetAddInDBDefNo() const {
    const auto number = FindInAddIn(F::GetAddInDBDefNo);
    return number ? number(GetAW_Object()) : 0;
}

int _CRoDatabase::Checked(int classNo) const {
    if (!Database().Def().Find(classNo))
        throw Exception(QString("Die Datenbank kennt keine Tabelle der Klasse %1.").arg(classNo));
    return classNo;
}

AW::AProxy* _CRoDatabase::AddObject(RO::AObject* object) {
    if (!object)
        return nullptr;
    if (const auto held = fObjects.find(object); held != fObjects.end())
        return held->second->GetAW_Object();
    _ARoObject* link = NewLinkFor(*object);
    link->SetObject(object);
    fObjects.emplace(object, link);
    return link->GetAW_Object();
}

_ARoObject* _CRoDatabase::NewLinkFor(RO::AObject& object) {
    // The add-in's own class for records of this class, if it has one.
    if (const auto newRoObject = FindInAddIn(F::NewRoObject)) {
        if (ALink* offered = newRoObject(GetAW_Object(), object.getClassNo())) {
            _ARoObject* link = object.IsRecord() ? static_cast<_ARoObject*>(dynamic_cast<_CRoRecord*>(offered))
                                                 : dynamic_cast<_CRoContainer*>(offered);
            if (!link) {
                delete offered;
                throw Exception(
                    QString("Das AddIn hat für die Klasse %1 ein Objekt der falschen Art.").arg(object.getClassNo()));
            }
            link->SetOwner(this);
            return link;
        }
    }
    if (object.IsRecord())
        return new _CRoRecord(this);
    return new _CRoContainer(this);
}

AW::AProxy* _CRoDatabase::GetObjectDef(int classNo, bool mainView) {
    auto& def = fDefs[mainView].at(Checked(classNo));
    if (!def)
        def = std::make_unique<_CRoObjectDef>(this, classNo, mainView);
    return def->GetAW_Object();
}

bool _CRoDatabase::Login(const AW::CRoLoginData& login) {
    if (!fObjects.empty())
        UTL::Fail("The database-connection has been used.");
    if (GetInTransaction())
        UTL::Fail("The database-connection has been used. A transaction is open!");
    auto connection = std::make_unique<CPrivateConnection>();
    connection->Connection.Login = LoginDataOf(login);
    connection->Connection.Connect();
    connection->MR_Database.getRoDB()->CheckAndUpdateSchema();
    UsePrivateConnection(std::move(connection));
    return true;
}

bool _CRoDatabase::OpenLoginDialog(const AW::CRoLoginData& login, bool flag) {
    if (!fObjects.empty())
        UTL::Fail("The database-connection has been used.");
    if (GetInTransaction())
        UTL::Fail("The database-connection has been used. A transaction is open!");
    auto connection = std::make_unique<CPrivateConnection>();
    connection->Connection.Login = LoginDataOf(login);
    if (!UDAC::OpenLoginDialog(connection->Connection, flag))
        return false;
    connection->MR_Database.getRoDB()->CheckAndUpdateSchema();
    UsePrivateConnection(std::move(connection));
    return true;
}

void _CRoDatabase::UsePrivateConnection(std::unique_ptr<CPrivateConnection> connection) {
    fConnection = &connection->Connection;
    fDatabase = connection->MR_Database.getRoDB();
    // An earlier one may still hold definitions that the add-in reads; one that has none can go.
    const bool holdsDefinitions = std::ranges::any_of(fDefs, [](const auto& defs) {
        return std::ranges::any_of(defs, [](const auto& def) { return def != nullptr; });
    });
    if (!holdsDefinitions)
        fPrivateConnections.clear();
    fPrivateConnections.push_back(std::move(connection));
}

void _CRoDatabase::GetPrioritySequence(const int*& first, int& count) {
    count = 0;
    if (!fHasPrioritySequence) {
        for (const RO::CObjectDef* def : Database().Def().GetPrioritySequence())
            fPrioritySequence.push_back(def->ClassNo);
        fHasPrioritySequence = true;
    }
    first = fPrioritySequence.data();
    count = int(fPrioritySequence.size());
}

bool _CRoDatabase::Validate(AW::CRoValidationData& data) {
    const RO::CRecordPtr record = Database().GetRecord(Checked(data.ClassNo), data.Id);
    if (!record) {
        data.Message.clear();
        return true;
    }
    RO::CValidations found;
    switch (data.Mode) {
    case AW::CRoValidationData::kAll:
        found = record->Validate();
        break;
    case AW::CRoValidationData::kRequired:
        found = record->ValidateRequired();
        break;
    case AW::CRoValidationData::kReferences:
        found = record->ValidateReferences();
        break;
    case AW::CRoValidationData::kUnique:
        found = record->ValidateUnique();
        break;
    case AW::CRoValidationData::kUnreferenced:
        found = record->ValidateUnreferenced(false);
        break;
    case AW::CRoValidationData::kUnreferencedWithOwned:
        found = record->ValidateUnreferenced(true);
        break;
    default:
        break;
    }
    data.FieldNos.clear();
    data.Kinds.clear();
    data.Numbers.clear();
    for (const RO::CValidation& validation : found) {
        data.FieldNos.insert(data.FieldNos.end(), validation.FieldNos.begin(), validation.FieldNos.end());
        data.Kinds.push_back(validation.Kind);
        data.Numbers.push_back(validation.No);
        for (const auto& [classNo, id] : validation.Records)
            data.Objects.push_back({classNo, id});
    }
    data.Message = found.GetMessage();
    return found.empty();
}

void _CRoDatabase::RegisterExportFunktions(CFunctionExportMap& map) {
    AddLinkPair<D>(map, F::kClass);
    map.Add(F::Login, GuardedDb<&D::Login>);
    map.Add(F::OpenLoginDialog, GuardedDb<&D::OpenLoginDialog>);
    map.Add(
        F::LoadLogin,
        Guarded<[](D&, const QString& folder, const QString& name, const QString& section, AW::CRoLoginData& login) {
            BTL::AIni ini;
            OpenLoginFile(ini, folder, name, section);
            if (!ini.FileExists())
                return false;
            DB::CDbLoginData data;
            data.ReadFrom(ini, section);
            Assign(login, data);
            return !login.Database.isEmpty();
        }>);
    map.Add(F::SaveLogin, Guarded<[](D&, const QString& folder, const QString& name, const QString& section,
                                     const AW::CRoLoginData& login) {
                BTL::AIni ini;
                OpenLoginFile(ini, folder, name, section);
                LoginDataOf(login).WriteTo(ini, section);
                return true;
            }>);

    map.Add(F::GetProviderName, Unguarded<[](D& d) {
                return QString(d.Connection().Login.Dialect == DB::kSD_SqlServer ? "SQL Server" : "InterBase");
            }>);
    map.Add(F::GetSqlDialectTag, Unguarded<[](D& d) { return int(d.Connection().Login.Dialect); }>);
    map.Add(F::GetSqlDialectName, Unguarded<[](D& d) {
                return QString(d.Connection().Login.Dialect == DB::kSD_SqlServer ? "MSSQL" : "Firebird");
            }>);
    map.Add(F::GetServer, Unguarded<[](D& d) { return d.Connection().Login.Server; }>);
    map.Add(F::GetPort, Unguarded<[](D& d) { return d.Connection().Login.Port; }>);
    map.Add(F::GetDatabase, Unguarded<[](D& d) { return d.Connection().Login.Database; }>);
    map.Add(F::GetPath, Unguarded<[](D& d) { return d.Connection().Login.getDatabaseURL(); }>);
    map.Add(F::GetProtocol, Unguarded<[](D& d) { return int(d.Connection().Login.Protocol); }>);
    map.Add(F::GetAuthentication, Unguarded<[](D& d) {
                const auto& login = d.Connection().Login;
                return login.Dialect == DB::kSD_SqlServer && login.Authentication == DB::kAU_Windows ? 0 : 1;
            }>);
    map.Add(F::GetPassword, Unguarded<[](D& d) { return d.Connection().Login.Password; }>);
    map.Add(F::GetUsername, Unguarded<[](D& d) { return d.Connection().Login.UserName; }>);
    map.Add(F::GetSQLRole, Unguarded<[](D& d) { return d.Connection().Login.Role; }>);
    map.Add(F::GetDBHandle, Unguarded<[](D& d) { return &d.Connection(); }>);
    map.Add(F::GetDefNo, Unguarded<[](D& d) { return d.Database().getDefNo(); }>);
    map.Add(F::GetCustomDefNo, Unguarded<[](D& d) { return d.Database().getCustomDefNo(); }>);

    map.Add(F::GetInTransaction, Unguarded<&D::GetInTransaction>);
    map.Add(F::getKwInTransaction, Unguarded<[](D& d) { return d.Connection().InTransaction(); }>);
    map.Add(F::StartTransaction, Unguarded<&D::StartTransaction>);
    map.Add(F::Commit, Unguarded<&D::Commit>);
    map.Add(F::Rollback, Unguarded<&D::Rollback>);
    map.Add(F::ClearCaches, GuardedDb<[](D& d) { d.Database().ClearCaches(); }>);

    map.Add(F::IncGenerator, GuardedDb<[](D& d, int g, int step) { return d.Database().IncGenerator(g, step); }>);
    map.Add(F::SetGeneratorValue, GuardedDb<[](D& d, int generator, std::int64_t value) {
                d.Database().SetGeneratorValue(generator, value);
                return true;
            }>);
    map.Add(F::GenCustNo, GuardedDb<[](D&) { return VX::GenCustNo(); }>);
    map.Add(F::GenInventoryNo, GuardedDb<[](D&, std::int64_t id) { return VX::GenDevNo(id); }>);
    map.Add(F::GenTestReportNo, GuardedDb<[](D&, std::int64_t id) { return VX::GenDevReportNo(id); }>);
    map.Add(F::GenMachineNo, GuardedDb<[](D&, std::int64_t id) { return VX::GenMachineNo(id); }>);
    map.Add(F::GenMachineReportNo, GuardedDb<[](D&, std::int64_t id) { return VX::GenMachineReportNo(id); }>);
    map.Add(F::GenFacilityNo, GuardedDb<[](D&, std::int64_t id) { return VX::GenEI_FacilityNo(id); }>);
    map.Add(F::GenInstReportNo, GuardedDb<[](D&, std::int64_t) { return VX::GenVDE0100No(); }>);
    map.Add(F::GenFacilityPartNo, GuardedDb<[](D&, std::int64_t id, int part) {
                UTL::Require(part >= 0 && part <= 15, "Invalid Facility-Part.");
                return VX::GenEI_NodeNo(id, part);
            }>);

    map.Add(F::CreateRecord, GuardedDb<[](D& d, int c) { return d.AddRecord(d.Database().CreateRecord(c).get()); }>);
    map.Add(F::CreateRecord2, Unguarded<[](D& d, int c, int count, const UTL::CVariant* key, bool withDefaults) {
                return d.AddRecord(d.Database().CreateRecord(c, KeyOf(count, key), withDefaults).get());
            }>);
    map.Add(F::CreateContainer,
            GuardedDb<[](D& d, int c) { return d.AddContainer(d.Database().CreateContainer(c).get()); }>);
    map.Add(F::GetRecord, GuardedDb<[](D& d, int c, int count, const UTL::CVariant* key) {
                return d.AddRecord(d.Database().GetRecord(c, KeyOf(count, key)).get());
            }>);
    map.Add(F::GetContainer, GuardedDb<[](D& d, int c, int count, const UTL::CVariant* key) {
                return d.AddContainer(d.Database().GetContainer(c, KeyOf(count, key)).get());
            }>);
    map.Add(F::LoadRecord, GuardedDb<[](D& d, int c, int count, const UTL::CVariant* values, const int* fields) {
                const RO::CKey key = KeyOf(count, values);
                UTL::Require(count == 0 || fields, "Each value needs its field");
                return d.AddRecord(d.Database().LoadRecord(c, key, RO::CFieldNos(fields, fields + count)).get());
            }>);
    map.Add(F::DeleteRecordFast1, Unguarded<[](D& d, int c, int count, const UTL::CVariant* key) {
                d.Database().DeleteRecordFast(c, KeyOf(count, key));
            }>);
    map.Add(F::DeleteRecordFast2,
            Unguarded<[](D& d, int c, std::int64_t id) { d.Database().DeleteRecordFast(c, id); }>);
    map.Add(F::GetCurRecord, GuardedDb<[](D& d, int c) { return d.AddRecord(d.Database().GetCurRecord(c).get()); }>);
    map.Add(F::SyncCurRecord, GuardedDb<[](D& d, int c) {
                d.Database().SyncCurRecord(c);
                return true;
            }>);
    map.Add(F::SyncMainDataSet, GuardedDb<[](D& d, int c) {
                d.Database().SyncMainDataSet(c);
                return true;
            }>);

    map.Add(F::GetMainDataSet, Unguarded<[](D& d, int c) -> TDataSet* { return d.Database().getMainDataSet(c); }>);
    map.Add(F::CreateDataSet, Unguarded<[](D& d, int c, QObject* owner) -> TDataSet* {
                return d.Database().CreateDataSet(d.Checked(c), {.Owner = owner});
            }>);
    map.Add(F::CreateQuery, Unguarded<[](D& d, const QString& sql, QObject* owner) {
                return KW::CreateQuery(d.Connection(), sql, owner);
            }>);
    map.Add(F::CreateQuery2, Unguarded<[](D& d, const QString& select, const QString& table, const QString& filter,
                                          const QString& sorting, QObject* owner) {
                return KW::CreateQuery2(d.Connection(), select, table, filter, sorting, owner);
            }>);
    map.Add(F::CreateVirtualQuery,
            Unguarded<[](D& d, int value, const QString& key, const QString& select, const QString& table,
                         const QString& filter, const QString& sorting, QObject* owner) {
                return KW::CreateVirtualQuery(d.Connection(), value, key, select, table, filter, sorting, owner);
            }>);
    map.Add(F::InitFieldsOf, Unguarded<[](D& d, TDataSet* dataSet, int c, bool) {
                UTL::Require(dataSet != nullptr, "A dataset is needed");
                d.Database().InitFieldsOf(dataSet, d.Checked(c));
            }>);
    map.Add(F::SetSQLFilterOf, Unguarded<[](D&, TDataSet* dataSet, const QString& filter) {
                QueryOf(dataSet).setSQL_PrimaryFilter1(filter);
            }>);
    map.Add(F::SetSQLSortingOf,
            Unguarded<[](D&, TDataSet* dataSet, const QString& sorting) { QueryOf(dataSet).setSQL_Sorting(sorting); }>);
    map.Add(F::GetSQLView, Unguarded<[](D& d, int c) {
                const TCTL_Query* list = d.Database().getMainDataSet(c);
                return list ? list->getSQL_Table() : QString();
            }>);
    map.Add(F::GetSQLFilter, Unguarded<[](D& d, int c) {
                const TCTL_Query* list = d.Database().getMainDataSet(c);
                return list ? list->GetSelectFilter() : QString();
            }>);
    map.Add(F::GetSQLSorting, Unguarded<[](D& d, int c) {
                const TCTL_Query* list = d.Database().getMainDataSet(c);
                return list ? list->GetSorting() : QString();
            }>);

    map.Add(F::ExecSQL, Unguarded<[](D& d, const QString& sql, bool raise) {
                return GuardedDbWork(d, raise, [&] { d.Database().ExecSQL(sql); });
            }>);
    map.Add(F::ClearDatabaseContent, Unguarded<[](D& d, bool) { d.Database().ClearDatabaseContent(); }>);
    map.Add(F::GetRecordCount, GuardedDb<[](D& d, int c, int mode) {
                RO::CRecordManager* manager = d.Database().GetRecordManager(c);
                if (!manager)
                    return -1;
                const TCTL_Query* list = mode == 1 ? d.Database().getMainDataSet(c) : nullptr;
                return manager->GetRecordCount(list ? list->GetSelectFilter() : QString());
            },
                                         -1>);
    map.Add(F::GetRecordCount2,
            Unguarded<[](D& d, int c, const QString& condition) { return d.Database().GetRecordCount(c, condition); }>);

    map.Add(F::InvalidateDS, Guarded<[](D& d, int c) { return d.Database().InvalidateDS(c), true; }>);
    map.Add(F::InvalidateLookupDS, Guarded<[](D& d, int c) { return d.Database().InvalidateLookupDS(c), true; }>);
    map.Add(F::UpdateMainDS, Guarded<[](D& d, int c) { return d.Database().UpdateMainDS(c), true; }>);
    map.Add(F::UpdateLookupDS, Guarded<[](D& d, int c) { return d.Database().UpdateLookupDS(c), true; }>);
    map.Add(F::UpdateLookupDSOf, Guarded<[](D& d, int c) { return d.Database().UpdateLookupDSOf(c), true; }>);
    map.Add(F::RefreshLookupDS, Guarded<[](D& d, int c) { return d.Database().RefreshLookupDS(c), true; }>);
    map.Add(F::Refresh, Guarded<[](D& d, int c) { return RefreshClass(d.Database(), c), true; }>);
    map.Add(F::RefreshKWTable, Guarded<[](D& d, int code) {
                if (const int classNo = ClassOfTableCode(code); classNo >= 0)
                    RefreshClass(d.Database(), classNo);
                return true;
            }>);
    map.Add(F::RefreshKWTable2, GuardedKeepingError<[](D&, int table) {
                TBase_DB* module = AService::GetService()->GetDB(ETableDialog(table));
                if (!module)
                    return false;
                DB::RefreshDataSet(module->GetMainDataSet(), true);
                return true;
            }>);
    // Table scripts are read each time they run; no copy of them is kept that would need renewing.
    map.Add(F::UpdateScriptsOf, GuardedKeepingError<[](D&, int) { return true; }>);

    map.Add(F::HasPrivilege,
            Unguarded<[](D&, int c, int privilege) { return VX::HasPrivilege(c, UR::ETablePrivilege(privilege)); }>);
    map.Add(F::RefusalDialog, Unguarded<[](D&, int c, int privilege, int type) {
                return VX::RefusalDialog(c, UR::ETablePrivilege(privilege), nullptr, UR::ERefusalDlgType(type));
            }>);
    map.Add(F::GrantAllToUser, Unguarded<[](D& d, const QString& user) {
                auto* database = dynamic_cast<MR::CDatabase*>(&d.Database());
                UTL::Require(database != nullptr, "Rights are granted in the data database only");
                return database->GrantAllToUser(user);
            }>);

    map.Add(F::ExecuteImportDialog, GuardedKeepingError<[](D&, int) { return int(VX::StdImport()); }>);
    map.Add(F::ExecuteExportDialog,
            GuardedKeepingError<[](D&, int c, const QString& condition) { return int(VX::StdExport(c, condition)); }>);
    map.Add(F::ExecuteExportDialog2, GuardedKeepingError<[](D& d, const std::vector<AW::CExportFilter>& filters) {
                return int(TRO_IE_StdExportDLG().Execute(d.Database(), FiltersOf(filters)));
            }>);
    map.Add(F::ExecuteImport, GuardedKeepingError<[](D& d, const QString& file, const QString& log,
                                                     const BTL::CProgressShowFlags& flags, bool keepExisting) {
                return int(RO::AIE_Import(file, log, d.Database(), flags, keepExisting).Execute());
            },
                                                  -3>);
    map.Add(F::ExecuteExport, GuardedKeepingError<[](D& d, int c, const QString& condition, const QString& file,
                                                     const QString& log, const BTL::CProgressShowFlags& flags) {
                return int(RO::CIE_StdExport(file, log, d.Database(), flags).Execute(c, condition));
            },
                                                  -3>);
    map.Add(F::ExecuteExport2,
            GuardedKeepingError<[](D& d, const std::vector<AW::CExportFilter>& filters, const QString& file,
                                   const QString& log, const BTL::CProgressShowFlags& flags) {
                return int(RO::CIE_StdExportMulti(d.Database(), file, log, flags).Execute(FiltersOf(filters)));
            },
                                -3>);
    constexpr auto notOffered = [](D&, const QString&, const QString&, const BTL::CProgressShowFlags&, bool) {
        return false;
    };
    map.Add(F::ExecuteTRImport, Guarded<notOffered>);
    map.Add(F::ExecuteTRExport, Guarded<notOffered>);

    map.Add(F::CalcNextDevTestDate, Unguarded<[](D& d, TDateTime date, std::int64_t device, std::int64_t task) {
                return KW::CalcNextDevTestDate(d.Database(), date, device, task);
            }>);
    map.Add(F::InsertSnapshot, Unguarded<[](D& d, std::int64_t id) { return KW::InsertSnapshot(d.Database(), id); }>);
    map.Add(F::SaveSnapshot, Unguarded<[](D& d, std::int64_t id) { return KW::SaveSnapshot(d.Database(), id); }>);

    map.Add(F::GetClassCount, Guarded<[](D& d) { return d.Database().Def().getCount(); }>);
    map.Add(F::GetObjectDef, Guarded<[](D& d, int c) { return d.GetObjectDef(c, false); }>);
    map.Add(F::GetMainViewDef, Guarded<[](D& d, int c) { return d.GetObjectDef(c, true); }>);
    map.Add(F::GetRecordClassNo2, Unguarded<[](D& d, int c) { return d.Database().Def().getItem(c).RecordClassNo; }>);
    map.Add(F::GetRecordClassNo,
            Guarded<[](D& d, const QString& name) { return ClassNoOf(d.Database().Def().FindRecordDef(name)); }, -1>);
    map.Add(F::GetSetClassNo,
            Guarded<[](D& d, const QString& name) { return ClassNoOf(d.Database().Def().FindSetDef(name)); }, -1>);
    map.Add(F::GetListClassNo,
            Guarded<[](D& d, const QString& name) { return ClassNoOf(d.Database().Def().FindListDef(name)); }, -1>);
    map.Add(
        F::GetRecordClassNoOfMainView,
        Guarded<[](D& d, const QString& name) { return ClassNoOf(d.Database().Def().FindRecordDefOfMainView(name)); },
                -1>);
    // Exchange files name a record class by its table.
    map.Add(F::GetRecordClassNoByXML_Name,
            Guarded<[](D& d, const QString& name) { return ClassNoOf(d.Database().Def().FindRecordDef(name)); }, -1>);
    map.Add(F::GetClassNoOfClassId, Unguarded<[](D& d, int id) { return d.Database().Def().GetClassNo(id); }>);
    map.Add(F::GetClassIdOfClassNo, Unguarded<[](D& d, int c) { return d.Database().Def().GetClassID(c); }>);
    map.Add(F::GetFieldNo, Unguarded<[](D& d, int c, const QString& field) {
                return d.Database().Def().getItem(c).Fields.GetFieldNo(field);
            }>);
    map.Add(F::GetPrioritySequence, Guarded<&D::GetPrioritySequence>);
    map.Add(F::Validate, Unguarded<&D::Validate>);
}

} // namespace KW
