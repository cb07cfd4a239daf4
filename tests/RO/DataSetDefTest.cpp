#include "RO/DataSetDef.h"
#include "Data/Controls/TCTL_DBEdit.h"
#include "Data/Controls/TCTL_DBLookupCombo.h"
#include "RO/Generator.h"
#include "tests/RO/EngineTest.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kQuestion = 415;
constexpr int kAnswer = 416;

/// A form's query on the questions of the hazard catalogue, bound by a definition as the add-in binds its own.
class DataSetDef : public EngineTest {
protected:
    DataSetDef() {
        def.ROM_Name = "THA_QUESTION";
        def.SelectMode = RO::kSM_MainView_NoLuDS;
        def.Lookups = {"L_CATEGORY"};
        def.setConnection(&Db());
        def.setDataSet(&query);
    }

    DB::TID GivenCategory(const QString& name) {
        const auto category = Db().CreateRecord(414);
        category->Set("F_DSGN", name);
        category->Save();
        return category->GetId();
    }

    TCTL_Query query;
    TRO_DataSetDef def;
};

TEST_F(DataSetDef, GivesAFormsQueryTheRulesOfItsClass) {
    const DB::TID category = GivenCategory("Elektrik");
    def.setIsMain(true);
    def.setActive(true);
    ASSERT_TRUE(query.IsActive());
    EXPECT_EQ(def.getClassNo(), kQuestion);
    EXPECT_EQ(def.getObjectDef(), &Db().Def().getItem(kQuestion));
    EXPECT_EQ(query.getSQL_Table(), "CHA_QUESTION");
    EXPECT_EQ(query.DisplayName, Db().Def().getItem(kQuestion).DisplayLabel);
    EXPECT_EQ(Db().getMainDataSet(kQuestion), &query);
    EXPECT_EQ(query.FieldByName("F_DSGN")->DisplayLabel,
              Db().Def().getItem(kQuestion).Fields.Find("F_DSGN")->DisplayLabel);
    EXPECT_FALSE(query.FieldByName("RA_INSERT_TIMESTAMP")->Visible);

    Db().AuditInfo.UserNo = 7;
    query.Append();
    EXPECT_GT(query.GetCurrID(), 0) << "The key is drawn before the post.";
    query.SetFieldValue("F_DSGN", "Ist das Gerät beschädigt?");
    query.SetFieldValue("K_CATEGORY_ID", category);
    EXPECT_EQ(query.FieldByName("L_CATEGORY")->AsString(), "Elektrik") << "The text follows its key while editing.";
    query.Post();
    EXPECT_EQ(Count("THA_QUESTION where F_DSGN = 'Ist das Gerät beschädigt?' and RA_INSERT_USER_NO = 7 "
                    "and RA_INSERT_TIMESTAMP is not null and RA_UPDATE_USER_NO is null"),
              1);
    Db().AuditInfo.UserNo = 8;
    query.Edit();
    query.SetFieldValue("F_MULTI_ANSWER", 1);
    query.Post();
    EXPECT_EQ(Count("THA_QUESTION where F_MULTI_ANSWER = 1 and RA_UPDATE_USER_NO = 8 and RA_INSERT_USER_NO = 7"), 1);

    query.Append();
    query.SetFieldValue("F_DSGN", "Ist das Gerät beschädigt?");
    const auto duplicate = ErrorOf<DB::XDatabase>([&] { query.Post(); });
    EXPECT_TRUE(duplicate.IsUniqueViolation()) << "Callers still tell the kind of error by its code.";
    EXPECT_EQ(duplicate.FieldName(), "F_DSGN");
    query.Cancel();
    ASSERT_TRUE(query.LocateID(-1));
    EXPECT_THAT(ErrorOf([&] { query.Delete(); }).Message().toStdString(), HasSubstr("Standardeintrag"));
    EXPECT_EQ(Count("THA_QUESTION where K_ID = -1"), 1);

    def.setActive(false);
    EXPECT_FALSE(query.IsActive());
    def.setIsMain(false);
    EXPECT_EQ(Db().getMainDataSet(kQuestion), nullptr);
}

