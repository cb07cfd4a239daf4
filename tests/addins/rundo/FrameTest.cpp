#include "tests/addins/rundo/Fixture.h"

#include "Data/Controls/TCTL_DBEdit.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/FRM_Base_DBFrame.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

/// A frame of object classes with one required designation and one free field.
class TFRM_Sample : public TFRM_Base_DBFramePC {
public:
    explicit TFRM_Sample(TDM_ATable* dataModule) : TFRM_Base_DBFramePC(dataModule) {
        auto* form = new QFormLayout(fTS_Main);
        fDBEd_Dsgn = new TCTL_DBEdit(fTS_Main);
        fDBEd_Dsgn->setObjectName("fDBEd_Dsgn");
        fDBEd_Dsgn->SetDataField("F_DSGN");
        fDBEd_Dsgn->SetDataSource(fDS_Main);
        auto* label = new QLabel("&Bezeichnung:", fTS_Main);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setBuddy(fDBEd_Dsgn);
        form->addRow(label, fDBEd_Dsgn);
        fDBEd_Memo = new TCTL_DBEdit(fTS_Main);
        fDBEd_Memo->SetDataField("F_MEMO");
        fDBEd_Memo->SetDataSource(fDS_Main);
        form->addRow("Hinweise:", fDBEd_Memo);
    }

    using TFRM_Base_DBFramePC::SetTabStop;

    TCTL_DBEdit* fDBEd_Dsgn;
    TCTL_DBEdit* fDBEd_Memo;
    int Shown = 0;

protected:
    void DoShowRecord() override { ++Shown; }
    void CheckRecord() override { CheckRequiredEdit(fDBEd_Dsgn); }
};

struct CFrameEvents {
    int Started = 0, Posted = 0, Ended = 0;

    void Hand(TFRM_Base_DBFrame& frame) {
        frame.OnEditStarted = [this] { ++Started; };
        frame.OnRecordPosted = [this] { ++Posted; };
        frame.OnEditEnded = [this] { ++Ended; };
    }
};

using RecordFrame = RundoUnit;

TEST_F(RecordFrame, HooksTheDatasetWhileInAWindowAndGivesItsHandlersBack) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    TDataSet* dataSet = gDM_ObjectClass->GetMainDataSet();
    int ownPosts = 0;
    dataSet->AfterPost = [&](TDataSet*) { ++ownPosts; };

    QWidget window;
    new QVBoxLayout(&window);
    window.resize(500, 300);
    window.show();
    TFRM_Sample frame(&*gDM_ObjectClass);
    frame.SetParent(&window);
    // Activated twice, the frame still knows the dataset's own handler.
    frame.Activate();
    CFrameEvents events;
    events.Hand(frame);
    frame.ShowRecord(ladder);
    EXPECT_EQ(frame.fDBEd_Dsgn->text(), "Leiter");
    EXPECT_EQ(frame.GetCaption(), frame.fPageControl->tabText(0));
    Form(&window).Screenshot("RecordFrame");

    dataSet->Edit();
    frame.fDBEd_Dsgn->setText("Stehleiter");
    frame.fDBEd_Dsgn->StoreInput();
    dataSet->Post();
    EXPECT_EQ(Value("F_DSGN from THA_OBJECT_CLASS where K_ID = ?", ladder).ToString(), "Stehleiter");
    EXPECT_EQ(events.Started, 1);
    EXPECT_EQ(events.Posted, 1);
    EXPECT_EQ(ownPosts, 1);

    // An empty designation is refused before the post, with the field's label, and the edit is marked.
    dataSet->Edit();
    frame.fDBEd_Dsgn->setText("  ");
    EXPECT_THROW(dataSet->Post(), EDatabaseError);
    EXPECT_TRUE(dataSet->IsEditing());
    EXPECT_THAT(frame.fDBEd_Dsgn->styleSheet().toStdString(), HasSubstr("yellow"));
    dataSet->Cancel();
    EXPECT_EQ(events.Ended, 1);

    frame.SetParent(nullptr);
    EXPECT_FALSE(frame.IsActive());
    dataSet->Edit();
    dataSet->SetFieldValue("F_DSGN", "Anlegeleiter");
    dataSet->Post();
    EXPECT_EQ(ownPosts, 2);
    EXPECT_EQ(events.Posted, 1);
}

TEST_F(RecordFrame, AsksAboutPendingChangesWhenTakenOutOfItsWindow) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    TDataSet* dataSet = gDM_ObjectClass->GetMainDataSet();
    QWidget window;
    new QVBoxLayout(&window);
    window.show();
    TFRM_Sample frame(&*gDM_ObjectClass);

    struct CCase {
        const char* Confirmation;
        EModalResult Answer;
        const char* Stored;
    };
    for (const CCase& test : {CCase{"true", kMR_Yes, "Stehleiter"}, CCase{"true", kMR_No, "Stehleiter"},
                              CCase{"false", kMR_None, "Stehleiter"}}) {
        SCOPED_TRACE(test.Confirmation);
        P_RU::Settings().WriteString("Confirmation", test.Confirmation);
        frame.SetParent(&window);
        frame.ShowRecord(ladder);
        dataSet->Edit();
        dataSet->SetFieldValue("F_DSGN", test.Answer == kMR_Yes ? "Stehleiter" : "Klappleiter");
        if (test.Answer != kMR_None)
            AnswerNext(test.Answer);
        frame.SetParent(nullptr);
        EXPECT_FALSE(dataSet->IsEditing());
        EXPECT_EQ(gDM_ObjectClass->GetDesignation(ladder), test.Stored);
    }
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("gespeichert werden"), HasSubstr("gespeichert werden")));
}

