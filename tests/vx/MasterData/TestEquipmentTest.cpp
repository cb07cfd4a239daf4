#include "Base/Forms/DocLinkFrame.h"
#include "Base/Services/Service.h"
#include "Data/Controls/TCTL_DBGrid.h"
#include "Data/MemTable.h"
#include "Platform/Files.h"
#include "tests/vx/MasterData/Fixture.h"

namespace {

class TestEquipment : public MasterData {
protected:
    DB::TID GivenInstrument(const QString& serialNo, TValues values) {
        values.emplace_back("F_SERIAL_NO", serialNo);
        return Given("T_TEST_EQUIPMENT", values);
    }
};

TEST_F(TestEquipment, TheDialogFollowsItsChoicesAndStoresDocuments) {
    const auto type = Given("T_TEST_EQUIPMENT_TYPE", {{"F_MANUFACTURER", "Metra"}, {"F_TYPE", "M 700"}});
    const auto user = GivenEmployee("Erika", "Muster");
    Form list = ShowList(VXRO::kTestEquipment);
    InDialog(list, "Neu", [](Form& dialog) {
        EXPECT_EQ(dialog.Window()->focusWidget(), dialog.Find("fE_F_SERIAL_NO"));
        dialog.Type("Serien-Nr.", "S1");
        dialog.Type("Nächste Kalibrierung", "1.2.2031");
        ChooseNext("M 700");
        PressChoose(dialog, "Typ");
        EXPECT_EQ(dialog.Text("Hersteller"), "Metra");
        ChooseNext("Muster");
        PressChoose(dialog, "Personal-Nr.");
        EXPECT_EQ(dialog.Text("Vorname"), "Erika");
        dialog.Screenshot("TestEquipment");
        dialog.Page("Dokumente");
        Platform::WriteTextFile(TempPath("Schein.txt"), "");
        dialog.Window()->findChild<TDL_DocLinkFrame*>()->AddFiles({TempPath("Schein.txt")});
    });
    EXPECT_EQ(
        Count("T_TEST_EQUIPMENT where K_TYPE_ID = ? and K_USER_ID = ? and F_CALIBRATION = '2031-02-01'", type, user),
        1);
    EXPECT_EQ(Count("T_TEST_EQUIPMENT_DOC_LINK where F_FILE = ?", TempPath("Schein.txt")), 1);
}

TEST_F(TestEquipment, TheDialogTakesItsDatesAsGermansTypeThemAndRefusesWhatIsNoDate) {
    const DB::TID instrument = GivenInstrument("S1", {});
    const char* const columns[] = {"F_CALIBRATION", "F_LAST_CALIBRATION", "F_NEXT_TEST_DATE", "F_LAST_TEST_DATE"};
    Form list = ShowList(VXRO::kTestEquipment);
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const char* column : columns) {
            const QString field = QString("fE_") + column;
            const QString stored = QString("%1 from T_TEST_EQUIPMENT where K_ID = ?").arg(column);
            for (const QString typed : {"03.03.2025", "3.3.25", "030325"}) {
                SCOPED_TRACE(locale.name().toStdString() + " " + column + " " + typed.toStdString());
                Connection.Execute(QString("update T_TEST_EQUIPMENT set %1 = null").arg(column));
                InDialog(list, "Bearbeiten", [&](Form& dialog) { dialog.Type(field, typed); });
                EXPECT_EQ(Value(stored, instrument).ToDate(), QDate(2025, 3, 3));
            }
            SCOPED_TRACE(locale.name().toStdString() + " " + column + " 31.02.2025");
            Connection.Execute(QString("update T_TEST_EQUIPMENT set %1 = '2024-01-01'").arg(column));
            TakeMessages();
            InDialog(
                list, "Bearbeiten",
                [&](Form& dialog) {
                    dialog.Type(field, "31.02.2025");
                    dialog.Press("OK");
                    EXPECT_TRUE(dialog.Window()->isVisible());
                    if (locale.language() == QLocale::English && column == columns[0])
                        dialog.Screenshot("TestEquipmentRefusesADate_en_GB");
                    AnswerNext(kMR_Yes);
                },
                "Abbrechen");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("31.02.2025"), HasSubstr("Trotzdem abbrechen")));
            EXPECT_EQ(Value(stored, instrument).ToDate(), QDate(2024, 1, 1));
        }
    }
    QLocale::setDefault(before);
}

TEST_F(TestEquipment, CalibrationsAreColouredByDueDate) {
    const QDate today = QDate::currentDate();
    GivenInstrument("1", {{"F_CALIBRATION", today.addDays(-1)}});
    GivenInstrument("2", {{"F_CALIBRATION", today.addDays(5)}});
    GivenInstrument("3", {{"F_CALIBRATION", today.addYears(1)}});
    GivenInstrument("4", {});
    Form list = ShowList(VXRO::kTestEquipment);
    list.Screenshot("TestEquipment_Due");
    const auto* grid = list.Find<TCTL_DBGrid>("FDBGrid");
    const auto colourOf = [grid](int row, const QString& field) {
        CCellStyle style;
        grid->OnCellStyle(row, *grid->DataSet()->FieldByName(field), style);
        return style.Background;
    };
    EXPECT_EQ(colourOf(0, "F_CALIBRATION"), VX::COptions::Values.DueDate_BrushColor);
    EXPECT_EQ(colourOf(1, "F_CALIBRATION"), VX::COptions::Values.BeforeDueDate_BrushColor);
    EXPECT_FALSE(colourOf(2, "F_CALIBRATION").isValid());
    EXPECT_FALSE(colourOf(3, "F_CALIBRATION").isValid());
    EXPECT_FALSE(colourOf(0, "F_SERIAL_NO").isValid());
}

TEST_F(TestEquipment, AReportTakesOneOfItsTestersInstruments) {
    GivenInstrument("Eigen",
                    {{"K_USER_ID", GivenEmployee("A", "A", {{"F_NO", "7"}})}, {"F_CALIBRATION", QDate(2031, 2, 1)}});
    GivenInstrument("Fremd", {{"K_USER_ID", GivenEmployee("B", "B", {{"F_NO", "8"}})}});
    GivenInstrument("Frei", {});
    TMemTable report;
    for (const char* name : {"F_EMPLOYEE_NO", "F_TE_MANUFACTURER_3", "F_TE_TYPE_3", "F_TE_SERIAL_NO_3"})
        report.AddField(name, kFT_String);
    const TField* next = report.AddField("F_TE_NEXT_CALIBRATION_3", kFT_Date);
    const TField* last = report.AddField("F_TE_LAST_CALIBRATION_3", kFT_Date);
    report.Open();
    report.Append();
    report.SetFieldValue("F_EMPLOYEE_NO", "7");
    report.SetFieldValue(last->FieldName, QDate(2020, 1, 1));
    report.Post();

    VX::COptions::Values.AutoFilterOfTestEquipment = true;
    InNextDialog([](Form& chooser) {
        EXPECT_THAT(chooser.Rows(), ElementsAre(Contains("Eigen"), Contains("Frei")));
        chooser.DoubleClickRow("Eigen");
    });
    EXPECT_NE(VX::AService::GetService()->ChooseTestEquipmentToNumberedFields(&report, 3), 0);
    EXPECT_EQ(report.FieldByName("F_TE_SERIAL_NO_3")->AsString(), "Eigen");
    EXPECT_EQ(next->AsDate(), QDate(2031, 2, 1));
    EXPECT_TRUE(last->IsNull());
}

} // namespace
