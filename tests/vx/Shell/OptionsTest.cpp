#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include "Base/Forms/Base_DbDLG.h"
#include "Base/Options/Options.h"
#include "Base/Tables/Base_DB.h"
#include "Rights/Passwords.h"
#include "VXRO/Classes.h"
#include "vx/Shell/Modules.h"

#include <QListWidget>

namespace {

QString Stored(const QString& key, const QString& section = "OPTIONS") {
    return BTL::AIni(VX::GetCardo(), section).ReadString(key);
}

TEST(Options, AreSavedOnlyAfterLoadingAndComeBackAsTheyWere) {
    BTL::AIni(VX::GetCardo(), "OPTIONS").WriteString("TesterName", "Erika Muster");
    VX::COptions options;
    options.Save();
    options.Load();
    EXPECT_EQ(options.TesterName, "Erika Muster");

    options.DevNoFormat = R"("INV-"000"/A")";
    options.CompletePowerMode = -1;
    options.Rejected_BrushColor = Qt::green;
    options.Save();
    options.Load();
    EXPECT_EQ(options.DevNoFormat, R"("INV-"000"/A")");
    EXPECT_EQ(options.CompletePowerMode, -1);
    EXPECT_EQ(options.Rejected_BrushColor, QColor(Qt::green));
}

TEST(Options, MarkADateFromItsWarningPeriodOnAndAsOverdueFromItsOwnDay) {
    const VX::COptions options;
    const QDate today(2024, 3, 15);
    const auto brush = [&](QDate date) {
        return options.GetDueDateColors(date, today).value_or(VX::CMarkColors()).Brush;
    };
    EXPECT_EQ(brush(today.addDays(-1)), options.DueDate_BrushColor);
    // Due today is overdue, as the ready-made filter "Überfällig" counts it.
    EXPECT_EQ(brush(today), options.DueDate_BrushColor);
    EXPECT_EQ(brush(today.addDays(1)), options.BeforeDueDate_BrushColor);
    EXPECT_EQ(brush(today.addDays(30)), options.BeforeDueDate_BrushColor);
    EXPECT_FALSE(brush(today.addDays(31)).isValid());
    EXPECT_FALSE(brush({}).isValid());
}

class OptionsDialog : public CProgramTest {
protected:
    void SetUp() override {}

    void InOptions(std::function<void(Form&)> script) {
        InNextDialog(script);
        MainWindow().Menu("Extras > Optionen");
    }
};

TEST_F(OptionsDialog, StoresOnOKAndForgetsOnCancel) {
    ASSERT_TRUE(StartProgram());
    const auto fillIn = [](Form& dialog) {
        dialog.Page("Prüfen");
        EXPECT_EQ(dialog.Text("Name des Prüfers"), "");
        dialog.Type("Name des Prüfers", "Erika Muster");
        dialog.Type("fE_SnapshotBlobMemLimit", "viel");
        dialog.Find<QAbstractButton>("fRB_PowerOn")->click();
        dialog.Page("Datenbank");
        dialog.Check("fCB_CustomerLocations");
        dialog.Page("Anlagen-Nr-Generatoren");
        dialog.Type("Verteiler", "7");
        dialog.Page("Module");
        dialog.Find<QListWidget>("fCLB_Modules")->item(0)->setCheckState(Qt::Checked);
        dialog.Page("Prüfintervalle");
        dialog.Choose("fCB_F_INTERVAL_3", "Monat(e)");
        dialog.Choose("Prüfintervall (Arbeitsmittel)", "1 ½ - Jährlich");
    };
    InOptions([&](Form& dialog) {
        auto* pages = dialog.Find<QTabWidget>("FPageControl");
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            dialog.Screenshot(QString("Options%1").arg(page));
        }
        fillIn(dialog);
        dialog.Press("Abbrechen");
    });
    EXPECT_FALSE(VX::COptions::Values.CustomerLocations);
    EXPECT_FALSE(VX::CModules::GetModules().Devices.InstantLoad);

