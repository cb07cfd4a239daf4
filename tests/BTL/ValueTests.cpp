#include "BTL/AutoPtr.h"
#include "BTL/CVariant.h"
#include "BTL/Convert.h"
#include "BTL/Dates.h"
#include "BTL/Scopes.h"
#include "BTL/Stream.h"
#include "BTL/Strings.h"
#include "Platform/Exception.h"
#include "Platform/Format.h"
#include "tests/support/Test.h"

#include <QBuffer>

using UTL::CVariant;
using UTL::CVariants;

namespace {

std::string Written(const CVariant& value) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    BTL::AStream stream(buffer);
    stream << value;
    return buffer.data().toStdString();
}

/// What the conversion gives, written out; "-" when it fails.
template <class T>
std::string Converted(const CVariant& value, bool (CVariant::*get)(T&) const) {
    T result{};
    if (!(value.*get)(result))
        return "-";
    if constexpr (std::is_same_v<T, TDateTime>)
        return Written(result.Days());
    else
        return Written(result);
}

TEST(Variant, ConvertsByTheMatrix) {
    // bool, int, 64-bit int, double, date, text, written
    const std::pair<CVariant, const char*> cases[] = {
        {{}, R"(0 0 0 0 0 "" NULL)"},
        {true, R"(1 1 1 1 - "1" 1)"},
        {-7, R"(1 -7 -7 -7 -7 "-7" -7)"},
        {(1LL << 32) + 5, R"(1 5 4294967301 4294967301 4294967301 "4294967301" 4294967301)"},
        {-2.9, R"(1 -2 -2 -2.9 -2.9 "-2,9" -2.9)"},
        {TDateTime(45000.5), R"(1 45000 45000 45000.5 45000.5 "15.03.2023 12:00:00" 15.03.2023 12:00:00)"},
        {"0", R"(0 0 0 0 0 "0" "0")"},
        {" -42x", R"(- -42 -42 - 0 " -42x" " -42x")"},
        {QString("45000,5"), R"(- 45000 45000 45000.5 45000.5 "45000,5" "45000,5")"},
        {QString("15.03.2023"), R"(- 15 15 - 45000 "15.03.2023" "15.03.2023")"},
        {QString("ü42"), R"(- - - - 0 "ü42" "ü42")"},
        {CVariant(CVariants{"7"}), R"(- 7 7 7 - "7" [["7"]])"},
        {CVariant(CVariants{1, 2}), "- - - - - - [[1,2]]"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(Converted(value, &CVariant::GetBool) + ' ' + Converted(value, &CVariant::GetInt) + ' ' +
                      Converted(value, &CVariant::GetInt64) + ' ' + Converted(value, &CVariant::GetDouble) + ' ' +
                      Converted(value, &CVariant::GetDateTime) + ' ' + Converted(value, &CVariant::GetWString) + ' ' +
                      Written(value),
                  expected);
    }
}

TEST(Variant, KeepsTheValueOfARunTimeVariant) {
    EXPECT_EQ(CVariant(Variant(2.5).As(kVar_Single)), CVariant(2.5));
    EXPECT_EQ(CVariant(Variant(-1.25).As(kVar_Decimal)), CVariant(-1.25));
    EXPECT_EQ(CVariant(Variant(-3).As(kVar_Decimal)), CVariant(-3LL));

    const Variant array(std::vector<Variant>{1, "ä", nullptr, TDateTime(3.5), (1LL << 62) + 1, true});
    EXPECT_EQ(CVariant(array).ToVariant(), array);

    const Variant byte = Variant(9).As(kVar_Byte);
    EXPECT_THROW(CVariant{byte}, EVariantError);
    EXPECT_EQ(BTL::VariantToInt64(byte), 9);
    EXPECT_EQ(BTL::ToInt64Def(TDateTime(3), -1), -1);
    EXPECT_THROW(BTL::VariantToInt64("x"), EConvertError);
    EXPECT_TRUE(CVariant(static_cast<const char*>(nullptr)).IsNull());
}

TEST(Variant, CopiesArraysDeeply) {
    const CVariant original(CVariants{1, "two"});
    CVariant copy = original;
    copy.SetItem(0, copy.GetItem(1));
    EXPECT_EQ(Written(original) + Written(copy), R"([[1,"two"]][["two","two"]])");
    EXPECT_THROW(CVariant(1).GetItem(0), EVariantError);
}

TEST(Convert, ReadsNumbersTolerantlyButNeverWrongly) {
    int number = 5;
    for (const char16_t* text : {u"", u"+", u"+-1", u"- 1", u"99999999999"})
        EXPECT_FALSE(BTL::ToInt(text, number));
    EXPECT_EQ(number, 5);
    EXPECT_TRUE(BTL::ToInt(u"+12abc", number) && number == 12);
    EXPECT_FALSE(UTL::StrToIntW(u"12a", number));
    EXPECT_TRUE(UTL::StrToIntW(u"-12", number) && number == -12);

    EXPECT_EQ(BTL::ToDoubleDef("1,234.5", -1), -1);
    {
        const BTL::CSetDecimalSeparator point('.');
        EXPECT_EQ(Platform::FloatToStr(BTL::ToDoubleDef(" 1,5 ", 0)), "1.5");
    }
    EXPECT_EQ(Platform::FloatToStr(BTL::ToDoubleDef("1.5", 0)), "1,5");
}

TEST(Stream, RemembersAFailedWrite) {
    struct CFullDevice : QBuffer {
        qint64 writeData(const char*, qint64 size) override { return size - 1; }
    } full;
    full.open(QIODevice::WriteOnly);
    BTL::AStream stream(full);
    EXPECT_EQ((stream << 1 << "").State(), BTL::AStream::kShortWrite);
}

TEST(Dates, ClampsEachPartOfATypedDate) {
    const std::pair<const char*, QDate> cases[] = {
        {"31.02.2023", {2023, 2, 28}}, {"31.02.2024", {2024, 2, 29}}, {"5.13.2020", {2020, 12, 5}}, {"", {1, 1, 1}},
        {".1.2.2024.", {2024, 2, 1}},  {"1_.0_.2024", {2024, 1, 1}},  {"3.4.24", {24, 4, 3}},
    };
    for (const auto& [text, date] : cases)
        EXPECT_EQ(BTL::TextToDateLenient(text).Date(), date) << text;
}

TEST(Strings, HandleTheirBorderCases) {
    EXPECT_EQ(BTL::DecodeEscapeSequences(R"(a\tb\\n\\c)"), "a\tb\\\n\\c");
    EXPECT_EQ(BTL::LeftSubString("abc", -1) + BTL::RightSubString("abc", 5), "abc");
    EXPECT_EQ(BTL::FormatInt("F_TEXT_0#", 1) + BTL::InsertNumber(" P_xx", "xx", 7), "F_TEXT_01 P_07");
    EXPECT_EQ(BTL::FindWord("Listeä Liste", "Liste"), -1);
    EXPECT_EQ(BTL::TextBetween(R"(a "b" "c)", '"', '"'), "b");

    BTL::CSortedStringList list;
    for (const char* text : {"b", "C", "a", "B"})
        list.Add(text);
    EXPECT_EQ(list.Strings(), QStringList({"a", "b", "C"}));
    EXPECT_EQ(list.IndexOf("c"), 2);
}

TEST(AutoPtr, FreesWithTheLastOwner) {
    struct CNode : UTL::AAutoObj {
        std::shared_ptr<int> Token;
        UTL::GAutoPtr<CNode> Next;
    };
    const auto token = std::make_shared<int>();
    UTL::GAutoPtr<CNode> node = new CNode;
    node->Next = new CNode;
    node->Token = node->Next->Token = token;

    node = node->Next; // The source belongs to the object that this assignment frees.
    EXPECT_EQ(token.use_count(), 2);
    node = nullptr;
    EXPECT_EQ(token.use_count(), 1);
}

} // namespace