TEST_F(DataSetDef, KeepsTheFormsOwnStatementAndReadsOnlyWhereAsked) {
    query.SetSQL("select * from THA_QUESTION where K_ID <> -1");
    def.SelectMode = RO::kSM_All;
    def.InitDataSet();
    query.Open();
    EXPECT_TRUE(query.IsEmpty());
    query.Append();
    query.SetFieldValue("F_DSGN", "Eigene Anweisung");
    query.Post();
    EXPECT_EQ(Count("THA_QUESTION where F_DSGN = 'Eigene Anweisung'"), 1);

    TCTL_Query lookup;
    TRO_DataSetDef lookupDef;
    lookupDef.ROM_Name = "CHA_QUESTION";
    lookupDef.SelectMode = RO::kSM_Lookup;
    lookupDef.setConnection(&Db());
    lookupDef.setDataSet(&lookup);
    lookupDef.setActive(true);
    EXPECT_EQ(lookupDef.getClassNo(), kQuestion) << "A main view names its class too.";
    EXPECT_FALSE(lookup.CanModify());

    TRO_DataSetDef unknown;
    unknown.ROM_Name = "NO_SUCH_TABLE";
    unknown.setConnection(&Db());
    EXPECT_EQ(unknown.getObjectDef(), nullptr);
    EXPECT_EQ(unknown.getClassNo(), -1);
}

TEST_F(DataSetDef, AppliesTheDefinitionsToAFormsControls) {
    TCTL_Query answers;
    TRO_DataSetDef answersDef;
    answersDef.ROM_Name = "THA_ANSWER";
    answersDef.setConnection(&Db());
    answersDef.setDataSet(&answers);
    answersDef.setActive(true);
    TDataSource source(nullptr, &answers);

    QWidget form;
    auto* layout = new QGridLayout(&form);
    auto* name = new TCTL_DBEdit(&form);
    name->SetDataField("F_DSGN");
    auto* valence = new TCTL_DBLookupCombo(&form);
    valence->SetDataField("K_VALENCE_ID");
    auto* question = new TCTL_DBLookupCombo(&form);
    question->SetDataField("K_OWNER_ID");
    auto* nameLabel = new QLabel(&form);
    nameLabel->setBuddy(name);
    auto* ownLabel = new QLabel("Eigener Text:", &form);
    ownLabel->setBuddy(valence);
    layout->addWidget(nameLabel, 0, 0);
    layout->addWidget(name, 0, 1);
    layout->addWidget(ownLabel, 1, 0);
    layout->addWidget(valence, 1, 1);
    layout->addWidget(question, 2, 1);
    DB::BindControls(&form, &source);

    RO::ApplyDatabaseDefInForm(&form, &Db());
    const RO::CObjectDef& answer = Db().Def().getItem(kAnswer);
    EXPECT_EQ(nameLabel->text(), answer.Fields.Find("F_DSGN")->DialogDisplayLabel + ':');
    EXPECT_EQ(ownLabel->text(), "Eigener Text:");
    ASSERT_NE(valence->List(), nullptr) << "A code table's texts are offered in a list.";
    EXPECT_EQ(valence->List()->RecordCount(), 2);
    EXPECT_EQ(question->List(), nullptr) << "Other records are chosen in their own lists.";
}

TEST_F(DataSetDef, GeneratorItemsHandOutFreshNumbers) {
    RO::CGeneratorItem numbers = Db().getGeneratorItem(11);
    EXPECT_EQ(numbers.getName(), "G_HAZARD_ANALYSIS_NO");
    const std::int64_t first = numbers.GetNextValue();
    EXPECT_EQ(Db().getGeneratorItem(11).GetNextValue(), first + 1);
    EXPECT_EQ(numbers.GetValue(), first + 1);
    {
        RO::CTransaction transaction(Db());
        EXPECT_EQ(numbers.GetNextValue(), first + 2);
    }
    EXPECT_EQ(numbers.GetNextValue(), first + 3) << "A rolled-back number is not handed out again.";
    EXPECT_THROW(Db().getGeneratorItem(99), EDatabaseError);
}

} // namespace
