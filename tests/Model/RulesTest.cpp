#include "tests/support/Database.h"
#include "tests/support/Test.h"

#include "Model/Device.h"
#include "Model/Employee.h"
#include "Model/NumberFormats.h"
#include "Model/TestReport.h"

using namespace VXRO;

namespace {

using Rules = CDatabaseTest;

TEST_F(Rules, TheTypesIntervalForTheHazardClassGoesBeforeItsGeneralOne) {
    const auto type = GivenType("Bohrer", 12,
                                {{"F_INTERVAL_1", 2},
                                 {"F_INTERVAL_UNIT_1", 3},
                                 {"F_INTERVAL_2", 0},
                                 {"F_INTERVAL_UNIT_2", 1},
                                 {"F_INTERVAL_3", 5},
                                 {"F_INTERVAL_UNIT_3", -1},
                                 {"F_INTERVAL_4", 5},
                                 {"F_INTERVAL_UNIT_4", 0}});
    const QDate tested(2024, 2, 29), inAYear(2025, 2, 28);
    const std::pair<int, QDate> cases[] = {{0, inAYear}, {1, {2024, 3, 14}}, {2, inAYear}, {3, inAYear},
                                           {4, {}},      {9, inAYear}};
    for (const auto& [hazardClass, next] : cases) {
        const auto device =
            GivenDevice(QString::number(hazardClass), {{"TYPE_ID", type}, {"F_HAZARD_CLASS", hazardClass}});
        EXPECT_EQ(CDeviceRules::CalcNextTestDate(Database, device, tested), next) << hazardClass;
    }
    EXPECT_EQ(CDeviceRules::CalcNextTestDate(Database, GivenDevice("without type"), tested), QDate());
    EXPECT_EQ(CDeviceRules::CalcNextTestDate(Database, 4711, tested), QDate());
}

TEST_F(Rules, AHazardClassWithoutAnEntryIsNamedByItsNumber) {
    Connection.Execute("delete from LU_HAZARD_CLASS where K_ID in (3, 6)");
    const QStringList texts = CDeviceRules::GetHazardClassTexts(Database);
    ASSERT_EQ(texts.size(), kHazardClassCount);
    EXPECT_EQ(texts[2], "Hohe Beanspruchung/Gefährdung");
    EXPECT_EQ(texts[3], "Gefährdungsklasse 3");
    EXPECT_EQ(texts[6], "Gefährdungsklasse 6");
    EXPECT_EQ(texts[7], "Außergewöhnlich niedrige Beanspruchung/Gefährdung");
}

TEST_F(Rules, ADueDateHasItsOwnTaskOrThatOfTheType) {
    const auto type = GivenType("Bohrer");
    const auto device = GivenDevice("1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}});
    const auto task =
        Given("TD_TASK", {{"K_KIND_ID", 1}, {"F_DSGN", "Wartung"}, {"F_INTERVAL_2", 3}, {"F_INTERVAL_UNIT_2", 2}});
    const auto taskOf = [&](int byKind) {
        return CDeviceRules::GetTaskOfDueDate(
            Database,
            Given("TD_DUE_DATE",
                  {{"K_OWNER_ID", device}, {"F_TASK_KIND_ACTIVE", byKind}, {"K_TASK_KIND_ID", 1}, {"K_TASK_ID", 1}}));
    };
    EXPECT_EQ(taskOf(1), 0);
    Given("TD_TASK_LIST", {{"K_DEV_TYPE_ID", type}, {"K_TASK_ID", task}});
    EXPECT_EQ(taskOf(1), task);
    EXPECT_EQ(taskOf(0), 1);
    EXPECT_EQ(CDeviceRules::CalcNextTestDate(Database, device, {2024, 3, 15}, task), QDate(2024, 6, 15));
    EXPECT_EQ(CDeviceRules::CalcNextTestDate(Database, device, {2024, 3, 15}, 1), QDate());
}

TEST_F(Rules, ASnapshotKeepsTheMasterDataAsItWas) {
    const auto customer = GivenCustomer("ACME", {{"MEMO", QString(1025, 'x')}});
    const auto location = Given("LOCATION", {{"LOCATION_NAME", "Keller"}});
    const auto device =
        GivenDevice("alt", {{"CUST_ID", customer}, {"LOCATION_ID", location}, {"MEMO", QString(1024, 'x')}});
    const auto report = GivenReport(device, {2024, 3, 15});
    EXPECT_TRUE(CReportSnapshots::InsertSnapshot(Database, report, 1));

    Connection.Execute("update DEVICE set DEV_NO = 'neu', LOCATION_ID = null");
    EXPECT_FALSE(CReportSnapshots::InsertSnapshot(Database, report, 1));
    EXPECT_EQ(Count("SNAPSHOT_DEVICE where DEV_NO = 'alt' and char_length(MEMO) = 1024"), 1);
    EXPECT_EQ(Count("SNAPSHOT_CUSTOMER where F_ACRONYM = 'ACME' and MEMO is null"), 1);
    EXPECT_EQ(Count("SNAPSHOT_LOCATION where LOCATION_NAME = 'Keller'"), 1);

    EXPECT_TRUE(CReportSnapshots::SaveSnapshot(Database, report, 1));
    EXPECT_EQ(Value("DEV_NO from SNAPSHOT_DEVICE"), Variant("neu"));
    EXPECT_EQ(Count("SNAPSHOT_LOCATION"), 0);
    EXPECT_FALSE(CReportSnapshots::SaveSnapshot(Database, 4711, 1));
}

TEST_F(Rules, EmployeesAreDescribedWithWhatIsKnown) {
    const auto id = GivenEmployee("Erika", "Muster", {{"F_TITEL", "Dr."}, {"F_CITY", "Kiel"}});
    EXPECT_EQ(CEmployeeInfo::GetShortInfo(Database, id), "Muster, Erika (1)");
    EXPECT_EQ(CEmployeeInfo::GetLongInfo(Database, id), "Dr. Erika Muster (1)\nKiel");
    EXPECT_EQ(CEmployeeInfo::GetLongInfo(Database, 0), "");
}

TEST_F(Rules, GrantsTakeTheUserNameAsANameOnly) {
    for (const auto& [given, stored] : {std::pair{"erika", "ERIKA"}, {"x\", PUBLIC --", "x\", PUBLIC --"}}) {
        EXPECT_TRUE(Database.GrantAllToUser(given));
        EXPECT_EQ(Count("RDB$USER_PRIVILEGES where RDB$USER = ? and RDB$PRIVILEGE in ('S', 'X', 'G') and "
                        "RDB$RELATION_NAME in ('C_DEVICE', 'SP_GEN_DEVICE_NO', 'G_ID')",
                        stored),
                  3)
            << given;
    }
}

TEST(NumberFormats, AlwaysShowTheCounter) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "42"}, {"0000", "0042"}, {"'2024-'000", "2024-042"}, {"'A0-'", "A0-42"}};
    for (const auto& [format, number] : cases)
        EXPECT_EQ(VX::FormatNo(format, 42), number);
}

} // namespace
