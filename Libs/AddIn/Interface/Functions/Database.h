#pragma once

#include "AddIn/Interface/Function.h"

class QObject;
class QString;
class TDataSet;
class TUDAC_Database;

/// A connection of the host with its definitions: its properties, the add-in's transactions, SQL and queries.
namespace Fn::ADatabase {

inline constexpr KW::CLinkClass kClass{"ADatabase"};

VX_HOST_FUNCTION(QString, GetProviderName);
VX_HOST_FUNCTION(int, GetSqlDialectTag);
VX_HOST_FUNCTION(QString, GetSqlDialectName);
VX_HOST_FUNCTION(QString, GetServer);
VX_HOST_FUNCTION(int, GetPort);
VX_HOST_FUNCTION(QString, GetDatabase);
VX_HOST_FUNCTION(QString, GetPath);
VX_HOST_FUNCTION(int, GetProtocol);
/// 0 by the operating system's login, 1 by the server's.
VX_HOST_FUNCTION(int, GetAuthentication);
VX_HOST_FUNCTION(QString, GetPassword);
VX_HOST_FUNCTION(QString, GetUsername);
VX_HOST_FUNCTION(QString, GetSQLRole);
VX_HOST_FUNCTION(TUDAC_Database*, GetDBHandle);
VX_HOST_FUNCTION(int, GetDefNo);
VX_HOST_FUNCTION(int, GetCustomDefNo);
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

/// The host's data database. Its own functions, such as the record saves, follow with the records.
namespace Fn::CDatabase {
inline constexpr KW::CLinkClass kClass{"CDatabase"};
}
