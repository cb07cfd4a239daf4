#include "AddIn/Interface/Numbers.h"
#include "BTL/Controls/ProgressDLG.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Options/Options.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "RO/Database.h"
#include "RO/Transfer/Import.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"
#include "vx/Replication/Conflict_DB.h"
#include "vx/Replication/VX_Conflict_DLG.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

/// The program on a database whose devices may name a type that does not exist, as after a faulty replication.
class Conflicts : public CProgramTest {
protected:
    void SetUp() override {
        const RO::CObjectDef& devices = Database.Def().getItem(VXRO::kDevice);
        const int typeField = devices.Fields.GetFieldNo("TYPE_ID");
        for (const RO::CReferenceDef& reference : devices.References)
            if (reference.KeyFieldNos == std::vector{typeField})
                Connection.Execute("alter table DEVICE drop constraint " + reference.ConstraintName);
        CProgramTest::SetUp();
    }

    static TVX_Conflict_DB& Module() { return *gVX_Conflict_DB; }

    int Logged(DB::TID device) { return Count("T_CONFLICT_LOG where F_TAB_NAME = 'DEVICE' and F_TAB_ID = ?", device); }

    /// The next progress window is cancelled as soon as it shows.
    static void CancelNextProgress() {
        auto* user = new QTimer(qApp);
        user->callOnTimeout([user] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TProgressDLG*>(window); progress && progress->isVisible()) {
                    progress->findChild<QPushButton*>("fBtn_Cancel")->click();
                    user->deleteLater();
                }
        });
        user->start(0);
    }

    DB::TID MarkDeleted(DB::TID device) {
        return Given("T_RPLI_DEL", {{"K_TAB", VXRO::kDevice}, {"K_PKEY", device}, {"F_DATE_TIME", TDateTime::Now()}});
    }
};

TEST_F(Conflicts, TheTableNamesOfTheDeletionListAreFilledOnce) {
    EXPECT_EQ(Count("LU_RPLI_TAB_NAME"), 0);
    Module();
    EXPECT_EQ(Value("F_TAB_NAME from LU_RPLI_TAB_NAME where K_ID = ?", VXRO::kDevice).ToString(), "DEVICE");
    EXPECT_EQ(Value("F_TAB_NAME from LU_RPLI_TAB_NAME where K_ID = ?", VXRO::kCustomer).ToString(), "CUSTOMER");
    EXPECT_EQ(Count("LU_RPLI_TAB_NAME where K_ID = ?", VXRO::kExportFilterItems), 0); // A list has no table of its own.
}

