#include "tests/addins/rundo/Fixture.h"

#include "Base/Options/Options.h"
#include "RO/Record.h"
#include "RO/Transfer/Import.h"
#include "Rights/Privileges.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "addins/rundo/Catalog/DLG_Catalogue.h"
#include "addins/rundo/Catalog/DataModules.h"
#include "addins/rundo/Catalog/FRM_Tree_Catalog.h"
#include "addins/rundo/FRM_Base_DBFrame.h"
#include "tests/support/Dialogs.h"

#include "Data/Controls/TCTL_DBLookupCombo.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QTreeWidget>

namespace {

/// The texts of all nodes of the editor's tree, each indented by its depth, in the order shown.
QStringList Nodes(::Test::Form& editor) {
    QStringList texts;
    auto* tree = editor.Find<QTreeWidget>("fTreeView");
    for (QTreeWidgetItemIterator node(tree); *node; ++node) {
        int depth = 0;
        for (QTreeWidgetItem* parent = (*node)->parent(); parent; parent = parent->parent())
            ++depth;
        texts << QString(depth * 2, ' ') + (*node)->text(0);
    }
    return texts;
}

/// Chooses an item of the insert button's menu, as the user does on its arrow.
void InsertFromMenu(::Test::Form& editor, const QString& item) {
    ::Test::ChooseInNextPopup(item);
    editor.Find<QToolButton>("fBtn_Insert")->showMenu();
    ::Test::Settle();
}

class CatalogueEditor : public RundoUnit {
protected:
    void SetUp() override {
        RundoUnit::SetUp();
        fStable = Given("THA_QUESTION", {{"F_DSGN", "Steht die Leiter sicher?"}});
        fCheck = Given("THA_SECURITYMEASURE", {{"F_DSGN", "Vor Gebrauch prüfen"}});
    }

    /// Opens the catalogue as the module's menu item does.
    void OpenCatalogue(std::function<void(::Test::Form&)> script) {
        InNextDialog(std::move(script));
        KW::ModuleOf(*fAddIn)->ExecCommand(34, nullptr);
    }

