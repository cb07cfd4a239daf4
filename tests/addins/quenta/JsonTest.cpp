#include "BTL/Folders.h"
#include "Platform/Variant.h"
#include "tests/support/Test.h"

#include <QLibrary>

#include <json/value.h>

namespace {

/// The two conversions as the add-in's library exports them.
class JsonConversion : public testing::Test {
protected:
    void SetUp() override {
        fLibrary.setFileName(BTL::GetAddInsPath() + "AddIn_Quenta.so");
        ASSERT_TRUE(fLibrary.load()) << fLibrary.errorString().toStdString();
        fToVariant =
            reinterpret_cast<TToVariant>(fLibrary.resolve("_ZN4JCPP18JsonValueToVariantERKN4Json5ValueER7Variant"));
        fToJson = reinterpret_cast<TToJson>(fLibrary.resolve("_ZN4JCPP18VariantToJsonValueERK7VariantRN4Json5ValueE"));
        ASSERT_TRUE(fToVariant && fToJson);
    }

    Variant ToVariant(const Json::Value& value) const {
        Variant result = "vorher";
        return fToVariant(value, result);
    }
    Json::Value ToJson(const Variant& value) const {
        Json::Value result = "vorher";
        return fToJson(value, result);
    }

    using TToVariant = Variant& (*)(const Json::Value&, Variant&);
    using TToJson = Json::Value& (*)(const Variant&, Json::Value&);

    QLibrary fLibrary;
    TToVariant fToVariant = nullptr;
    TToJson fToJson = nullptr;
};

TEST_F(JsonConversion, TurnsJsonIntoTheLeastVariantThatHoldsIt) {
    const std::tuple<Json::Value, EVarType, QString> cases[] = {
        {Json::Value(), kVar_Null, ""},
        {Json::Value(true), kVar_Boolean, "True"},
        {Json::Value(-7), kVar_Integer, "-7"},
        {Json::Value(2.0), kVar_Integer, "2"},
        {Json::Value(Json::Int64(1) << 40), kVar_Int64, "1099511627776"},
        {Json::Value(Json::UInt64(1) << 63), kVar_Int64, "-9223372036854775808"},
        {Json::Value("Prüfung ≤ 0,3 Ω"), kVar_String, "Prüfung ≤ 0,3 Ω"},
        {Json::Value(1.5), kVar_Empty, ""},
        {Json::Value(Json::arrayValue), kVar_Empty, ""},
        {Json::Value(Json::objectValue), kVar_Empty, ""},
    };
    for (const auto& [json, type, text] : cases) {
        const Variant value = ToVariant(json);
        EXPECT_EQ(value.Type(), type) << json.toStyledString();
        if (type != kVar_Null && type != kVar_Empty && type != kVar_Boolean) {
            EXPECT_EQ(value.ToString(), text);
        }
    }
    EXPECT_TRUE(ToVariant(Json::Value(true)).ToBool());
}

TEST_F(JsonConversion, TurnsVariantsIntoJsonByTheirType) {
    EXPECT_TRUE(ToJson(Variant()).isNull());
    EXPECT_TRUE(ToJson(Variant(nullptr)).isNull());
    EXPECT_EQ(ToJson(Variant(42)).asInt(), 42);
    EXPECT_TRUE(ToJson(Variant(42)).isInt());
    EXPECT_EQ(ToJson(Variant(0.25)).asDouble(), 0.25);
    EXPECT_TRUE(ToJson(Variant(true)).asBool());
    EXPECT_EQ(ToJson(Variant(9'000'000'000LL)).asInt64(), 9'000'000'000LL);
    EXPECT_TRUE(ToJson(Variant(TDateTime::Now())).isNull());
    EXPECT_TRUE(ToJson(Variant(QByteArray("ab"))).isNull());
    const QString text = "Prüfung ≤ 0,3 Ω";
    EXPECT_EQ(ToVariant(ToJson(Variant(text))).ToString(), text);
}

} // namespace
