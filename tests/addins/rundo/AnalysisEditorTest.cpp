#include "tests/addins/rundo/Fixture.h"

#include "Base/Options/Options.h"
#include "DB/Database.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "RO/Record.h"
#include "Rights/Privileges.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "addins/rundo/FRM_Base_DBFrame.h"
#include "addins/rundo/HazardAnalysis/DLG_HazardAnalysis.h"
#include "addins/rundo/HazardAnalysis/DLG_Report.h"
#include "addins/rundo/HazardAnalysis/DataModules.h"
#include "tests/support/Dialogs.h"

#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

using ::Test::AnswerNext;
using ::Test::Form;
using ::Test::InNextDialog;

/// The node of the editor's tree with the text, opened up to.
QTreeWidgetItem* Node(Form& editor, const QString& text) {
    auto* tree = editor.Find<QTreeWidget>("fTreeView");
    const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

bool IsKey(DB::TID id) {
    return id < -1 || id > 0;
}

bool IsChecked(Form& editor, const QString& text) {
    QTreeWidgetItem* node = Node(editor, text);
    return node && node->data(0, Qt::CheckStateRole).isValid();
}

/// A ladder's catalogue, an analysis of it that a device uses, and the device.
class AnalysisEditor : public RundoUnit {
protected:
    void SetUp() override {
        RundoUnit::SetUp();
        fLadder = Given("THA_OBJECT_CLASS", {{"F_DSGN", "Leiter"}});
        const DB::TID place = Given("THA_QUESTION", {{"F_DSGN", "Einsatzort"}});
        Given("THA_QUESTION_LIST", {{"K_OBJECT_CLASS_ID", fLadder}, {"K_QUESTION_ID", place}, {"F_ITEM_NO", 1}});
        const DB::TID site =
            Given("THA_ANSWER", {{"K_OWNER_ID", place}, {"F_DSGN", "Baustelle"}, {"K_HAZARD_CLASS_ID", 2}});
        Given("THA_ANSWER",
              {{"K_OWNER_ID", place}, {"F_DSGN", "Werkstatt"}, {"K_HAZARD_CLASS_ID", 3}, {"F_WEIGHT", 0.7}});
        const DB::TID fall = Given("THA_SECURITYMEASURE", {{"F_DSGN", "Absturzsicherung"}, {"K_PRECEDENCE_ID", 1}});
        Given("THA_SECURITYMEASURE_LIST", {{"K_ANSWER_ID", site}, {"K_SECURITYMEASURE_ID", fall}, {"F_ITEM_NO", 1}});
        fAnalysis = Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-1"}, {"F_TESTER_NAME", "Prüfer, Paul"}});
        fDevice = GivenDevice("E1", {{"K_HAZARD_ANALYSIS_ID", fAnalysis}});
        Given("THA_HAZARD_ANALYSIS_LIST",
              {{"K_DEVICE_ID", fDevice}, {"K_HAZARD_ANALYSIS_ID", fAnalysis}, {"F_CURRENT", 1}});
    }

    /// Opens the analysis's dialog, where the script opens the editor from the navigator of the hazards.
    bool EditAnalysis(std::function<void(Form& editor)> editorScript, const QString& button,
                      std::function<void(Form& dialog)> afterwards = {}) {
        // Devices use the analysis: the user is warned first.
        AnswerNext(kMR_Ok);
        InNextDialog([&](Form& dialog) {
            dialog.Page("Gefährdungen");
            InNextDialog([&](Form& editor) {
                editorScript(editor);
                editor.Press("Schließen");
            });
            // The key Insert in the grid does what the navigator's button does.
            dialog.Focus("fG_HazardAnalysisItem");
            dialog.Key("Einfg");
            EXPECT_TRUE(dialog.Window()->isVisible()) << "the dialog comes back";
            if (afterwards)
                afterwards(dialog);
            dialog.Press(button);
        });
        return gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis);
    }

    /// A value as the module sees it, also inside the dialog's work, which no other connection sees before its end.
    template <typename... Args>
    static int Seen(const QString& select, const Args&... params) {
        return TUDAC_Database::Named("_VX").SelectValue("select " + select, params...).ToInt();
    }
    int StoredClass() { return Seen("K_HAZARD_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis); }
    int DeviceClass() { return Seen("F_HAZARD_CLASS from DEVICE where DEV_ID = ?", fDevice); }
    /// The chosen items and measures, without the scratch rows, which are given back as "-".
    int Items() {
        return Seen("count(*) from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ? and F_DSGN <> '-' and K_ID <> ?",
                    fAnalysis, gDM_HazardAnalysisItem->TmpRecordID());
    }
    int Measures() {
        return Seen("count(*) from THA_SAFETY_GUIDELINE_ITEM where K_HAZARDANALYSIS_ID = ? and F_DSGN <> '-' and "
                    "K_ID <> ?",
                    fAnalysis, gDM_SafetyGuidelineItem->TmpRecordID());
    }

    /// Every table that the editor may change, in one text.
    std::string Tables() {
        std::string text;
        for (const char* select :
             {"K_ID || ':' || K_HAZARD_CLASS_ID || ':' || K_OBJECT_CLASS_ID from THA_HAZARD_ANALYSIS order by K_ID",
              "K_ID || ':' || K_OWNER_ID || ':' || K_ANSWER_ID || ':' || F_DSGN from THA_HAZARD_ANALYSIS_ITEM "
              "where F_DSGN <> '-' order by K_ID",
              "K_ID || ':' || K_OWNER_ID || ':' || F_DSGN || ':' || K_IMPLEMENTED_ID from THA_SAFETY_GUIDELINE_ITEM "
              "where F_DSGN <> '-' order by K_ID",
              "DEV_ID || ':' || F_HAZARD_CLASS from DEVICE order by DEV_ID"})
            for (auto rows = Connection.Select(QString("select ") + select); rows.Next();)
                text += rows[0].ToString().toStdString() + "\n";
        return text;
    }

    DB::TID fLadder = 0, fAnalysis = 0, fDevice = 0;
};

TEST_F(AnalysisEditor, TickingAnswersGivesTheAnalysisTheirClassAndTakingOneBackTheClassOfTheOther) {
    const bool stored = EditAnalysis(
        [&](Form& editor) {
            EXPECT_EQ(editor.Title(), "Gefährdungserfassung");
            EXPECT_EQ(editor.Text("FInfoCaption"), "Keine Gefährdungsklasse gesetzt");
            // Merely selecting an answer shows its rating and chooses nothing.
            editor.SelectRow("Werkstatt", "fTreeView");
            EXPECT_EQ(editor.Text("fDBEd_Dsgn"), "Werkstatt");
            // Tab leads from the tree through the answer's fields to the buttons.
            EXPECT_EQ(TabOrder(editor, "FBtnCancel"),
                      (QStringList{"fDBEd_HAZARDSPOT", "fDBEd_Dsgn", "fDBLCB_Valence", "fDBEd_Weight",
                                   "fDBLCB_HazardClass", "fDBEd_Memo", "fBtn_Help"}));
            EXPECT_FALSE(IsChecked(editor, "Werkstatt"));
            EXPECT_FALSE(editor.IsEnabled("fBtn_DeleteHA"));
            EXPECT_EQ(Items(), 0);
            // Nor does reading the tree again find the scratch row as a choice.
            editor.Menu("Bearbeiten > Aktualisieren");
            EXPECT_FALSE(IsChecked(editor, "Werkstatt"));
            EXPECT_FALSE(IsChecked(editor, "Einsatzort"));

            editor.DoubleClickRow("Werkstatt", "fTreeView");
            EXPECT_TRUE(IsChecked(editor, "Werkstatt"));
            EXPECT_TRUE(IsChecked(editor, "Einsatzort")) << "its question and class carry the mark too";
            EXPECT_TRUE(IsChecked(editor, "Leiter"));
            // 3 × 0.7 / 0.7.
            EXPECT_EQ(StoredClass(), 3);
            EXPECT_EQ(DeviceClass(), 3);
            EXPECT_EQ(editor.Text("FInfoCaption"), "Erhöhte Beanspruchung/Gefährdung");
            // Its hazard spot was left empty.
            EXPECT_EQ(editor.Text("fDBEd_HAZARDSPOT"), "-");

            editor.SelectRow("Baustelle", "fTreeView");
            editor.Key("Leertaste");
            EXPECT_TRUE(IsChecked(editor, "Baustelle"));
            // (2 × 1 + 3 × 0.7) / 1.7 = 2.41.
            EXPECT_EQ(StoredClass(), 2);
            editor.Screenshot("AnalysisEditor");
            // The answers take their places in the analysis in the order they were chosen.
            for (const auto& [answer, place] : {std::pair{"Werkstatt", 1}, std::pair{"Baustelle", 2}})
                EXPECT_EQ(Seen("F_ITEM_NO from THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ? and F_DSGN = ?", fAnalysis,
                               answer),
                          place)
                    << answer;

            editor.SelectRow("Werkstatt", "fTreeView");
            EXPECT_TRUE(editor.IsEnabled("fBtn_DeleteHA"));
            editor.Press("fBtn_DeleteHA");
            EXPECT_FALSE(IsChecked(editor, "Werkstatt"));
            EXPECT_TRUE(IsChecked(editor, "Einsatzort")) << "Baustelle is still chosen";
            EXPECT_EQ(StoredClass(), 2);
            EXPECT_EQ(editor.Text("FInfoCaption"), "Hohe Beanspruchung/Gefährdung");
        },
        "OK",
        [&](Form& dialog) {
            EXPECT_EQ(dialog.Rows("fG_HazardAnalysisItem").size(), 1);
            EXPECT_EQ(dialog.Text("FInfoCaption"), "Hohe Beanspruchung/Gefährdung");
        });
    EXPECT_TRUE(stored);
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(StoredClass(), 2);
    EXPECT_EQ(DeviceClass(), 2);
    // The analysis is for the class of the node selected at the close, and keeps it.
    EXPECT_EQ(Value("K_OBJECT_CLASS_ID from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis).ToInt64(), fLadder);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_ITEM where K_OWNER_ID = ? and K_ID > 0", fAnalysis), 1)
        << "the scratch row is given back";
}

TEST_F(AnalysisEditor, TheTickedAnswersGiveTheDevicesAssignedByTheMenuTheirClassAndDatesUntilItIsRemovedAgain) {
    P_RU::IModule& module = *KW::ModuleOf(*fAddIn);
    // Class 2 every 6 months; without a class the type's 12 months, as its unit for class 0 has no interval.
    const DB::TID type =
        GivenType("Schweißgerät", 12,
                  {{"F_INTERVAL_2", 6}, {"F_INTERVAL_UNIT_2", 2}, {"F_INTERVAL_0", 0}, {"F_INTERVAL_UNIT_0", 2}});
    const DB::TID device = GivenDevice("E2", {{"TYPE_ID", type}});
    GivenReport(device, {2025, 1, 31});
    const auto dates = [&] {
        return Value("F_HAZARD_CLASS || ':' || coalesce(NEXT_SAFETY_TEST, '') || ':' || "
                     "coalesce(F_NEXT_STANDARD_TEST, '') from DEVICE where DEV_ID = ?",
                     device)
            .ToString();
    };
    const auto choose = [](const char* number) {
        InNextDialog([number](Form& list) {
            list.Screenshot("AnalysisChooser");
            list.DoubleClickRow(number);
        });
    };
    ASSERT_TRUE(EditAnalysis(
        [](Form& editor) {
            editor.DoubleClickRow("Baustelle", "fTreeView");
            editor.DoubleClickRow("Werkstatt", "fTreeView");
        },
        "OK"));
    // (2 × 1 + 3 × 0.7) / 1.7 = 2.41.
    EXPECT_EQ(StoredClass(), 2);

    // Assigned to the devices without an analysis: six months after the test of 31 January, the last day of July.
    module.ExecCommand(27, nullptr);
    choose("GB-1");
    module.ExecCommand(30, nullptr);
    EXPECT_EQ(dates(), "2:2025-07-31:2025-07-31");
    EXPECT_EQ(Value("K_HAZARD_ANALYSIS_ID from DEVICE where DEV_ID = ?", device).ToInt64(), fAnalysis);

    // Removed from the devices with an analysis: no class, and the type's 12 months again.
    module.ExecCommand(29, nullptr);
    module.ExecCommand(28, nullptr);
    choose("GB-1");
    module.ExecCommand(31, nullptr);
    EXPECT_EQ(dates(), "0:2026-01-31:2026-01-31");
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_DEVICE_ID = ?", device), 0);

    // A device whose type has no unit for class 2 makes the recalculation ask; cancelling it undoes the assignment.
    const DB::TID asking =
        GivenDevice("E3", {{"TYPE_ID", GivenType("Stehleiter", 12)}, {"LAST_SAFETY_TEST", QDate(2024, 3, 1)}});
    GivenReport(asking, {2025, 3, 1});
    module.ExecCommand(29, nullptr);
    module.ExecCommand(27, nullptr);
    const std::string before = Tables();
    const std::string datesBefore = dates().toStdString();
    choose("GB-1");
    AnswerNext(kMR_Cancel);
    AnswerNext(kMR_No);
    module.ExecCommand(30, nullptr);
    EXPECT_EQ(Tables(), before);
    EXPECT_EQ(dates().toStdString(), datesBefore);
    EXPECT_EQ(Count("THA_HAZARD_ANALYSIS_LIST where K_HAZARD_ANALYSIS_ID = ?", fAnalysis), 0);
    module.ExecCommand(29, nullptr);
}

TEST_F(AnalysisEditor, AnAnswerWhoseItemCannotBeDeletedKeepsItsMarksAndTheClass) {
    // The database refuses to delete any chosen answer.
    Connection.Execute("create exception E_ITEM_KEPT 'Der Eintrag wird noch gebraucht.'");
    Connection.Execute("create trigger T_ITEM_KEPT for THA_HAZARD_ANALYSIS_ITEM before delete as begin exception "
                       "E_ITEM_KEPT; end");
    EditAnalysis(
        [&](Form& editor) {
            editor.DoubleClickRow("Werkstatt", "fTreeView");
            EXPECT_EQ(StoredClass(), 3);
            editor.Press("fBtn_DeleteHA");
            EXPECT_TRUE(IsChecked(editor, "Werkstatt"));
            EXPECT_TRUE(IsChecked(editor, "Einsatzort"));
            EXPECT_TRUE(editor.IsEnabled("fBtn_DeleteHA")) << "the user may try again";
            EXPECT_EQ(Items(), 1);
            EXPECT_EQ(StoredClass(), 3);
        },
        "Abbrechen");
    EXPECT_THAT(TakeMessages(), Contains(HasSubstr("noch gebraucht")));
}

TEST_F(AnalysisEditor, AnotherTesterStoredWithTheAnalysisIsTheOneThatTheOptionsOfferNext) {
    VX::COptions::Values.TesterName = "Vorgabe, Vera";
    const auto edit = [&](const QString& tester, const QString& button) {
        AnswerNext(kMR_Ok);
        InNextDialog([&](Form& dialog) {
            if (!tester.isEmpty())
                dialog.Type("fE_F_TESTER_NAME", tester);
            if (button == "Abbrechen")
                AnswerNext(kMR_Yes); // The tester typed goes.
            dialog.Press(button);
        });
        return gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis);
    };
    EXPECT_TRUE(edit({}, "OK"));
    EXPECT_EQ(VX::COptions::Values.TesterName, "Vorgabe, Vera") << "the same tester changes nothing";
    EXPECT_FALSE(edit("Muster, Max", "Abbrechen"));
    EXPECT_EQ(VX::COptions::Values.TesterName, "Vorgabe, Vera");
    EXPECT_TRUE(edit("Muster, Max", "OK"));
    EXPECT_EQ(Value("F_TESTER_NAME from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis).ToString(), "Muster, Max");
    EXPECT_EQ(VX::COptions::Values.TesterName, "Muster, Max");
}

TEST_F(AnalysisEditor, AnImplementedMeasureTakesItsHazardOutOfTheClassUntilItIsTakenBackAndCancelUndoesAll) {
    Settings().WriteString("IncludeMeasures", "true");
    const std::string before = Tables();
    const bool stored = EditAnalysis(
        [&](Form& editor) {
            editor.DoubleClickRow("Werkstatt", "fTreeView");
            // A measure of an answer that is not chosen cannot be chosen.
            Node(editor, "Baustelle")->setExpanded(true);
            editor.SelectRow("Absturzsicherung", "fTreeView");
            editor.Key("Leertaste");
            EXPECT_FALSE(IsChecked(editor, "Absturzsicherung"));
            EXPECT_EQ(Measures(), 0);

            editor.DoubleClickRow("Baustelle", "fTreeView");
            EXPECT_EQ(StoredClass(), 2);
            editor.SelectRow("Absturzsicherung", "fTreeView");
            EXPECT_FALSE(IsChecked(editor, "Absturzsicherung"));
            // Storing the frame chooses the measure, as a double click would.
            editor.Type("fDBEd_RESPONSIBLE", "Meister, Max");
            editor.Check("fDBLCB_IMPLEMENTED");
            editor.Screenshot("AnalysisEditorMeasure");
            editor.Menu("Bearbeiten > Übernehmen");
            EXPECT_TRUE(IsChecked(editor, "Absturzsicherung"));
            EXPECT_EQ(Measures(), 1);
            // Only Werkstatt is open: 3 × 0.7 / 0.7.
            EXPECT_EQ(StoredClass(), 3);
            EXPECT_EQ(DeviceClass(), 3);

            editor.Press("fBtn_DeleteHA");
            EXPECT_FALSE(IsChecked(editor, "Absturzsicherung"));
            EXPECT_TRUE(IsChecked(editor, "Baustelle"));
            EXPECT_EQ(Measures(), 0);
            EXPECT_EQ(StoredClass(), 2) << "deleting the measure puts its hazard back";
        },
        "Abbrechen");
    EXPECT_FALSE(stored);
    EXPECT_EQ(Tables(), before);
}

TEST_F(AnalysisEditor, TheDialogLocksTheAnswerBeingEditedAndShowsItsDocumentsButNotTheUnnamedFreeFields) {
    const DB::TID item = Given(
        "THA_HAZARD_ANALYSIS_ITEM",
        {{"K_OWNER_ID", fAnalysis}, {"F_DSGN", "Werkstatt"}, {"F_HAZARDSPOT", "Werkbank"}, {"K_HAZARD_CLASS_ID", 3}});
    Given("THA_ANSWER_ITEM_DOC_LINK", {{"K_OWNER_ID", item}, {"F_FILE", "/daten/werkbank.pdf"}, {"F_DSCR", "Foto"}});
    AnswerNext(kMR_Ok);
    InNextDialog([&](Form& dialog) {
        auto* report = static_cast<TDLG_Report*>(dialog.Window());
        auto* pages = dialog.Window()->findChild<QTabWidget*>("FPageControl");
        QStringList shown;
        for (int page = 0; page < pages->count(); ++page)
            if (pages->isTabVisible(page))
                shown << pages->tabText(page);
        EXPECT_EQ(shown, (QStringList{"&Daten", "&Gefährdungen", "&Memo", "Dokumente"}))
            << "the free fields are hidden";
        dialog.Page("Gefährdungen");
        dialog.SelectRow("Werkbank", "fG_HazardAnalysisItem");
        dialog.Page("Detail");
        EXPECT_EQ(report->LockedItem(), 0);
        dialog.Type("fEd_Item_F_HAZARDSPOT", "Werkbank links");
        EXPECT_EQ(report->LockedItem(), item) << "while it is edited";
        dialog.Window()->findChild<TCTL_DBNavigator*>("fN_HazardAnalysisItem")->BtnClickExt(kNB_Post);
        EXPECT_EQ(report->LockedItem(), 0) << "and no longer";

        dialog.Window()->findChild<QTabWidget*>("fPC_HazardAnalysisItem2")->setCurrentIndex(2);
        ::Test::Settle();
        EXPECT_THAT(dialog.Rows("fDocLinkFrame2"), Contains(Contains("Foto")));
        dialog.Screenshot("AnalysisItemDocuments");
        dialog.Press("OK");
    });
    EXPECT_TRUE(gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis));
    EXPECT_EQ(Value("F_HAZARDSPOT from THA_HAZARD_ANALYSIS_ITEM where K_ID = ?", item).ToString(), "Werkbank links");
}

TEST_F(AnalysisEditor, OffersToChooseAndToTakeBackOnlyWhatTheUsersRightsAllow) {
    // The tester may change analyses, also those of others, and add answers to them, but take none back, and may not
    // add measures.
    const DB::TID group = GivenAdminRecord(ADB::kU_UserGroup, {{"F_USER_GROUP_NAME", "Prüfer"}});
    const auto grant = [&](int classNo, const TValues& privileges) {
        TValues values{{"K_CLASS_ID", classNo}, {"K_USER_GROUP_ID", group}, {"F_PRIVILEGE_VISIBLE", 1}};
        values.insert(values.end(), privileges.begin(), privileges.end());
        GivenAdminRecord(ADB::kUR_Table, values);
    };
    grant(VXRO::kHazardAnalysis, {{"F_PRIVILEGE_INSERT", 1}, {"F_PRIVILEGE_UPDATE", 1}, {"F_PRIVILEGE_OWNER", 1}});
    grant(VXRO::kHazardAnalysisItem, {{"F_PRIVILEGE_INSERT", 1}, {"F_PRIVILEGE_UPDATE", 1}, {"F_PRIVILEGE_OWNER", 1}});
    grant(VXRO::kSafetyGuidelineItem, {});
    ADB_UR::CUserRights rights(Admin(), Database.Def());
    rights.SetUserId(GivenAdminRecord(ADB::kU_User, {{"F_USER_NAME", "ANNA"}, {"K_USER_GROUP_ID", group}}));
    rights.MakeCurrent();
    ASSERT_FALSE(VX::HasPrivilege(VXRO::kHazardAnalysisItem, UR::kTP_Delete));

    const auto enabled = [](Form& dialog, const char* navigator, ENavigateButton button) {
        return dialog.Window()->findChild<TCTL_DBNavigator*>(navigator)->Button(button)->isEnabled();
    };
    const bool stored = EditAnalysis(
        [&](Form& editor) {
            editor.DoubleClickRow("Werkstatt", "fTreeView");
            EXPECT_TRUE(IsChecked(editor, "Werkstatt"));
            EXPECT_FALSE(editor.IsEnabled("fBtn_DeleteHA")) << "the choice stays";
            EXPECT_FALSE(editor.IsEnabled("Bearbeiten > Löschen"));
        },
        "OK",
        [&](Form& dialog) {
            EXPECT_TRUE(enabled(dialog, "fN_HazardAnalysisItem", kNB_Insert));
            EXPECT_FALSE(enabled(dialog, "fN_HazardAnalysisItem", kNB_Delete));
            // Nor does the key Delete take the answer away.
            dialog.Focus("fG_HazardAnalysisItem");
            dialog.Key("Entf");
            EXPECT_EQ(dialog.Rows("fG_HazardAnalysisItem").size(), 1);
            EXPECT_FALSE(enabled(dialog, "fN_SafetyGuidelineItem", kNB_Insert));
            EXPECT_FALSE(enabled(dialog, "fN_SafetyGuidelineItem", kNB_Edit));
        });
    EXPECT_TRUE(stored);
    EXPECT_EQ(Items(), 1);
    EXPECT_EQ(StoredClass(), 3);
}

TEST_F(AnalysisEditor, TheDialogNamesThePersonResponsibleForAMeasureAmongTheEmployeesAndShowsTheRisksAsSet) {
    Settings().WriteString("Riskindicator", "true");
    const DB::TID employee = GivenEmployee("Max", "Meister");
    const DB::TID item = Given("THA_HAZARD_ANALYSIS_ITEM", {{"K_OWNER_ID", fAnalysis}, {"F_DSGN", "Baustelle"}});
    const DB::TID measure = Given("THA_SAFETY_GUIDELINE_ITEM", {{"K_OWNER_ID", item},
                                                                {"K_HAZARDANALYSIS_ID", fAnalysis},
                                                                {"F_DSGN", "Absturzsicherung"},
                                                                {"K_PRECEDENCE_ID", 1},
                                                                {"F_RESPONSIBLE", "Niemand"}});
    AnswerNext(kMR_Ok);
    InNextDialog([&](Form& dialog) {
        dialog.Page("Gefährdungen");
        dialog.Page("Detail");
        EXPECT_TRUE(dialog.IsVisible("fEd_Item_F_RISKINDICATOR_PRE"));
        dialog.Page("Schutzmaßnahmen");
        dialog.SelectRow("Absturzsicherung", "fG_SafetyGuidelineItem");
        dialog.Page("fTS_SafetyGuidelineItemDetail");
        // A choice that the user cancels changes nothing.
        InNextDialog([](Form& employees) { employees.Close(); });
        dialog.Press("FBtn_Responsible");
        EXPECT_EQ(dialog.Text("fEd_Measure_F_RESPONSIBLE"), "Niemand");
        InNextDialog([](Form& employees) { employees.DoubleClickRow("Meister"); });
        dialog.Press("FBtn_Responsible");
        EXPECT_EQ(dialog.Text("fEd_Measure_F_RESPONSIBLE"), "Meister, Max");
        dialog.Screenshot("AnalysisResponsible");
        dialog.Press("OK");
    });
    EXPECT_TRUE(gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis));
    EXPECT_EQ(Value("F_RESPONSIBLE || ':' || K_RESPONSIBLE_ID from THA_SAFETY_GUIDELINE_ITEM where K_ID = ?", measure)
                  .ToString(),
              QString("Meister, Max:%1").arg(employee));
}

TEST_F(AnalysisEditor, TheDialogShowsTheMeasuresOfTheCurrentAnswerStaysOnItWhenTheClassFollowsAndWantsATester) {
    const DB::TID site = Given("THA_HAZARD_ANALYSIS_ITEM", {{"K_OWNER_ID", fAnalysis},
                                                            {"F_ITEM_NO", 1},
                                                            {"F_DSGN", "Baustelle"},
                                                            {"K_HAZARD_CLASS_ID", 2},
                                                            {"F_WEIGHT", 1}});
    Given("THA_HAZARD_ANALYSIS_ITEM", {{"K_OWNER_ID", fAnalysis},
                                       {"F_ITEM_NO", 2},
                                       {"F_DSGN", "Werkstatt"},
                                       {"K_HAZARD_CLASS_ID", 3},
                                       {"F_WEIGHT", 0.7}});
    Given("THA_SAFETY_GUIDELINE_ITEM", {{"K_OWNER_ID", site},
                                        {"K_HAZARDANALYSIS_ID", fAnalysis},
                                        {"F_DSGN", "Absturzsicherung"},
                                        {"K_PRECEDENCE_ID", 1},
                                        {"F_RESPONSIBLE", "Meister, Max"}});
    Given("THA_SAFETY_GUIDELINE_ITEM", {{"K_OWNER_ID", site},
                                        {"K_HAZARDANALYSIS_ID", fAnalysis},
                                        {"F_DSGN", "Schutzhelm"},
                                        {"K_PRECEDENCE_ID", 1},
                                        {"F_RESPONSIBLE", "Meister, Max"}});
    AnswerNext(kMR_Ok);
    InNextDialog([&](Form& dialog) {
        auto* pages = dialog.Find<QTabWidget>("FPageControl");
        auto* measurePages = dialog.Find<QTabWidget>("fPC_SafetyGuidelineItem");
        auto* items = dialog.Window()->findChild<TCTL_DBNavigator*>("fN_HazardAnalysisItem");
        // The first page is left only with a tester named, and then the analysis is stored.
        for (const char* blank : {"", "   "}) {
            dialog.Type("fE_F_TESTER_NAME", blank);
            dialog.Page("Gefährdungen");
            EXPECT_EQ(pages->tabText(pages->currentIndex()), "&Daten") << '"' << blank << '"';
            EXPECT_THAT(::Test::TakeMessages(), Contains(::testing::HasSubstr("Beurteilt von")));
        }
        dialog.Type("fE_F_TESTER_NAME", "Prüferin, Petra");
        dialog.Page("Gefährdungen");
        EXPECT_EQ(pages->tabText(pages->currentIndex()), "&Gefährdungen");
        EXPECT_EQ(TUDAC_Database::Named("_VX")
                      .SelectValue("select F_TESTER_NAME from THA_HAZARD_ANALYSIS where K_ID = ?", fAnalysis)
                      .ToString(),
                  "Prüferin, Petra");

        // Only the measures of the current answer show, and a detail only when there is one.
        dialog.SelectRow("Baustelle", "fG_HazardAnalysisItem");
        dialog.Page("Detail");
        dialog.Page("Schutzmaßnahmen");
        EXPECT_EQ(dialog.Rows("fG_SafetyGuidelineItem").size(), 2u);
        EXPECT_TRUE(measurePages->isTabVisible(1));
        dialog.SelectRow("Schutzhelm", "fG_SafetyGuidelineItem");
        dialog.Page("fTS_SafetyGuidelineItemDetail");
        // A post of the answer gives the analysis its class, (2 × 1 + 3 × 0.7) / 1.7 = 2.41, and the dialog reads
        // its data anew: the answer and the measure stay current.
        dialog.Page("Gefährdung");
        dialog.Type("fEd_Item_F_HAZARDSPOT", "Gerüst");
        items->BtnClickExt(kNB_Post);
        EXPECT_EQ(dialog.Text("FInfoCaption"), "Hohe Beanspruchung/Gefährdung");
        EXPECT_EQ(dialog.Text("fEd_Item_F_DSGN"), "Baustelle");
        EXPECT_EQ(dialog.Text("fEd_Measure_F_DSGN"), "Schutzhelm");
        dialog.Page("Schutzmaßnahmen");
        items->BtnClickExt(kNB_Next);
        EXPECT_EQ(dialog.Text("fEd_Item_F_DSGN"), "Werkstatt");
        EXPECT_TRUE(dialog.Rows("fG_SafetyGuidelineItem").empty());
        EXPECT_FALSE(measurePages->isTabVisible(1));
        EXPECT_EQ(measurePages->currentIndex(), 0);

        // Rated anew, the workshop gives the analysis (2 × 1 + 6 × 0.7) / 1.7 = 3.65, class 3, and stays current.
        dialog.Page("Gefährdung");
        dialog.Choose("fEd_Item_K_HAZARD_CLASS_ID", "Niedrige Beanspruchung/Gefährdung");
        items->BtnClickExt(kNB_Post);
        EXPECT_EQ(dialog.Text("FInfoCaption"), "Erhöhte Beanspruchung/Gefährdung");
        EXPECT_EQ(dialog.Text("fEd_Item_F_DSGN"), "Werkstatt");
        items->BtnClickExt(kNB_Refresh);
        EXPECT_EQ(dialog.Text("fEd_Item_F_DSGN"), "Werkstatt");
        // The dialog reads its answers anew after the editor, and comes back on the same one.
        InNextDialog([](Form& editor) { editor.Press("Schließen"); });
        items->BtnClickExt(kNB_Edit);
        EXPECT_EQ(pages->tabText(pages->currentIndex()), "&Gefährdungen");
        EXPECT_EQ(dialog.Text("fEd_Item_F_DSGN"), "Werkstatt");
        // And the caption still follows the class: (2 × 1 + 2 × 0.7) / 1.7 = 2.
        dialog.Page("Detail");
        dialog.Page("Gefährdung");
        dialog.Choose("fEd_Item_K_HAZARD_CLASS_ID", "Hohe Beanspruchung/Gefährdung");
        items->BtnClickExt(kNB_Post);
        EXPECT_EQ(dialog.Text("FInfoCaption"), "Hohe Beanspruchung/Gefährdung");
        dialog.Screenshot("AnalysisItemDetail");
        dialog.Page("Übersicht");
        dialog.Screenshot("AnalysisItemOverview");
        dialog.Press("OK");
    });
    EXPECT_TRUE(gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis));
    EXPECT_EQ(StoredClass(), 2);
    EXPECT_EQ(DeviceClass(), 2);
}

