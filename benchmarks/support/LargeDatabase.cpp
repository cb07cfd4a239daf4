#include "benchmarks/support/LargeDatabase.h"

#include "Model/FirstStart.h"
#include "Platform/Exception.h"
#include "tests/support/Database.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

namespace Bench {
namespace {

constexpr char kFill[] = R"(
execute block (CUSTOMERS integer = ?, DEVICES integer = ?) as
declare I integer; declare R integer; declare N integer; declare C integer; declare DEVICE_ID bigint;
declare TESTED date; declare BASE bigint; declare DUE bigint;
begin
    BASE = gen_id(G_ID, 100000) - 99999;
    insert into TD_TASK_KIND (K_ID, F_DSGN) values (2, 'Wartung');
    insert into TD_TASK (K_ID, K_KIND_ID, F_DSGN) values (2, 2, 'Jährliche Wartung');
    I = 0;
    while (I < 120) do begin
        if (I < 60) then
            insert into DEV_KIND (DEV_KIND_ID, DSCR) values (:BASE + 30000 + :I, 'Art ' || :I);
        insert into MANUFACTURER (MANUFACTURER_ID, F_ACRONYM) values (:BASE + 31000 + :I, 'Hersteller ' || :I);
        I = I + 1;
    end
    I = 0;
    while (I < 500) do begin
        insert into DEV_TYPE (TYPE_ID, TYPE_NAME, TEST_INTERVAL, DEV_KIND_ID, MANUFACTURER_ID)
        values (:BASE + 32000 + :I, 'Typ ' || :I, 12 * (1 + mod(:I, 3)), :BASE + 30000 + mod(:I, 60),
                :BASE + 31000 + mod(:I * 7, 120));
        I = I + 1;
    end
    I = 0;
    while (I < CUSTOMERS) do begin
        insert into CUSTOMER (CUST_ID, F_ACRONYM, CUST_NO, NAME1, CITY)
        values (:BASE + :I,
                trim(decode(mod(:I, 8), 0, 'Elektro', 1, 'Klinik', 2, 'Bäckerei', 3, 'Stadtwerke', 4, 'Müller',
                            5, 'Schule', 6, 'Hotel', 'Werkstatt')) || ' ' || lpad(:I, 5, '0'),
                'K' || lpad(:I, 6, '0'), 'Firma ' || :I, 'Stadt ' || mod(:I, 400));
        if (mod(I, 10) = 0) then
            insert into LOCATION (LOCATION_ID, CUST_ID, LOCATION_NAME) values (:BASE + 40000 + :I / 10, :BASE + :I,
                                                                               'Standort ' || (:I / 10));
        I = I + 1;
    end
    I = 0;
    while (I < 200) do begin
        insert into COST_CENTRE (COST_CENTRE_ID, COST_CENTRE_NAME) values (:BASE + 43000 + :I, 'Kostenstelle ' || :I);
        insert into T_DEPARTMENT (K_ID, F_NAME) values (:BASE + 44000 + :I, 'Abteilung ' || :I);
        I = I + 1;
    end
    I = 0;
    while (I < DEVICES) do begin
        -- Customers of very different sizes: a few with thousands of devices, most with a handful.
        C = iif(mod(I, 4) = 0, mod(I / 4, 5), mod(I * 7919, CUSTOMERS));
        TESTED = dateadd(0 - mod(I * 37, 1100) day to current_date);
        insert into DEVICE (CUST_ID, TYPE_ID, LOCATION_ID, COST_CENTRE_ID, K_DEPARTMENT_ID, DEV_NO, SERIAL_NO,
                            LAST_SAFETY_TEST, NEXT_SAFETY_TEST, RA_INSERT_TIMESTAMP)
        values (:BASE + :C, :BASE + 32000 + mod(:I * 31, 500), :BASE + 40000 + :C / 10, :BASE + 43000 + mod(:I, 200),
                :BASE + 44000 + mod(:I * 3, 200), 'D' || lpad(:I, 7, '0'), 'S' || mod(:I * 7919, 1000003), :TESTED,
                dateadd(1 year to :TESTED), current_timestamp)
        returning DEV_ID into :DEVICE_ID;
        DUE = null;
        if (mod(I, 4) = 1) then
            insert into TD_DUE_DATE (K_OWNER_ID, F_DATE, F_LAST_DATE, F_STATUS, K_TASK_ID, K_TASK_KIND_ID)
            values (:DEVICE_ID, dateadd(1 year to :TESTED), :TESTED, 0, 2, 2)
            returning K_ID into :DUE;
        N = mod(I * 13, 11);
        R = 0;
        while (R < N) do begin
            insert into TEST_REPORT (DEV_ID, REPORT_NO, TESTER_NAME, TEST_DATE, F_NEXT_TEST_DATE, FINAL_RSLT,
                                     F_TEST_KIND, K_DUE_DATE_ID, RA_INSERT_TIMESTAMP)
            values (:DEVICE_ID, :I || '-' || :R, 'Erika Muster', dateadd(0 - :R year to :TESTED),
                    dateadd(1 - :R year to :TESTED), 0, iif(mod(:R, 2) = 0, 'DIN VDE 0701-0702', 'DIN EN 50699'),
                    iif(:R = 1, :DUE, null), current_timestamp);
            R = R + 1;
        end
        I = I + 1;
    end
end)";

} // namespace

void UseLargeDatabase(Test::CDatabases& databases, CSize size) {
    const QString kept = QString("%1/Data-%2.fdb").arg(QCoreApplication::applicationDirPath()).arg(size.Devices);
    const QString data = VX::GetDefaultDataLogin().Database;
    if (!QFile::exists(kept)) {
        std::fprintf(stderr, "Making a database of %d devices...\n", size.Devices);
        databases.Connection.Execute(kFill, size.Customers, size.Devices);
        databases.Connection.Disconnect();
        const QString made = kept + ".new";
        QFile::remove(made);
        if (!QFile::copy(data, made) || !QFile::rename(made, kept))
            throw EFileError(kept + " cannot be written.");
    } else {
        databases.Connection.Disconnect();
        QFile::remove(data);
        if (QFile file(kept); !file.copy(data))
            throw EFileError(data + ": " + file.errorString());
        QFile(data).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    databases.Connection.Connect();
}

} // namespace Bench
