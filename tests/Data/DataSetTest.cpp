#include "Data/Calendar.h"
#include "Data/DataSetUtilities.h"
#include "Data/MemTable.h"

#include <gmock/gmock.h>

namespace {

/// Customers with their devices.
struct DataSet : testing::Test {
    DataSet() {
        Customers.AddField("ID", kFT_Integer);
        Name = Customers.AddField("NAME", kFT_String, 5);
        Name->Required = true;
        Customers.KeyField = "ID";
        Customers.AppendRecord({1, "Bauer"});
        Customers.AppendRecord({2, "Adler"});
        Devices.AddField("OWNER", kFT_Integer);
        Devices.AddField("NO", kFT_String);
        Devices.SetMaster(&Source, "OWNER=ID");
        Devices.Open();
    }
    QString Names() { return DB::GetDataSetValues(&Customers, "name").join(u' '); }

    TMemTable Customers;
    TDataSource Source{nullptr, &Customers};
    TMemTable Devices;
    TField* Name;
};

TEST(Calendar, AddsIntervals) {
    EXPECT_EQ(BCL::NextDate({2024, 1, 31}, 1, BCL::kIU_Months), QDate(2024, 2, 29));
    EXPECT_EQ(BCL::NextDate({2024, 2, 29}, 1, BCL::kIU_Years), QDate(2025, 2, 28));
    EXPECT_EQ(BCL::NextDate({2024, 12, 25}, 2, BCL::kIU_Weeks), QDate(2025, 1, 8));
    for (const auto& [interval, unit] : {std::pair(0, 1), {1, 0}, {1, 5}, {8000, 1}, {INT_MAX, 3}})
        EXPECT_FALSE(BCL::NextDate({2024, 1, 1}, interval, unit).isValid());
}

TEST(Field, CutsByCharactersAndRefusesWhatDoesNotFit) {
    EXPECT_EQ(ToFieldValue("ä😀bc", kFT_String, 3).ToString(), "ä😀b");
    EXPECT_TRUE(ToFieldValue("", kFT_Date, 0).IsNull());
    EXPECT_THROW(ToFieldValue(40000, kFT_SmallInt, 0), EConvertError);
}

TEST_F(DataSet, AFailedPostKeepsTheInputAndAnUntouchedRowIsDropped) {
    Customers.Insert();
    Customers.SetFieldValue("ID", 3);
    EXPECT_THROW(Customers.First(), EDatabaseError);
    EXPECT_EQ(Customers.State(), kDS_Insert);
    Name->SetValue("Cramer");
    Customers.BeforePost = DB::PostTable;
    Customers.Append();
    Customers.First();
    EXPECT_EQ(Names(), "Bauer Crame Adler");
}

TEST_F(DataSet, StoresANewMasterBeforeItsFirstDetail) {
    Customers.Append();
    Customers.SetFieldValue("ID", 3);
    Name->SetValue("Neu");
    Devices.Append();
    Devices.SetFieldValue("NO", "G1");
    EXPECT_EQ(Customers.State(), kDS_Edit);
    Customers.Post();
    EXPECT_EQ(Devices.State(), kDS_Insert);
    Customers.First();
    EXPECT_TRUE(Devices.IsEmpty());
    ASSERT_TRUE(Customers.Locate("NAME", "ne", kLO_CaseInsensitive | kLO_PartialKey));
    EXPECT_EQ(Devices.FieldByName("NO")->AsString(), "G1");
}

TEST_F(DataSet, KeepsTheRowWhileSortingAndLogsChanges) {
    Customers.SetSortFields("NAME");
    EXPECT_EQ(Names(), "Adler Bauer");
    Customers.LogChanges = true;
    DB::UpdateValue(Name, "Zorn");
    Customers.Refresh();
    EXPECT_EQ(Customers.RowIndex(), 1);
    EXPECT_EQ(Customers.OriginalValue(*Name).ToString(), "Adler");
    Customers.First();
    Customers.Delete();
    EXPECT_EQ(Customers.ChangeCount(), 2);
    Customers.ShowDeleted(true);
    EXPECT_EQ(Names(), "Bauer");
}

} // namespace
