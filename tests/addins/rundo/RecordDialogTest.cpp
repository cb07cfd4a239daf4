#include "tests/addins/rundo/Fixture.h"

#include "BTL/FormCreator.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/DLG_Base_DBFormPC.h"
#include "tests/support/Dialogs.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QTabWidget>

namespace {

/// A category dialog: the designation on the first page, the notes on a second.
class TDLG_SampleCategory : public TBase_DBFormPC {
public:
    explicit TDLG_SampleCategory(QObject* /*owner*/)
        : TBase_DBFormPC(&*gDM_Category, "DLG_SampleCategory", "&Kategorie", 23002200) {
        auto* form = new QFormLayout(FTabSheet);
        fDBEd_Dsgn = new TCTL_DBEdit(FTabSheet);
        fDBEd_Dsgn->setObjectName("fDBEd_Dsgn");
        fDBEd_Dsgn->SetDataField("F_DSGN");
        fDBEd_Dsgn->SetDataSource(FDataSource);
        form->addRow("&Bezeichnung:", fDBEd_Dsgn);
        auto* memo = new TCTL_DBEdit;
        memo->setObjectName("fDBEd_Memo");
        memo->SetDataField("F_MEMO");
        memo->SetDataSource(FDataSource);
        AddPage("&Hinweise", memo);
    }

    TCTL_DBEdit* fDBEd_Dsgn;
    int Saved = 0, Cancelled = 0;

protected:
    void SaveRecord() override {
        CheckRequiredEdit(fDBEd_Dsgn);
        ++Saved;
    }
    void CancelRecord() override { ++Cancelled; }
};

BTL::GAuto_FormCreator<TDLG_SampleCategory> gDLG_SampleCategory;

/// Gives the category module the sample as its dialog, as a module gives its own.
struct CDialogSetter : TDM_Category {
    static void Set() {
        void (TBase_DB::*set)(BTL::GAuto_FormCreator<TDLG_SampleCategory>&) =
            &CDialogSetter::SetDialogForm<TDLG_SampleCategory>;
        (static_cast<TBase_DB&>(*gDM_Category).*set)(gDLG_SampleCategory);
    }
};

class RecordDialog : public RundoUnit {
protected:
    static void UseSampleDialog() { CDialogSetter::Set(); }
};

TEST_F(RecordDialog, LeavingTheFirstPageStoresTheRecordAndTheDialogComesBackOnTheLastPage) {
    const DB::TID ladder = Given("THA_CATEGORY", {{"F_DSGN", "Leiter"}});
    UseSampleDialog();

    ::Test::InNextDialog([](::Test::Form& dialog) {
        EXPECT_EQ(dialog.Title(), "Kategorie");
        dialog.Type("fDBEd_Dsgn", "Tritt");
        dialog.Page("Hinweise");
        // The page change has stored the designation; the dialog goes on editing the record.
        EXPECT_EQ(gDM_Category->GetDLG_DataSet()->State(), kDS_Edit);
        EXPECT_EQ(dialog.Window()->findChild<QTabWidget*>("FPageControl")->currentIndex(), 1);
        ::Test::AnswerNext(kMR_Yes);
        dialog.Press("FBtnCancel");
    });
    EXPECT_FALSE(gDM_Category->DLG_EditRecordWithID(ladder));
    EXPECT_EQ(gDLG_SampleCategory->Cancelled, 1);
    EXPECT_EQ(gDLG_SampleCategory->Saved, 0);
    EXPECT_EQ(gDM_Category->GetDesignation(ladder), "Leiter") << "cancelling undoes the stored page change";

    ::Test::InNextDialog([](::Test::Form& dialog) {
        EXPECT_EQ(dialog.Window()->findChild<QTabWidget*>("FPageControl")->currentIndex(), 1);
        dialog.Page("Kategorie");
        dialog.Type("fDBEd_Dsgn", "Tritt");
        dialog.Press("FBtnOK");
    });
    EXPECT_TRUE(gDM_Category->DLG_EditRecordWithID(ladder));
    EXPECT_EQ(gDLG_SampleCategory->Saved, 1);
    EXPECT_EQ(gDM_Category->GetDesignation(ladder), "Tritt");
}

TEST_F(RecordDialog, ARefusedRecordKeepsTheDialogOnTheFirstPageAndANewOneStartsThere) {
    const DB::TID ladder = Given("THA_CATEGORY", {{"F_DSGN", "Leiter"}});
    UseSampleDialog();
    ::Test::InNextDialog([](::Test::Form& dialog) {
        dialog.Page("Hinweise");
        dialog.Press("FBtnOK");
    });
    ASSERT_TRUE(gDM_Category->DLG_EditRecordWithID(ladder));

    ::Test::InNextDialog([](::Test::Form& dialog) {
        auto* pages = dialog.Window()->findChild<QTabWidget*>("FPageControl");
        EXPECT_EQ(pages->currentIndex(), 0) << "a new record starts on the first page";
        dialog.Page("Hinweise");
        EXPECT_EQ(pages->currentIndex(), 0) << "a record without designation cannot leave the first page";
        dialog.Type("fDBEd_Dsgn", "Tritt");
        dialog.Page("Hinweise");
        ASSERT_EQ(pages->currentIndex(), 1);
        dialog.Window()->findChild<QLineEdit*>("fDBEd_Dsgn")->setText("");
        dialog.Press("FBtnOK");
        EXPECT_EQ(pages->currentIndex(), 0) << "the refused required field turns back to its page";
        EXPECT_TRUE(dialog.Window()->isVisible());
        dialog.Type("fDBEd_Dsgn", "Tritt");
        dialog.Press("FBtnOK");
    });
    const DB::TID step = gDM_Category->DLG_InsertRecord();
    EXPECT_NE(step, 0);
    EXPECT_EQ(gDM_Category->GetDesignation(step), "Tritt");
    ::Test::TakeMessages();
}

} // namespace
