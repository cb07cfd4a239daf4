#include "AddIn/Interface/DateTime.h"
#include "Platform/Exception.h"
#include "Platform/Format.h"
#include "tests/support/Test.h"

namespace {

KW::CDateTime Record(int year, int month, int day, int hour = 0) {
    KW::CDateTime record;
    record.Year = year, record.Month = month, record.Day = day, record.Hour = hour;
    return record;
}

TEST(InterfaceDateTime, KnowsItsEmptyAndInvalidStates) {
    KW::CDateTime record;
    EXPECT_TRUE(record.IsEmpty() && record.IsValid() && record.IsDateEmpty());
    record.SetInvalid();
    EXPECT_EQ(record.Millisecond, 0xFFFF);
    EXPECT_FALSE(record.IsValid() || record.IsEmpty());

    const KW::CDateTime timeOnly = Record(0, 0, 0, 8);
    EXPECT_FALSE(timeOnly.IsEmpty());
    EXPECT_EQ(timeOnly.DateToDateTime().Days(), 0.0);
    EXPECT_EQ(KW::CDateTime().DateToText(), Platform::TimeToStr(TDateTime()));
    EXPECT_EQ(KW::CDateTime(TDateTime()), Record(1899, 12, 30));
}

TEST(InterfaceDateTime, ReadsTwoDigitYearsOnlyInTheDatePart) {
    const struct {
        int Year;
        QDate Expected;
    } cases[] = {{24, {2024, 3, 15}}, {75, {1975, 3, 15}}, {49, {2049, 3, 15}},  {50, {1950, 3, 15}},
                 {99, {1999, 3, 15}}, {100, {100, 3, 15}}, {1999, {1999, 3, 15}}};
    for (const auto& [year, expected] : cases)
        EXPECT_EQ(Record(year, 3, 15).DateToDateTime().Date(), expected) << year;

    EXPECT_EQ(Record(24, 3, 15).ToDateTime().Date(), QDate(24, 3, 15));
    EXPECT_THROW(Record(0, 3, 15).ToDateTime(), EConvertError);
    EXPECT_THROW(Record(2024, 13, 1).DateToDateTime(), EConvertError);
    EXPECT_THROW(Record(2024, 3, 15, 24).ToDateTime(), EConvertError);
}

} // namespace
