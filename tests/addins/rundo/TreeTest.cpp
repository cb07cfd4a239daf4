#include "tests/addins/rundo/Fixture.h"

#include "VXRO/Classes.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/Catalog/FRM_Tree_Catalog.h"

#include <QTest>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

/// The catalogue tree in a window of its own, on a class with two questions, one of them with two answers.
class CatalogueTree : public RundoUnit {
protected:
    void SetUp() override {
        RundoUnit::SetUp();
        const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
        const DB::TID dry = Given("THA_QUESTION", {{"F_DSGN", "Ist sie trocken?"}});
        const DB::TID stable = Given("THA_QUESTION", {{"F_DSGN", "Steht sie sicher?"}});
        for (const DB::TID question : {dry, stable})
            Given("THA_QUESTION_LIST", {{"K_OBJECT_CLASS_ID", ladder}, {"K_QUESTION_ID", question}});
        Given("THA_ANSWER", {{"K_OWNER_ID", stable}, {"F_DSGN", "Ja"}});
        Given("THA_ANSWER", {{"K_OWNER_ID", stable}, {"F_DSGN", "Nein"}});
        new QVBoxLayout(&fWindow);
        fTree = new TFRM_Tree_Catalog(&fWindow);
        fWindow.layout()->addWidget(fTree);
        fWindow.show();
        fTree->Reload();
    }

    QTreeWidgetItem* Node(const QString& text) const {
        const QList<QTreeWidgetItem*> found = fTree->fTreeView->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        return found.isEmpty() ? nullptr : found.first();
    }
    QString Selected() const { return fTree->fTreeView->currentItem()->text(0); }
    void Press(Qt::Key key) {
        QTest::keyClick(fTree->fTreeView, key);
        ::Test::Settle();
    }

    QWidget fWindow;
    TFRM_Base_DBTree* fTree = nullptr;
};

TEST_F(CatalogueTree, MovesByTheKeysAsTheLevelsGoAndSwallowsTheOthers) {
    ASSERT_EQ(Selected(), "Leiter");
    EXPECT_EQ(Node("Ja")->childCount(), 0) << "an answer's measures are read when its question opens";

    struct CStep {
        Qt::Key Key;
        const char* Selected;
    };
    // Right on a leaf goes on as Down, Up on a first child as Left.
    for (const CStep& step :
         {CStep{Qt::Key_Right, "Ist sie trocken?"}, CStep{Qt::Key_Right, "Steht sie sicher?"},
          CStep{Qt::Key_Right, "Ja"}, CStep{Qt::Key_Down, "Nein"}, CStep{Qt::Key_Up, "Ja"},
          CStep{Qt::Key_Up, "Steht sie sicher?"}, CStep{Qt::Key_Left, "Leiter"}, CStep{Qt::Key_N, "Leiter"}}) {
        Press(step.Key);
        EXPECT_EQ(Selected(), step.Selected) << QKeySequence(step.Key).toString().toStdString();
    }
    EXPECT_TRUE(Node("Steht sie sicher?")->isExpanded()) << "the way to a node opens";
}

TEST_F(CatalogueTree, ACheckedNodeChecksItsOwnersUntilItsLastCheckedSiblingIsUnchecked) {
    fTree->ExpandNode(Node("Steht sie sicher?"));
    const auto checked = [this](const QString& text) { return P_RU::ANodeObject::Of(Node(text))->IsChecked(); };
    fTree->SetNodeChecked(Node("Ja"), true);
    fTree->SetNodeChecked(Node("Nein"), true);
    EXPECT_TRUE(checked("Steht sie sicher?"));
    EXPECT_TRUE(checked("Leiter"));
    fTree->SetNodeChecked(Node("Ja"), false);
    EXPECT_TRUE(checked("Leiter")) << "one answer is still checked";
    fTree->SetNodeChecked(Node("Nein"), false);
    EXPECT_FALSE(checked("Steht sie sicher?"));
    EXPECT_FALSE(checked("Leiter"));

    fTree->SetSubtreeChecked(Node("Leiter"), true);
    EXPECT_TRUE(checked("Ist sie trocken?") && checked("Nein"));
    fTree->ClearCheckMarks();
    EXPECT_FALSE(checked("Leiter") || checked("Ja"));
}

TEST_F(CatalogueTree, FindsANodeByTextOrKeyAndReadsTheLevelsOnTheWay) {
    const DB::TID no = Value("K_ID from THA_ANSWER where F_DSGN = 'Nein'").ToInt64();
    QTreeWidgetItem* found = fTree->FindNodeByText(nullptr, "sicher", VXRO::kHAQuestionList);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->text(0), "Steht sie sicher?");
    EXPECT_EQ(fTree->FindNodeByText(nullptr, "Nein", VXRO::kHAQuestionList), nullptr) << "an answer is no question";

    fTree->ClearTree();
    fTree->LoadAll();
    ASSERT_TRUE(fTree->SelectByKey(VXRO::kHAAnswer, no));
    EXPECT_EQ(Selected(), "Nein");
    EXPECT_TRUE(fTree->fTreeView->currentItem()->parent()->isExpanded());
    EXPECT_EQ(fTree->GetRootID(), Value("K_ID from THA_OBJECT_CLASS where F_DSGN = 'Leiter'").ToInt64());
    EXPECT_FALSE(fTree->SelectByKey(VXRO::kHAAnswer, -1));
}

} // namespace
