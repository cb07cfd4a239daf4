#include "AddIn/Host/AddInManager.h"
#include "AddIn/Host/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"
#include "Model/Database.h"
#include "Platform/Secrets.h"
#include "RO/Database.h"
#include "VXRO/ColumnNames.h"
#include "tests/probe/Driver.h"
#include "tests/support/Dialogs.h"
#include "tests/support/Installation.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

namespace {

TEST(ColumnNames, AreEachColumnOfTheDataDatabaseOnceWithTheUnderscoreSortedFirst) {
    const auto definitions = MR::CDatabase::LoadDef();
    std::vector<std::string> columns;
    for (int classNo = 0; classNo < definitions->getCount(); ++classNo)
        if (const RO::CObjectDef* def = definitions->Find(classNo))
            for (const RO::CFieldDef& field : def->Fields)
                columns.push_back(field.Name.toStdString());
    const auto key = [](std::string name) {
        std::ranges::replace(name, '_', '!');
        return name;
    };
    std::ranges::sort(columns, {}, key);
    columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    EXPECT_THAT(std::vector<std::string>(VXRO::kColumnNames, VXRO::kColumnNames + VXRO::kColumnCount),
                testing::ElementsAreArray(columns));
}

/// The probe add-in in the running program, working with the program's data through typed records.
class AddInRecords : public CProgramTest {
protected:
    void SetUp() override {
        InstallProbes();
        ASSERT_TRUE(StartProgram());
        TakeProbeEvents();
    }

