#include "tests/support/Database.h"

#include "Model/FirstStart.h"

#include "Platform/Files.h"
#include <QRegularExpression>

#include <QDir>
#include <QProcess>

namespace Test {
namespace {

void Install(const QString& name, const QString& path) {
    QFile::remove(path);
    if (QFile file(VX_DATABASE_TEMPLATES "/" + name + ".fdb"); !file.copy(path))
        throw EFileError(file.fileName() + ": " + file.errorString());
}

constexpr char kManyDevices[] = R"(
execute block (DEVICES integer = ?, REPORTS integer = ?) as
declare BASE bigint; declare I integer; declare R integer; declare DEVICE_ID bigint; declare TESTED date;
begin
    BASE = gen_id(G_ID, 400) - 399;
    I = 0;
    while (I < 100) do begin
        if (I < 20) then begin
            insert into CUSTOMER (CUST_ID, F_ACRONYM, CUST_NO) values (:BASE + :I, 'Kunde ' || :I, 'K' || :I);
            insert into DEV_KIND (DEV_KIND_ID, DSCR) values (:BASE + 300 + :I, 'Art ' || :I);
            insert into MANUFACTURER (MANUFACTURER_ID, F_ACRONYM) values (:BASE + 350 + :I, 'Hersteller ' || :I);
        end
        if (I < 50) then
            insert into DEV_TYPE (TYPE_ID, TYPE_NAME, TEST_INTERVAL, DEV_KIND_ID, MANUFACTURER_ID)
            values (:BASE + 100 + :I, 'Typ ' || :I, 12, :BASE + 300 + mod(:I, 20), :BASE + 350 + mod(:I, 20));
        insert into LOCATION (LOCATION_ID, LOCATION_NAME) values (:BASE + 200 + :I, 'Standort ' || :I);
        I = I + 1;
    end
    I = 1;
    while (I <= DEVICES) do begin
        TESTED = current_date - mod(I * 37, 730);
        insert into DEVICE (CUST_ID, TYPE_ID, LOCATION_ID, DEV_NO, SERIAL_NO, LAST_SAFETY_TEST, NEXT_SAFETY_TEST)
        values (:BASE + mod(:I, 20), :BASE + 100 + mod(:I, 50), :BASE + 200 + mod(:I, 100), 'D' || lpad(:I, 7, '0'),
                'S' || mod(:I * 7919, 1000003), :TESTED, dateadd(1 year to :TESTED))
        returning DEV_ID into :DEVICE_ID;
        R = 0;
        while (R < REPORTS) do begin
            insert into TEST_REPORT (DEV_ID, REPORT_NO, TESTER_NAME, TEST_DATE, F_NEXT_TEST_DATE, FINAL_RSLT)
            values (:DEVICE_ID, :I || '-' || :R, 'Erika Muster', dateadd(year, 0 - :R, :TESTED),
                    dateadd(year, 1 - :R, :TESTED), 0);
            R = R + 1;
        end
        I = I + 1;
    end
end)";

} // namespace

void InstallDatabases() {
    Install("Admin", VX::GetDefaultAdminLogin().Database);
    Install("Data", VX::GetDefaultDataLogin().Database);
}

CProgramResult ValidateDatabase(const QString& file) {
    // A program killed while it was setting up the engine's table of locks for the file leaves that table unmade, and
    // its lock on the table can outlive it for a moment. The engine then refuses the next opener once with a lock
    // manager error, which says nothing of the file; whoever opens it after that makes the table anew.
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        auto result = RunProgram("/usr/bin/gfix", {"-validate", "-full", "-user", "SYSDBA", file});
        if (result.ExitCode == 0 || result.Errors.find("lock manager error") == std::string::npos ||
            attempt == kAttempts)
            return result;
    }
}

