#include "addins/rundo/FRM_Base_DBTree.h"

#include "BTL/Assert.h"
#include "BTL/Cursor.h"
#include "BTL/Ini.h"
#include "DB/TestSupport.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Platform/MessageBox.h"
#include "addins/rundo/DLG_WaitForDataSplash.h"
#include "addins/rundo/DM_ATable.h"
#include "addins/rundo/FRM_Base_DBFrame.h"
#include "addins/rundo/Texts.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// The picture of a node, by its index in the tree's pictures.
QIcon NodeIcon(int image) {
    QStyle* style = QApplication::style();
    switch (image) {
    case 3:
        return style->standardIcon(QStyle::SP_DirIcon);
    case 6:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case 7:
        return style->standardIcon(QStyle::SP_DialogApplyButton);
    case 8:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    default:
        return style->standardIcon(QStyle::SP_FileIcon);
    }
}

/// A node that owns the object of its record.
class CNodeItem : public QTreeWidgetItem {
public:
    std::unique_ptr<P_RU::ANodeObject> Object;
};

/// The role under which a node keeps the index of its picture.
constexpr int kImageRole = Qt::UserRole + 1;

bool Confirming() {
    return P_RU::Settings().ReadBool("Confirmation", "true", "false", true);
}

} // namespace

namespace P_RU {

ANodeObject::ANodeObject(TDM_ATable* dataModule, DB::TID ownerID, DB::TID id, int image)
    : fImage(image), fDataModule(dataModule), fOwnerID(ownerID), fID(id) {}

ANodeObject::~ANodeObject() = default;

ANodeObject* ANodeObject::Of(QTreeWidgetItem* node) {
    ANodeObject* object = node ? static_cast<CNodeItem*>(node)->Object.get() : nullptr;
    UTL::Require(object != nullptr, "");
    return object;
}

TFRM_Base_DBFrame* ANodeObject::ShowInFrame() {
    TFRM_Base_DBFrame* frame = fDataModule->GetOrCreateFrame();
    if (frame)
        frame->ShowRecord(fID);
    return frame;
}

bool ANodeObject::Insert() {
    fID = fDataModule->InsertRecord(fOwnerID, -1);
    return fID > 0;
}

void ANodeObject::Attach(QTreeWidgetItem* node) {
    fNode = node;
    fNode->setIcon(0, NodeIcon(fImage));
    fNode->setData(0, kImageRole, fImage);
}

DB::TID ANodeObject::Duplicate() {
    return fDataModule->DuplicateRecord(fID, fOwnerID);
}

bool ANodeObject::Delete() {
    // The node stays as long as its record does.
    if (!fDataModule->DeleteRecord(fID, fOwnerID))
        return false;
    fID = -1;
    QTreeWidgetItem* node = fNode;
    qDeleteAll(node->takeChildren());
    // This object goes with its node.
    delete node;
    return true;
}

void ANodeObject::Changed() {
    DoChanged();
    if (OnChanged)
        OnChanged(this);
    if (fNode)
        fNode->setText(0, GetText());
}

void ANodeObject::ReloadChildren() {
    if (!fNode)
        return;
    qDeleteAll(fNode->takeChildren());
    LoadChildren();
    fNode->sortChildren(0, Qt::AscendingOrder);
}

void ANodeObject::Refresh() {
    if (fNode)
        fNode->setText(0, GetText());
    ReloadChildren();
    Platform::ProcessMessages();
}

QTreeWidgetItem* ANodeObject::AddChildNode(std::unique_ptr<ANodeObject> child, const QString& text, int index) {
    auto* node = new CNodeItem;
    node->setText(0, text);
    ANodeObject* object = child.get();
    node->Object = std::move(child);
    if (index < 0)
        fNode->addChild(node);
    else
        fNode->insertChild(index, node);
    object->Attach(node);
    object->OnChanged = OnChanged;
    return node;
}

QTreeWidgetItem* ANodeObject::AddSibling() {
    std::unique_ptr<ANodeObject> sibling = NewSibling();
    if (!sibling || !sibling->Insert())
        return nullptr;
    const QString text = sibling->GetText();
    ANodeObject* object = sibling.get();
    auto* node = new CNodeItem;
    node->setText(0, text);
    node->Object = std::move(sibling);
    if (QTreeWidgetItem* parent = fNode->parent())
        parent->insertChild(parent->indexOfChild(fNode) + 1, node);
    else
        fNode->treeWidget()->insertTopLevelItem(fNode->treeWidget()->indexOfTopLevelItem(fNode) + 1, node);
    object->Attach(node);
    object->OnChanged = OnChanged;
    object->ReloadChildren();
    return node;
}

QTreeWidgetItem* ANodeObject::AddChild() {
    std::unique_ptr<ANodeObject> child = NewChild(-1);
    if (!child || !child->Insert())
        return nullptr;
    const QString text = child->GetText();
    ANodeObject* object = child.get();
    QTreeWidgetItem* node = AddChildNode(std::move(child), text);
    object->ReloadChildren();
    return node;
}

QString ANodeObject::GetText() const {
    return fDataModule->GetDesignation(fID);
}

int ANodeObject::GetClass() const {
    return fDataModule->getClassNo();
}

bool ANodeObject::IsChecked() const {
    return fNode && fNode->data(0, Qt::CheckStateRole).isValid();
}

void ANodeObject::SetChecked(bool checked) {
    if (!fNode)
        return;
    QTreeWidgetItem* parent = fNode->parent();
    if (checked) {
        fNode->setCheckState(0, Qt::Checked);
        if (parent && !Of(parent)->IsChecked())
            Of(parent)->SetChecked(true);
    } else {
        fNode->setData(0, Qt::CheckStateRole, QVariant());
        if (parent && Of(parent)->IsChecked())
            Of(parent)->UpdateCheckState(parent);
    }
}

void ANodeObject::UpdateCheckState(QTreeWidgetItem* node) {
    bool anyChecked = false;
    for (int n = 0; n < node->childCount() && !anyChecked; ++n)
        anyChecked = Of(node->child(n))->IsChecked();
    if (Of(node)->IsChecked() != anyChecked)
        Of(node)->SetChecked(anyChecked);
}

} // namespace P_RU