    DB::TID fStable = 0;
    DB::TID fCheck = 0;
};

TEST_F(CatalogueEditor, BuildsAClassWithItsQuestionsAnswersAndMeasuresAndCancelKeepsOnlyWhatWasTakenOver) {
    OpenCatalogue([&](::Test::Form& editor) {
        EXPECT_EQ(editor.Title(), "Gefährdungsbeurteilung - Katalog ");
        EXPECT_TRUE(Nodes(editor).isEmpty()) << "the template rows never show";
        EXPECT_FALSE(editor.IsEnabled("fBtn_Delete"));
        EXPECT_FALSE(editor.IsEnabled("fBtn_Dup"));
        EXPECT_FALSE(editor.IsEnabled("Übernehmen"));

        editor.Press("fBtn_Insert");
        EXPECT_EQ(Nodes(editor), QStringList{"Neuer Eintrag"});
        editor.Type("fDBEd_Dsgn", "Leiter");
        EXPECT_TRUE(editor.IsEnabled("Übernehmen")) << "while the record is edited";

        // Below the class the user links a question from the catalogue of questions, which shows no template row.
        InNextDialog([](::Test::Form& chooser) {
            for (const QStringList& row : chooser.Rows("FDBGrid"))
                EXPECT_THAT(row, Not(Contains("-")));
            chooser.DoubleClickRow("Steht die Leiter sicher?");
        });
        InsertFromMenu(editor, "Frage zuordnen");
        InsertFromMenu(editor, "Antwort einfügen");
        editor.Type("fDBEd_Dsgn", "Nein, sie wackelt");
        EXPECT_FALSE(editor.IsVisible("Risikokennzahl vorher"));
        EXPECT_FALSE(editor.IsVisible("Nächstes Pflichtfeld")) << "only an analysis's item frames show the buttons";
        // The risk indicators show from the next time the answer's frame is entered.
        Settings().WriteString("Riskindicator", "true");
        editor.SelectRow("Steht die Leiter sicher?");
        editor.SelectRow("Nein, sie wackelt");
        EXPECT_TRUE(editor.IsVisible("Risikokennzahl vorher"));
        editor.Screenshot("CatalogueAnswer");
        InNextDialog([](::Test::Form& chooser) { chooser.DoubleClickRow("Vor Gebrauch prüfen"); });
        InsertFromMenu(editor, "Schutzmaßnahme zuordnen");
        EXPECT_EQ(Nodes(editor), (QStringList{"Leiter", "  Steht die Leiter sicher?", "    Nein, sie wackelt",
                                              "      Vor Gebrauch prüfen"}));
        editor.Screenshot("Catalogue");
        // A lookup's buttons follow its text.
        EXPECT_EQ(TabOrder(editor), (QStringList{"fDBEd_Dsgn", "fDBLCB_SecurityMeasureKind", "fDBLCB_Precedence",
                                                 "fDBLCB_Category", "Choose", "Clear", "fDBEd_Memo", "fBtn_Help"}))
            << "from the tree through the record to the buttons";

        editor.SelectRow("Leiter");
        editor.Type("fDBEd_Dsgn", "Stehleiter");
        editor.Menu("Bearbeiten > Übernehmen");
        EXPECT_FALSE(editor.IsEnabled("Übernehmen"));

        // What follows is given up with Cancel.
        editor.Press("fBtn_Dup");
        EXPECT_EQ(editor.Find<QTreeWidget>("fTreeView")->currentItem()->text(0), "Stehleiter - Kopie");
        editor.Press("fBtn_Insert");
        // Tab leads from the tree into the record, and Escape in the tree cancels, as the button does.
        editor.Focus("fTreeView");
        editor.Key("Tab");
        EXPECT_TRUE(editor.Find<QWidget>("fPnl_Right")->isAncestorOf(QApplication::focusWidget()))
            << "the record's fields follow the tree";
        editor.Focus("fTreeView");
        editor.Key("Esc");
        EXPECT_FALSE(editor.IsOpen());
    });

    EXPECT_EQ(Count("THA_OBJECT_CLASS where K_ID > 0"), 1);
    const DB::TID ladder = Value("K_ID from THA_OBJECT_CLASS where F_DSGN = 'Stehleiter'").ToInt64();
    EXPECT_EQ(Count("THA_QUESTION_LIST where K_OBJECT_CLASS_ID = ? and K_QUESTION_ID = ?", ladder, fStable), 1);
    const DB::TID wobbles = Value("K_ID from THA_ANSWER where K_OWNER_ID = ?", fStable).ToInt64();
    EXPECT_EQ(Value("F_DSGN || '/' || K_HAZARD_CLASS_ID || '/' || K_VALENCE_ID from THA_ANSWER where K_ID = ?", wobbles)
                  .ToString(),
              "Nein, sie wackelt/4/1");
    EXPECT_EQ(Count("THA_SECURITYMEASURE_LIST where K_ANSWER_ID = ? and K_SECURITYMEASURE_ID = ?", wobbles, fCheck), 1);
    EXPECT_TRUE(TakeMessages().empty());
}

TEST_F(CatalogueEditor, OkKeepsADuplicateWithTheQuestionsOfItsSource) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    Given("THA_QUESTION_LIST", {{"K_OBJECT_CLASS_ID", ladder}, {"K_QUESTION_ID", fStable}, {"F_ITEM_NO", 1}});
    OpenCatalogue([&](::Test::Form& editor) {
        EXPECT_EQ(Nodes(editor), (QStringList{"Leiter", "  Steht die Leiter sicher?"}));
        // A question below its class is a link; it is not duplicated.
        editor.SelectRow("Steht die Leiter sicher?");
        EXPECT_FALSE(editor.IsEnabled("fBtn_Dup"));
        EXPECT_EQ(editor.Text("fDBEd_Dsgn"), "Steht die Leiter sicher?") << "the frame shows the question itself";
        editor.SelectRow("Leiter");
        editor.Press("fBtn_Dup");
        EXPECT_EQ(Nodes(editor), (QStringList{"Leiter", "  Steht die Leiter sicher?", "Leiter - Kopie",
                                              "  Steht die Leiter sicher?"}));
        editor.Press("OK");
    });
    const DB::TID copy = Value("K_ID from THA_OBJECT_CLASS where F_DSGN = 'Leiter - Kopie'").ToInt64();
    EXPECT_EQ(Count("THA_QUESTION_LIST where K_OBJECT_CLASS_ID = ? and K_QUESTION_ID = ?", copy, fStable), 1);
    EXPECT_EQ(Count("THA_QUESTION where K_ID > 0"), 1) << "the questions are shared, not copied";
}

