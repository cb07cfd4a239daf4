-- The catalogue that a new database starts with: the repeat tests after VDE 0701/0702 for the protection classes I,
-- II and III. Runs once, when the database is created, after everything else.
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
