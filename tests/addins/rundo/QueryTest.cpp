#include "tests/addins/rundo/Fixture.h"

#include "Base/Services/Service.h"
#include "DB/Database.h"
#include "addins/rundo/DM_Query.h"

namespace {

using QueryModule = RundoUnit;

TEST_F(QueryModule, AnswersDefaultsForMissingRowsAndReadsTheDeviceKeysOnce) {
    const DB::TID first = GivenDevice("Q1");
    GivenDevice("Q2");
    TDM_Query query;
    EXPECT_EQ(query.GetInt("select 1 from RDB$DATABASE where 1 = 0"), 0);
    EXPECT_EQ(query.GetString("select F_DSGN from TD_TASK where K_ID = -7"), "");
    EXPECT_FALSE(query.GetDate("select F_DATE from THA_HAZARD_ANALYSIS where K_ID = -7").isValid());
    EXPECT_TRUE(query.IsNull("select cast(null as varchar(5)) from RDB$DATABASE"));
    int a = 5, b = 6;
    EXPECT_FALSE(query.GetIntPair("select 1, 2 from RDB$DATABASE where 1 = 0", a, b));
    EXPECT_EQ(a + b, 11);

    EXPECT_EQ(query.LoadDeviceKeys(QString("DEV_ID = %1").arg(first)), 1);
    EXPECT_EQ(query.GetDeviceKey(), QString::number(first));
    query.Next();
    EXPECT_TRUE(query.Eof());
    EXPECT_EQ(query.LoadDeviceKeys("DEV_ID < 0"), 0);
    EXPECT_TRUE(query.Eof());
    EXPECT_GE(query.LoadDeviceKeys({}), 2);
}

TEST_F(QueryModule, WorksInASavepointOfTheHostsTransactionAndDropsItWithItsOwn) {
    TUDAC_Database& host = TUDAC_Database::Named("_VX");
    const QString stamp = "update TD_TASK set F_DSGN = '%1' where K_ID = 1";
    {
        // Inside the host's transaction, a rollback undoes only what the object has done.
        VX::AService::GetService()->StartTransaction();
        TDM_Query query;
        query.Begin();
        EXPECT_EQ(host.TransactionDepth(), 2u);
        query.ExecSQL(stamp.arg("Savepoint"));
        query.Rollback();
        EXPECT_EQ(host.TransactionDepth(), 1u);
        VX::AService::GetService()->Commit();
    }
    EXPECT_EQ(Value("F_DSGN from TD_TASK where K_ID = 1").ToString(), "Prüfung nach Gefährdungsklasse");
    {
        TDM_Query query;
        query.Begin();
        query.StartTransaction();
        EXPECT_EQ(host.TransactionDepth(), 2u);
        query.ExecSQL(stamp.arg("Own"));
        // The transaction ends, and the savepoint inside it with it: nothing is committed twice.
        query.Commit();
        EXPECT_FALSE(host.InTransaction());
        query.Commit();
        query.Rollback();
    }
    EXPECT_EQ(Value("F_DSGN from TD_TASK where K_ID = 1").ToString(), "Own");
}

} // namespace
