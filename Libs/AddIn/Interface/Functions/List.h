#pragma once

#include "AddIn/Interface/Functions/DataSet.h"

class QMenuBar;
class QWidget;
class TBase_DbLST;
class TForm;

namespace VX {

/// What an add-in may pass to the test dialog. The flags steer a test instrument; a test by hand has no use for them.
struct CTestDialogOptions {
    std::int32_t Version = 0;
    bool Flags[5] = {};
};

} // namespace VX

/// A list window of the host, named by its table's number. Unbound, it answers false, 0, null or the empty text.
namespace Fn::CLST {

inline constexpr KW::CLinkClass kClass{"CLST"};

VX_HOST_FUNCTION(void, SetTableDialog, KW::ETableDialog table);
VX_HOST_FUNCTION(bool, Exists);
VX_HOST_FUNCTION(quintptr, GetWindowHandle);
VX_HOST_FUNCTION(TBase_DbLST*, GetForm_);
VX_HOST_FUNCTION(TForm*, GetDLGForm);
VX_HOST_FUNCTION(QMenuBar*, GetMainMenu);
VX_HOST_FUNCTION(bool, IsVisible);
VX_HOST_FUNCTION(bool, IsActive);
VX_HOST_FUNCTION(int, GetOpenMode);
/// 0 unless the list is visible and active; else 1 browsing, 2 inserting, 3 editing.
VX_HOST_FUNCTION(int, GetState);
// The list takes the place of what the user saw; once it hides, the start window comes back.
VX_HOST_FUNCTION(bool, ShowModal);
VX_HOST_FUNCTION(bool, Close);
VX_HOST_FUNCTION(bool, Show);
VX_HOST_FUNCTION(bool, Hide);
VX_HOST_FUNCTION(int, GetClassNo);
VX_HOST_FUNCTION(int, GetTableNo);
VX_HOST_FUNCTION(QString, GetSQLTableName);
VX_HOST_FUNCTION(QString, GetSQLView);
VX_HOST_FUNCTION(QString, GetSQLFilter);
/// Empty while the list is not sorted.
VX_HOST_FUNCTION(QString, GetSQLSorting);
/// Shows at the next reload; the empty text switches sorting off.
VX_HOST_FUNCTION(bool, SetSQLSorting, const QString& sorting);
VX_HOST_FUNCTION(QString, GetCurrRecFilter);
VX_HOST_FUNCTION(QString, GetIDFieldName);
VX_HOST_FUNCTION(std::int64_t, GetCurrID);
VX_HOST_FUNCTION(bool, Locate, std::int64_t id);
// Each answers the key of the row found, or 0.
VX_HOST_FUNCTION(std::int64_t, LocateNo, const QString& no);
VX_HOST_FUNCTION(std::int64_t, LocateValues, const QString& fields, const Variant& values);
VX_HOST_FUNCTION(std::int64_t, LocateKey, const QString& field, std::int64_t value);
VX_HOST_FUNCTION(std::int64_t, LocateString, const QString& field, const QString& value);
VX_HOST_FUNCTION(bool, IsEmpty);
VX_HOST_FUNCTION(int, RecordCount);
VX_HOST_FUNCTION(bool, Eof);
VX_HOST_FUNCTION(bool, Bof);
// Each answers the key of the row that the list then stands on.
VX_HOST_FUNCTION(std::int64_t, First);
VX_HOST_FUNCTION(std::int64_t, Next);
VX_HOST_FUNCTION(std::int64_t, Prior);
VX_HOST_FUNCTION(bool, Refresh);
VX_HOST_FUNCTION(bool, RefreshCurrRec);
/// The dataset that the grid shows.
VX_HOST_FUNCTION(TDataSet*, GetDataSet);
VX_HOST_FUNCTION(TField*, FindField, const QString& field);
VX_HOST_FUNCTION(QWidget*, GetGrid);
VX_HOST_FUNCTION(QString, GetSelectedField);
/// False for a field that the list lacks.
VX_HOST_FUNCTION(bool, SetSelectedField, const QString& field);
VX_HOST_FUNCTION(bool, OrderBy, const QString& field, bool ascending);
VX_FIELD_READERS;
VX_FIELD_WRITERS;
VX_HOST_FUNCTION(bool, Insert);
VX_HOST_FUNCTION(bool, Edit);
VX_HOST_FUNCTION(bool, Post);
VX_HOST_FUNCTION(bool, Cancel);
// The list's record dialogs; the text is what the number of a new record starts with. The new key, or 0.
VX_HOST_FUNCTION(std::int64_t, ExecuteInsertDLG2, const QString& text);
VX_HOST_FUNCTION(std::int64_t, ExecuteDupDLG2, const QString& text);
VX_HOST_FUNCTION(bool, ExecuteEditDLG2, const QString& text);
VX_HOST_FUNCTION(std::int64_t, ExecuteInsertDLG);
VX_HOST_FUNCTION(std::int64_t, ExecuteDupDLG);
VX_HOST_FUNCTION(bool, ExecuteEditDLG);
/// The chosen key, or 0.
VX_HOST_FUNCTION(std::int64_t, ExecuteSelectLST);
VX_HOST_FUNCTION(void, ExecuteHelp);
/// Without asking.
VX_HOST_FUNCTION(bool, DeleteCurRecord);
VX_HOST_FUNCTION(bool, DeleteAllRecords, bool ask);

} // namespace Fn::CLST

