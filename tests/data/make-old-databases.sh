#!/bin/bash
# Makes the databases of earlier states in this folder, for the tests of the upgrade: each from the definitions and
# with the program of an earlier commit of this repository, with a few rows written by plain SQL. They are kept as
# files, so this runs only when a new state is to be added.
#
#   tests/data/make-old-databases.sh
#
# Needs git, cmake, ninja, isql-fb and gzip.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repository=$(git -C "$here" rev-parse --show-toplevel)
# WORK keeps the built trees for another run.
if [ -n "${WORK:-}" ]; then
    work=$WORK
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

# The embedded engine of this user, as the programs set it up.
export FIREBIRD=/tmp/praximo-firebird-$(id -u)/root FIREBIRD_LOCK=/tmp/praximo-firebird-$(id -u)/lock
export QT_QPA_PLATFORM=offscreen

# make_database COMMIT DEFINITIONS FILE: the database as the commit's program created it.
make_database() {
    local tree=$work/$1
    if [ ! -x "$tree/build/tests/support/MakeDatabase" ]; then
        mkdir -p "$tree"
        git -C "$repository" archive "$1" | tar -x -C "$tree"
        (cd "$tree" && cmake --preset default >/dev/null && cmake --build --preset default --target MakeDatabase >/dev/null)
    fi
    rm -f "$3"
    "$tree/build/tests/support/MakeDatabase" "$tree/ProgramData/DBDef/$2" "$3"
    rm -f "$3.sql"
}

run_sql() {
    { echo "connect '$1' user 'SYSDBA';"; cat; } | isql-fb -q -bail -ch UTF8
}

# A customer, a device of a type of its own and a test report, with keys below those that the generator hands out.
add_workshop() {
    run_sql "$1" <<'SQL'
insert into CUSTOMER (CUST_ID, F_ACRONYM, CUST_NO, NAME1, CITY, ZIP) values (2001, 'ALTKUNDE', '100', 'Altkunde GmbH', 'Köln', '50667');
insert into DEV_TYPE (TYPE_ID, TYPE_NAME) values (2002, 'Bohrmaschine');
insert into DEVICE (DEV_ID, CUST_ID, TYPE_ID, DEV_NO) values (2003, 2001, 2002, 'A-0001');
insert into TEST_REPORT (REPORT_ID, DEV_ID, REPORT_NO, TEST_DATE, F_TEST_KIND) values (2004, 2003, 'P-0001', '2025-03-03', 'Wiederholungsprüfung');
set generator G_ID to 3000;
commit;
SQL
}

# Before the view of the test-specification items and the installation trees.
make_database 328bd54 Data "$work/data-before-test-spec-item-view.fdb"
add_workshop "$work/data-before-test-spec-item-view.fdb"

# Before the unit of measurements and the guard of protected reports.
make_database 505e120 Data "$work/data-before-unit-column.fdb"
add_workshop "$work/data-before-unit-column.fdb"

# An admin database of definition 1000, as the first ones were: without the employee number of the users.
make_database 505e120 Admin "$work/admin-1000.fdb"
run_sql "$work/admin-1000.fdb" <<'SQL'
create or alter view VU_USER as select K_ID, K_USER_GROUP_ID, F_USER_NAME, F_PASSWORD, F_USER_NO, F_WORKSTATION_NO,
    F_RPLI_BRANCH_NO, F_FIRST_NAME, F_LAST_NAME, F_TELEPHONE_NO, F_E_MAIL, F_NOTE, F_SQL_USER_NAME, F_SQL_PASSWORD,
    F_SQL_ROLE, F_FB_USER_NAME, F_FB_PASSWORD, F_FB_ROLE, F_MS_AUTHENTICATION, F_MS_USER_NAME, F_MS_PASSWORD,
    F_USER_DEF_00, F_USER_DEF_01, F_USER_DEF_02, F_USER_DEF_03, F_USER_DEF_04, F_USER_DEF_05, F_USER_DEF_06,
    F_USER_DEF_07, F_USER_DEF_08, F_USER_DEF_09, F_IMAGE, F_MEMO, F_WEB_INI, F_WEB_FILTER,
    (select G.F_USER_GROUP_NAME from TU_USER_GROUP G where G.K_ID = U.K_USER_GROUP_ID) as L_USER_GROUP_NAME
from TU_USER U;
commit;
alter table TU_USER drop F_EMPLOYEE_NO;
drop domain D_STRING_20;
update TU_DB_INFO set F_DEF_NO = 1000, F_CUSTOM_DEF_NO = 0;
insert into TU_USER_GROUP (K_ID, F_USER_GROUP_NAME) values (2001, 'Prüfer');
update TU_USER set F_FIRST_NAME = 'System', F_TELEPHONE_NO = '0221 123' where K_ID = -1;
commit;
SQL

for file in "$work"/*.fdb; do
    gfix -validate -full "$file"
    gzip -9 -n -c "$file" >"$here/$(basename "$file").gz"
done