TEST_F(Conflicts, AValidationLogsAFailingRecordOnceAndTheRecheckDropsWhatNoLongerFails) {
    const DB::TID broken = GivenDevice("D1", {{"TYPE_ID", 424242}});
    const DB::TID sound = GivenDevice("D2");
    EXPECT_EQ(Module().Validate(false), false);
    EXPECT_EQ(Module().Validate(false), false);
    EXPECT_EQ(Count("T_CONFLICT_LOG"), 1);
    EXPECT_EQ(Logged(broken), 1);
    EXPECT_THAT(Value("F_ERR_TEXT from T_CONFLICT_LOG").ToString().toStdString(), HasSubstr("Typ"));
    EXPECT_EQ(Logged(sound), 0);

    Connection.Execute("update T_CONFLICT_LOG set F_ERR_TEXT = 'alt'");
    Given("T_CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", 99999}, {"F_ERR_TEXT", "gelöscht"}});
    Given("T_CONFLICT_LOG", {{"F_TAB_NAME", "KEINE_TABELLE"}, {"F_TAB_ID", 1}});
    EXPECT_EQ(Module().RevalidateConflictLog(false), false);
    EXPECT_EQ(Count("T_CONFLICT_LOG"), 1);
    EXPECT_NE(Value("F_ERR_TEXT from T_CONFLICT_LOG").ToString(), "alt");

    Connection.Execute("update DEVICE set TYPE_ID = -1 where DEV_ID = ?", broken);
    EXPECT_EQ(Module().RevalidateConflictLog(false), true);
    EXPECT_EQ(Count("T_CONFLICT_LOG"), 0);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Conflicts, EveryRecordIsCheckedThroughKeysSoThatEachCostsTheSameAtAnySize) {
    const DB::TID customer = GivenCustomer("K1");
    const DB::TID type = GivenType("T1");
    for (int i = 1; i <= 3; ++i) {
        const DB::TID device = GivenDevice("D" + QString::number(i), {{"CUST_ID", customer}, {"TYPE_ID", type}});
        GivenReport(device, QDate(2025, 3, i));
        GivenReport(device, QDate(2024, 3, i));
        Given("T_CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", device}});
        Given("R$CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", device}, {"F_TAB_OP", "d"}});
    }
    GivenDevice("D4", {{"TYPE_ID", 424242}});
    QStringList tables;
    for (int classNo = 0; classNo < Database.Def().getCount(); ++classNo)
        if (const RO::CObjectDef* def = Database.Def().Find(classNo); def && def->Kind == RO::CObjectDef::kOK_Record)
            tables << def->TableName;

    CPlanWatch watch(TUDAC_Database::Named("_VX"));
    EXPECT_EQ(Module().Validate(false), false);
    EXPECT_EQ(Module().RevalidateConflictLog(false), false);
    Module().RevalidateReplicationConflicts();
    // The references, the unique values and what still uses a record: no table read whole for a record, and no
    // index walked in its order while another finds the rows.
    EXPECT_GT(watch.ExpectPlansByKey(tables), 8);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Fehler gefunden")));
    EXPECT_EQ(Count("T_CONFLICT_LOG"), 1);
    EXPECT_EQ(Count("R$CONFLICT_LOG"), 3); // Each device still has its reports.
}

TEST_F(Conflicts, ACancelledCheckKeepsTheLogAndGivesNoVerdict) {
    GivenDevice("D1", {{"TYPE_ID", 424242}});
    Given("T_CONFLICT_LOG", {{"F_TAB_NAME", "CUSTOMER"}, {"F_TAB_ID", -1}});
    CancelNextProgress();
    AnswerNext(kMR_Yes);
    Module().ValidateDatabase(false);
    AnswerNext(kMR_Cancel);
    Module().ValidateDatabase(false);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Soll die ganze"), HasSubstr("Soll die ganze")));
    EXPECT_EQ(Value("F_TAB_NAME from T_CONFLICT_LOG").ToString(), "CUSTOMER");

    AnswerNext(kMR_Yes);
    Module().ValidateDatabase(false);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Soll die ganze"), HasSubstr("Fehler gefunden")));
    EXPECT_EQ(Count("T_CONFLICT_LOG"), 1);
}

TEST_F(Conflicts, AReplicatedDeletionConflictsWhileTheRecordIsStillUsed) {
    const DB::TID device = GivenDevice("D1");
    GivenReport(device, QDate(2025, 3, 1));
    Given("R$CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", device}, {"F_TAB_OP", "d"}});
    Given("R$CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", 99999}, {"F_TAB_OP", "d"}});
    Given("R$CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", 99998}, {"F_TAB_OP", "u"}});
    Module().RevalidateReplicationConflicts();
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Fehler gefunden")));
    EXPECT_EQ(Count("R$CONFLICT_LOG"), 1);
    EXPECT_THAT(Value("F_ERR_TEXT from R$CONFLICT_LOG where F_TAB_ID = ?", device).ToString().toStdString(),
                HasSubstr("Prüfberichte"));
}

