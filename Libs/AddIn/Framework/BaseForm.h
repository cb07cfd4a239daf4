#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/BaseForm.h"

namespace AW {

/// A window of the host.
class ABaseForm : public AProxy {
public:
    explicit ABaseForm(KW::ALink* link = nullptr) : AProxy(Fn::ABaseForm::kClass, link) {}

    bool Exists() const { return Call<Fn::ABaseForm::Exists>(); }
    quintptr GetWindowHandle() const { return Call<Fn::ABaseForm::GetWindowHandle>(); }
    TBase_Form* GetForm() const { return Call<Fn::ABaseForm::GetForm_>(); }
    QMenuBar* GetMainMenu() const { return Call<Fn::ABaseForm::GetMainMenu>(); }
    bool IsVisible() const { return Call<Fn::ABaseForm::IsVisible>(); }
    bool IsActive() const { return Call<Fn::ABaseForm::IsActive>(); }
    bool Close(bool confirm) const { return Call<Fn::ABaseForm::Close>(confirm); }
    QWidget* AddTabSheet(const QString& caption, int position = -1) const {
        return Call<Fn::ABaseForm::AddTabSheet>(caption, position);
    }
    bool DeleteTabSheet(QWidget* page) const { return Call<Fn::ABaseForm::DeleteTabSheet>(page); }
    bool SetTabSheetVisibility(QWidget* page, bool visible) const {
        return Call<Fn::ABaseForm::SetTabSheetVisibility>(page, visible);
    }

protected:
    using AProxy::AProxy;
};

/// The record dialog of one kind of record.
class CDLG : public ABaseForm {
public:
    explicit CDLG(KW::ALink* link = nullptr) : ABaseForm(Fn::CDLG::kClass, link) {}

    void SetDialogNo(KW::EDB_Dialog dialog) const { Call<Fn::CDLG::SetDialogNo>(dialog); }
    /// True when a record dialog of that kind is known, open or not.
    bool IsBound() const { return Call<Fn::CDLG::Exists>(); }
    /// True when the record may be changed.
    bool IsReadOnly() const { return Call<Fn::CDLG::IsReadOnly>(); }
    TDataSet* GetMasterDataSet() const { return Call<Fn::CDLG::getMasterDataSet>(); }
    int GetDataSetCount() const { return Call<Fn::CDLG::getDataSetCount>(); }
    TDataSet* GetDataSet(int index) const { return Call<Fn::CDLG::getDataSet>(index); }

protected:
    CDLG(const KW::CLinkClass& linkClass, KW::ALink* link) : ABaseForm(linkClass, link) {}
};

/// The record dialog of installation trees, with its tree views and their nodes. A node is named by its tree view and
/// its place there, counted from 0.
class CDLG_EI_Tree : public CDLG {
public:
    explicit CDLG_EI_Tree(KW::ALink* link = nullptr) : CDLG(Fn::CDLG_EI_Tree::kClass, link) {}

    bool IsTestReportMode() const { return Call<Fn::CDLG_EI_Tree::IsTestReportMode>(); }
    bool IsLPSMode() const { return Call<Fn::CDLG_EI_Tree::IsLPSMode>(); }
    QTreeWidget* GetCurTreeView() const { return Call<Fn::CDLG_EI_Tree::GetCurTreeView>(); }
    /// -1 when no tree is shown.
    int GetCurTreeViewNo() const { return Call<Fn::CDLG_EI_Tree::GetCurTreeViewNo>(); }
    QTreeWidgetItem* GetCurNode() const { return Call<Fn::CDLG_EI_Tree::GetCurNode>(); }
    QTreeWidgetItem* GetCurNode(int treeView) const { return Call<Fn::CDLG_EI_Tree::GetCurNode2>(treeView); }
    int GetCurDataSetNo() const { return Call<Fn::CDLG_EI_Tree::GetCurDataSetNo>(); }
    std::int64_t GetCurRecordID() const { return Call<Fn::CDLG_EI_Tree::GetCurRecordID>(); }
    TDataSet* GetCurDataSet() const { return Call<Fn::CDLG_EI_Tree::GetCurDataSet>(); }
    /// The dataset of the open record dialog of that kind, 0 for the innermost.
    TDataSet* GetOpenDataSet(KW::EDB_Dialog dialog) const { return Call<Fn::CDLG_EI_Tree::GetDataSet>(dialog); }
    QTreeWidget* GetTreeView(int treeView) const { return Call<Fn::CDLG_EI_Tree::GetTreeView>(treeView); }
    /// The first node after `after` (-1 from the top) that stands for the record; a dataset number of 0 takes any.
    QTreeWidgetItem* FindNode(int treeView, int dataSetNo, int after, std::int64_t record) const {
        return dataSetNo == 0 ? Call<Fn::CDLG_EI_Tree::FindNode>(treeView, after, record)
                              : Call<Fn::CDLG_EI_Tree::FindNode2>(treeView, dataSetNo, after, record);
    }
    QTreeWidgetItem* GetNextNode(int treeView, int node) const {
        return Call<Fn::CDLG_EI_Tree::GetNextNode>(treeView, node);
    }
    QTreeWidgetItem* GetPreviousNode(int treeView, int node) const {
        return Call<Fn::CDLG_EI_Tree::GetPreviousNode>(treeView, node);
    }
    int GetDataSetNo(int treeView, int node) const { return Call<Fn::CDLG_EI_Tree::GetDataSetNo>(treeView, node); }
    std::int64_t GetRecordID(int treeView, int node) const {
        return Call<Fn::CDLG_EI_Tree::GetRecordID>(treeView, node);
    }
    void ShowTreeView(int treeView) const { Call<Fn::CDLG_EI_Tree::ShowTreeView>(treeView); }
    void FocusNode(int treeView, int node, bool expand) const {
        Call<Fn::CDLG_EI_Tree::FocusNode>(treeView, node, int(expand));
    }
    void SelectNode(int treeView, int node, bool selected) const {
        Call<Fn::CDLG_EI_Tree::SelectNode>(treeView, node, selected);
    }
    void RebuildTrees() const { Call<Fn::CDLG_EI_Tree::RebuildTrees>(); }
    void RebuildTree(int treeView) const { Call<Fn::CDLG_EI_Tree::RebuildTree>(treeView); }
};

/// The dialog of the database conflicts, made when first asked for.
class CDLG_DbConflict : public ABaseForm {
public:
    enum EDataSet { kReplicationConflicts = 0, kReplicatedDeletions = 1, kDbConflicts = 2 };

    explicit CDLG_DbConflict(KW::ALink* link = nullptr) : ABaseForm(Fn::CDLG_DbConflict::kClass, link) {}

    /// Null for a number outside `EDataSet`.
    TDataSet* GetDataSet(int which) const { return Call<Fn::CDLG_DbConflict::getDataSet>(which); }
};

} // namespace AW