TEST_F(AnalysisEditor, ANewAnalysisOpensOnItsFirstPageAndACancelledOneLeavesNothingBehind) {
    AnswerNext(kMR_Ok);
    InNextDialog([](Form& dialog) {
        dialog.Page("Gefährdungen");
        dialog.Press("Abbrechen");
    });
    gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis);
    const std::string before = Tables();
    const auto analyses = [] { return Seen("count(*) from THA_HAZARD_ANALYSIS where K_ID > 0"); };
    const int count = analyses();
    InNextDialog([](Form& dialog) {
        auto* pages = dialog.Find<QTabWidget>("FPageControl");
        EXPECT_EQ(pages->tabText(pages->currentIndex()), "&Daten");
        dialog.Type("fEd_F_DSCR", "Verworfen");
        AnswerNext(kMR_Yes);
        dialog.Press("Abbrechen");
    });
    EXPECT_FALSE(IsKey(gDM_HazardAnalysis->DLG_InsertRecord({})));
    EXPECT_EQ(analyses(), count);
    EXPECT_EQ(Tables(), before);
}

TEST_F(AnalysisEditor, WithoutTheRightToChangeAnalysesTheDialogOnlyShowsTheAnswersAndMeasures) {
    const DB::TID item = Given("THA_HAZARD_ANALYSIS_ITEM", {{"K_OWNER_ID", fAnalysis}, {"F_DSGN", "Baustelle"}});
    Given("THA_SAFETY_GUIDELINE_ITEM", {{"K_OWNER_ID", item},
                                        {"K_HAZARDANALYSIS_ID", fAnalysis},
                                        {"F_DSGN", "Absturzsicherung"},
                                        {"F_RESPONSIBLE", "Meister, Max"}});
    // The reader sees analyses, their answers and measures, and changes none of them.
    const DB::TID group = GivenAdminRecord(ADB::kU_UserGroup, {{"F_USER_GROUP_NAME", "Leser"}});
    for (const int classNo : {VXRO::kHazardAnalysis, VXRO::kHazardAnalysisItem, VXRO::kSafetyGuidelineItem})
        GivenAdminRecord(ADB::kUR_Table,
                         {{"K_CLASS_ID", classNo}, {"K_USER_GROUP_ID", group}, {"F_PRIVILEGE_VISIBLE", 1}});
    ADB_UR::CUserRights rights(Admin(), Database.Def());
    rights.SetUserId(GivenAdminRecord(ADB::kU_User, {{"F_USER_NAME", "LEA"}, {"K_USER_GROUP_ID", group}}));
    rights.MakeCurrent();
    ASSERT_FALSE(VX::HasPrivilege(VXRO::kHazardAnalysis, UR::kTP_Update));

    const std::string before = Tables();
    InNextDialog([](Form& dialog) {
        const auto offered = [&](const char* navigator, ENavigateButton button) {
            QToolButton* shown = dialog.Window()->findChild<TCTL_DBNavigator*>(navigator)->Button(button);
            return shown->isVisible() && shown->isEnabled();
        };
        dialog.Page("Gefährdungen");
        for (const ENavigateButton button : {kNB_Insert, kNB_Edit, kNB_Delete})
            EXPECT_FALSE(offered("fN_HazardAnalysisItem", button)) << button;
        for (const ENavigateButton button : {kNB_Insert, kNB_Edit})
            EXPECT_FALSE(offered("fN_SafetyGuidelineItem", button)) << button;
        EXPECT_TRUE(offered("fN_HazardAnalysisItem", kNB_Refresh));
        dialog.Page("Detail");
        dialog.Page("Schutzmaßnahmen");
        EXPECT_EQ(dialog.Rows("fG_SafetyGuidelineItem").size(), 1u);
        dialog.Press("Abbrechen");
    });
    gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis);
    EXPECT_EQ(Tables(), before);
}