TEST_F(CatalogueEditor, DuplicatesAnAnswerWithItsMeasuresWhichCancelGivesUpAndOkKeeps) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    Given("THA_QUESTION_LIST", {{"K_OBJECT_CLASS_ID", ladder}, {"K_QUESTION_ID", fStable}, {"F_ITEM_NO", 1}});
    const DB::TID wobbles = Given("THA_ANSWER", {{"K_OWNER_ID", fStable}, {"F_DSGN", "Sie wackelt"}});
    Given("THA_SECURITYMEASURE_LIST", {{"K_ANSWER_ID", wobbles}, {"K_SECURITYMEASURE_ID", fCheck}, {"F_ITEM_NO", 1}});
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        OpenCatalogue([&](::Test::Form& editor) {
            editor.SelectRow("Leiter");
            editor.Key("Right");
            editor.Key("Right");
            ASSERT_EQ(editor.Text("fDBEd_Dsgn"), "Sie wackelt");
            ASSERT_TRUE(editor.IsEnabled("fBtn_Dup"));
            editor.Press("fBtn_Dup");
            EXPECT_EQ(editor.Find<QTreeWidget>("fTreeView")->currentItem()->text(0), "Sie wackelt - Kopie");
            editor.Key("Right");
            EXPECT_THAT(Nodes(editor), Contains("      Vor Gebrauch prüfen").Times(2)) << "the copy has the measure";
            editor.Press(keep ? "OK" : "FBtnCancel");
        });
        const Variant copy = Value("K_ID from THA_ANSWER where F_DSGN = 'Sie wackelt - Kopie'");
        EXPECT_EQ(!copy.IsNull(), keep);
        EXPECT_EQ(Count("THA_SECURITYMEASURE_LIST where K_SECURITYMEASURE_ID = ?", fCheck), keep ? 2 : 1);
    }
}

TEST_F(CatalogueEditor, DeletesARecordOnlyWhenAskedAndConfirmedAndALinkOnlyFromItsOwner) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    const DB::TID stool = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Tritt"}});
    for (const DB::TID owner : {ladder, stool})
        Given("THA_QUESTION_LIST", {{"K_OBJECT_CLASS_ID", owner}, {"K_QUESTION_ID", fStable}, {"F_ITEM_NO", 1}});
    const DB::TID wobbles = Given("THA_ANSWER", {{"K_OWNER_ID", fStable}, {"F_DSGN", "Sie wackelt"}});
    OpenCatalogue([&](::Test::Form& editor) {
        editor.SelectRow("Leiter");
        editor.Key("Right");
        editor.Key("Right");
        ASSERT_EQ(editor.Text("fDBEd_Dsgn"), "Sie wackelt");

        P_RU::Settings().WriteString("Confirmation", "false");
        editor.Press("fBtn_Delete");
        EXPECT_THAT(Nodes(editor), Contains("    Sie wackelt")) << "without confirmation nothing is deleted";
        P_RU::Settings().WriteString("Confirmation", "true");
        AnswerNext(kMR_Cancel);
        editor.Press("fBtn_Delete");
        EXPECT_THAT(Nodes(editor), Contains("    Sie wackelt"));
        AnswerNext(kMR_Ok);
        editor.Press("fBtn_Delete");
        EXPECT_THAT(Nodes(editor), Not(Contains("    Sie wackelt")));

        // The question leaves the ladder only.
        editor.SelectRow("Steht die Leiter sicher?");
        AnswerNext(kMR_Ok);
        editor.Menu("Bearbeiten > Löschen");
        EXPECT_EQ(Nodes(editor), (QStringList{"Leiter", "Tritt", "  Steht die Leiter sicher?"}));
        editor.Press("OK");
    });
    EXPECT_EQ(Count("THA_ANSWER where K_ID = ?", wobbles), 0);
    EXPECT_EQ(Count("THA_QUESTION_LIST where K_QUESTION_ID = ?", fStable), 1);
    EXPECT_EQ(Count("THA_QUESTION where K_ID = ?", fStable), 1);
    EXPECT_THAT(TakeMessages(),
                ElementsAre(HasSubstr("Sie wackelt"), HasSubstr("Sie wackelt"), HasSubstr("Steht die Leiter sicher?")));
}

