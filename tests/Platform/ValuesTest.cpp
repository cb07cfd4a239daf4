#include "Platform/Exception.h"
#include "Platform/Format.h"
#include "Platform/Variant.h"
#include "tests/support/Test.h"

using namespace Platform;

namespace {

TEST(DateTime, CountsDaysSince1899) {
    EXPECT_EQ(TDateTime(QDate(2000, 1, 1), QTime(18, 0)).Days(), 36526.75);
    EXPECT_EQ(TDateTime(QDate(1899, 12, 29), QTime(6, 0)).Days(), -1.25);
    EXPECT_EQ(DateTimeToStr(TDateTime(-1.25)), "29.12.1899 06:00:00");
    EXPECT_EQ(DateTimeToStr(TDateTime(36526.9999999999)), "02.01.2000");
}

TEST(Format, ParsesDatesStrictly) {
    const QString year = QString::number(QDate::currentDate().year());
    const std::pair<QString, QString> cases[] = {{" 29.2.2024 ", "29.02.2024"},
                                                 {"1.3.24 7:05", "01.03.2024 07:05:00"},
                                                 {"1.3.99", "01.03.1999"},
                                                 {"1.3.", "01.03." + year},
                                                 {"12:30:15", "30.12.1899 12:30:15"},
                                                 {"29.2.2023", "none"},
                                                 {"1.3.2024 24:00", "none"},
                                                 {"1.3.202", "none"},
                                                 {"1.3.2024x", "none"},
                                                 {"030325", "03.03.2025"},
                                                 {"01022025", "01.02.2025"},
                                                 {"310225", "none"},
                                                 {"12345", "none"},
                                                 {"", "none"}};
    for (const auto& [text, expected] : cases) {
        const auto value = ParseDateTime(text);
        EXPECT_EQ(value ? DateTimeToStr(*value) : "none", expected) << text.toStdString();
    }
}

TEST(Format, ADateIsTakenAsGermansTypeIt) {
    const QDate march(2025, 3, 3);
    const std::pair<QString, QDate> cases[] = {{"03.03.2025", march},        {"3.3.25", march},   {"030325", march},
                                               {" 03032025 ", march},        {"3.3.2025", march}, {"31.02.2025", {}},
                                               {"3.3.25 07:05", {}},         {"07:05", {}},       {"3325", {}},
                                               {"03.03.20255", {}},          {"0303202", {}},     {"", {}},
                                               {"29.02.2024", {2024, 2, 29}}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseDate(text).value_or(QDate()), expected) << text.toStdString();
}

TEST(Format, ATwoDigitYearIsTheOneNearestToday) {
    // Fifty years back and forty-nine ahead of this year, whatever the year; 1.1.69 and 1.1.70 are 2069 and 2070 as
    // long as this year lies between 2021 and 2119.
    const int year = QDate::currentDate().year();
    for (const int full : {year - 50, year - 1, year, year + 1, year + 49}) {
        const QString typed = QString("1.1.%1").arg(full % 100, 2, 10, QChar('0'));
        EXPECT_EQ(ParseDate(typed).value_or(QDate()), QDate(full, 1, 1)) << typed.toStdString();
        EXPECT_EQ(ParseDate(QString("0101%1").arg(full % 100, 2, 10, QChar('0'))).value_or(QDate()), QDate(full, 1, 1));
    }
    if (year >= 2021 && year <= 2119) {
        EXPECT_EQ(ParseDate(u"1.1.69").value_or(QDate()), QDate(2069, 1, 1));
        EXPECT_EQ(ParseDate(u"1.1.70").value_or(QDate()), QDate(2070, 1, 1));
    }
}

TEST(Format, NumbersAreGerman) {
    const std::tuple<QString, double, QString> cases[] = {{"#,##0.00", -1234567.891, "-1.234.567,89"},
                                                          {"0.00", 2.675, "2,68"},
                                                          {"0", 2.5, "3"},
                                                          {"0.0", -0.01, "0,0"},
                                                          {"0.##", 3, "3"},
                                                          {"#.0#", 0.5, ",5"},
                                                          {"000", 7, "007"},
                                                          {"'Nr. '0 Ω", 5, "Nr. 5 Ω"},
                                                          {"", 0.1 + 0.2, "0,3"}};
    for (const auto& [pattern, value, expected] : cases)
        EXPECT_EQ(FormatFloat(pattern, value), expected);
    EXPECT_EQ(ParseFloat(u" -1,5 "), -1.5);
    for (const QString text : {"1.234", "1,5x", "", "nan"})
        EXPECT_FALSE(ParseFloat(text));
    EXPECT_FALSE(ParseInt(u"9223372036854775808"));
}

TEST(Format, AWrongFormatNeverFails) {
    EXPECT_EQ(Sprintf("%s: %03d %I64d %.1f%%", "Gerät", 7, 1LL << 40, 2.5), "Gerät: 007 1099511627776 2.5%");
    for (const QString format : {"%d", "%s %s", "%n", "%", "%999999999s"})
        EXPECT_EQ(Sprintf(format, "x"), format + " x");
}

TEST(Variant, ConvertsWithoutLosingTheValue) {
    EXPECT_EQ(Variant("9007199254740993").ToInt64(), 9007199254740993);
    EXPECT_EQ(Variant("1,75").ToInt(), 2);
    EXPECT_EQ(Variant(0.1).As(kVar_Single).ToString(), "0,1");
    EXPECT_EQ(Variant(-12.345).As(kVar_Decimal).ToString(), "-12,345");
    EXPECT_EQ(Variant("18446744073709551615").As(kVar_UInt64).ToString(), "18446744073709551615");
    EXPECT_EQ(Variant("24.12.2025").ToDate(), QDate(2025, 12, 24));
    EXPECT_FALSE(Variant(QDate()).ToDate().isValid());
    EXPECT_TRUE(Variant("TRUE").ToBool());

    EXPECT_THROW(Variant(1LL << 40).ToInt(), EConvertError);
    EXPECT_THROW(Variant(1e30).ToInt64(), EConvertError);
    EXPECT_THROW(Variant(256).As(kVar_Byte), EConvertError);
    EXPECT_THROW(Variant("x").ToDouble(), EConvertError);
    EXPECT_THROW(Variant(1).Items(), EVariantError);
}

TEST(Variant, ComparesByValue) {
    EXPECT_TRUE(Variant(2) == Variant(2.0));
    EXPECT_FALSE(Variant(2) == Variant("2"));
    EXPECT_FALSE(Variant(0) == Variant(nullptr));
    EXPECT_FALSE(Variant(9007199254740993) == Variant(9007199254740992));
}

} // namespace