TEST_F(AnalysisEditor, TheDialogFindsAnAnswerByTheTextOfAColumnAndSortsTheAnswersByIt) {
    for (const auto& [no, name] : {std::pair{1, "Werkstatt"}, std::pair{2, "Baustelle"}, std::pair{3, "Lager"}})
        Given("THA_HAZARD_ANALYSIS_ITEM", {{"K_OWNER_ID", fAnalysis}, {"F_ITEM_NO", no}, {"F_DSGN", name}});
    AnswerNext(kMR_Ok);
    InNextDialog([&](Form& dialog) {
        const auto names = [&] {
            QStringList shown;
            for (const QStringList& row : dialog.Rows("fG_HazardAnalysisItem"))
                shown << row.first();
            return shown;
        };
        dialog.Page("Gefährdungen");
        dialog.SelectRow("Werkstatt", "fG_HazardAnalysisItem");
        dialog.Press("fBtn_SortItem");
        EXPECT_EQ(names(), (QStringList{"Baustelle", "Lager", "Werkstatt"}));
        dialog.Press("fBtn_SortItem");
        EXPECT_EQ(names(), (QStringList{"Werkstatt", "Lager", "Baustelle"}));
        InNextDialog([](Form& find) {
            find.Type("Suchen nach", "lag");
            find.Key("Eingabe");
            find.Key("Esc");
        });
        dialog.Press("fBtn_FindItem");
        dialog.Page("Detail");
        EXPECT_EQ(dialog.Text("fEd_Item_F_DSGN"), "Lager");
        dialog.Page("Übersicht");
        dialog.Screenshot("AnalysisItemsSorted");
        dialog.Press("Abbrechen");
    });
    gDM_HazardAnalysis->DLG_EditRecordWithID(fAnalysis);
}

} // namespace
