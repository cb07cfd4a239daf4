#pragma once

#include "Data/DataSetUtilities.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class QTreeWidget;
class QTreeWidgetItem;
class TDM_ATable;
class TFRM_Base_DBFrame;

namespace P_RU {

/// What the user may do on a node, and how the commands are called there. A caption or hint of 0 keeps the
/// command's own.
struct CNodeRights {
    bool Insert = false;
    bool Delete = false;
    bool Duplicate = false;
    bool AddChild = false;
    int InsertCaption = 0, InsertHint = 0;
    int ChildCaption = 0, ChildHint = 0;
};

/// The record behind a node of a tree: a record of a data module below an owner. The node owns it.
class ANodeObject {
public:
    ANodeObject(TDM_ATable* dataModule, DB::TID ownerID, DB::TID id, int image);
    ANodeObject(const ANodeObject&) = delete;
    virtual ~ANodeObject();

    /// Whether records of the class may lie anywhere below the node.
    virtual bool CanContain(int classNo) const { return classNo == GetChildClass(); }
    /// What the user may do on this node; the tree shows its commands and checks them before it runs one.
    virtual CNodeRights Rights() const = 0;
    virtual int GetParentClass() const { return -1; }
    virtual int GetChildClass() const { return -1; }
    /// The frame of the record, showing it; null for a record without one.
    virtual TFRM_Base_DBFrame* ShowInFrame();
    /// The key of the row that the node stands for; a link node's record is the linked one.
    virtual DB::TID GetKey() const { return fID; }
    /// The kind of node that is added beside this one, for a new record below the same owner.
    virtual std::unique_ptr<ANodeObject> NewSibling() const = 0;
    /// The kind of node below this one, for the record `id` (-1 for a new one); null where nothing lies below.
    virtual std::unique_ptr<ANodeObject> NewChild(DB::TID id) const = 0;

    /// Stores a new record for the node; false when none was stored.
    bool Insert();
    void Attach(QTreeWidgetItem* node);
    /// The copy's key.
    DB::TID Duplicate();
    /// Deletes the record; only then the node and its children go, and with them this object.
    bool Delete();
    /// The record was shown or changed: its text is read again.
    void Changed();
    /// Reads the text and the children again.
    void Refresh();
    void ReloadChildren();
    /// A node with a new record beside this one, below the same owner; null when none was stored.
    QTreeWidgetItem* AddSibling();
    /// A node with a new record below this one; null when none was stored.
    QTreeWidgetItem* AddChild();

    QString GetText() const;
    int GetClass() const;
    DB::TID GetID() const { return fID; }
    DB::TID GetOwnerID() const { return fOwnerID; }
    TDM_ATable* DataModule() const { return fDataModule; }
    QTreeWidgetItem* Node() const { return fNode; }
    bool CanDuplicate() const { return fCanDuplicate; }

    bool IsChecked() const;
    /// Checking a node checks its parents; unchecking lets the parent look at its other children.
    void SetChecked(bool checked);
    /// A node is checked while one of its children is.
    void UpdateCheckState(QTreeWidgetItem* node);

    /// Handed down from the tree to every node.
    std::function<void(ANodeObject*)> OnChanged;

    /// The object of a node of a tree, which must have one.
    static ANodeObject* Of(QTreeWidgetItem* node);

protected:
    /// Adds the children of the record, each with `AddChildNode`.
    virtual void LoadChildren() = 0;
    virtual void DoChanged() {}
    /// A node below this one for the child's record.
    QTreeWidgetItem* AddChildNode(std::unique_ptr<ANodeObject> child, const QString& text, int index = -1);

    bool fCanDuplicate = false;

private:
    int fImage;
    TDM_ATable* fDataModule;
    QTreeWidgetItem* fNode = nullptr;
    DB::TID fOwnerID;
    DB::TID fID;
};

} // namespace P_RU

/// A tree of records: the roots come from the data module, their children are read when a level opens. It keeps the
/// selection by record class and key, finds nodes by key or text, and inserts, inserts below, duplicates and deletes
/// from its pop-up menus and the keyboard, each only where the node's rights allow it.
class TFRM_Base_DBTree : public QWidget {
    Q_OBJECT
public:
    explicit TFRM_Base_DBTree(QWidget* parent = nullptr);
    ~TFRM_Base_DBTree() override;