// ------------------------------------------------------------------------------------------------------------------

using P_RU::ANodeObject;

class TFRM_Base_DBTree::CQuiet {
public:
    explicit CQuiet(TFRM_Base_DBTree& tree) : fTree(tree), fWasOn(tree.fEventsOn) { fTree.SetEvents(false); }
    CQuiet(const CQuiet&) = delete;
    ~CQuiet() { fTree.SetEvents(fWasOn); }

private:
    TFRM_Base_DBTree& fTree;
    bool fWasOn;
};

TFRM_Base_DBTree::TFRM_Base_DBTree(QWidget* parent) : QWidget(parent) {
    setObjectName(QString(metaObject()->className()).mid(1));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fTreeView = new QTreeWidget(this);
    fTreeView->setObjectName("fTreeView");
    fTreeView->setHeaderHidden(true);
    // A long text widens the tree, which scrolls, rather than being cut.
    fTreeView->setTextElideMode(Qt::ElideNone);
    fTreeView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    fTreeView->header()->setStretchLastSection(false);
    fTreeView->setContextMenuPolicy(Qt::CustomContextMenu);
    fTreeView->installEventFilter(this);
    layout->addWidget(fTreeView);

    fPopupMenu_Tree = new QMenu(this);
    fPopupMenu_Tree->setObjectName("fPopupMenu_Tree");
    fPMI_AddNode = fPopupMenu_Tree->addAction("Einfügen");
    fPMI_AddNode->setObjectName("fPMI_AddNode");
    fPMI_Delete = fPopupMenu_Tree->addAction("Löschen");
    fPMI_Delete->setObjectName("fPMI_Delete");
    fPMI_Dup = fPopupMenu_Tree->addAction("Duplizieren");
    fPMI_Dup->setObjectName("fPMI_Dup");
    fPMI_AddSubNode_A = fPopupMenu_Tree->addAction("Unterknoten hinzufügen (A)");
    fPMI_AddSubNode_A->setObjectName("fPMI_AddSubNode_A");
    fPMI_AddSubNode_A->setToolTip("Unterknoten hinzufügen.");
    fPopupMenu_Button = new QMenu(this);
    fPopupMenu_Button->setObjectName("fPopupMenu_Button");
    fMI_InsertNode = fPopupMenu_Button->addAction("Knoten");
    fMI_InsertNode->setObjectName("fMI_InsertNode");
    fMI_InsertChild = fPopupMenu_Button->addAction("Unterknoten");
    fMI_InsertChild->setObjectName("fMI_InsertChild");
    fMI_InsertChild->setToolTip("Unterknoten hinzufügen.");
    for (QMenu* menu : {fPopupMenu_Tree, fPopupMenu_Button}) {
        menu->setToolTipsVisible(true);
        Platform::Connect(menu, &QMenu::aboutToShow, this, [this] { PreparePopup(); });
    }

    for (QAction* insert : {fPMI_AddNode, fMI_InsertNode})
        Platform::Connect(insert, &QAction::triggered, this, [this] {
            SelectPopupNode();
            AddNode();
        });
    for (QAction* insertBelow : {fPMI_AddSubNode_A, fMI_InsertChild})
        Platform::Connect(insertBelow, &QAction::triggered, this, [this] {
            SelectPopupNode();
            AddChildNode();
        });
    Platform::Connect(fPMI_Dup, &QAction::triggered, this, [this] { DuplicateNode(fPopupNode); });
    Platform::Connect(fPMI_Delete, &QAction::triggered, this, [this] {
        SelectPopupNode();
        DeleteSelected();
        if (OnTreeKey)
            OnTreeKey(fTreeView, this);
    });
    Platform::Connect(fTreeView, &QTreeWidget::customContextMenuRequested, this, [this](const QPoint& place) {
        fPopupMenu_Tree->popup(fTreeView->viewport()->mapToGlobal(place));
    });
    Platform::Connect(
        fTreeView, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) { CurrentChanged(current, previous); });
    Platform::Connect(fTreeView, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) { Expanded(node); });
}