TEST_F(Conflicts, DeletionsAreCarriedOutForTheFilteredEntriesAllOrNone) {
    const DB::TID d1 = GivenDevice("D1");
    const DB::TID d2 = GivenDevice("D2");
    const DB::TID kept = GivenDevice("D3");
    MarkDeleted(d1);
    MarkDeleted(d2);
    MarkDeleted(kept);
    TCTL_Query* list = Module().fRDel;
    list->Open();
    list->setSQL_Filter("K_PKEY <> " + QString::number(kept));
    list->setSQL_Filtered(true);
    list->Refresh();
    AnswerNext(kMR_Yes);
    Module().DeleteAllDelRecords();
    EXPECT_EQ(Count("DEVICE where DEV_ID > 0"), 1);
    EXPECT_EQ(Count("T_RPLI_DEL where K_PKEY = ?", kept), 1);
    EXPECT_EQ(Count("T_RPLI_DEL"), 1);

    // A device with a report cannot go; then none of the batch goes.
    const DB::TID used = GivenDevice("D4");
    GivenReport(used, QDate(2025, 3, 1));
    MarkDeleted(used);
    list->setSQL_Filtered(false);
    list->Refresh();
    AnswerNext(kMR_Yes);
    EXPECT_ANY_THROW(Module().DeleteAllDelRecords());
    EXPECT_EQ(Count("DEVICE where DEV_ID > 0"), 2);
    EXPECT_EQ(Count("T_RPLI_DEL"), 2);

    ASSERT_TRUE(list->Locate("K_PKEY", Variant(kept)));
    AnswerNext(kMR_Yes);
    Module().DeleteCurDelRecord();
    EXPECT_EQ(Count("DEVICE where DEV_ID = ?", kept), 0);
    EXPECT_EQ(Count("T_RPLI_DEL"), 1);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Sollen alle"), HasSubstr("wurden gelöscht"),
                                            HasSubstr("Sollen alle"), HasSubstr("Soll der")));
}

TEST_F(Conflicts, AnAdministratorFindsOpensAndRepairsAFailingRecordInTheDialog) {
    GivenType("Bohrer");
    const DB::TID broken = GivenDevice("D1", {{"TYPE_ID", 424242}});
    InNextDialog([&](Form& dialog) {
        EXPECT_EQ(dialog.Title(), "Datenbankkonflikte");
        dialog.Screenshot("Conflicts_Replication");
        dialog.Page("Datenbankkonflikte");
        AnswerNext(kMR_Yes);
        dialog.Menu("Validierung > Überprüfung der Datenbank");
        EXPECT_EQ(Logged(broken), 1);
        EXPECT_THAT(dialog.Rows("fGrid_CONFLICT_Log"), ElementsAre(Contains("DEVICE")));
        EXPECT_THAT(dialog.Text("fMemo_CONFLICT_Log").toStdString(), HasSubstr("Typ"));
        dialog.Screenshot("Conflicts_Database");

        InNextDialog([](Form& device) {
            EXPECT_EQ(device.Text("fEd_DevNo"), "D1");
            InNextDialog([](Form& types) { types.DoubleClickRow("Bohrer"); });
            device.Focus("fLU_Type");
            device.Key("Strg+Eingabe");
            device.Press("OK");
        });
        dialog.Press("Datensatzdialog öffnen");
        AnswerNext(kMR_No);
        dialog.Menu("Validierung > Überprüfung der Datenbank");
        EXPECT_EQ(Count("T_CONFLICT_LOG"), 0);
        EXPECT_THAT(dialog.Rows("fGrid_CONFLICT_Log"), IsEmpty());

        dialog.Page("Löschtabelle");
        dialog.Screenshot("Conflicts_Deletions");
        dialog.Key("Strg+Q");
    });
    MainWindow().Menu("fMenuDbConflicts");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Soll die ganze"), HasSubstr("Fehler gefunden"),
                                            HasSubstr("Soll die ganze"), HasSubstr("keine Fehler")));
}

