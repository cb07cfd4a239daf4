#include "tests/support/MainProgram.h"
#include "tests/tools/zelmor/Fixture.h"

#include "Base/Services/Service.h"

#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/Controls/TCTL_DBNavigator.h"
#include "Data/DataSetUtilities.h"
#include "tools/zelmor/CustomFieldsBuilder.h"
#include "tools/zelmor/FieldDefs.h"
#include "tools/zelmor/TableManager_DLG.h"
#include "tools/zelmor/Utilities.h"
#include <QDir>
#include <QToolButton>

namespace {

/// The table manager of the administration tool beside the main program.
class CustomFields : public CProgramTest {
protected:
    void SetUp() override {
        Given("TD_MODULE_TYPE", {{"F_DSGN", "Zähler"}});
        AnswerLogin();
        gVX_ZLM_DB->ExecuteLogin();
    }
    ~CustomFields() override {
        gTZLM_FieldDefs_DLG.FreeForm();
        gTZLM_FieldDefs_DM.FreeForm();
        gTZLM_TableManager_DLG.FreeForm();
        gVX_ZLM_DB.FreeForm();
    }

    /// Runs `script` in the custom fields of the module types; it presses OK or Abbrechen itself.
    static void InCustomFields(const std::function<void(Form&, TDataSet&)>& script) {
        InNextDialog([script](Form& manager) {
            manager.SelectRow("Modultyp");
            InNextDialog([script](Form& fields) { script(fields, *fields.Find<TCTL_DBGrid>("fDBGrid")->DataSet()); });
            manager.Press("Felder anlegen / löschen");
            manager.Press("Schließen");
        });
        gTZLM_TableManager_DLG->Execute(*gVX_ZLM_DB->getRoDB());
    }

    /// Gives a field of the definitions a new label.
    static void Relabel(TDataSet& rows, const QString& field, const QString& label) {
        ASSERT_TRUE(rows.Locate("FieldName", field));
        rows.Edit();
        rows.FieldByName("DisplayLabel")->SetText(label);
        rows.Post();
    }

    using Labels = std::pair<QString, QString>;

    /// The list label and the dialog label of a module type's field as another program reads the definitions.
    Labels StoredLabels(const QString& field) {
        MR::CDatabase other(Connection);
        other.CheckDatabaseFormat();
        const auto* def = other.Def().getItem(298).Fields.Find(field);
        return {def->DisplayLabel, def->DialogDisplayLabel};
    }
    QString StoredLabel(const QString& field) { return StoredLabels(field).first; }

