#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/Numbers.h"

#include <QString>

#include <cstdint>

class QMenuBar;
class QWidget;
class TBase_Form;
class TDataSet;

/// A window of the host. Without one it answers false, 0 or null.
namespace Fn::ABaseForm {

inline constexpr KW::CLinkClass kClass{"ABaseForm"};

VX_HOST_FUNCTION(bool, Exists);
/// Gives the form a native window when it has none yet.
VX_HOST_FUNCTION(quintptr, GetWindowHandle);
VX_HOST_FUNCTION(TBase_Form*, GetForm_);
VX_HOST_FUNCTION(QMenuBar*, GetMainMenu);
VX_HOST_FUNCTION(bool, IsVisible);
/// Only a visible form is active.
VX_HOST_FUNCTION(bool, IsActive);
/// Without `confirm` the form is cancelled and the answer is false; with it the form is confirmed when it agrees to
/// close, and the answer is whether it agreed.
VX_HOST_FUNCTION(bool, Close, bool confirm);
/// A new, empty page of the form's page control (-1 is last); null when there is none.
VX_HOST_FUNCTION(QWidget*, AddTabSheet, const QString& caption, int position);
VX_HOST_FUNCTION(bool, DeleteTabSheet, QWidget* page);
VX_HOST_FUNCTION(bool, SetTabSheetVisibility, QWidget* page, bool visible);

} // namespace Fn::ABaseForm

/// The record dialog of one kind of record, with its datasets; the "ABaseForm" functions reach its window.
namespace Fn::CDLG {

inline constexpr KW::CLinkClass kClass{"CDLG"};

/// An unknown number unbinds the link.
VX_HOST_FUNCTION(void, SetDialogNo, KW::EDB_Dialog dialog);
VX_HOST_FUNCTION(bool, Exists);
/// True when the dialog's record may be changed, in spite of its name.
VX_HOST_FUNCTION(bool, IsReadOnly);
VX_HOST_FUNCTION(TDataSet*, getMasterDataSet);
VX_HOST_FUNCTION(int, getDataSetCount);
/// The datasets of the dialog's data module, from 0; an index outside them raises an internal error.
VX_HOST_FUNCTION(TDataSet*, getDataSet, int index);

} // namespace Fn::CDLG

class QTreeWidget;
class QTreeWidgetItem;

/// The record dialog of installation trees, which shows a tree as tree views of nodes. A node stands for a record of
/// one of the dialog's datasets and is named by its tree view and its place there, counted from 0. Each question
/// answers what a dialog without trees would say (false, -1 for the tree view, 0 or null) while no tree is shown.
namespace Fn::CDLG_EI_Tree {

inline constexpr KW::CLinkClass kClass{"CDLG_EI_Tree"};

VX_HOST_FUNCTION(bool, IsTestReportMode);
VX_HOST_FUNCTION(bool, IsLPSMode);
VX_HOST_FUNCTION(QTreeWidget*, GetCurTreeView);
VX_HOST_FUNCTION(int, GetCurTreeViewNo);
VX_HOST_FUNCTION(QTreeWidgetItem*, GetCurNode);
/// The current node of that tree view.
VX_HOST_FUNCTION(QTreeWidgetItem*, GetCurNode2, int treeView);
VX_HOST_FUNCTION(int, GetCurDataSetNo);
VX_HOST_FUNCTION(std::int64_t, GetCurRecordID);
/// Standing on the current node's record.
VX_HOST_FUNCTION(TDataSet*, GetCurDataSet);
/// The dataset of the open record dialog of that kind, 0 for the innermost, as "SetDbDlgDataSet" of "ADataSet" finds
/// it; it need not be this dialog's.
VX_HOST_FUNCTION(TDataSet*, GetDataSet, KW::EDB_Dialog dialog);
VX_HOST_FUNCTION(QTreeWidget*, GetTreeView, int treeView);
/// The first node after `after` (-1 from the top) that stands for the record, in any dataset.
VX_HOST_FUNCTION(QTreeWidgetItem*, FindNode, int treeView, int after, std::int64_t record);
/// The same in one dataset; 0 takes any.
VX_HOST_FUNCTION(QTreeWidgetItem*, FindNode2, int treeView, int dataSetNo, int after, std::int64_t record);
VX_HOST_FUNCTION(QTreeWidgetItem*, GetNextNode, int treeView, int node);
VX_HOST_FUNCTION(QTreeWidgetItem*, GetPreviousNode, int treeView, int node);
VX_HOST_FUNCTION(int, GetDataSetNo, int treeView, int node);
VX_HOST_FUNCTION(std::int64_t, GetRecordID, int treeView, int node);
VX_HOST_FUNCTION(void, ShowTreeView, int treeView);
/// `expand` not 0 also opens the node's branch.
VX_HOST_FUNCTION(void, FocusNode, int treeView, int node, int expand);
VX_HOST_FUNCTION(void, SelectNode, int treeView, int node, bool selected);
/// Reads all tree views again.
VX_HOST_FUNCTION(void, RebuildTrees);
VX_HOST_FUNCTION(void, RebuildTree, int treeView);

} // namespace Fn::CDLG_EI_Tree

/// The dialog of the database conflicts; the "ABaseForm" functions reach its window.
namespace Fn::CDLG_DbConflict {

inline constexpr KW::CLinkClass kClass{"CDLG_DbConflict"};

/// 0 the replication conflicts, 1 the replicated deletions, 2 the database conflicts; null for another number.
VX_HOST_FUNCTION(TDataSet*, getDataSet, int which);

} // namespace Fn::CDLG_DbConflict