    /// Reads the whole tree again and selects the record that was selected, or else the top node.
    virtual void Reload();
    /// Deletes the selected record after asking; with "Confirmation" off nothing is deleted.
    virtual void DeleteSelected();
    /// The node object of a root record (-1 for a new one).
    virtual std::unique_ptr<P_RU::ANodeObject> NewRootObject(DB::TID id) = 0;
    /// The node's record is to be shown.
    virtual void NodeSelected(QTreeWidgetItem* node);
    virtual QTreeWidgetItem* PrevNode(QTreeWidgetItem* node) const;
    virtual QTreeWidgetItem* NextNode(QTreeWidgetItem* node) const;
    virtual QTreeWidgetItem* FirstChildNode(QTreeWidgetItem* node) const;
    /// The first node of the class below `node` (or the whole tree for null) whose text contains `text`.
    virtual QTreeWidgetItem* FindNodeByText(QTreeWidgetItem* node, const QString& text, int classNo);
    /// The node of the record below `node`, or anywhere for null; the levels are read on the way.
    virtual QTreeWidgetItem* FindNodeByKey(QTreeWidgetItem* node, int classNo, DB::TID id);
    QTreeWidgetItem* FindRootByKey(int classNo, DB::TID id);

    void LoadAll();
    void LoadRoots();
    void ClearTree();
    bool IsEmpty() const;
    void SelectNode(QTreeWidgetItem* node);
    QTreeWidgetItem* GetSelectedOrTop();
    P_RU::ANodeObject* GetSelectedObject() const;
    bool SelectByKey(int classNo, DB::TID id);
    /// The key of the selected node's root, -1 without a selection.
    DB::TID GetRootID() const;
    void ExpandParents(QTreeWidgetItem* node);
    void ExpandNode(QTreeWidgetItem* node);
    /// Reads the node again, keeping it open when it was; null reads the whole tree.
    void RefreshNode(QTreeWidgetItem* node);
    /// A new record beside the selected one, or a new root without a selection.
    void AddNode();
    /// A new record below the selected one.
    void AddChildNode();
    void DuplicateNode(QTreeWidgetItem* node);
    bool SelectPrev();
    bool SelectNext();
    bool SelectFirstChild();
    void ClearCheckMarks();
    void SetNodeChecked(QTreeWidgetItem* node, bool checked);
    void SetSubtreeChecked(QTreeWidgetItem* node, bool checked);
    /// Whether the tree reacts to the user's selecting and opening.
    void SetEvents(bool on);
    bool EventsOn() const { return fEventsOn; }

    void SetDataModule(TDM_ATable* dataModule) { fDataModule = dataModule; }
    TDM_ATable* DataModule() const { return fDataModule; }
    /// The rights of the node, or of a new root without one.
    P_RU::CNodeRights RightsOf(QTreeWidgetItem* node);

    std::function<void()> OnSpaceKey;
    std::function<void(QTreeWidget*, TFRM_Base_DBTree*)> OnTreeKey;
    std::function<void(P_RU::ANodeObject*)> OnNodeSelected;
    /// Before the selection leaves the node or the tree is read again; `allow` false keeps it.
    std::function<void(QTreeWidgetItem*, bool& allow)> OnNodeChanging;
    std::function<void(P_RU::ANodeObject*)> OnNodeChanged;

    QTreeWidget* fTreeView;
    QMenu* fPopupMenu_Tree;
    QAction* fPMI_AddNode;
    QAction* fPMI_Delete;
    QAction* fPMI_Dup;
    QAction* fPMI_AddSubNode_A;
    /// The menu of the editor's insert button.
    QMenu* fPopupMenu_Button;
    QAction* fMI_InsertNode;
    QAction* fMI_InsertChild;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The events are off and come back as they were.
    class CQuiet;

    void PreparePopup();
    /// Selects the node on which the pop-up menu was opened, when the selection has moved since.
    void SelectPopupNode();
    void CurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void Expanded(QTreeWidgetItem* node);
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);
    /// A key that the window handles, not the tree.
    static bool IsWindowKey(int key);
    /// Reads again the other nodes of the node's record, which a shared record has below each of its owners.
    void RefreshTwins(QTreeWidgetItem* node);
    QTreeWidgetItem* AddRoot(std::unique_ptr<P_RU::ANodeObject> object, const QString& text, int index = -1);

    TDM_ATable* fDataModule = nullptr;
    bool fEventsOn = false;
    QTreeWidgetItem* fPopupNode = nullptr;
    DB::TID fSelectedID = -1;
    int fSelectedClass = -1;
};
