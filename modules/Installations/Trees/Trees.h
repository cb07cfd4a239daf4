#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Tables/Base_DB.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class EI_DLG_Tree;
}

/// The installation trees, each with a number from its installation's counter. The parts of an installation, which
/// would hang below a tree's root, are not kept.
class TDB_EI_Tree : public TBase_DB {
    Q_OBJECT
public:
    explicit TDB_EI_Tree(QObject* owner);

    /// Numbers a tree that was entered without its installation.
    void BeforePost(TDataSet* dataSet) override;
};

/// The dialog of an installation tree: its data, and its tree view, which holds the root alone. It answers
/// the add-ins' questions of `VX::EEI_TreeCommand` for the record that it shows, and only while it shows one.
class TEI_DLG_Tree : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TEI_DLG_Tree(QObject* owner);
    ~TEI_DLG_Tree() override;

    void ExecCommand(int command, void* data, void* arguments) override;

protected:
    void FormShow() override;

private:
    bool IsShowingRecord() const;
    /// Null for a number that is no tree view of the dialog.
    QTreeWidget* TreeView(int number) const;
    /// The nodes of a tree view in the order shown, expanded or not.
    std::vector<QTreeWidgetItem*> Nodes(int treeView) const;
    QTreeWidgetItem* NodeAt(int treeView, int place) const;
    QTreeWidgetItem* Find(int treeView, int dataSetNo, int after, DB::TID recordID) const;
    TDataSet* DataSetOf(const QTreeWidgetItem* node) const;
    void RebuildTree(int treeView);
    void ShowRootText();

    std::unique_ptr<Ui::EI_DLG_Tree> fUi;
};

extern BTL::GAuto_FormCreator<TDB_EI_Tree> gDB_EI_Tree;
extern BTL::GAuto_FormCreator<TEI_DLG_Tree> gEI_DLG_Tree;