TEST_F(Conflicts, TheDeletionsOfTheDialogKeepToTheEntriesThatItsFieldFiltersShow) {
    const DB::TID m1 = Given("MANUFACTURER", {{"F_ACRONYM", "M1"}});
    const DB::TID m2 = Given("MANUFACTURER", {{"F_ACRONYM", "M2"}});
    for (const DB::TID manufacturer : {m1, m2})
        Given("T_RPLI_DEL",
              {{"K_TAB", VXRO::kManufacturer}, {"K_PKEY", manufacturer}, {"F_DATE_TIME", TDateTime::Now()}});
    const DB::TID kept = GivenDevice("D1");
    MarkDeleted(kept);
    InNextDialog([&](Form& dialog) {
        dialog.Page("Löschtabelle");
        const QString grid = "fGrid_CONFLICT_RDel";
        dialog.SelectRow(QString::number(m1), grid);
        dialog.Press("Aktuelles Feld filtern (UND-Verknüpfung)");
        EXPECT_THAT(dialog.Rows(grid), ElementsAre(Contains(QString::number(m1))));
        // Or-joined, the table of the entry shown widens the filter to the other manufacturer.
        dialog.SelectRow("MANUFACTURER", grid);
        dialog.Press("Aktuelles Feld filtern  (ODER-Verknüpfung)");
        EXPECT_THAT(dialog.Rows(grid), ElementsAre(Contains("MANUFACTURER"), Contains("MANUFACTURER")));
        AnswerNext(kMR_Yes);
        dialog.Press("Alle zum Löschen markierten Datensätze löschen.");
        EXPECT_THAT(dialog.Rows(grid), IsEmpty());
        dialog.Press("Filter aufheben");
        EXPECT_THAT(dialog.Rows(grid), ElementsAre(Contains("DEVICE")));
        dialog.Key("Esc");
    });
    MainWindow().Menu("fMenuDbConflicts");
    EXPECT_EQ(Count("MANUFACTURER where MANUFACTURER_ID in (?, ?)", m1, m2), 0);
    EXPECT_EQ(Count("DEVICE where DEV_ID = ?", kept), 1);
    EXPECT_EQ(Count("T_RPLI_DEL where K_PKEY = ?", kept), 1);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Sollen alle"), HasSubstr("wurden gelöscht")));
}

TEST_F(Conflicts, EachPageShowsItsOwnMenusAndCommands) {
    Given("R$CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", 99999}});
    for (TCTL_Query* list : {Module().fRLog, Module().fLog, Module().fRDel})
        list->Open();
    auto& dialog = *gVX_Conflict_DLG;
    Form form(dialog);
    dialog.Show();
    Settle();
    const std::pair<const char*, const char*> pages[] = {{"Replikationskonflikte", "fMenu_RLog_Close"},
                                                         {"Datenbankkonflikte", "fMenu_Log_Close"},
                                                         {"Löschtabelle", "fMenu_RDel_Close"}};
    for (const auto& [page, close] : pages) {
        form.Page(page);
        for (const char* item : {"fMenu_RLog_Close", "fMenu_Log_Close", "fMenu_RDel_Close"})
            EXPECT_EQ(form.MenuItem(item)->shortcut().isEmpty(), item != std::string(close)) << page << item;
        EXPECT_EQ(form.IsVisible("fValidateDbActionEx"), page == std::string("Datenbankkonflikte"));
    }
    EXPECT_TRUE(form.MenuItem("fValidateDbAction")->isVisible()); // The deletion page keeps what was shown last.

    // A page's scripts menu shows on that page alone, and only with scripts in it.
    EXPECT_FALSE(form.IsVisible("fScriptsMenu3"));
    dialog.findChild<QMenu*>("fScriptsMenu3")->addAction("Bereinigen");
    dialog.UpdateControls();
    EXPECT_TRUE(form.IsVisible("fScriptsMenu3"));
    form.Page("Datenbankkonflikte");
    EXPECT_FALSE(form.IsVisible("fScriptsMenu3"));
    EXPECT_FALSE(form.IsVisible("fScriptsMenu2"));

    form.Page("Replikationskonflikte");
    EXPECT_TRUE(form.IsVisible("fValidateRLogsAction"));
    EXPECT_FALSE(form.IsVisible("fValidateDbAction"));

    EXPECT_EQ(dialog.AddTabSheet("Erster")->objectName(), "fAddinTabSheet1");
    EXPECT_EQ(dialog.AddTabSheet("Zweiter", 0)->objectName(), "fAddinTabSheet2");
    // An add-in's page has no entries: no "Daten" menu, and the commands of the other pages leave it alone.
    form.Page("Erster");
    for (const char* menu : {"fMenu_RLog_Data", "fMenu_Log_Data", "fMenu_RDel_Data"})
        EXPECT_FALSE(form.IsVisible(menu)) << menu;
    form.Key("Strg+T");
    form.Key("Strg+O");
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(Count("R$CONFLICT_LOG"), 1);
    auto* item = new QAction("Eigenes", &dialog);
    EXPECT_FALSE(dialog.InsertMenuItemW(item, KW::kMG_Data));
    EXPECT_FALSE(form.IsVisible("fMenu_Extras"));
    EXPECT_TRUE(dialog.InsertMenuItemW(item, KW::kMG_Extras));
    EXPECT_TRUE(form.IsVisible("fMenu_Extras"));
    dialog.RemoveMenuItem(item);
    EXPECT_FALSE(form.IsVisible("fMenu_Extras"));
    dialog.Hide();
}

