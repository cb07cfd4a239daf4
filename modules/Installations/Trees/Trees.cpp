#include "modules/Installations/Trees/Trees.h"

#include "Base/Modules/ElecInstModule.h"
#include "Base/Services/Numbers.h"
#include "Base/Tables/TableManager.h"
#include "VXRO/Classes.h"
#include "ui_DLG_Tree.h"

#include <QTreeWidgetItemIterator>

BTL::GAuto_FormCreator<TDB_EI_Tree> gDB_EI_Tree;
BTL::GAuto_FormCreator<TEI_DLG_Tree> gEI_DLG_Tree;

namespace {

using namespace VX;

/// The kind of part whose counter and format number the trees.
constexpr int kTreeNumberKind = 0;
constexpr int kDataSetRole = Qt::UserRole;
constexpr int kRecordIDRole = Qt::UserRole + 1;

void Number(TDataSet* tree) {
    const DB::TID facility = DB::GetID(tree, "K_FACILITY_ID");
    if (facility != 0 && tree->FieldByName("F_NO")->AsString().isEmpty())
        tree->SetFieldValue("F_NO", GenEI_NodeNo(facility, kTreeNumberKind));
}

/// Numbers a new tree at once where its installation is known, as it is for one entered in the installation's dialog.
class CTreeTabMgr : public ATableManager {
public:
    CTreeTabMgr() : ATableManager(VXRO::kEI_FacilityTree, "K_ID", "F_NO") {}

    void InitRecordAfterInsert(TDataSet* dataSet) override { Number(dataSet); }
    void InitRecordAfterDup(TDataSet* dataSet) override {
        dataSet->FieldByName("F_NO")->Clear();
        Number(dataSet);
    }
};

CTreeTabMgr gManager;

} // namespace

TDB_EI_Tree::TDB_EI_Tree(QObject* owner) : TBase_DB(owner, &gManager, VXRO::kEI_FacilityTree) {
    SetDialogForm(gEI_DLG_Tree);
}

void TDB_EI_Tree::BeforePost(TDataSet* dataSet) {
    Number(dataSet);
    TBase_DB::BeforePost(dataSet);
}

TEI_DLG_Tree::TEI_DLG_Tree(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_EI_Tree.CreateForm(), 0), fUi(std::make_unique<Ui::EI_DLG_Tree>()) {
    SetupContent(*fUi);
    AddMemoPage("F_MEMO");
    Platform::Connect(FDataSource, &TDataSource::DataChanged, this, [this](TField*) { ShowRootText(); });
}

TEI_DLG_Tree::~TEI_DLG_Tree() = default;

void TEI_DLG_Tree::FormShow() {
    TBase_DbDLG_PageControl::FormShow();
    RebuildTree(0);
}

// The tree views

bool TEI_DLG_Tree::IsShowingRecord() const {
    return FDataSource->ActiveDataSet() != nullptr;
}

QTreeWidget* TEI_DLG_Tree::TreeView(int number) const {
    return number == 0 && IsShowingRecord() ? fUi->fTV_Tree : nullptr;
}

std::vector<QTreeWidgetItem*> TEI_DLG_Tree::Nodes(int treeView) const {
    std::vector<QTreeWidgetItem*> nodes;
    if (QTreeWidget* view = TreeView(treeView))
        for (QTreeWidgetItemIterator node(view); *node; ++node)
            nodes.push_back(*node);
    return nodes;
}

QTreeWidgetItem* TEI_DLG_Tree::NodeAt(int treeView, int place) const {
    const auto nodes = Nodes(treeView);
    return place >= 0 && place < static_cast<int>(nodes.size()) ? nodes[place] : nullptr;
}

QTreeWidgetItem* TEI_DLG_Tree::Find(int treeView, int dataSetNo, int after, DB::TID recordID) const {
    const auto nodes = Nodes(treeView);
    for (int place = std::max(after + 1, 0); place < static_cast<int>(nodes.size()); ++place) {
        const QTreeWidgetItem* node = nodes[place];
        if ((dataSetNo == kTDS_None || node->data(0, kDataSetRole).toInt() == dataSetNo) &&
            node->data(0, kRecordIDRole).toLongLong() == recordID)
            return nodes[place];
    }
    return nullptr;
}

TDataSet* TEI_DLG_Tree::DataSetOf(const QTreeWidgetItem* node) const {
    return node && node->data(0, kDataSetRole).toInt() == kTDS_Tree ? getDataSet() : nullptr;
}