    QString Colour(const QString& column) {
        return Value(column + " from VD_MODULE_TYPE where F_DSGN = 'Zähler'").ToString();
    }
};

TEST_F(CustomFields, AppearInVXAndKeepTheirDataThroughARenameAndARefusedChange) {
    InCustomFields([](Form& fields, TDataSet& rows) {
        EXPECT_EQ(fields.Title(), "Benutzerdefinierte Felder - Modultyp");
        fields.Find<TCTL_DBNavigator>("fDBNavigator")->BtnClickExt(kNB_Insert);
        rows.FieldByName("FieldName")->SetText("farbe");
        EXPECT_EQ(rows.FieldByName("FieldName")->AsString(), "CF_FARBE");
        rows.FieldByName("DisplayLabel")->SetText("Farbe");
        rows.FieldByName("Size")->SetText("20");
        rows.Post();
        fields.Screenshot("ZelmorCustomFields");
        fields.Press("OK");
    });
    Connection.Execute("update TD_MODULE_TYPE set CF_FARBE = 'rot'");
    EXPECT_EQ(Colour("CF_FARBE"), "rot");

    InCustomFields([](Form& fields, TDataSet& rows) {
        ASSERT_TRUE(rows.Locate("FieldName", "CF_FARBE"));
        rows.Edit();
        rows.FieldByName("FieldName")->SetText("\"CF_Farbton");
        rows.FieldByName("DisplayLabel")->SetText("Farbton");
        rows.Post();
        fields.Press("OK");
    });
    EXPECT_EQ(Colour("\"CF_Farbton\""), "rot");
    EXPECT_EQ(gVX_ZLM_DB->getRoDB()->Def().getItem(298).Fields.Find("CF_Farbton")->DisplayLabel, "Farbton");

    InCustomFields([](Form& fields, TDataSet& rows) {
        ASSERT_TRUE(rows.Locate("FieldName", "\"CF_Farbton\""));
        rows.Edit();
        rows.FieldByName("FieldName")->SetText("\"x\" varchar(5), \"y\"");
        EXPECT_THROW(rows.Post(), EDatabaseError);
        rows.Cancel();
        rows.Edit();
        rows.FieldByName("FieldType")->SetValue(kFT_Date);
        rows.Post();
        fields.Press("OK");
        EXPECT_TRUE(fields.IsOpen());
        EXPECT_THAT(TakeMessages(), ElementsAre(AllOf(HasSubstr("bleiben, wie sie waren"), HasSubstr("CF_Farbton"))));
        fields.Press("Abbrechen");
    });
    EXPECT_EQ(Colour("\"CF_Farbton\""), "rot");
    EXPECT_EQ(gVX_ZLM_DB->getRoDB()->Def().getItem(298).Fields.Find("CF_Farbton")->Type, kFT_String);
    EXPECT_EQ(gVX_ZLM_DB->getRoDB()->Def().getItem(298).Fields.Find("CF_Farbton")->DisplayLabel, "Farbton");
    // The table keeps the column's type.
    EXPECT_EQ(
        Value("F.RDB$FIELD_TYPE from RDB$RELATION_FIELDS R join RDB$FIELDS F on F.RDB$FIELD_NAME = "
              "R.RDB$FIELD_SOURCE where R.RDB$RELATION_NAME = 'TD_MODULE_TYPE' and R.RDB$FIELD_NAME = 'CF_Farbton'")
            .ToInt(),
        37);
    // A longer text keeps the quoted name as it is.
    InCustomFields([](Form& fields, TDataSet& rows) {
        ASSERT_TRUE(rows.Locate("FieldName", "\"CF_Farbton\""));
        rows.Edit();
        rows.FieldByName("Size")->SetValue(30);
        rows.Post();
        fields.Press("OK");
    });
    EXPECT_EQ(Colour("\"CF_Farbton\""), "rot");
    EXPECT_EQ(gVX_ZLM_DB->getRoDB()->Def().getItem(298).Fields.Find("CF_Farbton")->Size, 30);
    EXPECT_EQ(gVX_ZLM_DB->getRoDB()->Def().getItem(298).Fields.Find("CF_Farbton")->DisplayLabel, "Farbton");
    gVX_ZLM_DB->Disconnect();

    ASSERT_TRUE(StartProgram());
    InNextDialog([](Form& list) {
        EXPECT_THAT(list.Rows(), Contains(Contains("rot")));
        list.SelectRow("Zähler");
        InNextDialog([](Form& record) {
            record.Page("Eigene Felder");
            record.Screenshot("VXCustomField");
            // The dialog label followed the list label.
            EXPECT_EQ(record.Text("Farbton"), "rot");
            record.Press("Abbrechen");
        });
        list.Menu("FMenuEdit");
        list.Close();
    });
    VX::AService::ExecLST(298);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(CustomFields, AreAddedOnceWhenTheirPresentationCannotBeStoredAtFirst) {
    // A folder where the file should go.
    const QString file = QDir(gVX_ZLM_DB->getRoDB()->Def().PresentationFolder).filePath("TD_MODULE_TYPE.json");
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(file));
    InCustomFields([&](Form& fields, TDataSet& rows) {
        fields.Find<TCTL_DBNavigator>("fDBNavigator")->BtnClickExt(kNB_Insert);
        rows.FieldByName("FieldName")->SetText("neu");
        rows.FieldByName("DisplayLabel")->SetText("Neu");
        rows.Post();
        fields.Press("OK");
        EXPECT_TRUE(fields.IsOpen());
        EXPECT_THAT(TakeMessages(), testing::SizeIs(1));
        ASSERT_TRUE(QDir(file).removeRecursively());
        fields.Press("OK");
    });
    EXPECT_THAT(Messages(), IsEmpty());
    EXPECT_EQ(StoredLabel("CF_NEU"), "Neu");
}

TEST_F(CustomFields, ALabelFollowsTheNameUntilItIsTypedItself) {
    InCustomFields([](Form& fields, TDataSet& rows) {
        const auto insert = [&](const QString& name) {
            fields.Find<TCTL_DBNavigator>("fDBNavigator")->BtnClickExt(kNB_Insert);
            rows.FieldByName("FieldName")->SetText(name);
        };
        insert("CF_INT, DROP K_ID");
        EXPECT_THROW(rows.Post(), EDatabaseError);
        rows.FieldByName("FieldName")->SetText("CF_INT");
        rows.Post();
        EXPECT_EQ(rows.FieldByName("DisplayLabel")->AsString(), "CF_INT") << "not the refused name";
        rows.Edit();
        rows.FieldByName("FieldName")->SetText("CF_ANZAHL");
        rows.Post();
        EXPECT_EQ(rows.FieldByName("DisplayLabel")->AsString(), "CF_ANZAHL");

        insert("CF_A B");
        rows.FieldByName("DisplayLabel")->SetText("Menge");
        EXPECT_THROW(rows.Post(), EDatabaseError);
        rows.FieldByName("FieldName")->SetText("CF_MENGE");
        rows.Post();
        rows.Edit();
        rows.FieldByName("FieldName")->SetText("CF_STUECK");
        rows.Post();
        EXPECT_EQ(rows.FieldByName("DisplayLabel")->AsString(), "Menge") << "the user's own label stays";
        fields.Press("OK");
    });
    EXPECT_EQ(StoredLabel("CF_ANZAHL"), "CF_ANZAHL");
    EXPECT_EQ(StoredLabel("CF_STUECK"), "Menge");
}

TEST_F(CustomFields, TheStandardModeRefusesWhatDoesNotApplyAndTwoEqualLabels) {
    InNextDialog([](Form& manager) {
        manager.Screenshot("ZelmorTableManager");
        manager.SelectRow("Modultyp");
        InNextDialog([](Form& fields) {
            TDataSet& rows = *fields.Find<TCTL_DBGrid>("fDBGrid")->DataSet();
            EXPECT_FALSE(fields.Find<TCTL_DBNavigator>("fDBNavigator")->Button(kNB_Insert)->isVisible());
            ASSERT_TRUE(rows.Locate("FieldName", "K_ID"));
            EXPECT_TRUE(rows.FieldByName("AllowExport")->IsNull());
            rows.Edit();
            rows.FieldByName("AllowExport")->SetValue(1);
            EXPECT_THROW(rows.Post(), Exception);
            EXPECT_TRUE(rows.FieldByName("AllowExport")->IsNull());
            rows.Cancel();
            Relabel(rows, "F_MEMO", "Bezeichnung");
            fields.Press("OK");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("dieselbe Bezeichnung")));
            Relabel(rows, "F_MEMO", "Notiz");
            // A dialog label of its own stays when the list label changes.
            ASSERT_TRUE(rows.Locate("FieldName", "F_DSGN"));
            rows.Edit();
            rows.FieldByName("DialogDisplayLabel")->SetText("Name des Modultyps");
            rows.Post();
            Relabel(rows, "F_DSGN", "Modultyp");
            fields.Press("OK");
        });
        // Enter opens the chosen table's fields, Escape closes the manager.
        manager.Focus("fLB_Tables");
        manager.Key("Return");
        manager.Key("Escape");
    });
    gTZLM_TableManager_DLG->Execute(*gVX_ZLM_DB->getRoDB());
    EXPECT_EQ(StoredLabels("F_MEMO"), Labels("Notiz", "Notiz"));
    EXPECT_EQ(StoredLabels("F_DSGN"), Labels("Modultyp", "Name des Modultyps"));
}

