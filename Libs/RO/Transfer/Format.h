#pragma once

#include "RO/ObjectDef.h"

/// What the import and the export agree on: docs/import-format.md.
namespace RO::IE {

inline constexpr QStringView kRoot = u"PRAXIMO";
inline constexpr QStringView kVersion = u"1";
inline constexpr QStringView kTable = u"Table";
inline constexpr QStringView kRow = u"Row";
inline constexpr QStringView kCounter = u"Counter";

/// The default row, and "none".
inline constexpr std::int64_t kDefaultKey = -1;

/// 0, -1 and -2 stand for no record of a file, and mean the same in every database.
constexpr bool IsSpecialKey(std::int64_t key) {
    return key >= -2 && key <= 0;
}

/// All tables travel but the program's own, and of these the ones that count numbers.
bool Travels(const CObjectDef& def);
bool Travels(const CFieldDef& field);
/// Whether a file numbers the table's records in its own way.
bool HasLocalKeys(const CObjectDef& def);
/// The reference to a table with local keys whose key the field holds, or null.
const CReferenceDef* LocalReferenceOf(const ADatabaseDef& definitions, const CObjectDef& def, int fieldNo);

QString AttributeName(const CFieldDef& field);
/// For messages: the column as the file names it, and the field as the user knows it: "NEXT_SAFETY_TEST (Nächste
/// Prüfung)".
QString NameOf(const CFieldDef& field);
/// Of a value that is not null.
QString ToText(const CFieldDef& field, const Variant& value);
/// Raises `EConvertError` for what the field cannot hold.
Variant FromText(const CFieldDef& field, QStringView text);

} // namespace RO::IE
