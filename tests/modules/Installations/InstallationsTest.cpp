#include "AddIn/Host/Service.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/ElecInstModule.h"
#include "Base/Modules/MachineModule.h"
#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Query.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QDate>
#include <QTreeWidget>

namespace {

class Installations : public CProgramTest {
protected:
    static VX::AElecInstModule& Module() { return VX::AService::GetService()->ElecInstModule(); }

    static void InList(int dialog, const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            script(list);
            list.Close();
        });
        Module().ExecDialog(dialog, nullptr);
    }

    static TBase_DbLST& List(int dialog) { return *Module().GetLSTForm(dialog); }

    /// The rows that the list shows under that filter.
    static int RowsUnder(int dialog, const std::vector<DB::CFilterExpression>& expressions) {
        DB::CFilterManager& filter = *List(dialog).getFilterManager();
        filter.ClearExpressions();
        for (const auto& expression : expressions)
            filter.AddExpression(expression);
        filter.ApplyFilter();
        TDataSet* rows = List(dialog).getDataSet();
        return rows->FetchRows(1000);
    }

    const DB::TID fCustomer = GivenCustomer("ACME");
};

TEST_F(Installations, AnInstallationAndItsTreesAreNumberedEachByTheirCounter) {
    VX::COptions::Values.FacilityNoFormat = "\"EA-\"000";
    Given("TEI_FACILITY_TYPE", {{"F_DSGN", "Gebäudeinstallation"}});
    InList(VX::kMD_Facilities, [&](Form& list) {
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Text("Anlagen-Nr."), "EA-001");
            dialog.Type("Bezeichnung", "Werk Nord");
            dialog.Type("Gebäude", "Halle 2");
            dialog.Type("Nächste Prüfung", "01.06.2025");
            dialog.Screenshot("FacilityDialog");
            dialog.Page("Anlagenbäume");
            InNextDialog([](Form& tree) {
                EXPECT_EQ(tree.Text("Baum-Nr."), "001");
                tree.Type("Bezeichnung", "Hauptverteilung");
                tree.Focus("Baum-Nr.");
                EXPECT_EQ(tree.Items("fTV_Tree"), QStringList{"001 Hauptverteilung"});
                tree.Screenshot("TreeDialog");
                tree.Press("OK");
            });
            dialog.Press("Neu");
            dialog.Screenshot("FacilityDialogTrees");
            dialog.Page("Nummern");
            dialog.Screenshot("FacilityDialogNumbers");
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
        list.Screenshot("FacilityList");
        EXPECT_EQ(list.Rows().value(0).mid(0, 2), (QStringList{"EA-001", "Werk Nord"}));
    });
    EXPECT_EQ(Value("F_FACILITY_TREE_NO_GEN from TEI_FACILITY where F_NO = 'EA-001'").ToInt(), 1);
    EXPECT_EQ(Count("TEI_FACILITY_TREE where F_NO = '001' and F_DSGN = 'Hauptverteilung'"), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Installations, AnInstallationsDatesAreTakenAsGermansTypeThemAndWhatIsNoDateIsRefused) {
    Given("TEI_FACILITY_TYPE", {{"F_DSGN", "Gebäudeinstallation"}});
    const std::pair<const char*, const char*> fields[] = {{"Letzte Prüfung", "F_LAST_DATE"},
                                                          {"Nächste Prüfung", "F_NEXT_DATE"}};
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const auto& [label, column] : fields) {
            for (const QString typed : {"03.03.2025", "3.3.25", "030325", "31.02.2025"}) {
                SCOPED_TRACE(locale.name().toStdString() + " " + label + " " + typed.toStdString());
                const bool isDay = typed != "31.02.2025";
                const QString name = QString("%1 %2 %3").arg(locale.name(), column, typed);
                TakeMessages();
                InList(VX::kMD_Facilities, [&](Form& list) {
                    InNextDialog([&](Form& dialog) {
                        dialog.Type("Bezeichnung", name);
                        dialog.Type(label, typed);
                        dialog.Press("OK");
                        if (isDay)
                            return;
                        EXPECT_TRUE(dialog.IsOpen());
                        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("31.02.2025")));
                        if (locale.language() == QLocale::English && std::string_view(column) == "F_NEXT_DATE")
                            dialog.Screenshot("FacilityRefusesADate_en_GB");
                        AnswerNext(kMR_Yes);
                        dialog.Press("Abbrechen");
                    });
                    list.Menu("FMenuInsert");
                });
                TakeMessages();
                if (isDay) {
                    EXPECT_EQ(Value(QString("%1 from TEI_FACILITY where F_DSGN = ?").arg(column), name).ToDate(),
                              QDate(2025, 3, 3));
                } else {
                    EXPECT_EQ(Count("TEI_FACILITY where F_DSGN = ?", name), 0);
                }
            }
        }
    }
    QLocale::setDefault(before);
}

