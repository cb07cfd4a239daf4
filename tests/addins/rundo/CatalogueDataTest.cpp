#include "tests/addins/rundo/Fixture.h"

#include "addins/rundo/Catalog/DataModules.h"

namespace {

using CatalogueData = RundoUnit;

/// The values of a column in the rows that a view shows, in their order.
QStringList Shown(TDataSet& rows, const QString& column) {
    QStringList values;
    DB::RefreshDataSet(&rows);
    const TField& field = *rows.FieldByName(column);
    for (int row = 0, count = rows.FetchRows(1000); row < count; ++row)
        values << rows.ValueAt(row, field).ToString();
    return values;
}

TEST_F(CatalogueData, NamesNewRecordsUniquelyAndNeverShowsTheTemplateRows) {
    EXPECT_EQ(Count("THA_OBJECT_CLASS where K_ID = -1"), 1);
    const DB::TID first = gDM_ObjectClass->InsertRecord(-1, -1);
    const DB::TID second = gDM_ObjectClass->InsertRecord(-1, -1);
    ASSERT_GT(first, 0);
    EXPECT_EQ(gDM_ObjectClass->GetDesignation(first), "Neuer Eintrag");
    EXPECT_EQ(gDM_ObjectClass->GetDesignation(second), "Neuer Eintrag (1)");
    EXPECT_THAT(Shown(*gDM_ObjectClass->GetViewDataSet(), "K_ID"), Not(Contains("-1")));

    for (TDM_ATable* module : std::initializer_list<TDM_ATable*>{&*gDM_Question, &*gDM_Answer, &*gDM_SecurityMeasure})
        EXPECT_THAT(Shown(*module->GetViewDataSet(), "K_ID"), Not(Contains("-1")));
    // The template row stays.
    EXPECT_TRUE(gDM_ObjectClass->DeleteRecord(-1, 0));
    EXPECT_EQ(Count("THA_OBJECT_CLASS where K_ID = -1"), 1);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Vorlage")));
}

TEST_F(CatalogueData, LinksARecordOnceAndNumbersTheLinks) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    const DB::TID stable = Given("THA_QUESTION", {{"F_DSGN", "Steht sie sicher?"}});
    const DB::TID dry = Given("THA_QUESTION", {{"F_DSGN", "Ist sie trocken?"}});
    EXPECT_EQ(gDM_QuestionList->InsertRecord(ladder, stable), stable);
    EXPECT_EQ(gDM_QuestionList->InsertRecord(ladder, dry), dry);
    EXPECT_EQ(Value("F_ITEM_NO from THA_QUESTION_LIST where K_QUESTION_ID = ?", dry).ToInt(), 2);
    EXPECT_EQ(gDM_QuestionList->GetDesignation(dry), "Ist sie trocken?");

    try {
        gDM_QuestionList->InsertRecord(ladder, stable);
        ADD_FAILURE() << "linked twice";
    } catch (const EDatabaseError& error) {
        EXPECT_THAT(error.what(), HasSubstr("bereits zugeordnet"));
    }
    EXPECT_EQ(Count("THA_QUESTION_LIST where K_OBJECT_CLASS_ID = ?", ladder), 2);
}

TEST_F(CatalogueData, CopiesARecordWithWhatDependsOnItUnderNamesThatAreFree) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    const DB::TID stable = Given("THA_QUESTION", {{"F_DSGN", "Steht sie sicher?"}});
    const DB::TID yes = Given("THA_ANSWER", {{"K_OWNER_ID", stable}, {"F_DSGN", "Ja"}});
    const DB::TID feet = Given("THA_SECURITYMEASURE", {{"F_DSGN", "Gummifüße"}});
    Given("THA_QUESTION_LIST", {{"K_OBJECT_CLASS_ID", ladder}, {"K_QUESTION_ID", stable}, {"F_ITEM_NO", 1}});
    Given("THA_SECURITYMEASURE_LIST", {{"K_ANSWER_ID", yes}, {"K_SECURITYMEASURE_ID", feet}, {"F_ITEM_NO", 1}});

    // The copy of an object class lists the same questions.
    const DB::TID copy = gDM_ObjectClass->DuplicateRecord(ladder, -1);
    ASSERT_NE(copy, ladder);
    EXPECT_EQ(gDM_ObjectClass->GetDesignation(copy), "Leiter - Kopie");
    EXPECT_EQ(Value("K_QUESTION_ID from THA_QUESTION_LIST where K_OBJECT_CLASS_ID = ?", copy).ToInt64(), stable);
    EXPECT_EQ(Count("THA_QUESTION where K_ID > 0"), 1);
    // A copy of the copy is not "- Kopie - Kopie".
    EXPECT_EQ(gDM_ObjectClass->GetDesignation(gDM_ObjectClass->DuplicateRecord(copy, -1)), "Leiter - Kopie (1)");

    // Copies of a question take its answers along, each answer with its measures, and no two answers share a name.
    const DB::TID question1 = gDM_Question->DuplicateRecord(stable, -1);
    const DB::TID question2 = gDM_Question->DuplicateRecord(stable, -1);
    EXPECT_EQ(gDM_Question->GetDesignation(question2), "Steht sie sicher? - Kopie (1)");
    EXPECT_EQ(Value("F_DSGN from THA_ANSWER where K_OWNER_ID = ?", question1).ToString(), "Ja - Kopie");
    EXPECT_EQ(Value("F_DSGN from THA_ANSWER where K_OWNER_ID = ?", question2).ToString(), "Ja - Kopie (1)");
    EXPECT_EQ(Count("THA_SECURITYMEASURE_LIST L join THA_ANSWER A on A.K_ID = L.K_ANSWER_ID where A.K_OWNER_ID = ?",
                    question2),
              1);
}

