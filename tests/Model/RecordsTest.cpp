#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include "VXRO/Records.h"

namespace {

using TypedRecords = Test::CDatabaseTest;

TEST_F(TypedRecords, ACustomersAccessorsReadAndWriteThroughTheEngine) {
    const DB::TID id = GivenCustomer("ACME", {{"NAME1", "Acme GmbH"}});

    const UTL::GAutoPtr<VXRO::CCustomer> customer = VXRO::CCustomer::GetRecord(Database, id);
    ASSERT_TRUE(customer);
    EXPECT_EQ(customer->_GetCustId(), id);
    EXPECT_EQ(customer->_GetAcronym(), "ACME");
    EXPECT_EQ(customer->_GetName1(), "Acme GmbH");
    EXPECT_EQ(customer.get(), Database.GetRecord(VXRO::kCustomer, id).get()) << "one object per record";

    customer->_SetName1("Acme Werkstatt GmbH");
    customer->_SetCustNo("K-7");
    EXPECT_TRUE(customer->getIsModified());
    customer->Save();
    EXPECT_EQ(Value("NAME1 || '/' || CUST_NO from CUSTOMER where CUST_ID = ?", id).ToString(),
              "Acme Werkstatt GmbH/K-7");

    Database.ExecSQL(QString("update CUSTOMER set NAME1 = 'Extern' where CUST_ID = %1").arg(id));
    EXPECT_EQ(customer->_GetName1(), "Extern") << "shows the database's state again";

    const auto byNumber = VXRO::CCustomer::LoadRecord(Database, "K-7");
    EXPECT_EQ(byNumber.get(), customer.get());
}

TEST_F(TypedRecords, AMissingRecordIsNullAndAPlainOneRaises) {
    EXPECT_FALSE(VXRO::CCustomer::GetRecord(Database, 4711));
    EXPECT_FALSE(VXRO::CCustomer::LoadRecord(Database, "NIEMAND"));

    // The admin database has no typed classes: a record of it is not taken for one of the data database.
    const DB::TID group = Admin().Connection().SelectValue("select min(K_ID) from TU_USER_GROUP").ToInt64();
    ASSERT_TRUE(Admin().GetRecord(ADB::kU_UserGroup, group));
    EXPECT_THROW(RO::As<VXRO::CDevKind>(Admin().GetRecord(ADB::kU_UserGroup, group)), EDatabaseError);
}

TEST_F(TypedRecords, TheEngineHandsOutEachRecordAsItsTypedClass) {
    const DB::TID customer = GivenCustomer("ACME");
    const DB::TID type = GivenType("Bohrer");
    const DB::TID device = GivenDevice("D1", {{"CUST_ID", customer}, {"TYPE_ID", type}});
    const DB::TID report = GivenReport(device, {2024, 3, 1});

    EXPECT_TRUE(dynamic_cast<VXRO::CDevice*>(Database.GetRecord(VXRO::kDevice, device).get()));
    EXPECT_TRUE(dynamic_cast<VXRO::CTestReport*>(Database.GetRecord(VXRO::kTestReport, report).get()));
    EXPECT_TRUE(dynamic_cast<VXRO::CCustomer*>(Database.CreateRecord(VXRO::kCustomer).get()));

    const auto typed = VXRO::CDevice::GetRecord(Database, device);
    ASSERT_TRUE(typed);
    EXPECT_EQ(typed->_GetDevNo(), "D1");
    EXPECT_TRUE(dynamic_cast<VXRO::CCustomer*>(typed->GetReferenced("CUST_ID").get()));
    const UTL::GAutoPtr<VXRO::CDevType> deviceType = RO::As<VXRO::CDevType>(typed->GetReferenced("TYPE_ID"));
    EXPECT_EQ(deviceType->_GetTypeName(), "Bohrer");

    RO::CRecordCursor cursor(*Database.GetRecordManager(VXRO::kDevice));
    for (cursor.Open(); !cursor.getEof2(); cursor.Next())
        EXPECT_TRUE(dynamic_cast<VXRO::CDevice*>(cursor.getCurrRecord().get()));

    // A class that the list derives from a base is that base too.
    EXPECT_TRUE(dynamic_cast<VXRO::ATask*>(Database.GetRecord(VXRO::kDeviceTask, 1).get()));
}

} // namespace
