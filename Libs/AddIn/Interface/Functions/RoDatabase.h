#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/Functions/Connection.h"
#include "BTL/ProgressShowFlags.h"
#include "Platform/DateTime.h"

#include <QString>

#include <cstdint>
#include <vector>

class QObject;
class TCTL_Query;
class TDataSet;
class TUDAC_Database;

namespace UTL {
class CVariant;
}

namespace AW {

/// Where a private connection of an add-in goes, and as whom. Owned by the add-in.
struct CRoLoginData {
    /// `DB::ESqlDialectTag`.
    int Dialect = 0;
    QString Server;
    int Port = 0;
    /// A path, or "server:path".
    QString Database;
    /// `DB::EProtocol`.
    std::uint8_t Protocol = 0;
    /// `DB::EAuthentication`.
    int Authentication = 1;
    QString UserName = "SYSDBA";
    QString Password;
    QString Role;
    bool Remember = true;
    /// `DB::EPasswordStorage`: 1 keeps the password enciphered, 0 not at all.
    int PasswordStorage = 1;
};

/// A record of another class that a validation names.
struct CObjectProxy {
    int ClassNo = -1;
    std::int64_t Id = 0;
};

/// What "Validate" is asked and answers.
struct CRoValidationData {
    enum EMode : int {
        kNone = 0,
        /// Everything.
        kAll = 1,
        kRequired = 2,
        kReferences = 3,
        kUnique = 4,
        /// Whether the record may go.
        kUnreferenced = 5,
        /// The same, with what it owns.
        kUnreferencedWithOwned = 6,
    };

    int Mode = kNone;
    int ClassNo = -1;
    std::int64_t Id = 0;

    QString Message;
    /// Per finding in order: its fields, its kind, and the number of its reference or index.
    std::vector<int> FieldNos;
    std::vector<int> Kinds;
    std::vector<int> Numbers;
    std::vector<CObjectProxy> Objects;
};

/// A class of an export, with the condition on its main view.
struct CExportFilter {
    int ClassNo = -1;
    /// SQL on the class's main view; empty for all records.
    QString Condition;
};

} // namespace AW