TFRM_Base_DBTree::~TFRM_Base_DBTree() {
    SetEvents(false);
    OnNodeSelected = nullptr;
    OnNodeChanging = nullptr;
    OnNodeChanged = nullptr;
}

void TFRM_Base_DBTree::SetEvents(bool on) {
    fEventsOn = on;
}

P_RU::CNodeRights TFRM_Base_DBTree::RightsOf(QTreeWidgetItem* node) {
    if (node)
        return ANodeObject::Of(node)->Rights();
    // Without a node only a new root may be added.
    P_RU::CNodeRights rights;
    rights.Insert = NewRootObject(-1)->Rights().Insert;
    return rights;
}

void TFRM_Base_DBTree::PreparePopup() {
    fPopupNode = GetSelectedOrTop();
    const P_RU::CNodeRights rights = RightsOf(fPopupNode);
    const auto name = [](QAction* item, int caption, int hint) {
        if (caption)
            item->setText(P_RU::Text(caption));
        if (hint)
            item->setToolTip(P_RU::Text(hint));
    };
    fPMI_AddNode->setVisible(rights.Insert);
    fPMI_Delete->setVisible(rights.Delete);
    fPMI_Dup->setVisible(rights.Duplicate);
    fPMI_AddSubNode_A->setVisible(rights.AddChild);
    fMI_InsertNode->setVisible(rights.Insert);
    fMI_InsertChild->setVisible(rights.AddChild);
    name(fPMI_AddNode, rights.InsertCaption, rights.InsertHint);
    name(fMI_InsertNode, rights.InsertCaption, rights.InsertHint);
    name(fPMI_AddSubNode_A, rights.ChildCaption, rights.ChildHint);
    name(fMI_InsertChild, rights.ChildCaption, rights.ChildHint);
}

void TFRM_Base_DBTree::SelectPopupNode() {
    if (fPopupNode && fTreeView->currentItem() != fPopupNode)
        SelectNode(fPopupNode);
}

QTreeWidgetItem* TFRM_Base_DBTree::AddRoot(std::unique_ptr<ANodeObject> object, const QString& text, int index) {
    auto* node = new CNodeItem;
    node->setText(0, text);
    ANodeObject* nodeObject = object.get();
    node->Object = std::move(object);
    if (index < 0)
        fTreeView->addTopLevelItem(node);
    else
        fTreeView->insertTopLevelItem(index, node);
    nodeObject->Attach(node);
    nodeObject->OnChanged = OnNodeChanged;
    return node;
}