void TEI_DLG_Tree::RebuildTree(int treeView) {
    QTreeWidget* view = TreeView(treeView);
    if (!view)
        return;
    view->clear();
    auto* root = new QTreeWidgetItem(view);
    root->setData(0, kDataSetRole, kTDS_Tree);
    root->setData(0, kRecordIDRole, QVariant::fromValue(DataModule()->GetRecordID(getDataSet())));
    root->setIcon(0, QIcon::fromTheme("network-server"));
    view->setCurrentItem(root);
    ShowRootText();
}

void TEI_DLG_Tree::ShowRootText() {
    if (QTreeWidgetItem* root = fUi->fTV_Tree->topLevelItem(0); root && IsShowingRecord()) {
        const QString text =
            (getDataSet()->FieldByName("F_NO")->AsString() + ' ' + getDataSet()->FieldByName("F_DSGN")->AsString());
        root->setText(0, text.trimmed().isEmpty() ? "Neuer Anlagenbaum" : text.simplified());
    }
}

// The add-ins' commands

void TEI_DLG_Tree::ExecCommand(int command, void* data, void* arguments) {
    // Without a record the presets are the truth.
    if (!IsShowingRecord())
        return;
    const auto answer = [data](auto value) { *static_cast<decltype(value)*>(data) = value; };
    const auto place = [arguments] { return *static_cast<const CEI_NodePlace*>(arguments); };
    const auto number = [](void* pointer) { return *static_cast<const std::int32_t*>(pointer); };
    QTreeWidgetItem* const current = fUi->fTV_Tree->currentItem();

    switch (command) {
    case kTC_IsTestReportMode:
    case kTC_IsLPSMode:
        return answer(false);
    case kTC_GetCurTreeView:
        return answer(TreeView(0));
    case kTC_GetCurTreeViewNo:
        return answer(std::int32_t{0});
    case kTC_GetCurNode:
        return answer(current);
    case kTC_GetCurNode2:
        return answer(number(arguments) == 0 ? current : nullptr);
    case kTC_GetCurDataSetNo:
        return answer(std::int32_t{current ? current->data(0, kDataSetRole).toInt() : kTDS_None});
    case kTC_GetCurRecordID:
        return answer(std::int64_t{current ? current->data(0, kRecordIDRole).toLongLong() : 0});
    case kTC_GetCurDataSet:
        return answer(DataSetOf(current));
    case kTC_GetTreeView:
        return answer(TreeView(number(arguments)));
    case kTC_FindNode: {
        const auto& search = *static_cast<const CEI_NodeSearch*>(arguments);
        return answer(Find(search.TreeView, search.DataSetNo, search.After, search.RecordID));
    }
    case kTC_GetNextNode:
    case kTC_GetPreviousNode: {
        const auto [treeView, node] = place();
        if (!NodeAt(treeView, node))
            return;
        return answer(NodeAt(treeView, command == kTC_GetNextNode ? node + 1 : node - 1));
    }
    case kTC_GetDataSetNo:
        if (const QTreeWidgetItem* node = NodeAt(place().TreeView, place().Node))
            answer(std::int32_t{node->data(0, kDataSetRole).toInt()});
        return;
    case kTC_GetRecordID:
        if (const QTreeWidgetItem* node = NodeAt(place().TreeView, place().Node))
            answer(std::int64_t{node->data(0, kRecordIDRole).toLongLong()});
        return;
    case kTC_ShowTreeView:
        if (QTreeWidget* view = TreeView(number(data))) {
            PageControl()->setCurrentWidget(fUi->fTS_Tree);
            view->setFocus();
        }
        return;
    case kTC_FocusNode: {
        const auto& focus = *static_cast<const CEI_NodeFocus*>(data);
        if (QTreeWidgetItem* node = NodeAt(focus.TreeView, focus.Node)) {
            node->treeWidget()->setCurrentItem(node);
            node->setExpanded(node->isExpanded() || focus.Expand != 0);
            node->treeWidget()->setFocus();
        }
        return;
    }
    case kTC_SelectNode: {
        const auto& selection = *static_cast<const CEI_NodeSelection*>(data);
        if (QTreeWidgetItem* node = NodeAt(selection.TreeView, selection.Node))
            node->setSelected(selection.Selected);
        return;
    }
    case kTC_RebuildTrees:
        return RebuildTree(0);
    case kTC_RebuildTree:
        return RebuildTree(number(data));
    default:
        return;
    }
}