/// The add-in's road to the host's object-relational engine: records, transactions, SQL and what the host's lists
/// show. Records and definitions that it hands out belong to the link and end with it.
namespace Fn::CRoDatabase {

inline constexpr KW::CLinkClass kClass{"_CRoDatabase", "CRoDatabase"};

// Functions of "CRoDatabase" that the add-in offers the host.
VX_ADDIN_FUNCTION(int, GetVersion);
VX_ADDIN_FUNCTION(int, GetAddInDBDefNo);
/// The link of a new object of the add-in's own class for records of that class, or null.
VX_ADDIN_FUNCTION(KW::ALink*, NewRoObject, int classNo);

/// The add-in's side of the engine's objects answers this.
inline constexpr int kVersion = 110;

// A private connection, which the add-in may open before it has used the link.
VX_HOST_FUNCTION(bool, Login, const AW::CRoLoginData& login);
VX_HOST_FUNCTION(bool, OpenLoginDialog, const AW::CRoLoginData& login, bool flag);
/// Without a folder, in the user's add-in folder. False when there is no such file, or it names no database.
VX_HOST_FUNCTION(bool, LoadLogin, const QString& folder, const QString& fileName, const QString& section,
                 AW::CRoLoginData& login);
VX_HOST_FUNCTION(bool, SaveLogin, const QString& folder, const QString& fileName, const QString& section,
                 const AW::CRoLoginData& login);

// The connection's properties.
VX_CONNECTION_FUNCTIONS();

// Transactions: one of the add-in's own per link, a savepoint while the host has one open.
/// Whether the link has its own open.
VX_HOST_FUNCTION(bool, GetInTransaction);
/// Whether the connection has any open.
VX_HOST_FUNCTION(bool, getKwInTransaction);
/// False while the link has one open. A failure of the connection reaches the add-in.
VX_HOST_FUNCTION(bool, StartTransaction);
VX_HOST_FUNCTION(bool, Commit);
VX_HOST_FUNCTION(bool, Rollback);
VX_HOST_FUNCTION(void, ClearCaches);

// Numbers.
VX_HOST_FUNCTION(std::int64_t, IncGenerator, int generator, int step);
VX_HOST_FUNCTION(bool, SetGeneratorValue, int generator, std::int64_t value);
VX_HOST_FUNCTION(QString, GenCustNo);
VX_HOST_FUNCTION(QString, GenInventoryNo, std::int64_t customer);
VX_HOST_FUNCTION(QString, GenTestReportNo, std::int64_t device);
VX_HOST_FUNCTION(QString, GenMachineNo, std::int64_t customer);
VX_HOST_FUNCTION(QString, GenMachineReportNo, std::int64_t machine);
VX_HOST_FUNCTION(QString, GenFacilityNo, std::int64_t customer);
VX_HOST_FUNCTION(QString, GenInstReportNo, std::int64_t unused);
/// Parts are 0 to 15.
VX_HOST_FUNCTION(QString, GenFacilityPartNo, std::int64_t facility, int part);

// Records and containers; null where there is none. Keys are `count` values in key-field order.
VX_HOST_FUNCTION(AW::AProxy*, CreateRecord, int classNo);
VX_HOST_FUNCTION(AW::AProxy*, CreateRecord2, int classNo, int count, const UTL::CVariant* key, bool withDefaults);
VX_HOST_FUNCTION(AW::AProxy*, CreateContainer, int classNo);
VX_HOST_FUNCTION(AW::AProxy*, GetRecord, int classNo, int count, const UTL::CVariant* key);
VX_HOST_FUNCTION(AW::AProxy*, GetContainer, int classNo, int count, const UTL::CVariant* ownerKey);
/// The first record with these values in these fields, one field number per value.
VX_HOST_FUNCTION(AW::AProxy*, LoadRecord, int classNo, int count, const UTL::CVariant* values, const int* fields);
VX_HOST_FUNCTION(void, DeleteRecordFast1, int classNo, int count, const UTL::CVariant* key);
VX_HOST_FUNCTION(void, DeleteRecordFast2, int classNo, std::int64_t id);
/// Of the current row of the class's list.
VX_HOST_FUNCTION(AW::AProxy*, GetCurRecord, int classNo);
VX_HOST_FUNCTION(bool, SyncCurRecord, int classNo);
VX_HOST_FUNCTION(bool, SyncMainDataSet, int classNo);

// Datasets and queries, which the add-in uses directly.
/// The dataset of the class's list, or null.
VX_HOST_FUNCTION(TDataSet*, GetMainDataSet, int classNo);
VX_HOST_FUNCTION(TDataSet*, CreateDataSet, int classNo, QObject* owner);
/// Without an owner, the connection owns it.
VX_HOST_FUNCTION(TCTL_Query*, CreateQuery, const QString& sql, QObject* owner);
VX_HOST_FUNCTION(TCTL_Query*, CreateQuery2, const QString& selectList, const QString& table, const QString& filter,
                 const QString& sorting, QObject* owner);
VX_HOST_FUNCTION(TCTL_Query*, CreateVirtualQuery, int value, const QString& keyField, const QString& selectList,
                 const QString& table, const QString& filter, const QString& sorting, QObject* owner);
VX_HOST_FUNCTION(void, InitFieldsOf, TDataSet* dataSet, int classNo, bool flag);
VX_HOST_FUNCTION(void, SetSQLFilterOf, TDataSet* dataSet, const QString& filter);
VX_HOST_FUNCTION(void, SetSQLSortingOf, TDataSet* dataSet, const QString& sorting);
// Of the class's list.
VX_HOST_FUNCTION(QString, GetSQLView, int classNo);
VX_HOST_FUNCTION(QString, GetSQLFilter, int classNo);
/// Empty while the list is not sorted.
VX_HOST_FUNCTION(QString, GetSQLSorting, int classNo);

/// Guarded: false after a failure, which is stored as a database error; with `raise` it also goes on.
VX_HOST_FUNCTION(bool, ExecSQL, const QString& sql, bool raise);
VX_HOST_FUNCTION(void, ClearDatabaseContent, bool flag);
/// Mode 1 counts what the class's list shows through its filter, any other all. -1 for a class without a table.
VX_HOST_FUNCTION(int, GetRecordCount, int classNo, int mode);
VX_HOST_FUNCTION(int, GetRecordCount2, int classNo, const QString& condition);

// After the add-in has changed data behind the host's back.
VX_HOST_FUNCTION(bool, InvalidateDS, int classNo);
VX_HOST_FUNCTION(bool, InvalidateLookupDS, int classNo);
VX_HOST_FUNCTION(bool, UpdateMainDS, int classNo);
VX_HOST_FUNCTION(bool, UpdateLookupDS, int classNo);
VX_HOST_FUNCTION(bool, UpdateLookupDSOf, int classNo);
VX_HOST_FUNCTION(bool, RefreshLookupDS, int classNo);
VX_HOST_FUNCTION(bool, Refresh, int classNo);
/// By the table codes of "RefreshKWTable" (1 customers to 7 test reports).
VX_HOST_FUNCTION(bool, RefreshKWTable, int code);
/// By `KW::ETableDialog`; false for one without a data module.
VX_HOST_FUNCTION(bool, RefreshKWTable2, int tableDialog);
VX_HOST_FUNCTION(bool, UpdateScriptsOf, int classNo);

/// `UR::ETablePrivilege`.
VX_HOST_FUNCTION(bool, HasPrivilege, int classNo, int privilege);
/// Tells the user that the privilege is missing.
VX_HOST_FUNCTION(bool, RefusalDialog, int classNo, int privilege, int dialogType);
VX_HOST_FUNCTION(bool, GrantAllToUser, const QString& userName);

// Import and export of the master data; -3 after a failure.
VX_HOST_FUNCTION(int, ExecuteImportDialog, int option);
VX_HOST_FUNCTION(int, ExecuteExportDialog, int classNo, const QString& condition);
VX_HOST_FUNCTION(int, ExecuteExportDialog2, const std::vector<AW::CExportFilter>& filters);
VX_HOST_FUNCTION(int, ExecuteImport, const QString& file, const QString& logFile, const BTL::CProgressShowFlags& flags,
                 bool flag);
VX_HOST_FUNCTION(int, ExecuteExport, int classNo, const QString& condition, const QString& file, const QString& logFile,
                 const BTL::CProgressShowFlags& flags);
VX_HOST_FUNCTION(int, ExecuteExport2, const std::vector<AW::CExportFilter>& filters, const QString& file,
                 const QString& logFile, const BTL::CProgressShowFlags& flags);
/// These two do nothing and answer false.
VX_HOST_FUNCTION(bool, ExecuteTRImport, const QString&, const QString&, const BTL::CProgressShowFlags&, bool);
VX_HOST_FUNCTION(bool, ExecuteTRExport, const QString&, const QString&, const BTL::CProgressShowFlags&, bool);

/// 0 for a device that does not exist.
VX_HOST_FUNCTION(TDateTime, CalcNextDevTestDate, TDateTime date, std::int64_t device, std::int64_t task);
VX_HOST_FUNCTION(bool, InsertSnapshot, std::int64_t report);
VX_HOST_FUNCTION(bool, SaveSnapshot, std::int64_t report);

// The definitions.
VX_HOST_FUNCTION(int, GetClassCount);
VX_HOST_FUNCTION(AW::AProxy*, GetObjectDef, int classNo);
VX_HOST_FUNCTION(AW::AProxy*, GetMainViewDef, int classNo);
/// Of a container, its items' class.
VX_HOST_FUNCTION(int, GetRecordClassNo2, int classNo);
/// By table, set, list, view or exchange name; -1 for none.
VX_HOST_FUNCTION(int, GetRecordClassNo, const QString& name);
VX_HOST_FUNCTION(int, GetSetClassNo, const QString& name);
VX_HOST_FUNCTION(int, GetListClassNo, const QString& name);
VX_HOST_FUNCTION(int, GetRecordClassNoOfMainView, const QString& name);
VX_HOST_FUNCTION(int, GetRecordClassNoByXML_Name, const QString& name);
// Class ids and numbers are the same here.
VX_HOST_FUNCTION(int, GetClassNoOfClassId, int classId);
VX_HOST_FUNCTION(int, GetClassIdOfClassNo, int classNo);
VX_HOST_FUNCTION(int, GetFieldNo, int classNo, const QString& field);
/// The record classes, each after those that it refers to. Valid while the link lives.
VX_HOST_FUNCTION(void, GetPrioritySequence, const int*& first, int& count);
/// False when the record has findings; true also when there is no such record.
VX_HOST_FUNCTION(bool, Validate, AW::CRoValidationData& data);

} // namespace Fn::CRoDatabase
