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

-- A protected report is evidence: whoever asks, it keeps its content and stays. Only its bookkeeping may change. The
-- one way out is a transaction that moves it into an archive or empties the database, and says so.
create exception E_REPORT_PROTECTED 'Der Prüfbericht ist geschützt und kann weder geändert noch gelöscht werden.'^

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
            execute statement 'create trigger BUD_TEST_REPORT for TEST_REPORT before update or delete as begin '
                || 'if (old.F_PROTECTED <> 0 and (deleting or ' || CHANGED || ') and ' || REFUSE;
        else
            -- Steps and results are still added by the transaction that has written the report.
            execute statement 'create trigger BIUD_' || NAME || ' for ' || NAME
                || ' before insert or update or delete position 1 as begin if ((not updating or ' || CHANGED || ') and '
                || 'exists (select 1 from TEST_REPORT where REPORT_ID in (old.REPORT_ID, new.REPORT_ID) and F_PROTECTED <> 0 '
                || 'and (not inserting or RDB$RECORD_VERSION <> current_transaction)) and ' || REFUSE;

    for select trim(RDB$RELATION_NAME) from RDB$RELATIONS where RDB$RELATION_NAME starting with 'SNAPSHOT_' into :NAME do
        execute statement 'create trigger BUD_' || NAME || ' for ' || NAME || ' before update or delete as begin '
            || 'if (exists (select 1 from TEST_REPORT where REPORT_ID = old.REPORT_ID and F_PROTECTED <> 0) and ' || REFUSE;
end^

set term ; ^
commit;

-- The repeat tests after VDE 0701/0702 for the protection classes I, II and III, from which a new workshop starts.
-- Their keys stay below those that the generator hands out; the two evaluation tables share one range.
insert into FUNC_VISUAL_TEST (K_ID, FUNC_NAME, QUESTION, ANSWER) values (101, 'SICHT_GEHAEUSE', 'Ist das Gehäuse unbeschädigt?', 1);
insert into FUNC_VISUAL_TEST (K_ID, FUNC_NAME, QUESTION, ANSWER) values (102, 'SICHT_LEITUNG', 'Sind Anschlussleitung, Stecker und Zugentlastung in Ordnung?', 1);
insert into FUNC_VISUAL_TEST (K_ID, FUNC_NAME, QUESTION, ANSWER) values (103, 'SICHT_AUFSCHRIFT', 'Sind die Sicherheitsaufschriften lesbar?', 1);
insert into FUNC_ELEC_SAFETY (K_ID, FUNC_NAME, UNIT) values (111, 'R_PE', 'Ω');
insert into FUNC_ELEC_SAFETY (K_ID, FUNC_NAME, UNIT) values (112, 'R_ISO', 'MΩ');
insert into FUNC_ELEC_SAFETY (K_ID, FUNC_NAME, UNIT) values (113, 'I_PE', 'mA');
insert into FUNC_ELEC_SAFETY (K_ID, FUNC_NAME, UNIT) values (114, 'I_B', 'mA');

insert into WS_VISUAL_TEST (WS_ID, K_FUNC_ID, WS_DSCR) values (121, 101, 'Gehäuse');
insert into WS_VISUAL_TEST (WS_ID, K_FUNC_ID, WS_DSCR) values (122, 102, 'Anschlussleitung und Stecker');
insert into WS_VISUAL_TEST (WS_ID, K_FUNC_ID, WS_DSCR) values (123, 103, 'Aufschriften');
insert into WS_ELEC_SAFETY (WS_ID, K_FUNC_ID, WS_DSCR, DURATION) values (131, 111, 'Schutzleiterwiderstand', 3);
insert into WS_ELEC_SAFETY (WS_ID, K_FUNC_ID, WS_DSCR, DURATION) values (132, 112, 'Isolationswiderstand, Schutzklasse I', 3);
insert into WS_ELEC_SAFETY (WS_ID, K_FUNC_ID, WS_DSCR, DURATION) values (133, 112, 'Isolationswiderstand, Schutzklasse II', 3);
insert into WS_ELEC_SAFETY (WS_ID, K_FUNC_ID, WS_DSCR, DURATION) values (134, 112, 'Isolationswiderstand, Schutzklasse III', 3);
insert into WS_ELEC_SAFETY (WS_ID, K_FUNC_ID, WS_DSCR, DURATION) values (135, 113, 'Schutzleiterstrom', 3);
insert into WS_ELEC_SAFETY (WS_ID, K_FUNC_ID, WS_DSCR, DURATION) values (136, 114, 'Berührungsstrom', 3);

