#include "tests/tools/zelmor/Fixture.h"

#include "Data/Controls/TCTL_DBGrid.h"
#include "Model/Database.h"
#include "Platform/Files.h"
#include "Rights/Passwords.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tools/zelmor/DataSet_LST.h"

#include <QTemporaryDir>

namespace {

class DataList : public ZelmorTest {
protected:
    DataList() {
        AnswerLogin();
        gVX_ZLM_DB->ExecuteLogin();
    }
    ~DataList() override {
        gTZLM_DataSet_LST.FreeForm();
        gTZLM_DataSet_DLG.FreeForm();
    }

    static void InList(const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            script(list);
            list.Close();
        });
    }

    static RO::ADatabase& Data() { return *gVX_ZLM_DB->getRoDB(); }
};

TEST_F(DataList, OpensTheChosenTableAndEditsItsRowsInTheRecordDialog) {
    Given("MANUFACTURER", {{"F_ACRONYM", "ACME"}, {"NAME1", "Alt"}});
    InList([](Form& list) {
        EXPECT_THAT(list.Items("fCB_Tables"),
                    testing::AllOf(Contains("Hersteller"), Contains("Kunde"), Not(Contains("Benutzer"))));
        EXPECT_TRUE(list.Rows().isEmpty());
        EXPECT_FALSE(list.IsEnabled("Datensatz bearbeiten"));
        list.Choose("fCB_Tables", "Hersteller");
        EXPECT_THAT(list.Title().toStdString(), HasSubstr("MANUFACTURER"));
        EXPECT_THAT(list.Rows(), Contains(Contains("ACME")));
        list.Screenshot("ZelmorDataList");

        list.SelectRow("ACME");
        InNextDialog([](Form& record) {
            record.Type("Name 1", "Neu");
            record.Press("Abbrechen");
        });
        list.Menu("Datensatz bearbeiten");
        EXPECT_THAT(list.Rows(), Contains(Contains("Alt")));
        InNextDialog([](Form& record) {
            record.Type("Name 1", "Neu");
            record.Screenshot("ZelmorRecord");
            record.Press("OK");
        });
        list.DoubleClickRow("ACME");
        EXPECT_THAT(list.Rows(), Contains(Contains("Neu")));

        EXPECT_FALSE(list.Rows().front().contains("MANUFACTURER_ID"));
        const auto columns = [&] { return list.Find<TCTL_DBGrid>("fDBGrid")->VisibleFields().size(); };
        const auto shown = columns();
        list.Check("Alle Felder anzeigen");
        EXPECT_GT(columns(), shown);
    });
    gTZLM_DataSet_LST->ShowDatabase(Data());
    EXPECT_EQ(Value("NAME1 from MANUFACTURER where F_ACRONYM = 'ACME'"), Variant("Neu"));
    // Opened again, it names no table until one is chosen.
    InList([](Form& list) { EXPECT_EQ(list.Title(), "Daten"); });
    gTZLM_DataSet_LST->ShowDatabase(Data());
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(DataList, FromTheConsoleListsEveryObjectWithItsNames) {
    InList([](Form& list) {
        EXPECT_THAT(list.Items("fCB_Tables"), Contains("Kunde    [C_CUSTOMER, CUSTOMER]"));
        EXPECT_EQ(list.Text("fCB_Tables"), "Kunde    [C_CUSTOMER, CUSTOMER]");
        EXPECT_TRUE(list.IsEnabled("Datensatz bearbeiten"));
    });
    gTZLM_DataSet_LST->ShowTable(Data(), VXRO::kCustomer, true);
}

TEST_F(DataList, ImportsOnlyWithTheImportRightOfWhoLoggedIn) {
    Admin().Connection().Execute("insert into TU_USER_GROUP (K_ID, F_USER_GROUP_NAME) values (5, 'Lager')");
    Admin().Connection().Execute("insert into TU_USER (K_ID, K_USER_GROUP_ID, F_USER_NAME, F_PASSWORD) "
                                 "values (6, 5, 'LAGER', ?)",
                                 UR::EncryptPassword("x"));
    Admin().Connection().Execute(
        "insert into TUR_TABLE (K_ID, K_CLASS_ID, K_USER_GROUP_ID, F_PRIVILEGE_VISIBLE, F_PRIVILEGE_INSERT, "
        "F_PRIVILEGE_UPDATE, F_PRIVILEGE_DELETE, F_PRIVILEGE_OWNER, F_PRIVILEGE_IMPORT, F_PRIVILEGE_EXPORT) "
        "values (1, 10, 5, 1, 1, 1, 1, 1, 0, 1)");
    const auto definitions = MR::CDatabase::LoadDef();
    ADB_UR::CUserRights rights(Admin(), *definitions);
    rights.SetUserId(6);
    rights.MakeCurrent();
    InList([](Form& list) {
        list.Choose("fCB_Tables", "Arbeitsmittel");
        // No file is asked for: the refusal comes first.
        list.Menu("Import > Standard...");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Import")));
    });
    gTZLM_DataSet_LST->ShowDatabase(Data());
}

TEST_F(DataList, ChoosesASavedFilterAndWritesTheShownRowsAsText) {
    Given("MANUFACTURER", {{"F_ACRONYM", "ACME"}, {"NAME1", "Acme; \"Werke\""}});
    Given("MANUFACTURER", {{"F_ACRONYM", "BOLT"}, {"NAME1", "Bolt"}});
    const QTemporaryDir folder;
    const QString file = folder.filePath("hersteller.csv");
    InList([&](Form& list) {
        list.Choose("fCB_Tables", "Hersteller");
        list.SelectRow("ACME");
        list.Menu("Filtern > Aktuelles Feld filtern (UND-Verknüpfung)");
        InNextDialog([](Form& name) {
            name.Type("fEdit", "Nur Acme");
            name.Press("OK");
        });
        list.Menu("Filtern > Filter speichern");
        list.Menu("Filtern > Filter aufheben");
        EXPECT_THAT(list.Rows(), Contains(Contains("BOLT")));
        list.Menu("Filtern > Filterauswahl > Nur Acme");
        EXPECT_THAT(list.Rows(), Not(Contains(Contains("BOLT"))));

        InNextDialog([&](Form& dialog) {
            dialog.Screenshot("ZelmorAsciiExport");
            EXPECT_THAT(dialog.Title().toStdString(), HasSubstr("Hersteller"));
            dialog.Type("Datei", file);
            dialog.Choose("Trennzeichen", "Komma ( , )");
            dialog.Press("OK");
        });
        list.Menu("Daten > Export > ASCII...");
    });
    gTZLM_DataSet_LST->ShowDatabase(Data());
    const QStringList lines = QString::fromUtf8(Platform::ReadFile(file)).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_THAT(lines[0].toStdString(), HasSubstr("Kürzel"));
    EXPECT_THAT(lines[1].toStdString(), AllOf(HasSubstr("ACME,"), HasSubstr("\"Acme; \"\"Werke\"\"\"")));
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace
