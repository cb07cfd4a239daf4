#pragma once

#include "AddIn/Interface/DateTime.h"
#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/Numbers.h"
#include "BTL/CVariant.h"

class TDataSet;
class TField;

/// Reads a field of the current row by name. A missing field, or one that does not convert, leaves its error with the
/// add-in and answers the neutral value; "GetDateTimeOf" then answers an invalid record.
#define VX_FIELD_READERS                                                                                               \
    VX_HOST_FUNCTION(UTL::CVariant, GetValueOf, const QString& field);                                                 \
    VX_HOST_FUNCTION(bool, GetNullValueOf, const QString& field);                                                      \
    VX_HOST_FUNCTION(std::int64_t, GetIDValueOf, const QString& field);                                                \
    VX_HOST_FUNCTION(QString, GetStringValueOf, const QString& field);                                                 \
    VX_HOST_FUNCTION(QByteArray, GetAStringValueOf, const QString& field);                                             \
    /** Valid until the next call on the same link. */                                                                 \
    VX_HOST_FUNCTION(const KW::CDateTime*, GetDateTimeOf, const QString& field);                                       \
    VX_HOST_FUNCTION(int, GetIntValueOf, const QString& field);                                                        \
    VX_HOST_FUNCTION(std::int64_t, GetInt64ValueOf, const QString& field);                                             \
    VX_HOST_FUNCTION(double, GetDoubleValueOf, const QString& field)

/// Writes a field of the row being edited; a failure leaves its error with the add-in. An empty or invalid date-time
/// clears the field.
#define VX_FIELD_WRITERS                                                                                               \
    VX_HOST_FUNCTION(void, SetIDValueOf, const QString& field, std::int64_t value);                                    \
    VX_HOST_FUNCTION(void, SetStringValueOf, const QString& field, const QString& value);                              \
    VX_HOST_FUNCTION(void, SetAStringValueOf, const QString& field, const QByteArray& value);                          \
    VX_HOST_FUNCTION(void, SetDateTimeOf, const QString& field, const KW::CDateTime* value);                           \
    VX_HOST_FUNCTION(void, SetIntValueOf, const QString& field, int value);                                            \
    VX_HOST_FUNCTION(void, SetInt64ValueOf, const QString& field, std::int64_t value);                                 \
    VX_HOST_FUNCTION(void, SetDoubleValueOf, const QString& field, double value);                                      \
    VX_HOST_FUNCTION(void, ClearValueOf, const QString& field)

/// Any dataset of the host: a table, a query, the dataset of a list or of a record dialog.
namespace Fn::ADataSet {

inline constexpr KW::CLinkClass kClass{"ADataSet"};

VX_HOST_FUNCTION(TDataSet*, getDataSet);
VX_HOST_FUNCTION(bool, Close);
/// -1 when the dataset knows none.
VX_HOST_FUNCTION(int, GetClassNo);
VX_HOST_FUNCTION(QString, GetSqlTableName);
VX_HOST_FUNCTION(QString, GetSqlFilter);
VX_HOST_FUNCTION(QString, GetSqlSorting);
VX_HOST_FUNCTION(bool, IsEmpty);
/// -1 on failure.
VX_HOST_FUNCTION(int, RecordCount);
/// Several fields are separated by ";" and take an array.
VX_HOST_FUNCTION(bool, Locate, const QString& fields, const Variant& values);
VX_HOST_FUNCTION(bool, Locate2, const QString& fields, const UTL::CVariant& values);
/// Null when no row matches.
VX_HOST_FUNCTION(UTL::CVariant, Lookup, const QString& fields, const UTL::CVariant& values,
                 const QString& resultFields);
/// True when the flag cannot be read.
VX_HOST_FUNCTION(bool, GetEof);
VX_HOST_FUNCTION(bool, GetBof);
VX_HOST_FUNCTION(void, First);
VX_HOST_FUNCTION(void, Last);
VX_HOST_FUNCTION(void, Next);
VX_HOST_FUNCTION(void, Prior);
VX_FIELD_READERS;

} // namespace Fn::ADataSet

/// A dataset that the add-in binds and writes.
namespace Fn::CDataSetEx {

inline constexpr KW::CLinkClass kClass{"CDataSetEx"};

/// False for a null dataset; a link is bound once.
VX_HOST_FUNCTION(bool, SetDataSet, TDataSet* dataSet);
/// False when that record dialog is not open.
VX_HOST_FUNCTION(bool, SetDbDlgDataSet, KW::EDB_Dialog dialog);
VX_HOST_FUNCTION(TDataSet*, GetDataSet);
/// Null when there is no such field.
VX_HOST_FUNCTION(TField*, FindField, const QString& field);
VX_HOST_FUNCTION(void, SetValueOf, const QString& field, const UTL::CVariant& value);
VX_FIELD_WRITERS;
/// 1 browsing, 2 inserting, 3 editing, else 0.
VX_HOST_FUNCTION(int, GetState);
// Each answers true after it has done its work.
VX_HOST_FUNCTION(bool, Append);
VX_HOST_FUNCTION(bool, Insert);
VX_HOST_FUNCTION(bool, Edit);
VX_HOST_FUNCTION(bool, Delete);
VX_HOST_FUNCTION(bool, Post);
VX_HOST_FUNCTION(bool, Cancel);

} // namespace Fn::CDataSetEx

/// An add-in's own select on the data database, read through the dataset functions.
namespace Fn::CQuery {

inline constexpr KW::CLinkClass kClass{"CQuery"};

/// True when the query is open, with or without rows. With `readOnly` its rows cannot be changed.
VX_HOST_FUNCTION(bool, OpenSQL_1, const QString& sql, bool readOnly);
/// The select in parts, as a list composes it.
VX_HOST_FUNCTION(bool, OpenSQL_2, const QString& select, const QString& table, const QString& filter,
                 const QString& sorting, bool readOnly);

} // namespace Fn::CQuery