void InstallOldDatabase(const QString& name, const QString& file) {
    QProcess gzip;
    gzip.start("gzip", {"-dc", QString(VX_OLD_DATABASES "/%1.fdb.gz").arg(name)});
    if (!gzip.waitForFinished() || gzip.exitStatus() != QProcess::NormalExit || gzip.exitCode() != 0)
        throw EFileError("No database " + name);
    QFile::remove(file);
    Platform::WriteFile(file, gzip.readAllStandardOutput());
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

QStringList UpgradeBackupsOf(const QString& file) {
    const QFileInfo info(file);
    return info.dir().entryList({info.completeBaseName() + "_Definition_*.fbk"}, QDir::Files);
}

CDatabases::CDatabases(const QString& connectionName) : Connection(nullptr, connectionName), Database(Connection) {
    InstallDatabases();
    Connection.Login = VX::GetDefaultDataLogin();
    Connection.Connect();
}

CDatabases::~CDatabases() = default;

ADB::CDatabase& CDatabases::Admin() {
    if (!fAdmin) {
        fAdminConnection.Login = VX::GetDefaultAdminLogin();
        fAdminConnection.Connect();
        fAdmin = std::make_unique<ADB::CDatabase>(fAdminConnection);
    }
    return *fAdmin;
}

DB::TID CDatabases::Given(const QString& table, const TValues& values) {
    const auto* def = Database.Def().FindRecordDef(table);
    if (!def)
        throw std::invalid_argument("No table " + table.toStdString());
    QStringList names;
    std::vector<Variant> params;
    for (const auto& [name, value] : values) {
        names << name;
        params.push_back(value);
    }
    const auto sql = QString("insert into %1 (%2) values (%3) returning %4")
                         .arg(table, names.join(", "), QStringList(names.size(), "?").join(", "), def->KeyField().Name);
    auto row = Connection.SelectWith(sql, params);
    return row.Next() && !row[0].IsText() ? row[0].ToInt64() : 0;
}

DB::TID CDatabases::GivenAdminRecord(int classNo, const TValues& values) {
    const auto record = Admin().CreateRecord(classNo);
    for (const auto& [field, value] : values)
        record->Set(field, value);
    record->Save();
    return record->GetId();
}

DB::TID CDatabases::Given(const QString& table, TValues values, const TValues& more) {
    std::erase_if(values, [&](const auto& value) {
        return std::ranges::count(more, value.first, &TValues::value_type::first) > 0;
    });
    values.insert(values.end(), more.begin(), more.end());
    return Given(table, values);
}

DB::TID CDatabases::GivenCustomer(const QString& acronym, const TValues& more) {
    return Given("CUSTOMER", {{"F_ACRONYM", acronym}, {"CUST_NO", acronym}}, more);
}

DB::TID CDatabases::GivenEmployee(const QString& firstName, const QString& lastName, const TValues& more) {
    const auto number = QString::number(Connection.IncGenerator("G_EMPLOYEE_NO"));
    return Given("TE_EMPLOYEE", {{"F_NO", number}, {"F_FIRST_NAME", firstName}, {"F_LAST_NAME", lastName}}, more);
}

DB::TID CDatabases::GivenType(const QString& name, int intervalMonths, const TValues& more) {
    return Given("DEV_TYPE", {{"TYPE_NAME", name}, {"TEST_INTERVAL", intervalMonths}}, more);
}

DB::TID CDatabases::GivenDevice(const QString& number, const TValues& more) {
    return Given("DEVICE", {{"DEV_NO", number}}, more);
}

DB::TID CDatabases::GivenReport(DB::TID device, QDate date, const TValues& more) {
    const auto number = QString::number(Connection.IncGenerator("G_TEST_REPORT_NO"));
    return Given("TEST_REPORT", {{"DEV_ID", device}, {"REPORT_NO", number}, {"TEST_DATE", date}, {"FINAL_RSLT", 0}},
                 more);
}

void CDatabases::GivenManyDevices(int count, int reportsEach) {
    Connection.Execute(kManyDevices, count, reportsEach);
}

CPlanWatch::CPlanWatch(TUDAC_Database& connection) : fConnection(connection) {
    // The values follow the text in brackets.
    fConnection.OnMonitor = [this](const QString& text) { ++fRuns[text.section(" [", 0, 0)]; };
}

CPlanWatch::~CPlanWatch() {
    fConnection.OnMonitor = nullptr;
}

int CPlanWatch::ExpectPlansByKey(const QStringList& tables) {
    fConnection.OnMonitor = nullptr;
    int checked = 0;
    for (const auto& [sql, count] : fRuns.asKeyValueRange()) {
        // The lists that are read again afterwards take no values.
        if (count < 2 || !sql.trimmed().startsWith("select", Qt::CaseInsensitive) || !sql.contains('?'))
            continue;
        ++checked;
        const QString plan = fConnection.Plan(sql);
        for (const QString& table : tables) {
            const QRegularExpression reads(QString(R"(\b%1 (NATURAL|ORDER \w+ INDEX))").arg(table));
            EXPECT_FALSE(plan.contains(reads)) << sql.toStdString() << "\n" << plan.toStdString();
        }
    }
    return checked;
}

} // namespace Test