TEST_F(CustomFields, AFreeFieldLabelledHereIsNamedInVXsDialogs) {
    GivenCustomer("ACME", {{"F_USER_DEF_0", "Bäckerei"}});
    InNextDialog([](Form& manager) {
        manager.SelectRow("Kunde");
        InNextDialog([](Form& fields) {
            Relabel(*fields.Find<TCTL_DBGrid>("fDBGrid")->DataSet(), "F_USER_DEF_0", "Branche");
            fields.Press("OK");
        });
        manager.Press("Felder bearbeiten");
        manager.Press("Schließen");
    });
    gTZLM_TableManager_DLG->Execute(*gVX_ZLM_DB->getRoDB());
    gVX_ZLM_DB->Disconnect();

    ASSERT_TRUE(StartProgram());
    InNextDialog([](Form& list) {
        list.SelectRow("ACME");
        InNextDialog([](Form& record) {
            record.Page("Extras");
            EXPECT_EQ(record.Text("Branche"), "Bäckerei");
            record.Press("Abbrechen");
        });
        list.Menu("FMenuEdit");
        list.Close();
    });
    VX::AService::ExecLST(VXRO::kCustomer);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(CustomFields, AFilterNarrowsTheColumnsAndSavingStillWritesEveryRow) {
    InNextDialog([](Form& manager) {
        manager.SelectRow("Modultyp");
        InNextDialog([](Form& fields) {
            auto& grid = *fields.Find<TCTL_DBGrid>("fDBGrid");
            TDataSet& rows = *grid.DataSet();
            const int all = rows.RecordCount();
            Relabel(rows, "F_DSGN", "Benennung");

            ASSERT_TRUE(rows.Locate("FieldName", "F_MEMO"));
            grid.SetSelectedField(rows.FieldByName("FieldName"));
            fields.Menu("Filtern > Aktuelles Feld filtern (UND-Verknüpfung)");
            EXPECT_EQ(DB::GetDataSetValues(&rows, "FieldName"), QStringList{"F_MEMO"});
            fields.Menu("Filtern > Filter aufheben");
            EXPECT_EQ(rows.RecordCount(), all);
            ASSERT_TRUE(rows.Locate("FieldName", "F_MEMO"));
            fields.Menu("Filtern > Aktuelles Feld filtern (UND-Verknüpfung)");
            fields.Screenshot("ZelmorFieldDefsFiltered");

            for (const QAction* item : fields.Window()->findChildren<QAction*>())
                EXPECT_EQ(item->isVisible(), !item->text().contains("ODER")) << item->text().toStdString();
            QStringList shown;
            for (const QToolButton* button : fields.Window()->findChildren<QToolButton*>()) {
                if (button->isVisibleTo(fields.Window()) && button->toolTip().contains("ilter"))
                    shown << button->toolTip();
            }
            EXPECT_THAT(shown, ElementsAre("Filtern", "Aktuelles Feld filtern (UND-Verknüpfung)",
                                           "Letzten Feldfilter entfernen"));
            Relabel(rows, "F_MEMO", "Notiz");
            fields.Press("OK");
        });
        manager.DoubleClickRow("Modultyp");
        manager.Press("Schließen");
    });
    gTZLM_TableManager_DLG->Execute(*gVX_ZLM_DB->getRoDB());
    EXPECT_EQ(StoredLabel("F_DSGN"), "Benennung");
    EXPECT_EQ(StoredLabel("F_MEMO"), "Notiz");
}

TEST(ZelmorNames, TakeThePrefixAndTheCaseAsTyped) {
    for (const auto& [typed, stored] : std::vector<std::pair<QString, QString>>{{"", "CF_1"},
                                                                                {"\"", "CF_1"},
                                                                                {" price ", "CF_PRICE"},
                                                                                {"cf_x", "CF_CF_X"},
                                                                                {"CF_y", "CF_Y"},
                                                                                {"\"Preis", "\"CF_Preis\""},
                                                                                {"\"CF_Preis\"", "\"CF_Preis\""}})
        EXPECT_EQ(ZLM::ApplyNamePrefix(typed, "CF_", "CF_1"), stored) << typed.toStdString();
    EXPECT_THROW(ZLM::ApplyNamePrefix("   ", "CF_", "CF_1"), EConvertError);

    // What reaches the database: one name of at most 31 bytes, quoted or not.
    const QString longest = "CF_" + QString(28, u'x');
    for (const auto& [typed, name] : std::vector<std::pair<QString, QString>>{
             {"CF_a1", "CF_A1"}, {"\"CF_Ä \"\"b\"\"\"", "CF_Ä \"b\""}, {'"' + longest + '"', longest}})
        EXPECT_EQ(ZLM::CheckedCustomName(typed), name) << typed.toStdString();
    for (const QString& typed : {QString("\"x\" varchar(5), \"y\""), QString("CF_A B"), QString("\"CF_A\"B\""),
                                 '"' + longest + "y\"", QString("\"CF_") + QString(15, u'ä') + '"', QString("\"  \"")})
        EXPECT_THROW(ZLM::CheckedCustomName(typed), EDatabaseError) << typed.toStdString();
}

} // namespace
