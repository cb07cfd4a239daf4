#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/Functions/Connection.h"
#include "AddIn/Interface/Records.h"
#include "Platform/DateTime.h"

class QObject;
class QString;
class TDataSet;
class TUDAC_Database;

/// A connection of the host with its definitions: its properties, the add-in's transactions, SQL and queries.
namespace Fn::ADatabase {

inline constexpr KW::CLinkClass kClass{"ADatabase"};

VX_CONNECTION_FUNCTIONS();
/// One at a time per link. Inside the host's transaction it is a savepoint, which its commit releases.
VX_HOST_FUNCTION(bool, StartTransaction);
/// The link's own transaction.
VX_HOST_FUNCTION(bool, GetInTransaction);
/// Any transaction of the connection.
VX_HOST_FUNCTION(bool, getKwInTransaction);
/// A failed commit leaves the transaction open, for a rollback.
VX_HOST_FUNCTION(bool, Commit);
VX_HOST_FUNCTION(bool, Rollback);
VX_HOST_FUNCTION(bool, ExecSQL, const QString& sql);
/// The name must be an identifier; 0 on failure.
VX_HOST_FUNCTION(std::int64_t, IncGenerator, const QString& generator);
VX_HOST_FUNCTION(TDataSet*, CreateDataSet, int classNo, QObject* owner);
// A query that is not yet open; without an owner the connection owns it.
VX_HOST_FUNCTION(TDataSet*, CreateQuery, const QString& sql, QObject* owner);
VX_HOST_FUNCTION(TDataSet*, CreateQuery2, const QString& sql, const QString& table, const QString& filter,
                 const QString& sorting, QObject* owner);
VX_HOST_FUNCTION(TDataSet*, CreateVirtualQuery, int rowCountLimit, const QString& keyField, const QString& sql,
                 const QString& table, const QString& filter, const QString& sorting, QObject* owner);
VX_HOST_FUNCTION(void, InitFieldsOf, TDataSet* dataSet, int classNo);
// For a query of the host; they show at its next open.
VX_HOST_FUNCTION(void, SetSQLFilterOf, TDataSet* dataSet, const QString& condition);
VX_HOST_FUNCTION(void, SetSQLSortingOf, TDataSet* dataSet, const QString& sorting);

} // namespace Fn::ADatabase

/// The host's data database: its numbers, the saves of the interface records with the host's rules, and what follows
/// from a stored report. Nothing here opens a transaction of its own, but a test report is stored whole or not at all.
namespace Fn::CDatabase {

inline constexpr KW::CLinkClass kClass{"CDatabase"};

// Each call gives the next number; empty on failure, with the host's error.
VX_HOST_FUNCTION(QString, GenInventoryNo, std::int64_t customer);
VX_HOST_FUNCTION(QString, GenTestReportNo, std::int64_t device);
/// The prefix, then the generator's next value (counted on by `step`, and at least `least`) in the pattern `format`.
/// The generator's name must be an identifier.
VX_HOST_FUNCTION(QString, GenObjectNo, const QString& generator, int step, const QString& prefix, const QString& format,
                 int least);
// A record with the ID 0 is inserted, any other updates the row of that key. Each answers the key, or 0 with the
// host's error; the add-in's record is not changed.
VX_HOST_FUNCTION(std::int64_t, SaveCustomer, const AW::CCustomer* record);
VX_HOST_FUNCTION(std::int64_t, SaveCostCentre, const AW::CCostCentre* record);
VX_HOST_FUNCTION(std::int64_t, SaveLocation, const AW::CLocation* record);
VX_HOST_FUNCTION(std::int64_t, SaveManufacture, const AW::CManufacture* record);
VX_HOST_FUNCTION(std::int64_t, SaveDeviceKind, const AW::CDeviceKind* record);
VX_HOST_FUNCTION(std::int64_t, SaveDeviceType, const AW::CDeviceType* record);
VX_HOST_FUNCTION(std::int64_t, SaveInventory, const AW::CInventory* record);
/// Always a new report, with its steps and results; the device's dates follow it.
VX_HOST_FUNCTION(std::int64_t, SaveTestReport, const AW::CTestReport* record, AW::ESaveTestReportMode mode);
/// 1 customers, 2 cost centres, 3 locations, 4 manufacturers, 5 device types, 6 devices, 7 test reports; any other
/// code refreshes nothing.
VX_HOST_FUNCTION(bool, RefreshKWTable, int table);
/// The zero date for a device that does not exist.
VX_HOST_FUNCTION(TDateTime, CalcNextDevTestDate, TDateTime date, std::int64_t device, std::int64_t task);
VX_HOST_FUNCTION(bool, InsertSnapshot, std::int64_t report);
VX_HOST_FUNCTION(bool, SaveSnapshot, std::int64_t report);

} // namespace Fn::CDatabase
