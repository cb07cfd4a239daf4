-- What the definitions cannot say. Runs last when a database is created, and again when an older one is brought up to
-- date: so every statement here must also find its object there already.

set term ^ ;

-- Branch 0 is the central database.
execute block as
begin
    if (not exists (select 1 from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'T_DB_INFO'
                    and RDB$FIELD_NAME = 'F_CENTRAL_NO')) then
        execute statement 'alter table T_DB_INFO add F_CENTRAL_NO integer default 0 not null, '
            || 'add F_BRANCH_NO integer default 0 not null';
end^

set term ; ^

create or alter view VHA_QUESTION_LIST as
select L.K_OBJECT_CLASS_ID, L.K_QUESTION_ID, Q.F_DSGN as L_QUESTION
from THA_QUESTION_LIST L left join THA_QUESTION Q on Q.K_ID = L.K_QUESTION_ID;

create or alter view VHA_SECURITYMEASURE_LIST as
select L.K_ANSWER_ID, L.K_SECURITYMEASURE_ID, M.F_DSGN as L_SECURITYMEASURE
from THA_SECURITYMEASURE_LIST L left join THA_SECURITYMEASURE M on M.K_ID = L.K_SECURITYMEASURE_ID;

set term ^ ;

-- The counters of a customer, who need not exist or be committed.
create or alter procedure SP_GEN_DEVICE_NO (I_CUST_ID bigint) returns (DEV_NO integer) as
begin
    update CUSTOMER_GEN set DEV_NO_GEN = DEV_NO_GEN + 1 where CUST_ID = :I_CUST_ID
        returning DEV_NO_GEN into :DEV_NO;
    if (row_count = 0) then
        insert into CUSTOMER_GEN (CUST_ID, DEV_NO_GEN) values (:I_CUST_ID, 1)
            returning DEV_NO_GEN into :DEV_NO;
    suspend;
end^

create or alter procedure SP_GEN_MACHINE_NO (I_CUST_ID bigint) returns (MACHINE_NO integer) as
begin
    update CUSTOMER_GEN set MACHINE_NO_GEN = MACHINE_NO_GEN + 1 where CUST_ID = :I_CUST_ID
        returning MACHINE_NO_GEN into :MACHINE_NO;
    if (row_count = 0) then
        insert into CUSTOMER_GEN (CUST_ID, MACHINE_NO_GEN) values (:I_CUST_ID, 1)
            returning MACHINE_NO_GEN into :MACHINE_NO;
    suspend;
end^

create or alter procedure SP_GEN_TEST_ORDER_NO (I_CUST_ID bigint) returns (TEST_ORDER_NO integer) as
begin
    update CUSTOMER_GEN set TEST_ORDER_NO_GEN = TEST_ORDER_NO_GEN + 1 where CUST_ID = :I_CUST_ID
        returning TEST_ORDER_NO_GEN into :TEST_ORDER_NO;
    if (row_count = 0) then
        insert into CUSTOMER_GEN (CUST_ID, TEST_ORDER_NO_GEN) values (:I_CUST_ID, 1)
            returning TEST_ORDER_NO_GEN into :TEST_ORDER_NO;
    suspend;
end^

-- On its own, so that the second connection can count at once.
create or alter trigger AI_CUSTOMER for CUSTOMER after insert as
begin
    if (not exists (select 1 from CUSTOMER_GEN where CUST_ID = new.CUST_ID)) then
        in autonomous transaction do
        begin
            insert into CUSTOMER_GEN (CUST_ID) values (new.CUST_ID);
            -- The row is there after all: this transaction has deleted it together with a customer of the same key.
            when gdscode unique_key_violation, gdscode lock_conflict, gdscode lock_timeout, gdscode deadlock do begin end
        end
end^

create or alter trigger AD_CUSTOMER for CUSTOMER after delete as
begin
    delete from CUSTOMER_GEN where CUST_ID = old.CUST_ID;
end^

-- Any number of devices may have no tag, but only as NULL.
create or alter trigger BIU_DEVICE_TAG for DEVICE before insert or update position 1 as
begin
    if (new.F_TAG_NO = '') then
        new.F_TAG_NO = null;
end^

-- A protected report is evidence: whoever asks, it keeps its content and stays. Only its bookkeeping may change. The
-- one way out is a transaction that moves it into an archive or empties the database, and says so.
create or alter exception E_REPORT_PROTECTED 'Der Prüfbericht ist geschützt und kann weder geändert noch gelöscht werden.'^

execute block as
    declare NAME varchar(31);
    declare CHANGED varchar(7000);
    declare REFUSE varchar(200) = 'rdb$get_context(''USER_TRANSACTION'', ''REMOVING'') is null) then exception E_REPORT_PROTECTED; end';
begin
    for select trim(RDB$RELATION_NAME),
               list('new.' || trim(RDB$FIELD_NAME) || ' is distinct from old.' || trim(RDB$FIELD_NAME), ' or ')
        from RDB$RELATION_FIELDS
        where RDB$RELATION_NAME in ('TEST_REPORT', 'TEST_REPORT_ITEM', 'TEST_RSLT')
            and trim(RDB$FIELD_NAME) not similar to '(RA|RL|EDBL|ARCHIVE)#_%' escape '#'
        group by 1 into :NAME, :CHANGED
    do
        if (NAME = 'TEST_REPORT') then
            execute statement 'create or alter trigger BUD_TEST_REPORT for TEST_REPORT before update or delete as begin '
                || 'if (old.F_PROTECTED <> 0 and (deleting or ' || CHANGED || ') and ' || REFUSE;
        else
            -- Steps and results are still added by the transaction that has written the report.
            execute statement 'create or alter trigger BIUD_' || NAME || ' for ' || NAME
                || ' before insert or update or delete position 1 as begin if ((not updating or ' || CHANGED || ') and '
                || 'exists (select 1 from TEST_REPORT where REPORT_ID in (old.REPORT_ID, new.REPORT_ID) and F_PROTECTED <> 0 '
                || 'and (not inserting or RDB$RECORD_VERSION <> current_transaction)) and ' || REFUSE;

    for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$RELATION_NAME starting with 'SNAPSHOT_' into :NAME do
        execute statement 'create or alter trigger BUD_' || NAME || ' for ' || NAME || ' before update or delete as begin '
            || 'if (exists (select 1 from TEST_REPORT where REPORT_ID = old.REPORT_ID and F_PROTECTED <> 0) and ' || REFUSE;
end^

set term ; ^
commit;
