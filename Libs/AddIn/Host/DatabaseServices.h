#pragma once

#include "Platform/DateTime.h"

#include <QString>

#include <cstdint>

class QObject;
class TCTL_Query;
class TUDAC_Database;

namespace RO {
class ADatabase;
}

// What several links offer add-ins alike on a database of the host: one implementation for all of them.
namespace KW {

/// The record class of a table code of "RefreshKWTable" (1 customers, 2 cost centres, 3 locations, 4 manufacturers,
/// 5 device types, 6 devices, 7 test reports), or -1.
int ClassOfTableCode(int code);
/// Drops the class's lookup data and reads its list again, keeping the current row.
void RefreshClass(RO::ADatabase& database, int classNo);

/// The zero date for a device that does not exist.
TDateTime CalcNextDevTestDate(RO::ADatabase& database, TDateTime date, std::int64_t device, std::int64_t task);
/// With the options' limit for memos and pictures.
bool InsertSnapshot(RO::ADatabase& database, std::int64_t report);
bool SaveSnapshot(RO::ADatabase& database, std::int64_t report);

// New queries on the connection, not opened; without an owner the connection owns them. A failure frees the query.
TCTL_Query* CreateQuery(TUDAC_Database& connection, const QString& sql, QObject* owner);
TCTL_Query* CreateQuery2(TUDAC_Database& connection, const QString& selectList, const QString& table,
                         const QString& filter, const QString& sorting, QObject* owner);
/// `value` is the number of rows that it fetches at a time; 0 leaves its default.
TCTL_Query* CreateVirtualQuery(TUDAC_Database& connection, int value, const QString& keyField,
                               const QString& selectList, const QString& table, const QString& filter,
                               const QString& sorting, QObject* owner);

} // namespace KW
