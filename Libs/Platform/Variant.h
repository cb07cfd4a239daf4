#pragma once

#include "Platform/DateTime.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

/// The type codes of `Variant`, as automation callers know them.
enum EVarType : std::uint16_t {
    kVar_Empty = 0,
    kVar_Null = 1,
    kVar_SmallInt = 2,
    kVar_Integer = 3,
    kVar_Single = 4,
    kVar_Double = 5,
    kVar_Currency = 6,
    kVar_Date = 7,
    kVar_OleString = 8,
    kVar_Boolean = 11,
    kVar_Variant = 12,
    kVar_Decimal = 14,
    kVar_Byte = 17,
    kVar_UInt32 = 19,
    kVar_Int64 = 20,
    kVar_UInt64 = 21,
    kVar_AnsiString = 256,
    kVar_String = 258,
    kVar_TypeMask = 0x0FFF,
    kVar_Array = 0x2000,
    kVar_Bytes = kVar_Array | kVar_Byte,
    kVar_Variants = kVar_Array | kVar_Variant,
};

/// A value of any type: what a field holds, a statement binds and a row delivers.
///
/// The `To...` functions convert. Null and empty give false, 0 or the empty text; numbers are rounded to integers;
/// texts are read and written in the formats of Platform/Format.h; what does not convert raises `EConvertError`.
class Variant {
public:
    Variant() = default;
    Variant(std::nullptr_t) : fType(kVar_Null) {}
    Variant(bool value) : fType(kVar_Boolean), fValue(std::int64_t{value}) {}
    Variant(int value) : fType(kVar_Integer), fValue(std::int64_t{value}) {}
    Variant(long value) : fType(kVar_Int64), fValue(std::int64_t{value}) {}
    Variant(long long value) : fType(kVar_Int64), fValue(std::int64_t{value}) {}
    Variant(double value) : fType(kVar_Double), fValue(value) {}
    Variant(TDateTime value) : fType(kVar_Date), fValue(value.Days()) {}
    /// An invalid date is null.
    Variant(QDate value);
    Variant(QString value) : fType(kVar_String), fValue(std::move(value)) {}
    Variant(const char* utf8) : Variant(QString::fromUtf8(utf8)) {}
    Variant(QByteArray bytes) : fType(kVar_Bytes), fValue(std::move(bytes)) {}
    explicit Variant(std::vector<Variant> items) : fType(kVar_Variants), fValue(std::move(items)) {}
    /// Keeps other pointers from becoming booleans.
    Variant(const void*) = delete;

    /// The value converted to another type code; this is how the rarer types are made.
    Variant As(EVarType type) const;

    EVarType Type() const { return fType; }
    /// True for null and for empty.
    bool IsNull() const { return fType <= kVar_Null; }
    bool IsText() const { return std::holds_alternative<QString>(fValue); }
    bool IsArray() const { return fType == kVar_Variants; }

    bool ToBool() const;
    int ToInt() const;
    std::int64_t ToInt64() const;
    double ToDouble() const;
    TDateTime ToDateTime() const;
    /// The invalid date for null.
    QDate ToDate() const;
    QString ToString() const;
    /// Texts as UTF-8.
    QByteArray ToBytes() const;
    /// Raises `EVariantError` unless this is an array.
    const std::vector<Variant>& Items() const;

    /// Numbers of different types are equal when their values are; null equals only null.
    bool operator==(const Variant& other) const;

private:
    EVarType fType = kVar_Empty;
    std::variant<std::int64_t, double, QString, QByteArray, std::vector<Variant>> fValue;
};
