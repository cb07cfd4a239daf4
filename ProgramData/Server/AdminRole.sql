-- The role VX_USER of the admin database on a Firebird server: the main program reads users, groups and rights,
-- and changes nothing but a user's own password. Users, groups and rights are kept with the administration tool
-- under the owner's or SYSDBA's login. The owner or SYSDBA runs it once after the restore, and again after a new
-- version:
--     isql-fb -user SYSDBA -password … server:/path/ADMIN_DB.FDB -i AdminRole.sql

set term ^ ;

execute block as
begin
    if (not exists (select 1 from RDB$ROLES where RDB$ROLE_NAME = 'VX_USER')) then
        execute statement 'create role VX_USER';
end^

commit^

execute block as
    declare name varchar(63);
begin
    for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 into :name do
        execute statement 'grant select on "' || name || '" to VX_USER';
end^

commit^

set term ; ^

grant update (F_PASSWORD) on TU_USER to VX_USER;

commit;