void TFRM_Base_DBTree::LoadRoots() {
    const CQuiet quiet(*this);
    fDataModule->RefreshTables();
    std::vector<std::pair<DB::TID, QString>> roots;
    for (auto rows = TUDAC_Database::Named("_VX").Select("select K_ID, F_DSGN from THA_OBJECT_CLASS where K_ID > 0");
         rows.Next();)
        roots.emplace_back(rows[0].ToInt64(), rows[1].ToString());
    for (const auto& [id, text] : roots)
        ANodeObject::Of(AddRoot(NewRootObject(id), text))->ReloadChildren();
    fTreeView->sortItems(0, Qt::AscendingOrder);
}

void TFRM_Base_DBTree::LoadAll() {
    bool allow = true;
    if (fEventsOn && OnNodeChanging)
        OnNodeChanging(GetSelectedOrTop(), allow);
    if (!allow)
        return;
    const CWaitForDataSplash splash;
    ClearTree();
    LoadRoots();
}

void TFRM_Base_DBTree::ClearTree() {
    const CQuiet quiet(*this);
    fPopupNode = nullptr;
    fTreeView->clear();
}

bool TFRM_Base_DBTree::IsEmpty() const {
    return fTreeView->topLevelItemCount() == 0;
}

void TFRM_Base_DBTree::Reload() {
    bool allow = true;
    if (fEventsOn && OnNodeChanging && fTreeView->currentItem())
        OnNodeChanging(fTreeView->currentItem(), allow);
    if (!allow)
        return;
    {
        const CQuiet quiet(*this);
        LoadAll();
        if (fSelectedClass < 0 || !SelectByKey(fSelectedClass, fSelectedID))
            SelectNode(fTreeView->topLevelItem(0));
        if (QTreeWidgetItem* selected = fTreeView->currentItem()) {
            selected->setExpanded(false);
            ANodeObject::Of(selected)->Changed();
        }
        Platform::ProcessMessages();
    }
    SetEvents(true);
    if (QTreeWidgetItem* selected = fTreeView->currentItem()) {
        ExpandNode(selected);
        NodeSelected(selected);
    }
}

void TFRM_Base_DBTree::SelectNode(QTreeWidgetItem* node) {
    if (!node)
        return;
    const ANodeObject* object = ANodeObject::Of(node);
    fSelectedID = object->GetID();
    fSelectedClass = object->GetClass();
    fTreeView->setCurrentItem(node);
}

QTreeWidgetItem* TFRM_Base_DBTree::GetSelectedOrTop() {
    if (!fTreeView->currentItem() && fTreeView->topLevelItemCount() > 0) {
        const CQuiet quiet(*this);
        SelectNode(fTreeView->topLevelItem(0));
    }
    return fTreeView->currentItem();
}

ANodeObject* TFRM_Base_DBTree::GetSelectedObject() const {
    QTreeWidgetItem* node = fTreeView->currentItem();
    return node ? ANodeObject::Of(node) : nullptr;
}

DB::TID TFRM_Base_DBTree::GetRootID() const {
    QTreeWidgetItem* node = fTreeView->currentItem();
    if (!node)
        return -1;
    while (node->parent())
        node = node->parent();
    return ANodeObject::Of(node)->GetID();
}

void TFRM_Base_DBTree::NodeSelected(QTreeWidgetItem* node) {
    if (!node)
        node = fTreeView->topLevelItem(0);
    if (!node)
        return;
    ANodeObject* object = ANodeObject::Of(node);
    fSelectedID = object->GetID();
    fSelectedClass = object->GetClass();
    object->Changed();
    if (OnNodeSelected)
        OnNodeSelected(object);
}

QTreeWidgetItem* TFRM_Base_DBTree::PrevNode(QTreeWidgetItem* node) const {
    if (!node)
        return nullptr;
    QTreeWidgetItem* parent = node->parent();
    const int index = parent ? parent->indexOfChild(node) : fTreeView->indexOfTopLevelItem(node);
    if (index > 0)
        return parent ? parent->child(index - 1) : fTreeView->topLevelItem(index - 1);
    return parent ? parent : node;
}