    InOptions([&](Form& dialog) {
        fillIn(dialog);
        dialog.Press("OK");
    });
    EXPECT_EQ(VX::COptions::Values.getTesterName(), "Erika Muster");
    for (const auto& [key, value] : {std::pair{"CustomerLocations", "TRUE"},
                                     {"CustomerDepartments", "FALSE"},
                                     {"SnapshotBlobMemLimit", "100"},
                                     {"CompletePowerMode", "1"},
                                     {"EIGeneratorStart_DISTRIBUTOR", "7"},
                                     {"IntervalUnit_3", "2"},
                                     {"DevTypeInterval", "18"}})
        EXPECT_EQ(Stored(key), value) << key;
    EXPECT_EQ(Stored("DEV", "InstantLoadModule"), "1");
    VX::CModules::GetModules().InstantLoadModules();
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(OptionsDialog, ANumberIsStoredAsItsFieldShowsIt) {
    ASSERT_TRUE(StartProgram());
    const std::tuple<const char*, const char*, const char*> fields[] = {
        {"Prüfen", "fE_SnapshotBlobMemLimit", "SnapshotBlobMemLimit"},
        {"Prüfintervalle", "fE_F_INTERVAL_3", "Interval_3"},
        {"Anlagen-Nr-Generatoren", "fG_E_F_DISTRIBUTOR_NO_GEN", "EIGeneratorStart_DISTRIBUTOR"},
    };
    // Typed, and then shown and stored. Enter, while the field still has the keyboard, completes the text as leaving
    // the field does: where that changes what it shows, the dialog stays for the user to see it, and a second Enter
    // takes it.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"250", "250", false},    {"viel", "100", false}, {"1,5", "15", false},
        {"1.000", "1000", false}, {"-5", "0", true},      {"", "100", false},
    };
    for (const auto& [page, field, key] : fields)
        for (const auto& [typed, shown, staysOpen] : cases) {
            SCOPED_TRACE(std::string(field) + ": " + typed);
            InOptions([&](Form& dialog) {
                dialog.Page(page);
                dialog.Type(field, "100");
                dialog.Type(field, typed);
                EXPECT_EQ(dialog.Text(field), staysOpen ? typed : shown) << "as typed";
                dialog.Key("Return");
                ASSERT_EQ(dialog.IsOpen(), staysOpen);
                if (staysOpen) {
                    EXPECT_EQ(dialog.Text(field), shown);
                    dialog.Key("Return");
                }
            });
            EXPECT_EQ(Stored(key), shown);
        }
}

TEST_F(OptionsDialog, ListsAndRecordDialogsFollowTheOptions) {
    ASSERT_TRUE(StartProgram());
    auto& options = VX::COptions::Values;
    options.RowCountLimit = 2;
    options.RecordLocking = false;
    options.ShowWarningAfterCancel = true;
    options.DefaultEntriesForUnknownDataCanBeChanged = true;
    for (const auto* acronym : {"A", "B", "C"})
        Given("MANUFACTURER", {{"F_ACRONYM", acronym}});

    InNextDialog([](Form& list) {
        EXPECT_EQ(list.Rows().size(), 2);
        list.Close();
    });
    MainWindow().Menu("fMenuD_Manufacturer");

    InNextDialog([](Form& dialog) {
        qobject_cast<TBase_DbDLG*>(dialog.Window())->getDataSet()->SetFieldValue("F_ACRONYM", "Unbekannt");
        AnswerNext(kMR_No);
        dialog.Press("Abbrechen");
        dialog.Press("OK");
    });
    EXPECT_TRUE(TBase_DB::Of(VXRO::kManufacturer)->DLG_EditRecordWithID(-1));
    EXPECT_EQ(Value("F_ACRONYM from MANUFACTURER where MANUFACTURER_ID = -1").ToString(), "Unbekannt");
}

TEST_F(OptionsDialog, SetsAGeneratorAtOnce) {
    ASSERT_TRUE(StartProgram());
    InOptions([](Form& dialog) {
        dialog.Page("Nr-Generatoren");
        InNextDialog([](Form& generator) {
            generator.Type("Aktueller Generator-Wert", "41");
            generator.Press("OK");
        });
        dialog.Press("fBtn_EmployeeNoGen");
        dialog.Press("Abbrechen");
    });
    EXPECT_EQ(Connection.IncGenerator("G_EMPLOYEE_NO", 0), 41);
}

TEST_F(OptionsDialog, KeepsEveryGeneratorFromAUserWithoutTheRight) {
    Admin().Connection().Execute("insert into TU_USER (K_ID, F_USER_NAME, F_PASSWORD) values (7, 'ANNA', ?)",
                                 UR::EncryptPassword("geheim"));
    ASSERT_TRUE(StartProgram("-Username anna -Password geheim"));
    InOptions([](Form& dialog) {
        auto* pages = dialog.Find<QTabWidget>("FPageControl");
        dialog.Page("Adressen");
        pages->setCurrentIndex(4);
        EXPECT_EQ(pages->currentWidget()->objectName(), "fTS_Licensee");
        dialog.Page("Anlagen-Nr-Generatoren");
        dialog.Press("fBtn_FacilityNoGen");
        dialog.Page("Replikation");
        dialog.Press("fBtn_ReplicationScheduleNoGen");
        dialog.Press("Abbrechen");
    });
    EXPECT_EQ(Messages().size(), 3u);
}

} // namespace
