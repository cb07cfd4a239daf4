#include "Platform/Variant.h"

#include "Platform/Exception.h"
#include "Platform/Format.h"

#include <cmath>
#include <utility>

namespace {

[[noreturn]] void Refuse(const Variant& value, const QString& wanted) {
    if (value.IsArray() || value.Type() == kVar_Bytes)
        throw EConvertError(QString("Der Wert ist %1.").arg(wanted));
    throw EConvertError(QString("„%1“ ist %2.").arg(value.ToString(), wanted));
}

template <class Integer>
Integer Narrow(const Variant& value) {
    const std::int64_t wide = value.ToInt64();
    if (!std::in_range<Integer>(wide))
        Refuse(value, "keine ganze Zahl im zulässigen Bereich");
    return static_cast<Integer>(wide);
}

/// Halves go to the even neighbour.
std::int64_t Round(double number, const Variant& origin) {
    if (!(number >= -0x1p63 && number < 0x1p63))
        Refuse(origin, "keine ganze Zahl im zulässigen Bereich");
    return std::llrint(number);
}

/// An unsigned 64-bit value is held as the signed one of the same bits.
std::int64_t UnsignedBits(const Variant& value) {
    bool isValid = false;
    const quint64 parsed = value.IsText() ? value.ToString().toULongLong(&isValid) : 0;
    return isValid ? static_cast<std::int64_t>(parsed) : value.ToInt64();
}

} // namespace

Variant::Variant(QDate value) : Variant(value.isValid() ? Variant(TDateTime(value)) : Variant(nullptr)) {}

Variant Variant::As(EVarType type) const {
    if (type == fType)
        return *this;
    Variant result;
    result.fType = type;
    switch (type) {
    case kVar_Empty:
    case kVar_Null:
        break;
    case kVar_Boolean:
        return ToBool();
    case kVar_Byte:
        result.fValue = std::int64_t{Narrow<std::uint8_t>(*this)};
        break;
    case kVar_SmallInt:
        result.fValue = std::int64_t{Narrow<std::int16_t>(*this)};
        break;
    case kVar_Integer:
        return ToInt();
    case kVar_UInt32:
        result.fValue = std::int64_t{Narrow<std::uint32_t>(*this)};
        break;
    case kVar_Int64:
        return ToInt64();
    case kVar_UInt64:
        result.fValue = UnsignedBits(*this);
        break;
    case kVar_Single:
        result.fValue = double{static_cast<float>(ToDouble())};
        break;
    case kVar_Currency:
        result.fValue = std::nearbyint(ToDouble() * 10000) / 10000;
        break;
    case kVar_Double:
    case kVar_Decimal:
        result.fValue = ToDouble();
        break;
    case kVar_Date:
        return ToDateTime();
    case kVar_OleString:
    case kVar_AnsiString:
    case kVar_String:
        result.fValue = ToString();
        break;
    case kVar_Bytes:
        return ToBytes();
    default:
        throw EVariantError(
            QString("Ein Wert des Typs %1 lässt sich nicht in den Typ %2 umwandeln.").arg(fType).arg(type));
    }
    return result;
}

bool Variant::ToBool() const {
    if (!IsText())
        return ToDouble() != 0;
    const QString text = ToString().trimmed().toLower();
    if (text == "true" || text == "wahr")
        return true;
    if (text == "false" || text == "falsch")
        return false;
    if (const auto number = Platform::ParseFloat(text))
        return *number != 0;
    Refuse(*this, "kein Wahrheitswert");
}

int Variant::ToInt() const {
    return Narrow<int>(*this);
}

std::int64_t Variant::ToInt64() const {
    if (const auto* integer = std::get_if<std::int64_t>(&fValue))
        return *integer;
    if (const auto* text = std::get_if<QString>(&fValue))
        if (const auto integer = Platform::ParseInt(*text))
            return *integer;
    return Round(ToDouble(), *this);
}

double Variant::ToDouble() const {
    if (const auto* integer = std::get_if<std::int64_t>(&fValue))
        return fType == kVar_UInt64 ? static_cast<double>(static_cast<quint64>(*integer))
                                    : static_cast<double>(*integer);
    if (const auto* number = std::get_if<double>(&fValue))
        return *number;
    if (const auto* text = std::get_if<QString>(&fValue))
        if (const auto number = Platform::ParseFloat(*text))
            return *number;
    Refuse(*this, "keine gültige Zahl");
}

TDateTime Variant::ToDateTime() const {
    if (!IsText())
        return TDateTime(ToDouble());
    if (const auto value = Platform::ParseDateTime(std::get<QString>(fValue)))
        return *value;
    Refuse(*this, "kein gültiges Datum");
}

QDate Variant::ToDate() const {
    return IsNull() ? QDate() : ToDateTime().Date();
}

QString Variant::ToString() const {
    switch (fType) {
    case kVar_Empty:
    case kVar_Null:
        return {};
    case kVar_Boolean:
        return ToBool() ? "True" : "False";
    case kVar_Date:
        return Platform::DateTimeToStr(ToDateTime());
    case kVar_Single: // Digits beyond the seventh are noise.
        return Platform::FloatToStr(QString::number(ToDouble(), 'g', 7).toDouble());
    case kVar_UInt64:
        return QString::number(static_cast<quint64>(ToInt64()));
    case kVar_Bytes:
        return QString::fromUtf8(std::get<QByteArray>(fValue));
    case kVar_Variants:
        Refuse(*this, "kein Text");
    default:
        break;
    }
    if (const auto* text = std::get_if<QString>(&fValue))
        return *text;
    if (const auto* number = std::get_if<double>(&fValue))
        return Platform::FloatToStr(*number);
    return QString::number(ToInt64());
}

QByteArray Variant::ToBytes() const {
    return fType == kVar_Bytes ? std::get<QByteArray>(fValue) : ToString().toUtf8();
}

const std::vector<Variant>& Variant::Items() const {
    if (!IsArray())
        throw EVariantError("Der Wert ist keine Liste.");
    return std::get<std::vector<Variant>>(fValue);
}

bool Variant::operator==(const Variant& other) const {
    if (IsNull() || other.IsNull())
        return IsNull() && other.IsNull();
    if (fValue.index() == other.fValue.index())
        return fValue == other.fValue;
    const auto isNumber = [](const Variant& value) {
        return std::holds_alternative<std::int64_t>(value.fValue) || std::holds_alternative<double>(value.fValue);
    };
    return isNumber(*this) && isNumber(other) && ToDouble() == other.ToDouble();
}