QTreeWidgetItem* TFRM_Base_DBTree::NextNode(QTreeWidgetItem* node) const {
    if (!node)
        return nullptr;
    const auto nextSibling = [this](QTreeWidgetItem* of) -> QTreeWidgetItem* {
        QTreeWidgetItem* parent = of->parent();
        const int index = parent ? parent->indexOfChild(of) : fTreeView->indexOfTopLevelItem(of);
        const int count = parent ? parent->childCount() : fTreeView->topLevelItemCount();
        if (index + 1 >= count)
            return nullptr;
        return parent ? parent->child(index + 1) : fTreeView->topLevelItem(index + 1);
    };
    if (QTreeWidgetItem* next = nextSibling(node))
        return next;
    if (QTreeWidgetItem* parent = node->parent())
        if (QTreeWidgetItem* next = nextSibling(parent))
            return next;
    return node;
}

QTreeWidgetItem* TFRM_Base_DBTree::FirstChildNode(QTreeWidgetItem* node) const {
    return node && node->childCount() > 0 ? node->child(0) : node;
}

QTreeWidgetItem* TFRM_Base_DBTree::FindNodeByText(QTreeWidgetItem* node, const QString& text, int classNo) {
    const CQuiet quiet(*this);
    const int count = node ? node->childCount() : fTreeView->topLevelItemCount();
    for (int n = 0; n < count; ++n) {
        QTreeWidgetItem* child = node ? node->child(n) : fTreeView->topLevelItem(n);
        ANodeObject* object = ANodeObject::Of(child);
        if (object->GetClass() == classNo && child->text(0).contains(text, Qt::CaseInsensitive))
            return child;
        if (object->GetClass() != classNo && object->CanContain(classNo)) {
            if (child->childCount() == 0)
                object->ReloadChildren();
            if (QTreeWidgetItem* found = FindNodeByText(child, text, classNo))
                return found;
        }
    }
    return nullptr;
}

QTreeWidgetItem* TFRM_Base_DBTree::FindNodeByKey(QTreeWidgetItem* node, int classNo, DB::TID id) {
    if (id == -1)
        return nullptr;
    const BTL::CHourGlassCursor hourglass;
    const CQuiet quiet(*this);
    const int count = node ? node->childCount() : fTreeView->topLevelItemCount();
    for (int n = 0; n < count; ++n) {
        QTreeWidgetItem* child = node ? node->child(n) : fTreeView->topLevelItem(n);
        const ANodeObject* object = ANodeObject::Of(child);
        if (object->GetClass() == classNo && object->GetID() == id)
            return child;
    }
    // The levels below are read only where the record may lie.
    for (int n = 0; n < count; ++n) {
        QTreeWidgetItem* child = node ? node->child(n) : fTreeView->topLevelItem(n);
        ANodeObject* object = ANodeObject::Of(child);
        if (object->GetClass() == classNo || !object->CanContain(classNo))
            continue;
        if (child->childCount() == 0)
            object->ReloadChildren();
        if (QTreeWidgetItem* found = FindNodeByKey(child, classNo, id))
            return found;
    }
    return nullptr;
}

QTreeWidgetItem* TFRM_Base_DBTree::FindRootByKey(int classNo, DB::TID id) {
    LoadAll();
    for (int n = 0; n < fTreeView->topLevelItemCount(); ++n) {
        QTreeWidgetItem* root = fTreeView->topLevelItem(n);
        if (ANodeObject::Of(root)->GetClass() == classNo && ANodeObject::Of(root)->GetID() == id)
            return root;
    }
    return nullptr;
}

bool TFRM_Base_DBTree::SelectByKey(int classNo, DB::TID id) {
    QTreeWidgetItem* node = FindNodeByKey(nullptr, classNo, id);
    if (!node)
        return false;
    ExpandParents(node);
    SelectNode(node);
    return true;
}