insert into EVAL_VISUAL_TEST (EVAL_ID, WS_ID, EVALUATED) values (141, 121, 1);
insert into EVAL_VISUAL_TEST (EVAL_ID, WS_ID, EVALUATED) values (142, 122, 1);
insert into EVAL_VISUAL_TEST (EVAL_ID, WS_ID, EVALUATED) values (143, 123, 1);
insert into EVAL_ELEC_SAFETY (EVAL_ID, WS_ID, EVALUATED, EVAL_CONDITION, LIMIT_GENERATOR, EVAL_KIND, LIMIT_1, LIMIT_2)
    values (151, 131, 1, 0, 0, 0, null, 0.3);
insert into EVAL_ELEC_SAFETY (EVAL_ID, WS_ID, EVALUATED, EVAL_CONDITION, LIMIT_GENERATOR, EVAL_KIND, LIMIT_1, LIMIT_2)
    values (152, 132, 1, 0, 0, 0, 1, null);
insert into EVAL_ELEC_SAFETY (EVAL_ID, WS_ID, EVALUATED, EVAL_CONDITION, LIMIT_GENERATOR, EVAL_KIND, LIMIT_1, LIMIT_2)
    values (153, 133, 1, 0, 0, 0, 2, null);
insert into EVAL_ELEC_SAFETY (EVAL_ID, WS_ID, EVALUATED, EVAL_CONDITION, LIMIT_GENERATOR, EVAL_KIND, LIMIT_1, LIMIT_2)
    values (154, 134, 1, 0, 0, 0, 0.25, null);
insert into EVAL_ELEC_SAFETY (EVAL_ID, WS_ID, EVALUATED, EVAL_CONDITION, LIMIT_GENERATOR, EVAL_KIND, LIMIT_1, LIMIT_2)
    values (155, 135, 1, 0, 0, 0, null, 3.5);
insert into EVAL_ELEC_SAFETY (EVAL_ID, WS_ID, EVALUATED, EVAL_CONDITION, LIMIT_GENERATOR, EVAL_KIND, LIMIT_1, LIMIT_2)
    values (156, 136, 1, 0, 0, 0, null, 0.5);

insert into TEST_SPEC (TEST_SPEC_ID, NAME, TEST_KIND, STANDARD_ID, CLASS_EQUIP)
    values (161, 'Wiederholungsprüfung Schutzklasse I', 2, 3, 1);
insert into TEST_SPEC (TEST_SPEC_ID, NAME, TEST_KIND, STANDARD_ID, CLASS_EQUIP)
    values (162, 'Wiederholungsprüfung Schutzklasse II', 2, 3, 2);
insert into TEST_SPEC (TEST_SPEC_ID, NAME, TEST_KIND, STANDARD_ID, CLASS_EQUIP)
    values (163, 'Wiederholungsprüfung Schutzklasse III', 2, 3, 3);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (171, 161, 1, 141);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (172, 161, 2, 142);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (173, 161, 3, 151);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (174, 161, 4, 152);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (175, 161, 5, 155);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (176, 162, 1, 141);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (177, 162, 2, 142);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (178, 162, 3, 153);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (179, 162, 4, 156);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (180, 163, 1, 141);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (181, 163, 2, 142);
insert into TEST_SPEC_ITEM (K_ID, TEST_SPEC_ID, ITEM_NO, EVAL_ID) values (182, 163, 3, 154);
commit;