TEST_F(CatalogueData, ACopyIsWholeOrNoneAndTakesANameThatFitsAndIsFreeWhenItIsStored) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    const DB::TID stable = Given("THA_QUESTION", {{"F_DSGN", "Steht sie sicher?"}});
    Given("THA_QUESTION_LIST", {{"K_OBJECT_CLASS_ID", ladder}, {"K_QUESTION_ID", stable}, {"F_ITEM_NO", 1}});
    Connection.Execute("create exception E_FULL 'Die Objektklasse hat schon genug Fragen.'");
    Connection.Execute("create trigger T_FULL for THA_QUESTION_LIST before insert as begin exception E_FULL; end");
    EXPECT_EQ(gDM_ObjectClass->DuplicateRecord(ladder, -1), ladder);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("genug Fragen")));
    EXPECT_EQ(Count("THA_OBJECT_CLASS where K_ID > 0"), 1) << "the class without its questions is no copy";
    Connection.Execute("drop trigger T_FULL");

    // A name that clashes as the copy is stored, as when another workstation has just taken it, is counted past.
    Given("THA_CATEGORY", {{"F_DSGN", "Elektrik"}});
    Connection.Execute("create trigger T_CLASH for THA_OBJECT_CLASS before insert as begin "
                       "if (new.F_DSGN = 'Leiter - Kopie') then insert into THA_CATEGORY (F_DSGN) values ('Elektrik'); "
                       "end");
    EXPECT_EQ(gDM_ObjectClass->GetDesignation(gDM_ObjectClass->DuplicateRecord(ladder, -1)), "Leiter - Kopie (1)");
    Connection.Execute("drop trigger T_CLASH");

    // The designation holds 80 characters; the copy's name still ends with its suffix.
    const QString full(80, 'L');
    const DB::TID tall = Given("THA_OBJECT_CLASS", {{"F_DSGN", full}});
    const QString copy = gDM_ObjectClass->GetDesignation(gDM_ObjectClass->DuplicateRecord(tall, -1));
    EXPECT_EQ(copy, full.left(80 - 8) + " - Kopie");
    const QString second = gDM_ObjectClass->GetDesignation(gDM_ObjectClass->DuplicateRecord(tall, -1));
    EXPECT_EQ(second, full.left(80 - 12) + " - Kopie (1)");
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_F(CatalogueData, RefusesAnAnswerNameThatAnotherQuestionsAnswerBears) {
    const DB::TID stable = Given("THA_QUESTION", {{"F_DSGN", "Steht sie sicher?"}});
    const DB::TID dry = Given("THA_QUESTION", {{"F_DSGN", "Ist sie trocken?"}});
    Given("THA_ANSWER", {{"K_OWNER_ID", stable}, {"F_DSGN", "Ja"}});
    const DB::TID other = Given("THA_ANSWER", {{"K_OWNER_ID", dry}, {"F_DSGN", "Nein"}});
    EXPECT_TRUE(gDM_Answer->RefuseDesignation("Ja", other));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("bereits vorhanden")));
    EXPECT_FALSE(gDM_Answer->RefuseDesignation("Vielleicht", other));
}

} // namespace

namespace {

TEST_F(CatalogueData, LendsAScratchRowAndTouchesOnlyTheOneItHolds) {
    TDM_Category& categories = *gDM_Category;
    const DB::TID electric = Given("THA_CATEGORY", {{"F_DSGN", "Elektrik"}});
    // Nothing held: giving back leaves the row that the table shows alone.
    categories.GetTableDataSet()->Locate("K_ID", electric);
    categories.ReleaseTmpRecord();
    EXPECT_EQ(Value("F_DSGN from THA_CATEGORY where K_ID = ?", electric).ToString(), "Elektrik");

    const DB::TID scratch = categories.RecordTmpInit(-1, -1);
    ASSERT_GT(scratch, 0);
    EXPECT_EQ(Value("F_DSGN from THA_CATEGORY where K_ID = ?", scratch).ToString(), "-");
    categories.ReleaseTmpRecord();
    EXPECT_EQ(categories.TmpRecordID(), -1);
    // The free row is lent again, not a second one made.
    EXPECT_EQ(categories.RecordTmpInit(-1, -1), scratch);
    EXPECT_EQ(Count("THA_CATEGORY where F_DSGN = '-'"), 1);

    // A scratch row that became a record is not given back.
    Connection.Execute("update THA_CATEGORY set F_DSGN = 'Mechanik' where K_ID = ?", scratch);
    categories.ForgetTmpRecord();
    categories.ReleaseTmpRecord();
    EXPECT_EQ(Count("THA_CATEGORY where K_ID in (?, ?)", electric, scratch), 2);
    const DB::TID next = categories.RecordTmpInit(-1, -1);
    EXPECT_NE(next, scratch);
    EXPECT_EQ(Value("F_DSGN from THA_CATEGORY where K_ID = ?", next).ToString(), "-");
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

} // namespace