void TFRM_Base_DBTree::ExpandParents(QTreeWidgetItem* node) {
    UTL::Require(node != nullptr, "");
    std::vector<QTreeWidgetItem*> path{node};
    for (QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        path.push_back(parent);
    const CQuiet quiet(*this);
    // From the root down each closed level opens; the nodes on the way stay, so that the node itself does.
    for (std::size_t n = path.size() - 1; n > 0; --n) {
        QTreeWidgetItem* ancestor = path[n];
        if (ancestor->isExpanded())
            continue;
        for (int child = 0; child < ancestor->childCount(); ++child)
            if (ancestor->child(child) != path[n - 1] || ancestor->child(child) == node)
                ANodeObject::Of(ancestor->child(child))->ReloadChildren();
        ancestor->setExpanded(true);
    }
}

void TFRM_Base_DBTree::ExpandNode(QTreeWidgetItem* node) {
    if (!node)
        return;
    const CQuiet quiet(*this);
    // The next level is read when a level opens.
    for (int n = 0; n < node->childCount(); ++n)
        ANodeObject::Of(node->child(n))->ReloadChildren();
    node->setExpanded(true);
}

void TFRM_Base_DBTree::Expanded(QTreeWidgetItem* node) {
    if (fEventsOn)
        Platform::Guard([&] { ExpandNode(node); });
}

void TFRM_Base_DBTree::RefreshNode(QTreeWidgetItem* node) {
    if (!node) {
        LoadAll();
        return;
    }
    const bool expanded = node->isExpanded();
    {
        const CQuiet quiet(*this);
        ANodeObject::Of(node)->Refresh();
    }
    if (expanded)
        ExpandNode(node);
}

void TFRM_Base_DBTree::RefreshTwins(QTreeWidgetItem* node) {
    if (!node)
        return;
    const ANodeObject* object = ANodeObject::Of(node);
    const int classNo = object->GetClass();
    const DB::TID id = object->GetID();
    std::vector<QTreeWidgetItem*> twins;
    for (QTreeWidgetItemIterator other(fTreeView); *other; ++other)
        if (*other != node && ANodeObject::Of(*other)->GetClass() == classNo && ANodeObject::Of(*other)->GetID() == id)
            twins.push_back(*other);
    // A record never lies below itself, so refreshing one twin leaves the others in place.
    for (QTreeWidgetItem* twin : twins)
        RefreshNode(twin);
}

void TFRM_Base_DBTree::AddNode() {
    QTreeWidgetItem* selected = fTreeView->currentItem();
    if (!RightsOf(selected).Insert)
        return;
    QTreeWidgetItem* added = nullptr;
    {
        const CQuiet quiet(*this);
        if (selected) {
            added = ANodeObject::Of(selected)->AddSibling();
        } else if (std::unique_ptr<ANodeObject> root = NewRootObject(-1); root->Insert()) {
            const QString text = root->GetText();
            added = AddRoot(std::move(root), text);
        }
    }
    if (added) {
        RefreshTwins(added->parent());
        SelectNode(added);
    } else if (selected) {
        RefreshNode(selected);
    }
}

void TFRM_Base_DBTree::AddChildNode() {
    QTreeWidgetItem* selected = fTreeView->currentItem();
    UTL::Require(selected != nullptr, "");
    if (!RightsOf(selected).AddChild)
        return;
    QTreeWidgetItem* added = nullptr;
    {
        const CQuiet quiet(*this);
        added = ANodeObject::Of(selected)->AddChild();
        if (added)
            selected->setExpanded(true);
    }
    if (added)
        RefreshTwins(selected);
    SelectNode(added);
}

void TFRM_Base_DBTree::DuplicateNode(QTreeWidgetItem* node) {
    if (!node || !RightsOf(node).Duplicate)
        return;
    const BTL::CHourGlassCursor hourglass;
    ANodeObject* object = ANodeObject::Of(node);
    const int classNo = object->GetClass();
    const DB::TID copy = object->Duplicate();
    if (copy == object->GetID())
        return;
    QTreeWidgetItem* parent = node->parent();
    QTreeWidgetItem* found = nullptr;
    if (parent) {
        RefreshNode(parent);
        RefreshTwins(parent);
        found = FindNodeByKey(parent, classNo, copy);
    } else {
        found = FindRootByKey(classNo, copy);
    }
    SelectNode(found);
}

void TFRM_Base_DBTree::DeleteSelected() {
    QTreeWidgetItem* selected = fTreeView->currentItem();
    if (!selected || !RightsOf(selected).Delete || !Confirming())
        return;
    if (Platform::MessageBox(P_RU::Text(600000602, selected->text(0)), {}, kMB_OkCancel | kMB_IconQuestion) != kMR_Ok)
        return;
    Platform::ProcessMessages();
    {
        // The tree moves its selection as the node goes; the record that it moves to is shown once it has.
        const CQuiet quiet(*this);
        QTreeWidgetItem* parent = selected->parent();
        if (!ANodeObject::Of(selected)->Delete())
            return;
        RefreshTwins(parent);
    }
    if (QTreeWidgetItem* current = fTreeView->currentItem(); current && fEventsOn)
        NodeSelected(current);
}

bool TFRM_Base_DBTree::SelectPrev() {
    QTreeWidgetItem* current = fTreeView->currentItem();
    QTreeWidgetItem* previous = PrevNode(current);
    if (previous == current)
        return false;
    SelectNode(previous);
    return true;
}

bool TFRM_Base_DBTree::SelectNext() {
    QTreeWidgetItem* current = fTreeView->currentItem();
    QTreeWidgetItem* next = NextNode(current);
    if (next == current)
        return false;
    SelectNode(next);
    return true;
}

bool TFRM_Base_DBTree::SelectFirstChild() {
    QTreeWidgetItem* current = fTreeView->currentItem();
    QTreeWidgetItem* child = FirstChildNode(current);
    if (child == current)
        return false;
    SelectNode(child);
    return true;
}

void TFRM_Base_DBTree::ClearCheckMarks() {
    SetEvents(false);
    QTreeWidgetItemIterator node(fTreeView);
    for (; *node; ++node)
        (*node)->setData(0, Qt::CheckStateRole, QVariant());
}

void TFRM_Base_DBTree::SetNodeChecked(QTreeWidgetItem* node, bool checked) {
    ANodeObject::Of(node)->SetChecked(checked);
}

void TFRM_Base_DBTree::SetSubtreeChecked(QTreeWidgetItem* node, bool checked) {
    ANodeObject::Of(node)->SetChecked(checked);
    for (int n = 0; n < node->childCount(); ++n)
        if (ANodeObject::Of(node->child(n))->IsChecked() != checked)
            SetSubtreeChecked(node->child(n), checked);
}

void TFRM_Base_DBTree::CurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (!fEventsOn)
        return;
    bool allow = true;
    if (OnNodeChanging && previous)
        Platform::Guard([&] { OnNodeChanging(previous, allow); });
    if (!allow) {
        const CQuiet quiet(*this);
        fTreeView->setCurrentItem(previous);
        return;
    }
    fPopupNode = current;
    const CQuiet quiet(*this);
    Platform::Guard([&] { NodeSelected(current); });
}

