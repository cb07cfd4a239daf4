#include "addins/quenta/Json.h"

namespace JCPP {

Variant& JsonValueToVariant(const Json::Value& value, Variant& result) {
    if (value.isNull())
        result = Variant(nullptr);
    else if (value.isBool())
        result = value.asBool();
    else if (value.isInt())
        result = value.asInt();
    else if (value.isInt64())
        result = static_cast<long long>(value.asInt64());
    else if (value.isUInt())
        result = Variant(static_cast<long long>(value.asUInt())).As(kVar_UInt32);
    else if (value.isUInt64())
        result = static_cast<long long>(static_cast<std::int64_t>(value.asUInt64()));
    else if (value.isString())
        result = QString::fromUtf8(value.asString());
    else
        result = Variant();
    return result;
}

Json::Value& VariantToJsonValue(const Variant& value, Json::Value& result) {
    // An array of any element type is no scalar, whatever the low bits of its type say.
    if (value.Type() & kVar_Array)
        return result = Json::Value(Json::nullValue);
    switch (value.Type() & kVar_TypeMask) {
    case kVar_SmallInt:
    case kVar_Integer:
    case kVar_Byte:
        result = Json::Value(value.ToInt());
        break;
    case kVar_Single:
    case kVar_Double:
    case kVar_Currency:
        result = Json::Value(value.ToDouble());
        break;
    case kVar_OleString:
    case kVar_AnsiString:
    case kVar_String:
        result = Json::Value(value.ToString().toStdString());
        break;
    case kVar_Boolean:
        result = Json::Value(value.ToBool());
        break;
    case kVar_Decimal:
        result = Json::Value(Json::UInt64(value.ToInt64()));
        break;
    case kVar_UInt32:
    case kVar_Int64:
    case kVar_UInt64:
        result = Json::Value(Json::Int64(value.ToInt64()));
        break;
    default:
        result = Json::Value(Json::nullValue);
        break;
    }
    return result;
}

} // namespace JCPP
