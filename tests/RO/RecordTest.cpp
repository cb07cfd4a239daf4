#include "tests/RO/EngineTest.h"

using testing::Field;
using testing::SizeIs;

namespace {

using Record = EngineTest;

TEST_F(Record, IsSavedWithDefaultsAndBookkeepingAndFoundAgainAsTheSameObject) {
    Db().AuditInfo = {.UserNo = 7, .UserGroupNo = 3, .UserName = "MEIER"};
    const auto device = NewDevice("G-1");
    EXPECT_FALSE(Db().GetRecord(kDevice, device->GetId()));
    device->Set("RL_INS_USER", "Import");
    device->Save();

    EXPECT_EQ(Db().GetRecord(kDevice, device->GetId()), device);
    EXPECT_EQ(Db().LoadRecord(kDevice, {Variant(-1), Variant("G-1")}), device);
    EXPECT_FALSE(device->getIsNew() || device->getIsModified());
    EXPECT_EQ(device->Get("USER_STATUS"), "A");
    EXPECT_EQ(device->Get("RA_INSERT_USER_NO"), 7);
    EXPECT_EQ(device->Get("RL_INS_USER"), "Import");
    EXPECT_FALSE(device->Get("RA_INSERT_TIMESTAMP").IsNull());

    device->Set("DEV_NO", "G-1");
    device->Save();
    EXPECT_TRUE(Sql().SelectValue("select RA_UPDATE_TIMESTAMP from DEVICE").IsNull());
    device->Set("SERIAL_NO", "it's 1");
    device->Save();
    EXPECT_EQ(Count("DEVICE where SERIAL_NO = 'it''s 1' and RL_UPD_USER = 'MEIER' and RA_UPDATE_USER_NO = 7"), 1);
    EXPECT_THROW(device->GetValue_(device->getFieldCount()), EListError);
    EXPECT_THROW(device->Set("DEV_ID", 5), EDatabaseError);
}

TEST_F(Record, StatementsThroughTheEngineRenewItsRecordsAndLookups) {
    const auto device = Saved(NewDevice("G-1"));
    TCTL_Query* lookup = Db().getLookupTable(kDevice);
    ASSERT_EQ(lookup->RecordCount(), 1);
    Db().ExecSQL("update DEVICE set DEV_NO = 'G-2'");
    EXPECT_EQ(device->Get("DEV_NO"), "G-2");
    EXPECT_EQ(Db().getLookupTable(kDevice)->FieldByName("DEV_NO")->AsString(), "G-2");

    Db().ExecuteScript({"update DEVICE set DEV_NO = 'G-3';", "update DEVICE set SERIAL_NO = 'S';"});
    EXPECT_EQ(Db().getLookupTable(kDevice)->FieldByName("DEV_NO")->AsString(), "G-3");
    EXPECT_EQ(device->Get("SERIAL_NO"), "S");
    EXPECT_THROW(Db().ExecuteScript({"update DEVICE set DEV_NO = 'G-4';", "update NO_SUCH_TABLE set A = 1;"}),
                 EDatabaseError);
    EXPECT_EQ(device->Get("DEV_NO"), "G-3");
    EXPECT_THROW(Db().ExecSQL("update NO_SUCH_TABLE set A = 1"), EDatabaseError);

    const std::int64_t drawn = Db().IncGenerator(1, 5);
    EXPECT_EQ(Db().GetGeneratorValue(1), drawn);
    EXPECT_EQ(Db().GetGeneratorValue(1), drawn);
    EXPECT_THROW(Db().GetGeneratorValue(Db().Def().Generators().size()), EDatabaseError);
}

TEST_F(Record, AnswersVariantsOfItsFieldsOwnTypesWhereverTheValuesCameFrom) {
    constexpr int kArticle = 284;
    const auto article = Db().CreateRecord(kArticle);
    article->Set("F_NO", "A-1");
    article->Set("F_DSGN", "Kabel");
    const auto device = NewDevice("G-1");
    const struct {
        RO::ARecord* Record;
        const char* Field;
        Variant Value;
        EVarType Type;
    } cases[] = {
        {article.get(), "F_PRICE", 12.5, kVar_Currency},
        {device.get(), "F_TYPE_TEST_SPECS_ACTIVE", 0, kVar_SmallInt},
        {device.get(), "LINE_LENGTH", 3, kVar_Double},
        {device.get(), "LAST_SAFETY_TEST", QDate(2024, 2, 29), kVar_Date},
        {device.get(), "REPORT_NO_GEN", 7, kVar_Integer},
        {device.get(), "SERIAL_NO", nullptr, kVar_Null},
    };
    for (const auto& c : cases)
        c.Record->Set(c.Field, c.Value);
    for (const char* when : {"set", "read"}) {
        for (const auto& c : cases) {
            const int field = c.Record->Def().Fields.GetFieldNo(c.Field);
            EXPECT_EQ(c.Record->GetVariant_(field).Type(), c.Type) << c.Field << " " << when;
            EXPECT_EQ(c.Record->GetVariant_(field), c.Record->GetValue_(field)) << c.Field << " " << when;
        }
        article->Save();
        device->Save();
        Db().ClearCaches();
    }
    EXPECT_EQ(device->GetVariant_(device->Def().Fields.GetFieldNo("DEV_ID")).Type(), kVar_Int64);
    EXPECT_THROW(device->GetVariant_(device->getFieldCount()), EListError);
}

TEST_F(Record, FollowsTheDatabaseAndKeepsUnsavedChanges) {
    const auto device = Saved(NewDevice("G-1"));
    device->Set("SERIAL_NO", "mine");
    Sql().Execute("update DEVICE set DEV_NO = 'G-2', SERIAL_NO = 'theirs'");
    EXPECT_EQ(device->Get("DEV_NO"), "G-2");
    EXPECT_EQ(device->Get("SERIAL_NO"), "mine");
    Db().ClearCaches();
    EXPECT_EQ(device->Get("SERIAL_NO"), "theirs");
    {
        RO::CTransaction transaction(Db());
        device->Set("DEV_NO", "G-3");
        device->Save();
        Db().DeleteRecordFast(kDevice, device->GetId());
        EXPECT_TRUE(device->getIsDeleted());
        device->Set("SERIAL_NO", "late");
        EXPECT_THAT(ErrorOf([&] { device->Save(); }).Message().toStdString(), HasSubstr("gelöscht"));
    }
    EXPECT_FALSE(device->getIsDeleted());
    EXPECT_EQ(device->Get("DEV_NO"), "G-2");
}

TEST_F(Record, IsNewAgainOnlyWhenItsOwnInsertIsRolledBack) {
    const auto committed = Saved(NewDevice("committed"));
    Db().DeleteRecordFast(kDevice, committed->GetId());
    RO::CTransaction outer(Db());
    const auto before = Saved(NewDevice("before"));
    RO::CTransaction inner(Db());
    const auto inside = NewReport(*before, {"a", "b"});
    inside->Save();
    inner.Rollback();
    EXPECT_TRUE(inside->getIsNew());
    EXPECT_FALSE(before->getIsNew());
    EXPECT_FALSE(Db().GetRecord(kReport, inside->GetId()));

    inside->Save();
    outer.Rollback();
    EXPECT_TRUE(before->getIsNew());
    EXPECT_TRUE(committed->getIsDeleted());
    inside->Save();
    EXPECT_EQ(Count("DEVICE where DEV_NO = 'before'"), 1);
    EXPECT_THAT(Results(), ElementsAre("1 a a", "2 b b"));
}

TEST_F(Record, SavesAllOrNothingAndKeepsItsChangesForTheNextTry) {
    const auto device = NewDevice("G-1");
    const auto report = NewReport(*device, {"a", "b"});
    const auto result = report->GetContainer(kReportItems)->GetItem(1)->GetContainer(kResults)->GetItem(0);
    Sql().Execute("alter table TEST_RSLT add check (DSCR <> 'b')");
    EXPECT_THROW(report->Save(), DB::XDatabase);
    EXPECT_EQ(Count("DEVICE"), 0);
    EXPECT_TRUE(device->getIsNew() && report->getIsNew() && report->getChildIsModified());

    result->Set("DSCR", "c");
    report->Save();
    EXPECT_THAT(Results(), ElementsAre("1 a a", "2 b c"));
    EXPECT_FALSE(report->getChildIsModified());
}

TEST_F(Record, IsNotReadAgainWhileOthersAreSaved) {
    const auto held = Saved(NewDevice("held"));
    const auto reports = held->GetContainer(kReports);
    held->Get("DEV_NO");
    reports->GetCount();
    int reads = 0;
    Sql().OnMonitor = [&](const QString& sql) {
        reads += sql.contains("from \"DEVICE\"") || sql.contains("from \"TEST_REPORT\"");
    };
    for (int i = 0; i < 20; ++i) {
        RO::CTransaction transaction(Db());
        NewDevice(held->Get("DEV_NO").ToString() + QString::number(i + reports->GetCount()))->Save();
        transaction.Commit();
    }
    Sql().OnMonitor = nullptr;
    EXPECT_EQ(reads, 0);
}

TEST_F(Record, ErrorsNameTheFieldAndKeepTheCode) {
    const auto first = Saved(NewDevice("G-1"));
    const auto device = NewDevice("G-1");
    const struct {
        const char* Field;
        Variant Value;
        int Code;
        const char* Words;
        RO::CValidation::EKind Kind;
    } cases[] = {
        {"DEV_NO", "G-1", DB::kErr_DuplicateInIndex, "„G-1“", RO::CValidation::kVK_Unique},
        {"DEV_NO", nullptr, DB::kErr_NotValid, "ausgefüllt", RO::CValidation::kVK_Required},
        {"LOCATION_ID", 987654, DB::kErr_ForeignKey, "vorhanden", RO::CValidation::kVK_Reference},
    };
    for (const auto& c : cases) {
        device->Set("DEV_NO", "G-2");
        device->Set(c.Field, c.Value);
        EXPECT_THAT(device->Validate(), ElementsAre(Field(&RO::CValidation::Kind, c.Kind)));
        const auto error = ErrorOf<DB::XDatabase>([&] { device->Save(); });
        EXPECT_EQ(error.Code(), c.Code);
        EXPECT_EQ(error.FieldName(), c.Field);
        EXPECT_THAT(error.Message().toStdString(), HasSubstr(c.Words));
    }
    EXPECT_THAT(first->Validate(), IsEmpty());

    // A text longer than its column is refused as it is set, and the record keeps what it had.
    device->Set("DEV_NO", "G-3");
    const auto tooLong = ErrorOf<EDatabaseError>([&] { device->Set("DEV_NO", QString(41, u'X')); });
    EXPECT_EQ(tooLong.FieldName(), "DEV_NO");
    EXPECT_THAT(tooLong.Message().toStdString(), HasSubstr("höchstens 40 Zeichen"));
    EXPECT_EQ(device->Get("DEV_NO").ToString(), "G-3");
}

TEST_F(Record, IsNotDeletedWhileUsedOrWhenItIsTheDefaultRow) {
    const auto device = NewDevice("G-1");
    const auto report = Saved(NewReport(*device, {"a"}));
    const auto error = ErrorOf<DB::XDatabase>([&] { device->Delete(); });
    EXPECT_EQ(error.Code(), DB::kErr_ForeignKey);
    EXPECT_TRUE(error.Message().contains("G-1") && error.Message().contains(report->Def().DisplayLabelPlural));
    EXPECT_THAT(report->ValidateUnreferenced(false), IsEmpty());
    EXPECT_THAT(report->ValidateUnreferenced(true), SizeIs(2));

    const auto item = report->GetContainer(kReportItems)->GetItem(0);
    report->Delete();
    EXPECT_TRUE(item->getIsDeleted());
    EXPECT_THROW(Db().DeleteRecordFast(kManufacturer, -1), EDatabaseError);
    EXPECT_THROW(Db().GetRecord(kLocation, -1)->Delete(), EDatabaseError);
}

TEST_F(Record, ListsReorderAndRemoveItemsWithWhatTheyOwn) {
    const auto report = Saved(NewReport(*NewDevice("G-1"), {"a", "b", "c"}));
    const auto items = Db().GetContainer(kReportItems, report->GetId());
    ASSERT_EQ(items, report->GetContainer(kReportItems));
    RO::AItems& list = *items;
    const auto a = list.GetItem(0), c = list.GetItem(2);
    list.SetItem(0, c.get());
    list.SetItem(2, a.get());
    items->Save();
    EXPECT_THAT(Results(), ElementsAre("1 c c", "2 b b", "3 a a"));
    EXPECT_EQ(a->GetContainer(kResults)->GetItem(0)->Get("DSCR"), "a");

    list.Erase(1);
    EXPECT_EQ(list.GetCount(), 2);
    report->Save();
    EXPECT_THAT(Results(), ElementsAre("1 c c", "2 a a"));
    {
        RO::CTransaction transaction(Db());
        items->DeleteItems(0, 1);
        list.Add(Db().CreateRecord(kReportItem).get());
        items->Save();
    }
    EXPECT_THAT(items->Items(), ElementsAre(c, a));
    EXPECT_THROW(list.GetItem(2), EListError);
    EXPECT_THROW(list.Add(NewDevice("G-2").get()), EDatabaseError);
    EXPECT_FALSE(Db().GetContainer(kReportItems, 987654));
}

TEST_F(Record, ContainersSeeRecordsSavedOnTheirOwnAndItemsCanMove) {
    const auto from = Saved(NewDevice("from")), to = Saved(NewDevice("to"));
    EXPECT_EQ(from->GetContainer(kReports)->GetCount(), 0);
    const auto report = Saved(NewReport(*from, {}));
    ASSERT_EQ(from->GetContainer(kReports)->GetCount(), 1);

    from->GetContainer(kReports)->Erase(0);
    to->GetContainer(kReports)->Add(report.get());
    from->Save();
    to->Save();
    EXPECT_EQ(Sql().SelectValue("select DEV_ID from TEST_REPORT"), to->GetId());
    EXPECT_EQ(from->GetContainer(kReports)->GetCount(), 0);
}

TEST_F(Record, CursorWalksTheSelectionAsItWasAndShowsRowsAsTheyAre) {
    for (const char* number : {"c", "a", "x", "b"})
        NewDevice(number)->Save();
    RO::CRecordCursor engineCursor(*Db().GetRecordManager(kDevice));
    RO::ARecordCursor& cursor = engineCursor;
    const RO::ACursor& walk = engineCursor;
    EXPECT_EQ(&cursor.getManager(), Db().GetRecordManager(kDevice));
    EXPECT_TRUE(walk.getEof2());
    EXPECT_FALSE(cursor.Next());
    ASSERT_TRUE(cursor.Open("DEV_NO <> ? and L_CUSTOMER is not null", "DEV_NO", {"x"}));
    EXPECT_EQ(walk.CountRecords(), 3);
    Sql().Execute("delete from DEVICE where DEV_NO = 'b'");
    Sql().Execute("update DEVICE set DEV_NO = 'd' where DEV_NO = 'c'");
    QStringList seen;
    for (; !walk.getEof2(); cursor.Next()) {
        seen << cursor.getCurrRecord()->Get("DEV_NO").ToString();
        NewDevice("z" + seen.last())->Save();
    }
    EXPECT_THAT(seen, ElementsAre("a", "d"));
    EXPECT_EQ(cursor.getCurrRecord(), nullptr);

    // Opening again replaces the selection; the key form matches values and sorts by fields.
    const int number = Db().Def().getItem(kDevice).Fields.GetFieldNo("DEV_NO");
    ASSERT_TRUE(cursor.Open(RO::CKey{Variant("za")}, {number}, {number}));
    EXPECT_EQ(cursor.getCurrRecord()->Get("DEV_NO"), "za");
    EXPECT_EQ(walk.CountRecords(), 1);
    cursor.Close();
    EXPECT_TRUE(walk.getEof2());
    EXPECT_EQ(cursor.getCurrRecord(), nullptr);
    EXPECT_EQ(walk.CountRecords(), 0);
    EXPECT_FALSE(cursor.Open("DEV_NO = 'nichts'"));
    EXPECT_THROW(cursor.Open("NO_SUCH_COLUMN = 1"), EDatabaseError);
    EXPECT_TRUE(walk.getEof2());
}

QStringList ColumnOf(TUDAC_Database& database, const QString& sql) {
    QStringList values;
    for (auto rows = database.Select(sql); rows.Next();)
        values << rows[0].ToString();
    return values;
}

TEST_F(Record, CursorOverManyRowsReadsThemAFewStatementsAtATimeInItsOrderAndAsTheyAre) {
    // Serial numbers with ties, nulls and a difference of case only.
    for (int device = 1; device <= 250; ++device) {
        const auto record = NewDevice(QString("G%1").arg(device));
        if (device % 4 != 0)
            record->Set("SERIAL_NO", QStringList{"a", "A", "b"}[device % 4 - 1]);
        record->Save();
    }
    QStringList statements;
    Sql().OnMonitor = [&](const QString& text) { statements << text; };
    RO::CRecordCursor cursor(*Db().GetRecordManager(kDevice));
    for (const auto* sorting : {"", "SERIAL_NO desc, DEV_NO"}) {
        SCOPED_TRACE(sorting);
        statements.clear();
        QStringList seen;
        for (cursor.Open("DEV_NO starting with 'G'", sorting); !cursor.getEof2(); cursor.Next())
            seen << cursor.getCurrRecord()->Get("DEV_ID").ToString() + ' ' +
                        cursor.getCurrRecord()->Get("SERIAL_NO").ToString();
        EXPECT_LE(statements.size(), 4) << statements.join('\n').toStdString();
        EXPECT_EQ(seen, ColumnOf(Sql(), QString("select DEV_ID || ' ' || coalesce(SERIAL_NO, '') from C_DEVICE "
                                                "where DEV_NO starting with 'G' order by %1")
                                            .arg(*sorting ? sorting : "DEV_ID")));
    }

    // A write between two rows has those after it read as they are then, and a row gone by then is skipped.
    const QStringList keys =
        ColumnOf(Sql(), "select DEV_ID from DEVICE where DEV_NO starting with 'G' order by DEV_ID");
    QStringList seen;
    for (cursor.Open("DEV_NO starting with 'G'"); !cursor.getEof2(); cursor.Next()) {
        seen << cursor.getCurrRecord()->Get("SERIAL_NO").ToString();
        if (seen.size() == 50)
            Sql().Execute("update DEVICE set SERIAL_NO = 'neu' where DEV_ID > ?", keys[55]);
        if (seen.size() == 70)
            Sql().Execute("delete from DEVICE where DEV_ID = ?", keys[90]);
    }
    EXPECT_EQ(seen.size(), 249);
    EXPECT_EQ(seen.count("neu"), 250 - 56 - 1);

    // A write at every row, as a check that logs what it finds: the rows are read hardly more often than once.
    const auto fetched = Sql().RowsFetched();
    int reached = 0;
    for (cursor.Open("DEV_NO starting with 'G'"); !cursor.getEof2(); cursor.Next(), ++reached)
        Sql().Execute("update DEVICE set SERIAL_NO = ? where DEV_ID = ?", reached, keys[0]);
    EXPECT_EQ(reached, 249);
    EXPECT_LT(Sql().RowsFetched() - fetched, 3u * 249 + 100);
}

TEST_F(Record, CursorShowsWhatAnotherConnectionHasCommittedSinceItReadAhead) {
    for (int device = 1; device <= 10; ++device)
        NewDevice(QString("G%1").arg(device))->Save();
    TUDAC_Database other;
    other.Login = Sql().Login;
    other.Connect();
    RO::CRecordCursor cursor(*Db().GetRecordManager(kDevice));
    for (const bool deletes : {false, true}) {
        SCOPED_TRACE(deletes ? "delete" : "update");
        // Written before the cursor reads ahead, and committed only once it has.
        other.StartTransaction();
        other.Execute(deletes ? "delete from DEVICE where DEV_NO = 'G5'"
                              : "update DEVICE set SERIAL_NO = 'neu' where DEV_NO = 'G5'");
        QStringList seen;
        for (cursor.Open("DEV_NO starting with 'G'"); !cursor.getEof2(); cursor.Next()) {
            if (seen.isEmpty())
                other.Commit();
            seen << cursor.getCurrRecord()->Get("DEV_NO").ToString() + ' ' +
                        cursor.getCurrRecord()->Get("SERIAL_NO").ToString();
        }
        EXPECT_EQ(seen.contains("G5 neu"), !deletes) << seen.join(", ").toStdString();
        EXPECT_EQ(seen.contains("G5 "), false) << seen.join(", ").toStdString();
    }
}

TEST_F(Record, ClearingTheContentLeavesWhatANewDatabaseHas) {
    const auto report = Saved(NewReport(*NewDevice("G-1"), {"a"}));
    Db().ClearDatabaseContent();
    EXPECT_TRUE(report->getIsDeleted());
    EXPECT_EQ(Count("DEVICE"), 0);
    EXPECT_EQ(Count("TD_TASK") + Count("CUSTOMER") + Count("LU_YES_NO"), 4);

    Sql().Execute("drop table T_DB_INFO");
    EXPECT_THROW(Db().CheckDatabaseFormat(), RO::XInvalidDBFormat);
}

} // namespace
