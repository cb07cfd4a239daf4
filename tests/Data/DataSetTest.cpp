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

TEST(Calendar, MovesDatesOffFreeDaysWithoutReachingTheStart) {
    BCL::CCalendarRules rules;
    rules.WorkingDaysOnly = true;
    rules.Holidays = {{24, 12}, {2, 1, 2026}};
    struct CCase {
        QDate Start;
        int Interval;
        int Unit;
        QDate Expected;
    };
    const CCase cases[] = {
        {{2025, 3, 13}, 2, BCL::kIU_Days, {2025, 3, 14}},    // Saturday to Friday
        {{2025, 3, 14}, 1, BCL::kIU_Days, {2025, 3, 17}},    // Friday itself is the start: on to Monday
        {{2024, 4, 21}, 1, BCL::kIU_Years, {2025, 4, 17}},   // Easter Monday, Sunday, Saturday, Good Friday
        {{2024, 12, 24}, 1, BCL::kIU_Years, {2025, 12, 23}}, // a day off every year
        {{2025, 1, 2}, 1, BCL::kIU_Years, {2025, 12, 31}},   // a day off once, then New Year
        {{2024, 1, 31}, 1, BCL::kIU_Months, {2024, 2, 29}},  // a working day stays
        {{2025, 12, 20}, 1, BCL::kIU_Weeks, {2025, 12, 23}}, // Christmas Saturday, our day off on the 24th
    };
    for (const CCase& c : cases) {
        EXPECT_EQ(BCL::NextDate(c.Start, c.Interval, c.Unit, rules), c.Expected) << c.Start.toString().toStdString();
        EXPECT_EQ(BCL::NextDate(c.Start, c.Interval, c.Unit), BCL::NextDate(c.Start, c.Interval, c.Unit, {}));
    }
    EXPECT_EQ(BCL::NextDate({2025, 3, 13}, 2, BCL::kIU_Days), QDate(2025, 3, 15)) << "Without rules every day counts.";
    rules.PublicHolidays = false;
    EXPECT_EQ(BCL::NextDate({2024, 4, 21}, 1, BCL::kIU_Years, rules), QDate(2025, 4, 21));
    rules.WorkingDays.fill(false);
    EXPECT_EQ(BCL::NextDate({2025, 3, 13}, 2, BCL::kIU_Days, rules), QDate(2025, 3, 15)) << "No working day: as is.";

    EXPECT_EQ(BCL::CHoliday::FromText(" 1.5.2025 ")->Text(), "01.05.2025");
    EXPECT_EQ(BCL::CHoliday::FromText("29.02.")->Text(), "29.02.");
    for (const char* wrong : {"30.02.", "29.02.2025", "24.12", "x", ""})
        EXPECT_FALSE(BCL::CHoliday::FromText(wrong)) << wrong;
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
    Name->SetValue("Crame");
    // A text longer than its column is refused, not cut, and the input before it stays.
    for (const char* tooLong : {"Cramer", "Cram😀😀"}) {
        EXPECT_THROW(Name->SetValue(tooLong), EDatabaseError) << tooLong;
        EXPECT_THROW(Name->SetText(tooLong), EDatabaseError) << tooLong;
    }
    Name->SetValue("Cra😀");
    EXPECT_EQ(Name->AsString(), "Cra😀") << "a character beyond the 16 bits counts once";
    Name->SetValue("Crame");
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