TEST_F(Installations, TheListsHaveWhatTheFiltersOfTheAddInsAsk) {
    const DB::TID type = Given("TEI_FACILITY_TYPE", {{"F_DSGN", "Blitzschutz"}});
    const DB::TID east = Given("COST_CENTRE", {{"CUST_ID", fCustomer}, {"COST_CENTRE_NAME", "Ost"}});
    const QDate today = QDate::currentDate();
    Given("TEI_FACILITY", {{"K_CUSTOMER_ID", fCustomer},
                           {"F_NO", "A1"},
                           {"K_TYPE_ID", type},
                           {"F_STATUS", 1},
                           {"K_COST_CENTRE_ID", east},
                           {"F_BUILDING", "Haus A"},
                           {"F_NEXT_DATE", today.addDays(-1)}});
    Given("TEI_FACILITY", {{"K_CUSTOMER_ID", fCustomer}, {"F_NO", "A2"}, {"F_LAST_DATE", today}});
    Given("T_VDE0100_REPORT", {{"K_CUSTOMER_ID", fCustomer}, {"F_BERICHTS_NR", "R1"}, {"F_N_PRUEFUNG", today}});
    Given("T_VDE0100_REPORT",
          {{"K_CUSTOMER_ID", fCustomer}, {"F_BERICHTS_NR", "R2"}, {"F_N_PRUEFUNG", today.addYears(1)}});

    using DB::CFilterExpression;
    const auto date = [](QDate day) { return day.toString("dd.MM.yyyy"); };
    const std::pair<std::vector<CFilterExpression>, int> facilityFilters[] = {
        {{{"F_NO", "=", DB::kFE_Value, "A1"}}, 1},
        {{{"L_CUSTOMER", "=", DB::kFE_Value, "ACME"}, {"L_CUST_NO", "=", DB::kFE_Value, "ACME"}}, 2},
        {{{"L_TYPE", "=", DB::kFE_Value, "Blitzschutz"}, {"K_TYPE_ID", "=", DB::kFE_Value, QString::number(type)}}, 1},
        {{{"L_STATUS", "=", DB::kFE_Value, "Außer Betrieb"}, {"F_STATUS", "=", DB::kFE_Value, "1"}}, 1},
        {{{"L_COST_CENTRE", "=", DB::kFE_Value, "Ost"},
          {"K_COST_CENTRE_ID", "=", DB::kFE_Value, QString::number(east)}},
         1},
        {{{"F_BUILDING", "=", DB::kFE_Value, "Haus A"}, {"F_FLOOR", "=", DB::kFE_Null, ""}}, 1},
        {{{"F_NEXT_DATE", "<=", DB::kFE_Value, date(today)}}, 1},
        {{{"F_LAST_DATE", ">=", DB::kFE_Value, date(today)}, {"F_LAST_DATE", "<=", DB::kFE_Value, date(today)}}, 1},
    };
    for (const auto& [expressions, rows] : facilityFilters) {
        SCOPED_TRACE(expressions.front().FieldName.toStdString());
        EXPECT_EQ(RowsUnder(VX::kMD_Facilities, expressions), rows);
    }
    EXPECT_EQ(RowsUnder(VX::kMD_VDE0100Reports, {{"F_N_PRUEFUNG", "<=", DB::kFE_Value, date(today.addDays(30))}}), 1);
    EXPECT_EQ(RowsUnder(VX::kMD_VDE0100Reports, {{"F_BERICHTS_NR", "=", DB::kFE_Value, "R2"}}), 1);

    // The add-ins find both lists by their table dialogs.
    EXPECT_EQ(KW::AService::GetService()->GetDB(KW::kTD_Facility)->GetLSTForm(), &List(VX::kMD_Facilities));
    EXPECT_EQ(KW::AService::GetService()->GetDB(KW::kTD_VDE0100Report)->GetLSTForm(), &List(VX::kMD_VDE0100Reports));
    EXPECT_EQ(List(VX::kMD_Facilities).DialogNo(), KW::kDLG_Facility);
    EXPECT_EQ(List(VX::kMD_VDE0100Reports).DialogNo(), KW::kDLG_VDE0100Report);

    List(VX::kMD_Facilities).getFilterManager()->ClearFilter();
    InList(VX::kMD_Facilities, [](Form& list) { list.Screenshot("FacilityListDue"); });
}

