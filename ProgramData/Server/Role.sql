-- The role VX_USER of the data and of the admin database on a Firebird server. In the data database it holds what
-- the main program, its add-ins and the administration tool's data lists need of every table, view, procedure,
-- function, generator and exception, and nothing of the definitions; in the admin database it reads users, groups
-- and rights, and changes nothing but a password: users, groups and rights are kept with the administration tool
-- under the owner's or SYSDBA's login. The owner or SYSDBA runs it once in each database after the restore, and
-- again after every change of the tables (a new version, custom fields), since it grants on what the database holds
-- when it runs:
--     isql-fb -user SYSDBA -password … -i Role.sql server:/path/VXDB_11_GER.FDB
--     isql-fb -user SYSDBA -password … -i Role.sql server:/path/ADMIN_DB.FDB
-- Each workstation's database user is then given the role in both ("grant VX_USER to WS01;") and logs in with it.

set term ^ ;

execute block as
begin
    if (not exists (select 1 from RDB$ROLES where RDB$ROLE_NAME = 'VX_USER')) then
        execute statement 'create role VX_USER';
end^

commit^

-- The data database. Views are only read; every change goes to the table.
execute block as
    declare name varchar(63);
    declare isView smallint;
begin
    if (exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TU_USER')) then
        exit;
    for select trim(RDB$RELATION_NAME), iif(RDB$VIEW_BLR is null, 0, 1) from RDB$RELATIONS
        where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name, :isView do
        execute statement 'grant ' || iif(isView = 1, 'select', 'select, insert, update, delete') || ' on "'
            || name || '" to VX_USER';
    for select trim(RDB$PROCEDURE_NAME) from RDB$PROCEDURES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do
        execute statement 'grant execute on procedure "' || name || '" to VX_USER';
    for select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do
        execute statement 'grant usage on generator "' || name || '" to VX_USER';
    for select trim(RDB$EXCEPTION_NAME) from RDB$EXCEPTIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do
        execute statement 'grant usage on exception "' || name || '" to VX_USER';
    for select trim(RDB$FUNCTION_NAME) from RDB$FUNCTIONS
        where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PACKAGE_NAME is null into :name do
        execute statement 'grant execute on function "' || name || '" to VX_USER';
    for select trim(RDB$PACKAGE_NAME) from RDB$PACKAGES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do
        execute statement 'grant execute on package "' || name || '" to VX_USER';
end^

-- The admin database.
execute block as
    declare name varchar(63);
begin
    if (not exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TU_USER')) then
        exit;
    for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do
        execute statement 'grant select on "' || name || '" to VX_USER';
end^

commit^

-- A grant of its own, after the others are committed, as the engine would meet them otherwise.
execute block as
begin
    if (exists (select 1 from RDB$RELATIONS where RDB$RELATION_NAME = 'TU_USER')) then
        execute statement 'grant update (F_PASSWORD) on TU_USER to VX_USER';
end^

set term ; ^

commit;
