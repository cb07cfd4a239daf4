#pragma once

#include "Platform/Variant.h"

#include <json/value.h>

/// Conversions between JSON values and variants, which the add-in offers other programs.
namespace JCPP {

/// Null, a boolean, an integer of the least type that holds it, or a text; Unassigned for anything else.
Variant& JsonValueToVariant(const Json::Value& value, Variant& result);
/// By the variant's type; null for dates, arrays and the types that JSON lacks.
Json::Value& VariantToJsonValue(const Variant& value, Json::Value& result);

} // namespace JCPP