TEST_F(Conflicts, AnEntryWhoseRecordIsGoneOpensNothingAndSaysSo) {
    Given("T_CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", 99999}});
    Given("T_CONFLICT_LOG", {{"F_TAB_NAME", "KEINE_TABELLE"}, {"F_TAB_ID", 1}});
    Module().OpenRecordDialog("KEINE_TABELLE", 1);
    Module().OpenDbTableDialog("KEINE_TABELLE", 1);
    // A table whose rows have no single id.
    ASSERT_EQ(Database.FindRecordManager("T_RECORD_LOCK")->Def.KeyFieldNos.size(), 2);
    Module().OpenDbRecordDialog("T_RECORD_LOCK", 1);
    Module().OpenDbTableDialog("T_RECORD_LOCK", 1);
    EXPECT_THAT(Messages(), IsEmpty());
    Module().OpenRecordDialog("DEVICE", 99999);
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("nicht (mehr) vorhanden")));
}

TEST_F(Conflicts, TheRecordAndTheTableOpenedFromAnEntryNameItsTableAndTheTableStandsReadOnlyOnTheRecord) {
    GivenDevice("C1");
    const DB::TID broken = GivenDevice("D1", {{"TYPE_ID", 424242}});
    GivenDevice("E1");
    Given("T_CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", broken}});
    InNextDialog([&](Form& dialog) {
        dialog.Page("Datenbankkonflikte");
        InNextDialog([](Form& record) {
            EXPECT_EQ(record.Title(), "Arbeitsmittel [DEVICE]");
            EXPECT_EQ(record.Text("fEd_DEV_NO"), "D1");
            record.Screenshot("Conflicts_AllFields");
            record.Press("Abbrechen");
        });
        dialog.Press("Datensatzdialog mit allen Feldern öffnen");
        InNextDialog([](Form& table) {
            EXPECT_EQ(table.Title(), "Arbeitsmittel [DEVICE]");
            const auto* grid = table.Window()->findChild<TCTL_DBGrid*>();
            // The dangling key shows as it is stored, among all the table's columns.
            QStringList columns;
            for (const TField* field : grid->VisibleFields())
                columns << field->FieldName;
            EXPECT_THAT(columns, testing::IsSupersetOf({"DEV_ID", "TYPE_ID", "DEV_NO", "RA_UPDATE_TIMESTAMP"}));
            EXPECT_EQ(grid->DataSet()->FieldByName("DEV_NO")->AsString(), "D1");
            EXPECT_EQ(grid->currentIndex().row(), 1);
            EXPECT_TRUE(grid->DataSet()->IsReadOnly());
            EXPECT_THAT(table.Window()->findChildren<QPushButton*>(), Not(Contains(testing::Truly([](auto* button) {
                            return button->isVisible() && button->text() != "Schließen";
                        }))));
            table.Screenshot("Conflicts_Table");
            table.Close();
        });
        dialog.Press("fOpenDbTableDialogAction");
        dialog.Key("Strg+Q");
    });
    MainWindow().Menu("fMenuDbConflicts");
    EXPECT_EQ(Value("TYPE_ID from DEVICE where DEV_ID = ?", broken).ToInt(), 424242);

    // Opened for anything else, the record dialog has its own title.
    TBase_DB* generic = TBase_DB::Of(VXRO::kDevice)->AllFields();
    InNextDialog([](Form& record) {
        EXPECT_EQ(record.Title(), "Arbeitsmittel bearbeiten");
        record.Press("Abbrechen");
    });
    generic->DLG_EditRecordWithID(broken);
}

