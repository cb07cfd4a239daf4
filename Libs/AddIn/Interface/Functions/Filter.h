#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/Numbers.h"

class QString;

/// The filter of a host list: the user's expressions, the primary filter that programs set, and the filters stored by
/// name. Expressions are numbered from 0; a bad number leaves an error and answers the neutral value.
namespace Fn::CFilter {

inline constexpr KW::CLinkClass kClass{"CFilter"};

/// Comparisons as the add-ins number them: "=", "<>", ">", ">=", "<", "<=", "LIKE", "NOT LIKE".
inline constexpr const char* kCompares[] = {"=", "<>", ">", ">=", "<", "<=", "LIKE", "NOT LIKE"};
/// Joins: 0 "OR", 1 "AND".
inline constexpr const char* kJoins[] = {"OR", "AND"};

VX_HOST_FUNCTION(void, SetTableDialog, KW::ETableDialog table);
VX_HOST_FUNCTION(bool, IsEmpty);
VX_HOST_FUNCTION(QString, GetName);
VX_HOST_FUNCTION(void, Refresh);
/// Drops the expressions, not the primary filter.
VX_HOST_FUNCTION(void, Clear);
VX_HOST_FUNCTION(void, Clear2, bool refresh);
VX_HOST_FUNCTION(bool, Apply);
VX_HOST_FUNCTION(bool, Apply2, bool refresh);
VX_HOST_FUNCTION(int, GetExpressionCount);
VX_HOST_FUNCTION(void, SetTagAt, int index, int tag);
VX_HOST_FUNCTION(int, GetTagAt, int index);
VX_HOST_FUNCTION(QString, GetFieldNameAt, int index);
VX_HOST_FUNCTION(QString, GetValueAt, int index);
// These three answer -1 for a text without a number.
VX_HOST_FUNCTION(int, GetExpCompareAt, int index);
VX_HOST_FUNCTION(int, GetExpTypeAt, int index);
VX_HOST_FUNCTION(int, GetExpJoinAt, int index);
VX_HOST_FUNCTION(int, GetGroupIdAt, int index);
/// Appends one expression; the value is raw, as a user types it.
VX_HOST_FUNCTION(bool, AddExpression, const QString& field, const QString& value, int compare, int type, int join,
                 int groupId);
/// The last one.
VX_HOST_FUNCTION(bool, DropExpression);
VX_HOST_FUNCTION(void, ClearExpressions);
/// True when the user has confirmed the filter dialog; the filter is then applied.
VX_HOST_FUNCTION(bool, ExecuteFilterDLG);
VX_HOST_FUNCTION(bool, ExecuteManagerDLG);
/// Reads the names of the stored filters, for "GetFilterNameAt".
VX_HOST_FUNCTION(int, GetFilterCount);
VX_HOST_FUNCTION(QString, GetFilterNameAt, int index);
VX_HOST_FUNCTION(bool, SaveFilter, const QString& name, bool refresh);
/// An unknown name leaves the error `kERR_FilterNotFound`.
VX_HOST_FUNCTION(bool, LoadFilter, const QString& name, bool apply);
VX_HOST_FUNCTION(bool, DeleteFilter, const QString& name, bool apply);
VX_HOST_FUNCTION(bool, SetPrimaryFilter, const QString& condition);
VX_HOST_FUNCTION(bool, SetPrimaryFilter2, const QString& condition, bool apply);
VX_HOST_FUNCTION(QString, GetPrimaryFilter);
VX_HOST_FUNCTION(void, ClearPrimaryFilter);
VX_HOST_FUNCTION(void, ClearPrimaryFilter2, bool apply);

/// The list's filter has changed.
VX_ADDIN_FUNCTION(void, OnDataSetFilterChanged);

} // namespace Fn::CFilter
