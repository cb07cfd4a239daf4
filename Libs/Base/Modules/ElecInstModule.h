#pragma once

#include "Base/Modules/Module.h"
#include "Data/DataSetUtilities.h"

#include <cstddef>
#include <cstdint>

namespace VX {

/// What the main program and the add-ins ask of the installations module. What a module lacks, it declines.
class AElecInstModule : public MP::AModule {
public:
    virtual bool ExecuteTestDLG(DB::TID /*facility*/, DB::TID /*tree*/, DB::TID /*testSpec*/) { return false; }
    virtual bool OpenTestDLG(DB::TID /*report*/) { return false; }
    virtual bool OpenCurTestDLG() { return false; }
    virtual bool OpenCurLPSTestDLG() { return false; }
    // Each answers the key of the copy, or 0.
    virtual DB::TID DupCurTree(int /*options*/) { return 0; }
    virtual DB::TID DupCurLPSTree(int /*options*/) { return 0; }
    /// The data module of a table by the module's own data number (`KW::InstallationsDataNumber`); null for a
    /// table that the module does not keep.
    virtual TBase_DB* GetDataModule(int /*dataNumber*/) { return nullptr; }
};

/// What an add-in asks of the installation-tree dialog through `TBase_Form::ExecCommand`. The dialog shows an
/// installation tree as tree views of nodes; a node stands for a record of one of the dialog's datasets.
///
/// A node is named by its tree view and its place there, counted from 0 in the order in which the view shows its
/// nodes, expanded or not. Questions come with their answer preset to what a form without trees would say; node and
/// tree-view answers are the `QTreeWidgetItem` and the `QTreeWidget`.
enum EEI_TreeCommand : int {
    // Questions without arguments.
    kTC_IsTestReportMode = 0, ///< bool: whether the dialog shows a test report.
    kTC_IsLPSMode = 1,        ///< bool: whether it shows a lightning protection system.
    kTC_GetCurTreeView = 2,
    kTC_GetCurTreeViewNo = 3, ///< int, -1 for none.
    kTC_GetCurNode = 4,
    kTC_GetCurNode2 = 5,     ///< The current node of the tree view whose number `arguments` points at.
    kTC_GetCurDataSetNo = 6, ///< int, 0 for none.
    kTC_GetCurRecordID = 7,  ///< std::int64_t, 0 for none.
    kTC_GetCurDataSet = 8,   ///< TDataSet*, standing on the current node's record.
    kTC_GetTreeView = 9,     ///< The tree view whose number `arguments` points at.
    kTC_FindNode = 10,       ///< `CEI_NodeSearch`.
    kTC_GetNextNode = 11,    ///< `CEI_NodePlace`.
    kTC_GetPreviousNode = 12,
    kTC_GetDataSetNo = 13,
    kTC_GetRecordID = 14,
    // Orders; `data` points at the arguments.
    kTC_ShowTreeView = 15, ///< int: the tree view to bring to the front.
    kTC_FocusNode = 16,    ///< `CEI_NodeFocus`.
    kTC_SelectNode = 17,   ///< `CEI_NodeSelection`.
    kTC_RebuildTrees = 18, ///< No arguments: reads all tree views again.
    kTC_RebuildTree = 19,  ///< int: the tree view to read again.
};

/// The datasets whose records the nodes stand for. The parts of an installation below its trees are not kept.
enum EEI_TreeDataSet : int {
    kTDS_None = 0,
    /// The installation tree itself, the root of its view.
    kTDS_Tree = 1,
};

/// Finds the first node after `After` (-1 from the top) of that record; a dataset number of 0 takes any dataset.
struct CEI_NodeSearch {
    std::int32_t TreeView;
    std::int32_t DataSetNo;
    std::int32_t After;
    std::int64_t RecordID;
};
static_assert(sizeof(CEI_NodeSearch) == 24 && offsetof(CEI_NodeSearch, RecordID) == 16);

struct CEI_NodePlace {
    std::int32_t TreeView;
    std::int32_t Node;
};

/// Makes the node current; `Expand` not 0 also opens its branch.
struct CEI_NodeFocus {
    std::int32_t TreeView;
    std::int32_t Node;
    std::int32_t Expand;
};

struct CEI_NodeSelection {
    std::int32_t TreeView;
    std::int32_t Node;
    bool Selected;
};

} // namespace VX
