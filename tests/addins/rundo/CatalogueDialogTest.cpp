#include "tests/addins/rundo/Fixture.h"

#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "tests/support/Dialogs.h"

#include <QTabWidget>
#include <QToolButton>

namespace {

bool IsPageShown(::Test::Form& dialog, const QString& page) {
    auto* pages = dialog.Find<QTabWidget>("FPageControl");
    return pages->isTabVisible(pages->indexOf(dialog.Find<QWidget>(page)));
}

/// Presses a button of a detail page's navigator.
void Navigate(::Test::Form& dialog, const QString& navigator, ENavigateButton button) {
    dialog.Find<TCTL_DBNavigator>(navigator)->Button(button)->click();
    ::Test::Settle();
}

class CatalogueDialog : public RundoUnit {
protected:
    void SetUp() override {
        RundoUnit::SetUp();
        fStable = Given("THA_QUESTION", {{"F_DSGN", "Steht die Leiter sicher?"}});
    }

    DB::TID fStable = 0;
};

TEST_F(CatalogueDialog, ANewObjectClassListsQuestionsOnceItIsNamedAndCancelKeepsNoneOfIt) {
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm);
        InNextDialog([&](::Test::Form& dialog) {
            EXPECT_EQ(dialog.Title(), "Objektklasse");
            EXPECT_FALSE(IsPageShown(dialog, "fTabSheet_Questions")) << "not before it is named";
            dialog.Type("fDBEd_Dsgn", "Leiter");
            ASSERT_TRUE(IsPageShown(dialog, "fTabSheet_Questions"));
            dialog.Page("Fragen");
            InNextDialog([](::Test::Form& chooser) { chooser.DoubleClickRow("Steht die Leiter sicher?"); });
            Navigate(dialog, "fDBNavigator_Questions", kNB_Insert);
            EXPECT_THAT(dialog.Rows("FDBGrid_Questions").value(0), Contains("Steht die Leiter sicher?"));
            // The same question twice is refused.
            InNextDialog([](::Test::Form& chooser) { chooser.DoubleClickRow("Steht die Leiter sicher?"); });
            Navigate(dialog, "fDBNavigator_Questions", kNB_Insert);
            EXPECT_EQ(dialog.Rows("FDBGrid_Questions").size(), 1);
            dialog.Screenshot("ObjectClassDialog");
            if (!confirm)
                AnswerNext(kMR_Yes); // The name goes.
            dialog.Press(confirm ? "FBtnOK" : "FBtnCancel");
        });
        gDM_ObjectClass->DLG_InsertRecord();
        EXPECT_EQ(Count("THA_OBJECT_CLASS where F_DSGN = 'Leiter'"), confirm ? 1 : 0);
        EXPECT_EQ(Count("THA_QUESTION_LIST where K_QUESTION_ID = ?", fStable), confirm ? 1 : 0);
    }
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("bereits zugeordnet"), HasSubstr("nicht gespeichert"),
                                            HasSubstr("bereits zugeordnet")));
}

