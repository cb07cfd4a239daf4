#include "tests/RO/EngineTest.h"

#include <QFile>

namespace {

class ClassDataSet : public EngineTest {
protected:
    static TCTL_Query& Open(RO::ADatabase_DS& database, int classNo) {
        TCTL_Query* dataSet = database.CreateDataSet(classNo, {.Owner = &database});
        dataSet->Open();
        return *dataSet;
    }
};

TEST_F(ClassDataSet, PostsWithKeyDefaultsLookupsAndItsOwnBookkeeping) {
    const auto location = Db().CreateRecord(kLocation);
    location->Set("LOCATION_NAME", "Halle 1");
    location->Save();
    auto& devices = Open(Db(), kDevice);
    Db().AuditInfo.UserNo = 1;
    devices.Append();
    EXPECT_GT(devices.GetCurrID(), 0);
    devices.SetFieldValue("DEV_NO", "G-1");
    devices.SetFieldValue("LOCATION_ID", location->GetId());
    EXPECT_EQ(devices.FieldByName("L_LOCATION")->AsString(), "Halle 1");
    devices.Post();
    RO::ADatabase_DS& datasets = Db();
    datasets.setMainDataSet(kDevice, &devices);
    EXPECT_EQ(datasets.getMainDataSet(kDevice), &devices);
    const auto record = datasets.GetCurRecord(kDevice);
    ASSERT_EQ(record, Db().GetRecord(kDevice, devices.GetCurrID()));

    Db().AuditInfo.UserNo = 2;
    devices.Edit();
    devices.SetFieldValue("SERIAL_NO", "S");
    devices.Post();
    EXPECT_EQ(record->Get("RA_UPDATE_USER_NO"), 2);
    EXPECT_EQ(record->Get("RA_INSERT_USER_NO"), 1);

    devices.Duplicate();
    const auto error = ErrorOf<DB::XDatabase>([&] { devices.Post(); });
    EXPECT_EQ(error.Code(), DB::kErr_DuplicateInIndex);
    EXPECT_EQ(error.FieldName(), "DEV_NO");
    devices.SetFieldValue("DEV_NO", "G-2");
    devices.Post();
    EXPECT_EQ(Count("DEVICE where DEV_NO = 'G-2' and RA_INSERT_USER_NO = 2 and RA_UPDATE_USER_NO is null"), 1);

    auto& locations = Open(Db(), kLocation);
    ASSERT_TRUE(locations.LocateID(location->GetId()));
    EXPECT_THAT(ErrorOf([&] { locations.Delete(); }).Message().toStdString(), HasSubstr("noch verwendet"));
    ASSERT_TRUE(locations.LocateID(-1));
    EXPECT_THAT(ErrorOf([&] { locations.Delete(); }).Message().toStdString(), HasSubstr("Standardeintrag"));
}

TEST_F(ClassDataSet, LookupTablesFollowWritesRollbacksAndTheTablesThatTheyShow) {
    const auto shown = [&] { return Db().getLookupTable(kDevType)->Lookup("TYPE_ID", -1, "L_MANUFACTURER"); };
    EXPECT_EQ(shown(), "-");
    {
        RO::CTransaction transaction(Db());
        const auto manufacturer = Db().GetRecord(kManufacturer, -1);
        manufacturer->Set("F_ACRONYM", "A");
        manufacturer->Save();
        EXPECT_EQ(shown(), "A");
    }
    EXPECT_EQ(shown(), "-");
    Sql().Execute("update MANUFACTURER set F_ACRONYM = 'B'");
    Db().InvalidateLookupDS(kManufacturer);
    EXPECT_EQ(shown(), "B");
}

TEST_F(ClassDataSet, RefreshingALookupRereadsAtOnceTheOpenLookupsThatShowIt) {
    TCTL_Query* types = Db().getLookupTable(kDevType);
    TCTL_Query* manufacturers = Db().getLookupTable(kManufacturer);
    const auto shown = [&] { return types->Lookup("TYPE_ID", -1, "L_MANUFACTURER").ToString(); };
    Sql().Execute("update MANUFACTURER set F_ACRONYM = 'A'");
    Db().UpdateLookupDS(kManufacturer);
    EXPECT_EQ(manufacturers->Lookup("MANUFACTURER_ID", -1, "F_ACRONYM"), "A");
    EXPECT_EQ(shown(), "-") << "Only when it is asked for again.";

    Sql().Execute("update MANUFACTURER set F_ACRONYM = 'B'");
    Db().RefreshLookupDS(kManufacturer);
    EXPECT_EQ(manufacturers->Lookup("MANUFACTURER_ID", -1, "F_ACRONYM"), "B");
    EXPECT_EQ(shown(), "B");
    EXPECT_EQ(Db().getLookupTable(kDevType), types);
    Db().RefreshLookupDS(Db().Def().getCount());
}

TEST_F(ClassDataSet, EveryClassOpensAsDataSetAndItsFirstRowsAreValid) {
    for (const RO::CObjectDef* def : Db().Def().GetPrioritySequence()) {
        SCOPED_TRACE(def->TableName.toStdString());
        const auto& dataSet = Open(Db(), def->ClassNo);
        EXPECT_EQ(dataSet.Fields().size(), def->Fields.size());
        RO::CRecordCursor cursor(*Db().GetRecordManager(def->ClassNo));
        for (cursor.Open(); !cursor.getEof2(); cursor.Next())
            EXPECT_EQ(cursor.getCurrRecord()->Validate().GetMessage(), "");
    }
}

TEST_F(ClassDataSet, SecretsArePlainAboveAndEncipheredBelow) {
    constexpr int kUser = 9;
    RO::ADatabase& admin = AdminDb();
    const auto stored = [&] { return admin.Connection().SelectValue("select F_FB_PASSWORD from TU_USER").ToString(); };
    const auto user = admin.GetRecord(kUser, -1);
    user->Set("F_FB_PASSWORD", "geheim");
    user->Save();
    EXPECT_FALSE(stored().isEmpty() || stored().contains("geheim"));

    auto& users = Open(admin, kUser);
    EXPECT_EQ(users.FieldByName("F_FB_PASSWORD")->AsString(), "geheim");
    users.Edit();
    users.SetFieldValue("F_FB_PASSWORD", "anders");
    users.Post();
    EXPECT_FALSE(stored().contains("anders"));
    EXPECT_EQ(user->Get("F_FB_PASSWORD"), "anders");

    ASSERT_TRUE(QFile::remove(admin.SecretKeyFile));
    EXPECT_EQ(admin.GetRecord(kUser, -1)->Get("F_USER_NAME"), "SYSDBA");
    EXPECT_TRUE(ErrorOf([&] { user->Get("F_FB_PASSWORD"); }).Message().contains(admin.SecretKeyFile));
    user->Set("F_SQL_PASSWORD", "zweiter Schlüssel");
    EXPECT_THROW(user->Save(), EDatabaseError);
}

} // namespace