TEST_F(RecordFrame, APostedScratchRowIsARecordOfItsOwn) {
    QWidget window;
    new QVBoxLayout(&window);
    window.show();
    TFRM_Sample frame(&*gDM_Category);
    frame.SetParent(&window);
    const DB::TID scratch = gDM_Category->RecordTmpInit(-1, -1);
    ASSERT_GT(scratch, 0);
    frame.ShowRecord(scratch);
    TDataSet* dataSet = frame.GetDataSet();
    ASSERT_EQ(DB::GetID(dataSet, "K_ID"), scratch);
    dataSet->Edit();
    dataSet->SetFieldValue("F_DSGN", "Tritt");
    dataSet->Post();
    EXPECT_EQ(gDM_Category->TmpRecordID(), -1);
    frame.SetParent(nullptr);
    EXPECT_EQ(gDM_Category->GetDesignation(scratch), "Tritt");
}

TEST_F(RecordFrame, HoldsTheRecordsLockWhileTheFocusIsInside) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* outside = new QLineEdit(&window);
    layout->addWidget(outside);
    window.show();
    TFRM_Sample frame(&*gDM_ObjectClass);
    frame.SetParent(&window);
    frame.ShowRecord(ladder);
    window.activateWindow();
    frame.fDBEd_Dsgn->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(frame.LockedRecordID(), ladder);
    outside->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(frame.LockedRecordID(), 0);
}

TEST_F(RecordFrame, KeepsControlsThatNoLayoutPlacesInsideTheirParent) {
    QWidget window;
    new QVBoxLayout(&window);
    TFRM_Sample frame(&*gDM_ObjectClass);
    frame.SetParent(&window);
    window.resize(400, 300);
    window.show();
    auto* loose = new QLineEdit(frame.fTS_Main);
    auto* wide = new QLineEdit(frame.fTS_Main);
    loose->setGeometry(3, 10, 50, 20);
    wide->setGeometry(20, 40, 2000, 20);
    loose->show();
    wide->show();
    frame.ArrangeControls(&frame);
    EXPECT_EQ(loose->x(), 8);
    EXPECT_EQ(wide->geometry().right() + 1, frame.fTS_Main->width() - 8);
}

TEST_F(RecordFrame, ItsButtonsGoFromRequiredFieldToRequiredFieldAndOnToTheNextPage) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    QWidget window;
    new QVBoxLayout(&window);
    window.resize(500, 300);
    TFRM_Sample frame(&*gDM_ObjectClass);
    // A second page, with a free field and a required one; a page without a tab stop is passed over.
    const auto addPage = [&](const QString& caption, bool tabStop) {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        form->addRow("Frei:", new QLineEdit);
        auto* required = new QLineEdit;
        required->setObjectName(caption);
        auto* label = new QLabel("Pflicht:");
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        label->setBuddy(required);
        form->addRow(label, required);
        frame.fPageControl->addTab(page, caption);
        TFRM_Sample::SetTabStop(page, tabStop);
        return required;
    };
    addPage("Ohne", false);
    QLineEdit* second = addPage("Zweite", true);
    frame.SetParent(&window);
    window.show();
    frame.ShowRecord(ladder);
    Form shown(&window);

    // The first press finds the first required field, the next one the required field of the next page.
    for (QWidget* expected : std::initializer_list<QWidget*>{frame.fDBEd_Dsgn, second}) {
        shown.Press("Nächstes Pflichtfeld");
        EXPECT_EQ(QApplication::focusWidget(), expected);
    }
    shown.Press("Voriges Pflichtfeld");
    EXPECT_EQ(QApplication::focusWidget(), frame.fDBEd_Dsgn);
    EXPECT_EQ(frame.fPageControl->currentWidget(), frame.fTS_Main);
    shown.Screenshot("RecordFrameRequiredFields");
}

/// A category module that shows its records in the sample frame.
class TDM_FramedCategory : public TDM_Category {
public:
    using TDM_Category::TDM_Category;
    int FramesMade = 0;

protected:
    std::unique_ptr<TFRM_Base_DBFrame> NewFrame() override {
        ++FramesMade;
        return std::make_unique<TFRM_Sample>(this);
    }
};

TEST_F(RecordFrame, AModuleMakesOneFrameAndFreesItBeforeItsScratchRow) {
    QWidget window;
    new QVBoxLayout(&window);
    window.show();
    QPointer<TFRM_Base_DBFrame> frame;
    DB::TID scratch = -1;
    {
        TDM_FramedCategory dataModule(nullptr);
        dataModule.AfterConstruction();
        EXPECT_EQ(dataModule.GetFrame(), nullptr);
        frame = dataModule.GetOrCreateFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(dataModule.GetOrCreateFrame(), frame);
        EXPECT_EQ(dataModule.FramesMade, 1);

        frame->SetParent(&window);
        scratch = dataModule.RecordTmpInit(-1, -1);
        ASSERT_GT(scratch, 0);
        frame->ShowRecord(scratch);
        // Cancelling ends the frame's work without a question, and the frame stays in its window.
        frame->GetDataSet()->Edit();
        frame->GetDataSet()->SetFieldValue("F_DSGN", "Tritt");
        dataModule.CancelFrame();
        EXPECT_FALSE(frame->IsActive());
        EXPECT_EQ(frame->parentWidget(), &window);
    }
    // The frame went with its module, out of the window, and the scratch row is free again.
    EXPECT_TRUE(frame.isNull());
    EXPECT_TRUE(window.findChildren<TFRM_Base_DBFrame*>().isEmpty());
    EXPECT_TRUE(TakeMessages().empty());
    EXPECT_EQ(gDM_Category->GetDesignation(scratch), "-");
}

} // namespace