TEST_F(Installations, AReportIsNumberedAndDatedAndLeadsBackToTheInstallations) {
    VX::COptions::Values.VDE0100NoFormat = "\"IB-\"0000";
    InNextDialog([](Form& list) {
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Text("Berichts-Nr."), "IB-0001");
            EXPECT_EQ(dialog.Text("Prüfdatum"), QDate::currentDate().toString("dd.MM.yyyy"));
            dialog.Type("Nächste Prüfung", "01.06.2026");
            dialog.Screenshot("VDE0100ReportDialog");
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
        list.Screenshot("VDE0100ReportList");
        InNextDialog([](Form& facilities) { facilities.Close(); });
        list.Menu("fMenu_Tables > Installationen");
        EXPECT_FALSE(list.IsOpen());
    });
    Module().ExecDialog(VX::kMD_VDE0100Reports, nullptr);
    EXPECT_EQ(Count("T_VDE0100_REPORT where F_BERICHTS_NR = 'IB-0001' and F_N_PRUEFUNG = '2026-06-01'"), 1);
}

/// Asks the tree dialog a question with the answer preset, as an add-in's link does.
template <class Answer, class Arguments = std::nullptr_t>
Answer Ask(TBase_Form& dialog, VX::EEI_TreeCommand command, Answer preset, Arguments arguments = nullptr) {
    Answer answer = preset;
    dialog.ExecCommand(command, &answer, std::is_null_pointer_v<Arguments> ? nullptr : &arguments);
    return answer;
}