TEST_F(CatalogueEditor, OpensTheListsOfItsTablesAndChoosesFromRowsReadAnew) {
    Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    OpenCatalogue([&](::Test::Form& editor) {
        InNextDialog([](::Test::Form& list) {
            list.Screenshot("CatalogueQuestions");
            EXPECT_EQ(list.Title(), "Fragen");
            const QList<QStringList> rows = list.Rows("FDBGrid");
            ASSERT_EQ(rows.size(), 1) << "no template row";
            EXPECT_THAT(rows[0], Contains("Steht die Leiter sicher?"));
            list.Close();
        });
        editor.Menu("Tabellen > Fragen...");
        EXPECT_TRUE(editor.IsOpen()) << "the editor comes back after the list";

        // A question that another workstation has added since is there to be chosen.
        Given("THA_QUESTION", {{"F_DSGN", "Ist sie trocken?"}});
        InNextDialog([](::Test::Form& chooser) { chooser.DoubleClickRow("Ist sie trocken?"); });
        editor.SelectRow("Leiter");
        InsertFromMenu(editor, "Frage zuordnen");
        EXPECT_EQ(Nodes(editor), (QStringList{"Leiter", "  Ist sie trocken?"}));
        editor.Press("OK");
    });
}

TEST_F(CatalogueEditor, ChoosesTheCategoryOfAQuestionInTheListOfCategoriesWhereTheUserMayAddOne) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    Given("THA_QUESTION_LIST", {{"K_OBJECT_CLASS_ID", ladder}, {"K_QUESTION_ID", fStable}, {"F_ITEM_NO", 1}});
    OpenCatalogue([&](::Test::Form& editor) {
        editor.SelectRow("Steht die Leiter sicher?");
        InNextDialog([](::Test::Form& categories) {
            EXPECT_EQ(categories.Title(), "Kategorien – Auswahl");
            InNextDialog([](::Test::Form& category) {
                EXPECT_EQ(category.Title(), "Kategorie");
                category.Type("fDBEd_Dsgn", "  Standsicherheit ");
                category.Screenshot("CategoryDialog");
                category.Press("FBtnOK");
            });
            categories.Press("Neu");
            categories.DoubleClickRow("Standsicherheit");
        });
        editor.Find<TCTL_DBLookupCombo>("fDBLCB_Category")->Button(TCTL_DBLookupCombo::kChoose)->click();
        ::Test::Settle();
        EXPECT_EQ(editor.Find<TCTL_DBLookupCombo>("fDBLCB_Category")->Text(), "Standsicherheit");
        editor.Menu("Bearbeiten > Übernehmen");
        editor.Press("FBtnCancel");
    });
    EXPECT_EQ(
        Value("C.F_DSGN from THA_QUESTION Q join THA_CATEGORY C on C.K_ID = Q.K_CATEGORY_ID where Q.K_ID = ?", fStable)
            .ToString(),
        "Standsicherheit")
        << "taken over before the editor was cancelled";
}

TEST_F(CatalogueEditor, StaysOpenWhileTheUserKeepsHisChangesOrTheRecordIsRefused) {
    const QScopedValueRollback warn(VX::COptions::Values.ShowWarningAfterCancel, true);
    OpenCatalogue([&](::Test::Form& editor) {
        editor.Press("fBtn_Insert");
        AnswerNext(kMR_No);
        editor.Press("FBtnCancel");
        ASSERT_TRUE(editor.IsOpen());
        EXPECT_EQ(Nodes(editor), QStringList{"Neuer Eintrag"});

        // OK stores the record that is being edited; one without a designation keeps the editor open.
        editor.Type("fDBEd_Dsgn", "");
        editor.Press("FBtnOK");
        ASSERT_TRUE(editor.IsOpen());
        editor.Type("fDBEd_Dsgn", "Leiter");
        editor.Press("FBtnOK");
    });
    EXPECT_EQ(Value("F_DSGN from THA_OBJECT_CLASS where K_ID > 0").ToString(), "Leiter");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("verworfen"), HasSubstr("Bezeichnung")));
}

