#include "tests/support/Database.h"
#include "tests/support/Test.h"

using namespace VXRO;

namespace {

using MasterDataDatabase = Test::CDatabaseTest;

TEST_F(MasterDataDatabase, HoldsTheEngineOverItsConnectionAndEndsWithItsOwner) {
    const auto device = GivenDevice("G-1");
    auto owner = std::make_unique<QObject>();
    const QPointer<TMR_Database> model = new TMR_Database(owner.get());
    EXPECT_EQ(model->getRoDB(), nullptr);
    EXPECT_EQ(model->getConnection(), nullptr);

    // As the program does: the connection is given before it connects.
    TUDAC_Database connection;
    connection.Login = Connection.Login;
    model->SetConnection(&connection);
    connection.Connect();
    MR::CDatabase* database = model->getRoDB();
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(&database->Connection(), &connection);
    database->CheckDatabaseFormat();
    const RO::CRecordPtr held = database->GetRecordManager(kDevice)->GetRecord(device);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Get("DEV_NO"), "G-1");
    model->SetConnection(&connection);
    EXPECT_EQ(model->getRoDB(), database) << "The same connection keeps the engine and what it holds.";

    model->SetConnection(&Connection);
    EXPECT_EQ(model->getConnection(), &Connection);
    EXPECT_EQ(model->getRoDB()->GetRecordManager(kDevice)->GetRecordCount("DEV_NO = 'G-1'"), 1);
    EXPECT_THROW(held->Get("DEV_NO"), EDatabaseError) << "A record outlives its engine and says so.";

    auto gone = std::make_unique<TUDAC_Database>();
    gone->Login = Connection.Login;
    gone->Connect();
    model->SetConnection(gone.get());
    gone.reset();
    EXPECT_EQ(model->getConnection(), nullptr);
    EXPECT_THROW(model->getRoDB()->GetRecordCount(kDevice), EDatabaseError);
    model->SetConnection(nullptr);
    EXPECT_EQ(model->getRoDB(), nullptr);

    owner.reset();
    EXPECT_TRUE(model.isNull());
}

} // namespace