/// A list of records that belong to customers.
namespace Fn::ALST_Base {

inline constexpr KW::CLinkClass kClass{"ALST_Base"};

/// Restricts the list to the customer, who becomes the current one.
VX_HOST_FUNCTION(bool, SetCustFilter, std::int64_t customer);
VX_HOST_FUNCTION(bool, SetCustFilter2, std::int64_t customer, bool refresh);
VX_HOST_FUNCTION(std::int64_t, GetCustFilter);
/// The customer of the current row.
VX_HOST_FUNCTION(std::int64_t, GetCurrCustID);

} // namespace Fn::ALST_Base

// The dialogs of the modules answer 1 done, 0 declined, 2 failed with the error kept.

/// The device list, through the devices module.
namespace Fn::CLST_Inventory {

inline constexpr KW::CLinkClass kClass{"CLST_Inventory"};

VX_HOST_FUNCTION(bool, IsActive);
VX_HOST_FUNCTION(std::int64_t, GetCurrID);
VX_HOST_FUNCTION(std::int64_t, GetCurrCustID);
VX_HOST_FUNCTION(QString, GetCurrTagNo);
/// 0 when no device carries it.
VX_HOST_FUNCTION(std::int64_t, GetIDFromTagNo, const QString& tagNo);
/// The empty text removes the tag; one that another device carries is taken from it.
VX_HOST_FUNCTION(bool, SetTagNo, const QString& tagNo);
VX_HOST_FUNCTION(bool, Locate, std::int64_t id);
VX_HOST_FUNCTION(std::int64_t, LocateTagNo, const QString& tagNo);
/// Also finds a device that the filter hides.
VX_HOST_FUNCTION(std::int64_t, LocateNo, const QString& no);
VX_HOST_FUNCTION(bool, ExecuteInsertDLG, const QString& tagNo);
VX_HOST_FUNCTION(bool, ExecuteInsertDLG2, std::int64_t customer, std::int64_t type, const QString& deviceNo,
                 const QString& serialNo, const QString& tagNo);
VX_HOST_FUNCTION(bool, ExecuteEditDLG);
VX_HOST_FUNCTION(bool, ExecuteTestDLG);
/// "*-*" stands for the host's default text.
VX_HOST_FUNCTION(bool, ExecuteTestDLG2, const QString& taskKind);
/// With the fifth flag set, all five are.
VX_HOST_FUNCTION(bool, ExecuteTestDLG3, const QString& taskKind, VX::CTestDialogOptions* options);
VX_HOST_FUNCTION(std::int64_t, ExecuteSelectLST);
VX_HOST_FUNCTION(int, ExecuteCurTestReportExportDLG);
VX_HOST_FUNCTION(int, ExecuteCurTestReportImportDLG);
VX_HOST_FUNCTION(int, ExecuteCurTestReportExport, int format, int options, bool silent);
VX_HOST_FUNCTION(int, ExecuteCurTestReportImport, int format, int options, bool silent);
VX_HOST_FUNCTION(int, UpdateCurDevDueDates);
VX_HOST_FUNCTION(int, UpdateAllDevDueDates, bool ask);

} // namespace Fn::CLST_Inventory

/// The machine list, whose module this host does not have: its own functions answer 0, false or the empty text.
namespace Fn::CLST_Machine {

inline constexpr KW::CLinkClass kClass{"CLST_Machine"};

VX_HOST_FUNCTION(QString, GetCurrTagNo);
VX_HOST_FUNCTION(std::int64_t, GetIDFromTagNo, const QString& tagNo);
VX_HOST_FUNCTION(bool, SetTagNo, const QString& tagNo);
VX_HOST_FUNCTION(std::int64_t, LocateTagNo, const QString& tagNo);
VX_HOST_FUNCTION(bool, ExecuteInsertDLG2, std::int64_t customer, std::int64_t type, const QString& machineNo,
                 const QString& serialNo, const QString& tagNo);

} // namespace Fn::CLST_Machine

/// The customer list; not a "CLST".
namespace Fn::CLST_Customer {

inline constexpr KW::CLinkClass kClass{"CLST_Customer"};

VX_HOST_FUNCTION(bool, IsActive);
VX_HOST_FUNCTION(std::int64_t, GetCurrID);
/// Also finds a customer that the filter hides.
VX_HOST_FUNCTION(std::int64_t, LocateNo, const QString& no);
VX_HOST_FUNCTION(bool, ExecuteInsertDLG);
VX_HOST_FUNCTION(bool, ExecuteEditDLG);
VX_HOST_FUNCTION(std::int64_t, ExecuteSelectLST);

} // namespace Fn::CLST_Customer

/// The installations, through their module.
namespace Fn::CLST_EI_Facility {

inline constexpr KW::CLinkClass kClass{"CLST_EI_Facility"};

VX_HOST_FUNCTION(int, ExecuteTestDLG, std::int64_t facility, std::int64_t tree, std::int64_t testSpec);
VX_HOST_FUNCTION(int, OpenTestDLG, std::int64_t report);
VX_HOST_FUNCTION(int, OpenCurTestDLG);
VX_HOST_FUNCTION(int, OpenCurLPSTestDLG);
/// The key of the copy, or 0.
VX_HOST_FUNCTION(std::int64_t, DupCurTree, int options);
VX_HOST_FUNCTION(std::int64_t, DupCurLPSTree, int options);

} // namespace Fn::CLST_EI_Facility

/// The reports of installations after VDE 0100: a customer's list and nothing more.
namespace Fn::CLST_VDE_0100 {
inline constexpr KW::CLinkClass kClass{"CLST_VDE_0100"};
}
