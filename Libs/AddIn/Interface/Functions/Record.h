#pragma once

#include "AddIn/Interface/Function.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class Variant;

namespace UTL {
class CVariant;
}

// Records and containers of the object-relational engine, which the host hands out as the add-in's objects. Field and
// reference numbers are positions in the class's definition; a number outside it raises in the host.

/// What records and containers share: fields, saving, state.
namespace Fn::ARoObject {

inline constexpr KW::CLinkClass kClass{"_ARoObject", "ARoObject"};

VX_HOST_FUNCTION(AW::AProxy*, GetDatabase);
VX_HOST_FUNCTION(AW::AProxy*, GetObjectDef);
/// The engine object's class, as the compiler names it.
VX_HOST_FUNCTION(QString, GetTypeName);
/// Guarded: a failure is stored as a database error and answers false, or with `raise` goes on as well.
VX_HOST_FUNCTION(bool, Save, bool raise);
VX_HOST_FUNCTION(bool, Delete, bool raise);
/// False for a record that has no key yet.
VX_HOST_FUNCTION(bool, AddToCache);
VX_HOST_FUNCTION(int, GetFieldCount);
VX_HOST_FUNCTION(QString, GetFieldName, int field);
VX_HOST_FUNCTION(UTL::CVariant, GetVar, int field);
VX_HOST_FUNCTION(void, SetVar, int field, const UTL::CVariant& value);
VX_HOST_FUNCTION(Variant, GetVariant, int field);
VX_HOST_FUNCTION(Variant, GetValue, int field);
VX_HOST_FUNCTION(void, SetVariant, int field, const Variant& value);
VX_HOST_FUNCTION(void, SetValue, int field, const Variant& value);
// Texts: the 8-bit ones are UTF-8.
VX_HOST_FUNCTION(QByteArray, GetBlob, int field);
VX_HOST_FUNCTION(QString, GetMemo, int field);
VX_HOST_FUNCTION(QByteArray, GetAMemo, int field);
VX_HOST_FUNCTION(QString, GetWMemo, int field);
VX_HOST_FUNCTION(QString, GetString, int field);
VX_HOST_FUNCTION(QByteArray, GetAString, int field);
VX_HOST_FUNCTION(QString, GetWString, int field);
VX_HOST_FUNCTION(bool, GetBoolean, int field);
VX_HOST_FUNCTION(int, GetInteger, int field);
/// 0 for null.
VX_HOST_FUNCTION(std::int64_t, GetInt64, int field);
VX_HOST_FUNCTION(double, GetFloat, int field);
/// In 1/10,000.
VX_HOST_FUNCTION(std::int64_t, GetCurrency, int field);
/// Days since 30 December 1899; `kind` 0 reads the date alone, 2 date and time, any other the time alone.
VX_HOST_FUNCTION(double, GetDateTime, int field, char kind);
VX_HOST_FUNCTION(void, SetBlob, int field, const QByteArray& value);
VX_HOST_FUNCTION(void, SetMemo, int field, const QString& value);
VX_HOST_FUNCTION(void, SetAMemo, int field, const QByteArray& value);
VX_HOST_FUNCTION(void, SetWMemo, int field, const QString& value);
VX_HOST_FUNCTION(void, SetString, int field, const QString& value);
VX_HOST_FUNCTION(void, SetAString, int field, const QByteArray& value);
VX_HOST_FUNCTION(void, SetWString, int field, const QString& value);
VX_HOST_FUNCTION(void, SetBoolean, int field, bool value);
VX_HOST_FUNCTION(void, SetInteger, int field, int value);
VX_HOST_FUNCTION(void, SetInt64, int field, std::int64_t value);
VX_HOST_FUNCTION(void, SetFloat, int field, double value);
VX_HOST_FUNCTION(void, SetCurrency, int field, std::int64_t value);
VX_HOST_FUNCTION(void, SetDateTime, int field, double value);
VX_HOST_FUNCTION(bool, IsNull, int field);
VX_HOST_FUNCTION(void, Clear, int field);
VX_HOST_FUNCTION(bool, Equals, KW::ALink* other);
VX_HOST_FUNCTION(bool, getIsNew);
VX_HOST_FUNCTION(bool, getIsModified);
VX_HOST_FUNCTION(bool, getChildIsModified);
VX_HOST_FUNCTION(bool, getIsDeleted);

} // namespace Fn::ARoObject

/// A single record, and the objects that its references lead to.
namespace Fn::CRoRecord {

inline constexpr KW::CLinkClass kClass{"_CRoRecord", "CRoRecord"};

/// A record, a container or null.
VX_HOST_FUNCTION(AW::AProxy*, _GetObject, int reference);
/// Null clears the reference.
VX_HOST_FUNCTION(void, _SetObject, int reference, KW::ALink* other);

} // namespace Fn::CRoRecord

/// The records of one class that share an owner. Items are numbered from 0.
namespace Fn::CRoContainer {

inline constexpr KW::CLinkClass kClass{"_CRoContainer", "CRoContainer"};

VX_HOST_FUNCTION(int, GetCount);
VX_HOST_FUNCTION(AW::AProxy*, GetItem, int index);
/// The item must be a record.
VX_HOST_FUNCTION(void, SetItem, int index, KW::ALink* item);
VX_HOST_FUNCTION(void, AddItem, KW::ALink* item);
/// Takes the item out of the list; the next save deletes its row.
VX_HOST_FUNCTION(void, EraseItem, int index);
/// Guarded: false after a failure, which is stored as a database error.
VX_HOST_FUNCTION(bool, DeleteItems1, int first, int count);
VX_HOST_FUNCTION(void, DeleteItems2);

} // namespace Fn::CRoContainer