TEST_F(Conflicts, TheGridsComeBackWithTheColumnsAsTheyWereLeftAndMarkTheOrderOfTheirLists) {
    Given("R$CONFLICT_LOG", {{"F_TAB_NAME", "DEVICE"}, {"F_TAB_ID", 1}, {"F_TIMESTAMP", TDateTime::Now()}});
    Given("R$CONFLICT_LOG", {{"F_TAB_NAME", "CUSTOMER"}, {"F_TAB_ID", 1}, {"F_TIMESTAMP", TDateTime::Now()}});
    // As when the program starts again.
    const auto shown = [] {
        gVX_Conflict_DLG.FreeForm();
        gVX_Conflict_DB.FreeForm();
        for (TCTL_Query* list : {Module().fRLog, Module().fLog, Module().fRDel})
            list->Open();
        gVX_Conflict_DLG->Show();
        Settle();
        return gVX_Conflict_DLG->findChild<TCTL_DBGrid*>("fGrid_CONFLICT_RLog");
    };
    const auto columns = [](const TCTL_DBGrid* grid) {
        QStringList labels;
        for (const TField* field : grid->VisibleFields())
            labels << field->Label();
        return labels;
    };
    const auto marked = [](const TCTL_DBGrid* grid) {
        const QHeaderView* header = grid->horizontalHeader();
        const QString label = grid->model()->headerData(header->sortIndicatorSection(), Qt::Horizontal).toString();
        return label + (header->sortIndicatorOrder() == Qt::AscendingOrder ? " auf" : " ab");
    };

    TCTL_DBGrid* grid = shown();
    EXPECT_EQ(marked(grid), "Zeitpunkt auf");
    const QStringList designed = columns(grid);
    ASSERT_TRUE(designed.contains("Benutzer"));
    grid->SetColumnVisible("F_USER_NAME", false);
    grid->OrderBy(*Module().fRLog->FieldByName("F_TAB_NAME"), false);
    EXPECT_EQ(marked(grid), "Tabelle ab");
    gVX_Conflict_DLG->Hide();

    grid = shown();
    EXPECT_EQ(columns(grid), QStringList(designed).filter(QRegularExpression("^(?!Benutzer$)")));
    EXPECT_EQ(marked(grid), "Zeitpunkt auf");
    EXPECT_THAT(Form(*gVX_Conflict_DLG).Rows("fGrid_CONFLICT_RLog"), testing::SizeIs(2));
    gVX_Conflict_DLG->Hide();

    const QScopedValueRollback notKept(VX::COptions::Values.SaveGrids, false);
    EXPECT_EQ(columns(shown()), designed);
    gVX_Conflict_DLG->Hide();
}

/// The sample workshop that the demo imports.
class DemoConflicts : public CProgramTest {
protected:
    void SetUp() override {
        ASSERT_EQ(RO::AIE_Import(VX_DEMO_FILE, TempPath("import.log"), Database, {}).Execute(), RO::kIE_Ok);
        CProgramTest::SetUp();
    }
};

TEST_F(DemoConflicts, TheDemoValidatesClean) {
    EXPECT_EQ(gVX_Conflict_DB->Validate(false), true);
    EXPECT_EQ(Count("T_CONFLICT_LOG"), 0);
}

} // namespace