TEST_F(CatalogueEditor, ItsButtonsAndMenuDoOnlyWhatTheUsersRightsAllow) {
    const DB::TID ladder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
    // The user sees the object classes and may change them, but neither add nor delete one.
    const DB::TID group = GivenAdminRecord(ADB::kU_UserGroup, {{"F_USER_GROUP_NAME", "Prüfer"}});
    GivenAdminRecord(ADB::kUR_Table, {{"K_CLASS_ID", VXRO::kHAObjectClass},
                                      {"K_USER_GROUP_ID", group},
                                      {"F_PRIVILEGE_VISIBLE", 1},
                                      {"F_PRIVILEGE_UPDATE", 1}});
    ADB_UR::CUserRights rights(Admin(), Database.Def());
    rights.SetUserId(GivenAdminRecord(ADB::kU_User, {{"F_USER_NAME", "ANNA"}, {"K_USER_GROUP_ID", group}}));
    rights.MakeCurrent();
    ASSERT_FALSE(VX::HasPrivilege(VXRO::kHAObjectClass, UR::kTP_Insert));
    ASSERT_TRUE(VX::HasPrivilege(VXRO::kHAObjectClass, UR::kTP_Update));

    OpenCatalogue([&](::Test::Form& editor) {
        editor.Press("fBtn_Insert");
        editor.Menu("Bearbeiten > Einfügen");
        editor.Press("fBtn_Dup");
        editor.Press("fBtn_Delete");
        EXPECT_EQ(Nodes(editor), QStringList{"Leiter"});
        editor.Press("OK");
    });
    EXPECT_EQ(Count("THA_OBJECT_CLASS where K_ID > 0"), 1);
    EXPECT_EQ(Count("THA_OBJECT_CLASS where K_ID = ?", ladder), 1);
    EXPECT_TRUE(TakeMessages().empty()) << "nothing is asked that may not be done";
}

/// The program on the demo data, which bring a small catalogue.
class DemoCatalogue : public RundoUnit {
protected:
    void SetUp() override {
        ASSERT_EQ(RO::AIE_Import(VX_DEMO_FILE, TempPath("import.log"), Database, {}).Execute(), RO::kIE_Ok);
        RundoUnit::SetUp();
    }
};

TEST_F(DemoCatalogue, ShowsTheCatalogueOfTheDemoAndItsTaskHasTheIntervalsOfTheHazardClasses) {
    for (const int classNo : {VXRO::kHAObjectClass, VXRO::kHAQuestion, VXRO::kHAAnswer, VXRO::kHASecurityMeasure})
        for (auto rows =
                 Connection.Select("select K_ID from " + Database.Def().getItem(classNo).TableName + " where K_ID > 0");
             rows.Next();)
            EXPECT_EQ(Database.GetRecord(classNo, rows[0].ToInt64())->Validate().GetMessage(), "") << classNo;
    EXPECT_EQ(Value("F_INTERVAL_0 || '/' || F_INTERVAL_UNIT_0 || ' ' || F_INTERVAL_7 || '/' || F_INTERVAL_UNIT_7 "
                    "from TD_TASK where F_DSGN = 'Prüfung nach Gefährdungsklasse'")
                  .ToString(),
              "1/4 48/2");

    InNextDialog([](::Test::Form& editor) {
        EXPECT_THAT(Nodes(editor), Contains("    Ja, sie wird überfahren oder geknickt"));
        EXPECT_THAT(Nodes(editor), Not(Contains("-")));
        // From the class to its first question and on to that question's first answer.
        editor.SelectRow("Verlängerungsleitungen");
        editor.Key("Right");
        editor.Key("Right");
        editor.Screenshot("CatalogueDemo");
        EXPECT_EQ(editor.Text("fDBEd_Dsgn"), "Ja, sie wird überfahren oder geknickt");
        editor.Press("OK");
    });
    KW::ModuleOf(*fAddIn)->ExecCommand(34, nullptr);
}

} // namespace