TEST_F(CatalogueDialog, AQuestionKeepsOnlyTheAnswersWhoseDialogsWereConfirmedAndDuplicatesThem) {
    Settings().WriteString("Riskindicator", "true");
    InNextDialog([&](::Test::Form& question) {
        EXPECT_TRUE(IsPageShown(question, "fTabSheet_Answers"));
        question.Page("Antworten");
        InNextDialog([](::Test::Form& answer) {
            EXPECT_EQ(answer.Title(), "Antwort");
            EXPECT_FALSE(IsPageShown(answer, "fTabSheet_SecurityMeasures"));
            answer.Press("FBtnCancel");
        });
        // The key Insert in the grid does what the navigator's button does.
        question.Focus("FDBGrid_Answers");
        question.Key("Einfg");
        EXPECT_TRUE(question.Rows("FDBGrid_Answers").isEmpty()) << "a cancelled answer is not kept";

        InNextDialog([](::Test::Form& answer) {
            EXPECT_TRUE(answer.IsVisible("Risikokennzahl vorher"));
            answer.Type("fDBEd_Dsgn", "Ja");
            answer.Type("Risikokennzahl vorher", "3");
            answer.Screenshot("AnswerDialog");
            answer.Press("FBtnOK");
        });
        Navigate(question, "fDBNavigator_Answers", kNB_Insert);
        InNextDialog([](::Test::Form& copy) { copy.Press("FBtnOK"); });
        question.Press("FSBtn_Dup");
        // The answers sort by the column that the user has chosen.
        auto* grid = question.Find<TCTL_DBGrid>("FDBGrid_Answers");
        grid->SetSelectedField(grid->DataSource()->DataSet()->FieldByName("F_DSGN"));
        ::Test::Settle();
        for (const auto& [button, first] : {std::pair{"fBtn_SortDesc", "Ja - Kopie"}, {"fBtn_SortAsc", "Ja"}}) {
            ASSERT_TRUE(question.IsEnabled(button));
            EXPECT_EQ(question.Find<QToolButton>(button)->toolTip(), "Aktuelles Feld sortieren");
            question.Press(button);
            EXPECT_THAT(question.Rows("FDBGrid_Answers").value(0), Contains(first)) << button;
        }
        // And the user finds one by a part of its name.
        grid->DataSource()->DataSet()->First();
        ASSERT_EQ(grid->DataSource()->DataSet()->FieldByName("F_DSGN")->AsString(), "Ja");
        InNextDialog([](::Test::Form& find) {
            find.Type("Suchen nach", "kopie");
            find.Key("Eingabe");
            find.Key("Esc");
        });
        question.Press("fBtn_Find");
        EXPECT_EQ(grid->DataSource()->DataSet()->FieldByName("F_DSGN")->AsString(), "Ja - Kopie");
        question.Screenshot("QuestionDialog");
        question.Press("FBtnOK");
    });
    EXPECT_TRUE(gDM_Question->DLG_EditRecordWithID(fStable));
    EXPECT_EQ(Count("THA_ANSWER where K_OWNER_ID = ?", fStable), 2);
    EXPECT_EQ(Value("F_RISKINDICATOR_PRE from THA_ANSWER where F_DSGN = 'Ja'").ToInt(), 3);
    EXPECT_EQ(Count("THA_ANSWER where F_DSGN = 'Ja - Kopie'"), 1);
    EXPECT_EQ(Value("F_ITEM_NO from THA_ANSWER where F_DSGN = 'Ja'").ToInt(), 1) << "after the cancelled one";
}

TEST_F(CatalogueDialog, ADuplicateThatCannotBeStoredStaysInItsDialogAndTakesTheQuestionsAlongOnceItIs) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter - Kopie"}});
    Given("THA_QUESTION_LIST", {{"K_OBJECT_CLASS_ID", ladder}, {"K_QUESTION_ID", fStable}, {"F_ITEM_NO", 1}});
    ASSERT_TRUE(gDM_ObjectClass->LocateID(ladder));
    InNextDialog([](::Test::Form& copy) {
        EXPECT_EQ(copy.Text("fDBEd_Dsgn"), "Leiter - Kopie");
        copy.Press("FBtnOK");
        ASSERT_TRUE(copy.IsOpen()) << "the name is taken";
        copy.Type("fDBEd_Dsgn", "Anlegeleiter");
        copy.Press("FBtnOK");
    });
    gDM_ObjectClass->DLG_DupRecord();
    const DB::TID copy = Value("K_ID from THA_OBJECT_CLASS where F_DSGN = 'Anlegeleiter'").ToInt64();
    EXPECT_EQ(Count("THA_QUESTION_LIST where K_OBJECT_CLASS_ID = ? and K_QUESTION_ID = ?", copy, fStable), 1);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("bereits")));
}

TEST_F(CatalogueDialog, AMeasureWithoutPrecedenceIsStoredWithTheFirst) {
    const DB::TID check = Given("THA_SECURITYMEASURE", {{"F_DSGN", "Vor Gebrauch prüfen"}, {"K_PRECEDENCE_ID", 0}});
    InNextDialog([](::Test::Form& measure) {
        EXPECT_EQ(measure.Title(), "Schutzmaßnahmendefinition");
        measure.Screenshot("SecurityMeasureDialog");
        measure.Type("fDBEd_Dsgn", "Vor jedem Gebrauch prüfen");
        measure.Press("FBtnOK");
    });
    EXPECT_TRUE(gDM_SecurityMeasure->DLG_EditRecordWithID(check));
    EXPECT_EQ(Value("K_PRECEDENCE_ID from THA_SECURITYMEASURE where K_ID = ?", check).ToInt(), 1);
}

} // namespace
