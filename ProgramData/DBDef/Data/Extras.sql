-- What the definitions cannot say. Runs last when a database is created.

-- Branch 0 is the central database.
alter table T_DB_INFO add F_CENTRAL_NO integer default 0 not null, add F_BRANCH_NO integer default 0 not null;

create view VHA_QUESTION_LIST as
select L.K_OBJECT_CLASS_ID, L.K_QUESTION_ID, Q.F_DSGN as L_QUESTION
from THA_QUESTION_LIST L left join THA_QUESTION Q on Q.K_ID = L.K_QUESTION_ID;

create view VHA_SECURITYMEASURE_LIST as
select L.K_ANSWER_ID, L.K_SECURITYMEASURE_ID, M.F_DSGN as L_SECURITYMEASURE
from THA_SECURITYMEASURE_LIST L left join THA_SECURITYMEASURE M on M.K_ID = L.K_SECURITYMEASURE_ID;

set term ^ ;

-- The counters of a customer, who need not exist or be committed.
create procedure SP_GEN_DEVICE_NO (I_CUST_ID bigint) returns (DEV_NO integer) as
begin
    update CUSTOMER_GEN set DEV_NO_GEN = DEV_NO_GEN + 1 where CUST_ID = :I_CUST_ID
        returning DEV_NO_GEN into :DEV_NO;
    if (row_count = 0) then
        insert into CUSTOMER_GEN (CUST_ID, DEV_NO_GEN) values (:I_CUST_ID, 1)
            returning DEV_NO_GEN into :DEV_NO;
    suspend;
end^

create procedure SP_GEN_MACHINE_NO (I_CUST_ID bigint) returns (MACHINE_NO integer) as
begin
    update CUSTOMER_GEN set MACHINE_NO_GEN = MACHINE_NO_GEN + 1 where CUST_ID = :I_CUST_ID
        returning MACHINE_NO_GEN into :MACHINE_NO;
    if (row_count = 0) then
        insert into CUSTOMER_GEN (CUST_ID, MACHINE_NO_GEN) values (:I_CUST_ID, 1)
            returning MACHINE_NO_GEN into :MACHINE_NO;
    suspend;
end^

create procedure SP_GEN_TEST_ORDER_NO (I_CUST_ID bigint) returns (TEST_ORDER_NO integer) as
begin
    update CUSTOMER_GEN set TEST_ORDER_NO_GEN = TEST_ORDER_NO_GEN + 1 where CUST_ID = :I_CUST_ID
        returning TEST_ORDER_NO_GEN into :TEST_ORDER_NO;
    if (row_count = 0) then
        insert into CUSTOMER_GEN (CUST_ID, TEST_ORDER_NO_GEN) values (:I_CUST_ID, 1)
            returning TEST_ORDER_NO_GEN into :TEST_ORDER_NO;
    suspend;
end^

-- On its own, so that the second connection can count at once.
create trigger AI_CUSTOMER for CUSTOMER after insert as
begin
    if (not exists (select 1 from CUSTOMER_GEN where CUST_ID = new.CUST_ID)) then
        in autonomous transaction do
        begin
            insert into CUSTOMER_GEN (CUST_ID) values (new.CUST_ID);
            -- The row is there after all: this transaction has deleted it together with a customer of the same key.
            when gdscode unique_key_violation, gdscode lock_conflict, gdscode lock_timeout, gdscode deadlock do begin end
        end
end^

create trigger AD_CUSTOMER for CUSTOMER after delete as
begin
    delete from CUSTOMER_GEN where CUST_ID = old.CUST_ID;
end^

-- Any number of devices may have no tag, but only as NULL.
create trigger BIU_DEVICE_TAG for DEVICE before insert or update position 1 as
begin
    if (new.F_TAG_NO = '') then
        new.F_TAG_NO = null;
end^

set term ; ^
commit;
