#include "tests/tools/zelmor/Fixture.h"

#include "Data/Controls/TCTL_DBGrid.h"
#include "Platform/Files.h"
#include "tools/zelmor/DataSet_LST.h"
#include "tools/zelmor/SQL_DLG.h"
#include "tools/zelmor/SQL_DM.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>

namespace {

class SqlConsole : public ZelmorTest {
protected:
    SqlConsole() {
        AnswerLogin();
        gVX_ZLM_DB->ExecuteLogin();
        Given("MANUFACTURER", {{"F_ACRONYM", "ACME"}});
    }
    ~SqlConsole() override {
        gTZLM_SQL_DLG.FreeForm();
        gVX_ZLM_SQL_DM.FreeForm();
        gTZLM_DataSet_LST.FreeForm();
    }

    static void InConsole(const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& console) {
            script(console);
            console.Menu("Datei > Schließen");
        });
        gVX_ZLM_SQL_DM->RunSQLConsole();
    }

    static void Run(Form& console, const QString& sql) {
        console.Find<QPlainTextEdit>("fM_SQL")->setPlainText(sql);
        console.Press("SQL Ausführen");
    }

    QString Name() { return Value("NAME1 from MANUFACTURER where F_ACRONYM = 'ACME'").ToString(); }
};

TEST_F(SqlConsole, RunsStatementsInATransactionThatOnlyCommitOrRollbackEnds) {
    InConsole([this](Form& console) {
        // What the user types goes into the statement at once.
        console.Key("s");
        EXPECT_EQ(console.Text("fM_SQL"), "s");
        Run(console, "  \n\tSELECT F_ACRONYM, NAME1 FROM MANUFACTURER order by 1");
        EXPECT_THAT(console.Rows("fG_SQL"), Contains(Contains("ACME")));
        console.Screenshot("ZelmorSql");
        Run(console, "/* rows */ select * from MANUFACTURER");
        EXPECT_TRUE(console.Rows("fG_SQL").isEmpty());

        Run(console, "update MANUFACTURER set NAME1 = 'Eins' where F_ACRONYM = 'ACME';");
        EXPECT_EQ(Name(), "");
        Run(console, "rollback");
        Run(console, "select NAME1 from MANUFACTURER where F_ACRONYM = 'ACME'");
        EXPECT_THAT(console.Rows("fG_SQL"), ElementsAre(ElementsAre("")));
        Run(console, "update MANUFACTURER set NAME1 = 'Zwei' where F_ACRONYM = 'ACME'");
        Run(console, "Commit Work");
        EXPECT_EQ(Name(), "Zwei");

        Run(console, "update MANUFACTURER set NAME1 = 'Drei' where F_ACRONYM = 'ACME'");
        console.Page("Skript");
        console.Press("SQL-Skript ausführen");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("COMMIT oder ROLLBACK")));
        console.Page("SQL");
        Run(console, "select from");
        EXPECT_THAT(TakeMessages(),
                    ElementsAre(AllOf(HasSubstr("Bitte berichtigen Sie sie"), HasSubstr("Token unknown"))));
        EXPECT_EQ(console.Find<QPlainTextEdit>("fM_SQL")->toPlainText(), "select from");
    });
    EXPECT_EQ(Name(), "Zwei");
    gVX_ZLM_DB->Disconnect();
    EXPECT_EQ(Name(), "Drei");
}

