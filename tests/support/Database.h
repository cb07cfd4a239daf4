#pragma once

#include "Model/Database.h"
#include "tests/support/Program.h"

#include <QMap>

#include <gtest/gtest.h>

namespace Test {

/// Puts new copies of both databases into the private installation, under their default names.
void InstallDatabases();

/// In place of a database file, one of an earlier state from the test data, such as "admin-1000" (see
/// tests/data/make-old-databases.sh).
void InstallOldDatabase(const QString& name, const QString& file);
/// The backups that the program has made beside a database before it brought it up to date.
QStringList UpgradeBackupsOf(const QString& file);

/// The engine's full check of a database file: what its tool printed, and how it ended.
CProgramResult ValidateDatabase(const QString& file);

/// Columns with their values.
using TValues = std::vector<std::pair<QString, Variant>>;

/// New databases with a connection to each, and short ways to fill and inspect the data database. The helpers write
/// with plain SQL and answer the new row's key.
class CDatabases {
public:
    /// A test of code that opens "_VX" itself names the connection otherwise.
    explicit CDatabases(const QString& connectionName = "_VX");
    ~CDatabases();

    TUDAC_Database Connection;
    MR::CDatabase Database;
    /// Connects at the first use.
    ADB::CDatabase& Admin();

    DB::TID Given(const QString& table, const TValues& values);
    /// A record of the admin database, such as a user, a group or a table right, stored through its record class.
    DB::TID GivenAdminRecord(int classNo, const TValues& values);
    /// The acronym is also the number. In all of these, `more` adds columns or overrides them.
    DB::TID GivenCustomer(const QString& acronym, const TValues& more = {});
    DB::TID GivenEmployee(const QString& firstName, const QString& lastName, const TValues& more = {});
    DB::TID GivenType(const QString& name, int intervalMonths = 12, const TValues& more = {});
    DB::TID GivenDevice(const QString& number, const TValues& more = {});
    /// A passed standard test.
    DB::TID GivenReport(DB::TID device, QDate date, const TValues& more = {});

    /// Quickly: devices "D0000001" and up, spread over 20 customers, 50 types and 100 locations, due within a year
    /// either side of today, each with that many yearly reports. Once per database.
    void GivenManyDevices(int count, int reportsEach = 0);

    /// `Count("DEVICE where CUST_ID = ?", id)`. The rows -1 count too.
    template <class... Args>
    int Count(const QString& tableAndCondition, const Args&... params) {
        return Connection.SelectValue("select count(*) from " + tableAndCondition, params...).ToInt();
    }
    /// `Value("DEV_NO from DEVICE where DEV_ID = ?", id)`.
    template <class... Args>
    Variant Value(const QString& columnFromTable, const Args&... params) {
        return Connection.SelectValue("select " + columnFromTable, params...);
    }

private:
    DB::TID Given(const QString& table, TValues values, const TValues& more);

    TUDAC_Database fAdminConnection;
    std::unique_ptr<ADB::CDatabase> fAdmin;
};

/// Records the statements that a connection runs while it lives, to hold a batch to plans that cost the same per
/// record at any size.
class CPlanWatch {
public:
    explicit CPlanWatch(TUDAC_Database& connection);
    ~CPlanWatch();

    /// Expects each select that has run more than once with values, as one for each record of a batch does, to read
    /// these tables only through the index of a key: none of them whole, and no index walked in its order while
    /// another finds the rows. Answers how many selects it has held to that.
    int ExpectPlansByKey(const QStringList& tables);

private:
    TUDAC_Database& fConnection;
    QMap<QString, int> fRuns;
};

/// The fixture of tests that need the databases.
class CDatabaseTest : public testing::Test, public CDatabases {};

} // namespace Test