    TUDAC_Database& HostConnection() { return *KW::AService::GetService()->GetDatabase(); }
    int Customers(const QString& acronym) { return Count("CUSTOMER where F_ACRONYM = ?", acronym); }
};

TEST_F(AddInRecords, ARollbackInsideTheHostsTransactionUndoesOnlyTheAddInsRows) {
    KW::AService::GetService()->StartTransaction();
    HostConnection().Execute("insert into CUSTOMER (F_ACRONYM, CUST_NO) values ('HOST', 'HOST')");
    const auto inHost = [&](const QString& step) {
        ASSERT_EQ(step, "saved");
        EXPECT_EQ(HostConnection().SelectValue("select count(*) from CUSTOMER where F_ACRONYM = 'PROBE'").ToInt(), 1);
    };
    RunScenario("RollBackInsideTheHostsTransaction", {}, inHost);

    // The add-in's commit released its savepoint; the host's transaction decides.
    EXPECT_TRUE(HostConnection().InTransaction());
    EXPECT_EQ(HostConnection().SelectValue("select count(*) from CUSTOMER where F_ACRONYM = 'HOST'").ToInt(), 1);
    EXPECT_EQ(Customers("HOST"), 0);
    KW::AService::GetService()->Commit();
    EXPECT_EQ(Customers("HOST"), 1);
    EXPECT_EQ(Customers("PROBE"), 0);
    EXPECT_EQ(Customers("KEPT"), 1);
}

TEST_F(AddInRecords, ALinkFreedWithATransactionOpenCommitsNothing) {
    RunScenario("LeaveATransactionOpen", {{"acronym", "OPEN"}});
    EXPECT_TRUE(HostConnection().InTransaction());
    RunScenario("FreeTheDatabase");
    EXPECT_FALSE(HostConnection().InTransaction());
    EXPECT_EQ(Customers("OPEN"), 0);

    // The same when the add-in goes with its link still held.
    RunScenario("LeaveATransactionOpen", {{"acronym", "UNLOADED"}});
    KW::CAddInManager::FreeAddIns();
    EXPECT_FALSE(HostConnection().InTransaction());
    EXPECT_EQ(Customers("UNLOADED"), 0);
}

TEST_F(AddInRecords, TheSameRecordAskedForTwiceIsOneObjectOfItsGeneratedClass) {
    const DB::TID customer = GivenCustomer("ACME");
    const DB::TID device = GivenDevice("D1", {{"CUST_ID", customer}});
    RunScenario("MeetARecordTwice",
                {{"id", qint64(customer)}, {"number", "ACME"}, {"acronym", "ACME"}, {"device", qint64(device)}});
}

TEST_F(AddInRecords, DefinitionsTellFieldsAttributesAndTheSourcesOfLookups) {
    RunScenario("ReadTheDefinitions");
}

TEST_F(AddInRecords, CursorsFindByValuesAndExportsComeBackByImports) {
    GivenCustomer("ACME");
    GivenCustomer("ÄRGER");
    AnswerNext(kMR_Yes); // The assertion of a part number out of range is raised.
    RunScenario("ExchangeAndFind", {{"file", TempPath("Acme.xml")}});
}

TEST_F(AddInRecords, FailuresAreStoredOrRaisedByTheFunctionsGrade) {
    RunScenario("FailWithoutLosingTheError");
}

TEST_F(AddInRecords, ACursorFollowsTheListsFilterAndOrder) {
    for (const char* acronym : {"BETA", "ALPHA", "BRAVO", "BAKER"})
        GivenCustomer(acronym);
    TBase_DB* customers = KW::AService::GetService()->GetDB(KW::kTD_Customer);
    ASSERT_NE(customers, nullptr);
    TCTL_Query* list = KW::AService::GetService()->GetRoDB()->getMainDataSet(VXRO::kCustomer);
    ASSERT_NE(list, nullptr);
    list->setSQL_Filter("F_ACRONYM starting with 'B'");
    list->setSQL_Filtered(true);
    list->setSQL_Sorting("F_ACRONYM desc");
    list->setSQL_Sorted(true);

    const auto walk = [](int mode, bool sorted) {
        std::vector<std::string> walked;
        for (const QString& acronym :
             RunScenario("WalkTheList", {{"mode", mode}, {"sorted", sorted}})["walked"].toStringList())
            walked.push_back(acronym.toStdString());
        return walked;
    };
    EXPECT_THAT(walk(1, true), ElementsAre("BRAVO", "BETA", "BAKER"));
    EXPECT_THAT(walk(1, false), testing::UnorderedElementsAre("BRAVO", "BETA", "BAKER"));
    EXPECT_THAT(walk(0, false), testing::IsSupersetOf({"ALPHA", "BRAVO", "BETA", "BAKER"}));

    list->setSQL_Sorted(false);
    EXPECT_THAT(walk(1, true), testing::UnorderedElementsAre("BRAVO", "BETA", "BAKER"));
}

TEST_F(AddInRecords, ACopyBetweenTwoDatabasesCallsTheHooksAndAFailingHookLeavesTheTargetUnchanged) {
    GivenCustomer("COPY1");
    GivenCustomer("COPY2");
    DB::CDbLoginData login;
    login.Database = TempPath("Destination.fdb");
    QFile::remove(login.Database);
    RO::CreateDatabase(login, *MR::CDatabase::LoadDef());

    const auto copy = [&](const QString& acronym, bool fails) {
        return RunScenario("CopyCustomers", {{"destination", login.Database},
                                             {"condition", QString("F_ACRONYM = '%1'").arg(acronym)},
                                             {"fails", fails}});
    };
    const QVariantMap copied = copy("COPY1", false);
    EXPECT_TRUE(copied["copied"].toBool()) << copied["error"].toString().toStdString();
    EXPECT_EQ(copied["count"].toInt(), 1);
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("DoCopyRecord", "DoCopyFields COPY1", "BeforeCommit"));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("1 von Kunden wurden kopiert")));

    const QVariantMap failed = copy("COPY2", true);
    EXPECT_FALSE(failed["copied"].toBool());
    EXPECT_THAT(failed["error"].toString().toStdString(), HasSubstr("nicht kopieren"));
    EXPECT_EQ(failed["count"].toInt(), 0);
    EXPECT_THAT(TakeProbeEvents(), ElementsAre("DoCopyRecord", "DoCopyFields COPY2"));
    EXPECT_THAT(TakeMessages(), ElementsAre(AllOf(HasSubstr("fehlgeschlagen"), HasSubstr("nicht kopieren"))));
}

TEST_F(AddInRecords, AnAddInKeepsUsersAndGroupsOfTheAdminDatabaseWithTheUsersPasswordHashed) {
    TUDAC_Database& admin = KW::AService::GetService()->GetAdminRoDB()->Connection();
    QString hash;
    const auto inHost = [&](const QString& step) {
        const QString stored =
            admin.SelectValue("select F_PASSWORD from TU_USER where F_USER_NAME = 'MEIER'").ToString();
        if (step == "user saved") {
            EXPECT_TRUE(Platform::VerifyPassword("Kennwort1", stored)) << stored.toStdString();
            hash = stored;
        } else {
            EXPECT_EQ(stored, hash);
        }
    };
    const QVariantMap results = RunScenario("KeepUsersAndGroups", {}, inHost);
    EXPECT_FALSE(hash.isEmpty());
    // Secret logins are stored enciphered.
    auto row = admin.Select("select F_FB_PASSWORD, F_FB_ROLE from TU_USER_GROUP where K_ID = ?",
                            results["group"].toLongLong());
    ASSERT_TRUE(row.Next());
    EXPECT_NE(row[0].ToString(), "fb-geheim");
    EXPECT_EQ(row[1].ToString(), "R_NEU");
    EXPECT_THAT(results["error"].toString().toStdString(), HasSubstr("Benutzergruppe"));
}

} // namespace