TEST_F(Installations, TheTreeDialogAnswersTheAddInsForTheTreeThatItShows) {
    const DB::TID facility = Given("TEI_FACILITY", {{"K_CUSTOMER_ID", fCustomer}, {"F_NO", "A1"}});
    const DB::TID tree = Given("TEI_FACILITY_TREE", {{"K_FACILITY_ID", facility}, {"F_NO", "7"}, {"F_DSGN", "UV 1"}});
    TBase_Form& dialog = *KW::AService::GetService()->GetDLG(KW::kDLG_FacilityTree);
    EXPECT_EQ(&dialog, TBase_DB::Of(VXRO::kEI_FacilityTree)->GetDLGForm());

    using namespace VX;
    // Closed, it shows nothing, and every question keeps its preset.
    EXPECT_EQ(Ask(dialog, kTC_GetCurTreeViewNo, -1), -1);
    EXPECT_EQ(Ask<QTreeWidgetItem*>(dialog, kTC_GetCurNode, nullptr), nullptr);
    EXPECT_EQ(Ask<std::int64_t>(dialog, kTC_GetCurRecordID, 0), 0);

    InNextDialog([&](Form& form) {
        auto* view = form.Find<QTreeWidget>("fTV_Tree");
        QTreeWidgetItem* root = view->topLevelItem(0);
        EXPECT_FALSE(Ask(dialog, kTC_IsTestReportMode, true));
        EXPECT_FALSE(Ask(dialog, kTC_IsLPSMode, true));
        EXPECT_EQ(Ask<QTreeWidget*>(dialog, kTC_GetCurTreeView, nullptr), view);
        EXPECT_EQ(Ask(dialog, kTC_GetCurTreeViewNo, -1), 0);
        EXPECT_EQ(Ask<QTreeWidgetItem*>(dialog, kTC_GetCurNode, nullptr), root);
        EXPECT_EQ(Ask<QTreeWidgetItem*>(dialog, kTC_GetCurNode2, nullptr, std::int32_t{0}), root);
        EXPECT_EQ(Ask<QTreeWidgetItem*>(dialog, kTC_GetCurNode2, nullptr, std::int32_t{1}), nullptr);
        EXPECT_EQ(Ask(dialog, kTC_GetCurDataSetNo, 0), kTDS_Tree);
        EXPECT_EQ(Ask<std::int64_t>(dialog, kTC_GetCurRecordID, 0), tree);
        TDataSet* dataSet = Ask<TDataSet*>(dialog, kTC_GetCurDataSet, nullptr);
        ASSERT_NE(dataSet, nullptr);
        EXPECT_EQ(dataSet->FieldByName("F_DSGN")->AsString(), "UV 1");
        EXPECT_EQ(Ask<QTreeWidget*>(dialog, kTC_GetTreeView, nullptr, std::int32_t{0}), view);
        EXPECT_EQ(Ask<QTreeWidget*>(dialog, kTC_GetTreeView, nullptr, std::int32_t{2}), nullptr);

        const std::tuple<CEI_NodeSearch, QTreeWidgetItem*> searches[] = {
            {{0, kTDS_None, -1, tree}, root},    {{0, kTDS_Tree, -1, tree}, root},
            {{0, kTDS_Tree, 0, tree}, nullptr},  {{0, kTDS_Tree, -1, facility}, nullptr},
            {{1, kTDS_None, -1, tree}, nullptr},
        };
        for (const auto& [search, found] : searches)
            EXPECT_EQ(Ask<QTreeWidgetItem*>(dialog, kTC_FindNode, nullptr, search), found) << search.After;

        EXPECT_EQ(Ask<QTreeWidgetItem*>(dialog, kTC_GetNextNode, root, CEI_NodePlace{0, 0}), nullptr);
        EXPECT_EQ(Ask<QTreeWidgetItem*>(dialog, kTC_GetPreviousNode, root, CEI_NodePlace{0, 0}), nullptr);
        EXPECT_EQ(Ask<QTreeWidgetItem*>(dialog, kTC_GetNextNode, root, CEI_NodePlace{0, 5}), root);
        EXPECT_EQ(Ask(dialog, kTC_GetDataSetNo, 0, CEI_NodePlace{0, 0}), kTDS_Tree);
        EXPECT_EQ(Ask<std::int64_t>(dialog, kTC_GetRecordID, 0, CEI_NodePlace{0, 0}), tree);
        EXPECT_EQ(Ask<std::int64_t>(dialog, kTC_GetRecordID, -5, CEI_NodePlace{0, 1}), -5);

        // The orders.
        form.Page("Memo");
        std::int32_t treeView = 0;
        dialog.ExecCommand(kTC_ShowTreeView, &treeView, nullptr);
        EXPECT_TRUE(form.IsVisible("fTV_Tree"));
        CEI_NodeSelection selection{0, 0, true};
        dialog.ExecCommand(kTC_SelectNode, &selection, nullptr);
        EXPECT_TRUE(root->isSelected());
        form.Type("Bezeichnung", "UV 2");
        form.Focus("Baum-Nr.");
        EXPECT_EQ(view->topLevelItem(0)->text(0), "7 UV 2");
        dialog.ExecCommand(kTC_RebuildTrees, nullptr, nullptr);
        EXPECT_EQ(view->topLevelItemCount(), 1);
        CEI_NodeFocus focus{0, 0, 1};
        dialog.ExecCommand(kTC_FocusNode, &focus, nullptr);
        EXPECT_EQ(view->currentItem(), view->topLevelItem(0));
        AnswerNext(kMR_Yes); // "UV 2" goes.
        form.Press("Abbrechen");
    });
    EXPECT_FALSE(TBase_DB::Of(VXRO::kEI_FacilityTree)->DLG_EditRecordWithID(tree));
}

TEST_F(Installations, WhatIsNotBuiltDeclinesAndAnswersNothing) {
    EXPECT_FALSE(Module().ExecuteTestDLG(1, 2, 3));
    EXPECT_FALSE(Module().OpenTestDLG(1));
    EXPECT_FALSE(Module().OpenCurTestDLG());
    EXPECT_FALSE(Module().OpenCurLPSTestDLG());
    EXPECT_EQ(Module().DupCurTree(0), 0);
    EXPECT_EQ(Module().DupCurLPSTree(0), 0);

    VX::AMachineModule& machines = VX::AService::GetService()->MachineModule();
    EXPECT_EQ(machines.GetCurrTagNo(), "");
    EXPECT_EQ(machines.GetIDFromTagNo("T1"), 0);
    EXPECT_FALSE(machines.SetTagNo("T1", true));
    EXPECT_EQ(machines.LocateTagNo("T1"), 0);
    EXPECT_FALSE(machines.ExecuteInsertDLG(fCustomer, 0, "M1", "", ""));
    EXPECT_EQ(machines.GetMachineTestResult(nullptr), 0);
    EXPECT_EQ(machines.GetLSTForm(VX::kMD_Machines), nullptr);
    EXPECT_EQ(KW::AService::GetService()->GetDB(KW::kTD_Machine), nullptr);
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace
