#include "BTL/CVariant.h"

#include "BTL/Assert.h"
#include "BTL/Convert.h"
#include "BTL/Stream.h"
#include "Platform/Format.h"

#include <cmath>

namespace UTL {
namespace {

bool FitsInt64(double number) {
    return std::abs(number) < 0x1p63;
}

bool IsWhole(double number) {
    return FitsInt64(number) && number == std::trunc(number);
}

} // namespace

void CVariants::Add(CVariant value) {
    push_back(std::move(value));
}

void CVariants::AddVariant(const Variant& variant) {
    if (!variant.IsArray()) {
        emplace_back(variant);
        return;
    }
    for (const Variant& item : variant.Items())
        emplace_back(item);
}

void CVariants::Assign(const Variant& variant) {
    clear();
    AddVariant(variant);
}

void CVariants::Write(BTL::AStream& stream) const {
    stream << "[";
    for (const CVariant& item : *this)
        stream << (&item == data() ? "" : ",") << item;
    stream << "]";
}

void CVariant::Assign(const Variant& variant) {
    switch (variant.Type()) {
    case kVar_Empty:
    case kVar_Null:
        Clear();
        break;
    case kVar_Boolean:
        fValue = variant.ToBool();
        break;
    case kVar_SmallInt:
    case kVar_Integer:
        fValue = variant.ToInt();
        break;
    case kVar_Int64:
        fValue = variant.ToInt64();
        break;
    case kVar_Single:
    case kVar_Double:
    case kVar_Currency:
        fValue = variant.ToDouble();
        break;
    case kVar_Decimal: // Keys arrive as decimals and stay integers.
        *this = IsWhole(variant.ToDouble()) ? CVariant(variant.ToInt64()) : CVariant(variant.ToDouble());
        break;
    case kVar_Date:
        fValue = variant.ToDateTime();
        break;
    case kVar_OleString:
    case kVar_AnsiString:
    case kVar_String:
        fValue = variant.ToString();
        break;
    case kVar_Variants: {
        CVariants items;
        items.AddVariant(variant);
        fValue = std::move(items);
        break;
    }
    default:
        throw EVariantError("Unsupported Variant Type.");
    }
}

Variant CVariant::ToVariant() const {
    return std::visit(
        []<class T>(const T& value) -> Variant {
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, QByteArray>) {
                return QString::fromUtf8(value);
            } else if constexpr (std::is_same_v<T, CVariants>) {
                std::vector<Variant> items;
                for (const CVariant& item : value)
                    items.push_back(item.ToVariant());
                return Variant(std::move(items));
            } else {
                return value;
            }
        },
        fValue);
}

void CVariant::SetAString(const char* utf8, qsizetype length) {
    *this = utf8 ? CVariant(QByteArray(utf8, length)) : CVariant();
}

void CVariant::SetWString(const QChar* text, qsizetype length) {
    *this = text ? CVariant(QString(text, length)) : CVariant();
}

/// The value that conversions look at: the only item of an array, else this one.
const CVariant& CVariant::Scalar() const {
    return GetCount() == 1 ? GetItem(0).Scalar() : *this;
}

bool CVariant::IsText() const {
    return GetType() == kVDT_AString || GetType() == kVDT_WString;
}

QString CVariant::Text() const {
    switch (GetType()) {
    case kVDT_Bool:
        return std::get<bool>(fValue) ? "1" : "0";
    case kVDT_Double:
        return Platform::FloatToStr(Number());
    case kVDT_DateTime:
        return Platform::DateTimeToStr(TDateTime(Number()));
    default:
        return ToVariant().ToString();
    }
}

double CVariant::Number() const {
    return std::visit(
        []<class T>(const T& value) -> double {
            if constexpr (std::is_arithmetic_v<T>)
                return static_cast<double>(value);
            else if constexpr (std::is_same_v<T, TDateTime>)
                return value.Days();
            else
                return 0;
        },
        fValue);
}

bool CVariant::GetBool(bool& value) const {
    const CVariant& source = Scalar();
    if (source.GetType() == kVDT_Variants || (source.IsText() && source.Text() != "0" && source.Text() != "1"))
        return false;
    value = source.IsText() ? source.Text() == "1" : source.Number() != 0;
    return true;
}

bool CVariant::GetInt(int& value) const {
    if (Scalar().IsText())
        return BTL::ToInt(Scalar().Text(), value);
    std::int64_t wide = 0;
    if (!GetInt64(wide))
        return false;
    value = static_cast<int>(wide);
    return true;
}

bool CVariant::GetInt64(std::int64_t& value) const {
    const CVariant& source = Scalar();
    if (source.IsText())
        return BTL::ToInt(source.Text(), value);
    if (const auto* exact = std::get_if<std::int64_t>(&source.fValue)) {
        value = *exact;
        return true;
    }
    if (source.GetType() == kVDT_Variants || !FitsInt64(source.Number()))
        return false;
    value = static_cast<std::int64_t>(source.Number());
    return true;
}

bool CVariant::GetDouble(double& value) const {
    const CVariant& source = Scalar();
    if (source.IsText())
        return BTL::ToDouble(source.Text(), value);
    if (source.GetType() == kVDT_Variants)
        return false;
    value = source.Number();
    return true;
}

bool CVariant::GetDateTime(TDateTime& value) const {
    if (GetType() == kVDT_Bool || GetType() == kVDT_Variants)
        return false;
    value = IsText() ? BTL::TextToDateTime(Text()) : TDateTime(Number());
    return true;
}

bool CVariant::GetAString(QByteArray& value) const {
    const CVariant& source = Scalar();
    if (source.GetType() == kVDT_Variants)
        return false;
    value = source.GetType() == kVDT_AString ? std::get<QByteArray>(source.fValue) : source.Text().toUtf8();
    return true;
}

bool CVariant::GetWString(QString& value) const {
    if (Scalar().GetType() == kVDT_Variants)
        return false;
    value = Scalar().Text();
    return true;
}

int CVariant::GetCount() const {
    const auto* items = std::get_if<CVariants>(&fValue);
    return items ? static_cast<int>(items->size()) : 0;
}

const CVariant& CVariant::GetItem(int index) const {
    if (GetType() != kVDT_Variants)
        throw EVariantError("Invalid AVariantImp::GetItem call");
    Require(index >= 0 && index < GetCount());
    return std::get<CVariants>(fValue)[index];
}

void CVariant::SetItem(int index, CVariant item) {
    if (GetType() != kVDT_Variants)
        throw EVariantError("Invalid AVariantImp::SetItem call");
    Require(index >= 0 && index < GetCount());
    std::get<CVariants>(fValue)[index] = std::move(item);
}

void CVariant::Write(BTL::AStream& stream) const {
    if (IsNull()) {
        stream << "NULL";
    } else if (IsText()) {
        stream << "\"" << Text() << "\"";
    } else if (GetType() == kVDT_Double) {
        stream << Number();
    } else if (const auto* items = std::get_if<CVariants>(&fValue)) {
        stream << "[";
        items->Write(stream);
        stream << "]";
    } else {
        stream << Text();
    }
}

bool CVariant::operator==(const CVariant& other) const {
    return fValue == other.fValue;
}

BTL::AStream& operator<<(BTL::AStream& stream, const CVariant& value) {
    value.Write(stream);
    return stream;
}

} // namespace UTL
