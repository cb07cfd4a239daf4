#pragma once

#include "Platform/Variant.h"

namespace BTL {
class AStream;
}

namespace UTL {

enum EVariantDataType {
    kVDT_Null,
    kVDT_Bool,
    kVDT_Int,
    kVDT_Int64,
    kVDT_Double,
    kVDT_DateTime,
    kVDT_AString,
    kVDT_WString,
    kVDT_Variants,
};

class CVariant;

/// The items of an array value, or the values of a key.
class CVariants : public std::vector<CVariant> {
public:
    using vector::vector;

    void Add(CVariant value);
    /// Appends a single value, or each item of an array.
    void AddVariant(const Variant& variant);
    void Assign(const Variant& variant);
    void Write(BTL::AStream& stream) const;
};

/// A field value or key as it travels between the host and the add-ins.
///
/// The `Get...` conversions never raise: they answer false and leave their target alone. An array of one item
/// converts like that item, except to a date.
class CVariant {
public:
    CVariant() = default;
    CVariant(bool value) : fValue(value) {}
    CVariant(int value) : fValue(value) {}
    CVariant(long value) : fValue(std::int64_t{value}) {}
    CVariant(long long value) : fValue(std::int64_t{value}) {}
    CVariant(double value) : fValue(value) {}
    CVariant(TDateTime value) : fValue(value) {}
    CVariant(QByteArray utf8) : fValue(std::move(utf8)) {}
    CVariant(QString text) : fValue(std::move(text)) {}
    CVariant(const char* utf8) { SetAString(utf8); }
    explicit CVariant(CVariants items) : fValue(std::move(items)) {}
    explicit CVariant(const Variant& variant) { Assign(variant); }
    /// Keeps other pointers from becoming booleans.
    CVariant(const void*) = delete;

    /// Raises `EVariantError` for a type that has no counterpart here.
    void Assign(const Variant& variant);
    Variant ToVariant() const;
    // A null pointer makes the value empty; a negative length means "up to the terminator".
    void SetAString(const char* utf8, qsizetype length = -1);
    void SetWString(const QChar* text, qsizetype length = -1);
    void Clear() { fValue = std::monostate(); }

    EVariantDataType GetType() const { return static_cast<EVariantDataType>(fValue.index()); }
    bool IsNull() const { return GetType() == kVDT_Null; }

    bool GetBool(bool& value) const;
    bool GetInt(int& value) const;
    bool GetInt64(std::int64_t& value) const;
    bool GetDouble(double& value) const;
    bool GetDateTime(TDateTime& value) const;
    bool GetAString(QByteArray& value) const;
    bool GetWString(QString& value) const;

    /// 0 unless this is an array.
    int GetCount() const;
    // These raise `EVariantError` unless this is an array.
    const CVariant& GetItem(int index) const;
    void SetItem(int index, CVariant item);

    void Write(BTL::AStream& stream) const;

    /// Values are equal when type and content are.
    bool operator==(const CVariant& other) const;

private:
    const CVariant& Scalar() const;
    bool IsText() const;
    QString Text() const;
    double Number() const;

    // In the order of `EVariantDataType`.
    std::variant<std::monostate, bool, int, std::int64_t, double, TDateTime, QByteArray, QString, CVariants> fValue;
};

BTL::AStream& operator<<(BTL::AStream& stream, const CVariant& value);

} // namespace UTL