bool TFRM_Base_DBTree::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fTreeView && event->type() == QEvent::KeyPress && fTreeView->currentItem()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The window's keys stay the window's: Tab leads on, Escape cancels.
        if (IsWindowKey(key->key()))
            return QWidget::eventFilter(watched, event);
        Platform::Guard([&] { KeyDown(key->key(), key->modifiers()); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool TFRM_Base_DBTree::IsWindowKey(int key) {
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape;
}

void TFRM_Base_DBTree::KeyDown(int key, Qt::KeyboardModifiers modifiers) {
    QTreeWidgetItem* node = fTreeView->currentItem();
    if (modifiers.testFlags(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier)) {
        if (TFRM_Base_DBFrame* frame = ANodeObject::Of(node)->DataModule()->GetFrame())
            DB::ExecuteTestSupport(frame->fDS_Main, key, modifiers);
        return;
    }
    const auto select = [this](QTreeWidgetItem* target) {
        if (!target || target == fTreeView->currentItem())
            return false;
        ExpandParents(target);
        fTreeView->setCurrentItem(target);
        return true;
    };
    switch (key) {
    case Qt::Key_Space:
        if (OnSpaceKey)
            OnSpaceKey();
        break;
    case Qt::Key_Up:
        if (!select(PrevNode(node)))
            select(node->parent());
        break;
    case Qt::Key_Left:
        select(node->parent());
        break;
    case Qt::Key_Right:
        if (!select(FirstChildNode(node)))
            select(NextNode(node));
        break;
    case Qt::Key_Down:
        select(NextNode(node));
        break;
    case Qt::Key_Plus:
        ExpandNode(node);
        break;
    case Qt::Key_Minus:
        node->setExpanded(false);
        break;
    default:
        // Every other key is the tree's own.
        break;
    }
    Platform::ProcessMessages();
    if (OnTreeKey)
        OnTreeKey(fTreeView, this);
}