TEST_F(SqlConsole, RunsScriptsSetsGeneratorsAndShowsTheStatementsOnlyWhenAsked) {
    // The monitor runs from the program's start, before the console is opened.
    gVX_ZLM_SQL_DM.CreateForApplication();
    gVX_ZLM_DB->fIB_Database.SelectValue("select 'vorher' from RDB$DATABASE");
    InConsole([this](Form& console) {
        console.Page("Skript");
        console.Key("-");
        EXPECT_EQ(console.Text("fM_Script"), "-");
        console.Find<QPlainTextEdit>("fM_Script")
            ->setPlainText("create table ZLM_T (A integer);\ninsert into ZLM_T values (1);\n");
        console.Press("SQL-Skript ausführen");
        EXPECT_THAT(TakeMessages(), ElementsAre("Das Skript wurde ausgeführt."));
        EXPECT_EQ(Count("ZLM_T"), 1);
        auto* script = console.Find<QPlainTextEdit>("fM_Script");
        script->setPlainText("insert into ZLM_T values (2);\n\ninsert into ZLM_T\n  values ('x');\n");
        console.Press("SQL-Skript ausführen");
        EXPECT_THAT(TakeMessages(), ElementsAre(AllOf(HasSubstr("zurückgenommen"), HasSubstr("Zeile 3"))));
        EXPECT_EQ(Count("ZLM_T"), 1);
        EXPECT_EQ(script->textCursor().blockNumber(), 2);
        EXPECT_EQ(script->textCursor().positionInBlock(), 0);

        console.Page("Generatoren");
        TDataSet* generators = console.Find<TCTL_DBGrid>("fG_Generator")->DataSet();
        ASSERT_TRUE(generators->Locate("Name", "G_CUSTOMER_NO"));
        generators->Edit();
        generators->FieldByName("Value")->SetText("5000000000");
        generators->Post();
        EXPECT_EQ(Connection.IncGenerator("G_CUSTOMER_NO", 0), 5'000'000'000);
        console.Screenshot("ZelmorGenerators");

        console.Page("SQL");
        EXPECT_FALSE(console.IsEnabled("ASCII-Export..."));
        Run(console, "select 1 from RDB$DATABASE");
        const QTemporaryDir folder;
        InNextDialog([&](Form& dialog) {
            dialog.Type("Datei", folder.filePath("eins.txt"));
            dialog.Check("Alle Werte in Anführungszeichen");
            dialog.Check("Erste Zeile mit den Spaltenüberschriften", false);
            dialog.Press("OK");
        });
        console.Menu("Datei > ASCII-Export...");
        EXPECT_EQ(Platform::ReadFile(folder.filePath("eins.txt")), "\"1\"\r\n");
        EXPECT_TRUE(console.Text("fM_SqlMonitor").isEmpty());
        console.Menu("Ansicht > SQL-Monitor");
        Run(console, "select 2 from RDB$DATABASE");
        console.Page("SQL Monitor");
        EXPECT_THAT(console.Text("fM_SqlMonitor").toStdString(),
                    AllOf(HasSubstr("select 'vorher' from RDB$DATABASE"), HasSubstr("select 1 from RDB$DATABASE"),
                          HasSubstr("select 2 from RDB$DATABASE")));
        console.Press("Clear");
        EXPECT_TRUE(console.Text("fM_SqlMonitor").isEmpty());
        console.Menu("Ansicht > SQL-Monitor");
        console.Page("SQL");
        Run(console, "select 3 from RDB$DATABASE");
        console.Menu("Ansicht > SQL-Monitor");
        console.Page("SQL Monitor");
        EXPECT_THAT(console.Text("fM_SqlMonitor").toStdString(),
                    AllOf(HasSubstr("select 3"), Not(HasSubstr("select 2"))))
            << "taken while not shown";

        console.Page("Tabellen");
        InNextDialog([](Form& list) {
            EXPECT_EQ(list.Text("fCB_Tables"), "Hersteller    [MANUFACTURER]");
            EXPECT_THAT(list.Rows(), Contains(Contains("ACME")));
            list.Close();
        });
        console.SelectRow("Hersteller    [MANUFACTURER]", "fLB_Tables");
        console.Press("Öffnen");
        InNextDialog([](Form& list) { list.Close(); });
        console.Focus("fLB_Tables");
        console.Key("Return");
    });
}

TEST_F(SqlConsole, KeepsChangesElsewhereOutOfItsTransaction) {
    // A select begins the console's transaction; a change in the data list would be undone with it.
    InConsole([](Form& console) { Run(console, "select 1 from RDB$DATABASE"); });
    const auto inList = [](const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            list.Choose("fCB_Tables", "Hersteller");
            list.SelectRow("ACME");
            script(list);
            list.Close();
        });
        gTZLM_DataSet_LST->ShowDatabase(*gVX_ZLM_DB->getRoDB());
    };
    inList([](Form& list) {
        list.Menu("Datensatz bearbeiten");
        EXPECT_THROW(list.Find<TCTL_DBGrid>("fDBGrid")->DataSet()->Delete(), Exception);
    });
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("COMMIT oder ROLLBACK, bevor Sie Daten ändern")));
    EXPECT_EQ(Count("MANUFACTURER where F_ACRONYM = 'ACME'"), 1);

    InConsole([](Form& console) { Run(console, "rollback"); });
    inList([](Form& list) {
        InNextDialog([](Form& record) {
            record.Type("Name 1", "Neu");
            record.Press("OK");
        });
        list.Menu("Datensatz bearbeiten");
    });
    EXPECT_EQ(Name(), "Neu");
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace
