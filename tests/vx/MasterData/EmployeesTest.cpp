#include "Base/Services/Service.h"
#include "Data/Controls/TCTL_DBImage.h"
#include "tests/vx/MasterData/Fixture.h"

namespace {

using testing::StartsWith;
using testing::UnorderedElementsAre;

class Employees : public MasterData {
protected:
    /// A form report of the employee, written by "Chef".
    void GivenFormReport(DB::TID employee, const QString& no, const QString& name, QDate date) {
        Given("TE_FORM_REPORT", {{"K_EMPLOYEE_ID", employee},
                                 {"F_REPORT_NO", no},
                                 {"F_DSGN", name},
                                 {"F_DATE", date},
                                 {"F_AUTHOR_NAME", "Chef"}});
    }

    /// A new employee with a stored training, a form, and an instruction that is still being edited.
    static void FillIn(Form& dialog) {
        dialog.Type("Nachname", "Muster");
        dialog.Check("Prüfer");
        QImage photo(60, 80, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        photo.save(TempPath("photo.png"));
        dialog.Find<TCTL_DBImage>("Passbild")->LoadFromFile(TempPath("photo.png"));
        dialog.Screenshot("Employee_Address");

        dialog.Page("Weiterbildung");
        dialog.Press("Insert");
        ChooseNext("Messtechnik");
        PressChoose(dialog, "fCB_Item");
        dialog.Type("Datum", "1.2.2024");
        dialog.Press("Post");
        dialog.Page("Übersicht");
        EXPECT_THAT(dialog.Rows(), ElementsAre(ElementsAre("Messtechnik", "01.02.2024", "")));
        dialog.Screenshot("Employee_Training");

        dialog.Page("Einweisung");
        dialog.Press("Insert");
        ChooseNext("Erstmals");
        PressChoose(dialog, "Einweisungsart");
        ChooseNext("Lehrer");
        PressChoose(dialog, "fE_C_INSTRUCTOR");
        dialog.Type("Nächste Einweisung", "1.2.2031");
        dialog.Screenshot("Employee_Instruction");
    }
};

TEST_F(Employees, ANewOneIsStoredWholeOrNotAtAll) {
    Given("LU_EMP_TRAINING", {{"F_DSGN", "Messtechnik"}});
    Given("LU_EMP_INSTRUCTION_KIND", {{"F_DSGN", "Erstmals"}});
    const auto teacher = GivenEmployee("Lena", "Lehrer", {{"F_NO", "L"}});
    Form list = ShowList(VXRO::kEmployee);

    AnswerNext(kMR_Yes);
    InDialog(list, "Neu", FillIn, "Abbrechen");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("nicht gespeichert")));
    EXPECT_EQ(Count("TE_EMPLOYEE where F_LAST_NAME = 'Muster'") + Count("TE_TRAINING") + Count("TE_INSTRUCTION"), 0);
    EXPECT_EQ(list.Rows().size(), 1);

    InDialog(list, "Neu", FillIn);
    const Variant id = Value("K_ID from TE_EMPLOYEE where F_LAST_NAME = 'Muster' and F_TESTER = 1 and "
                             "F_PASSPORT_PHOTOGRAPH is not null");
    EXPECT_EQ(Count("TE_TRAINING where K_EMPLOYEE_ID = ? and F_DATE = '2024-02-01'", id), 1);
    EXPECT_EQ(Count("TE_INSTRUCTION where K_EMPLOYEE_ID = ? and K_ITEM_ID = -1 and K_INSTRUCTOR_ID = ? and "
                    "F_NEXT = '2031-02-01'",
                    id, teacher),
              1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Employees, TheDatesOfTheirEntriesAreTakenAsGermansTypeThemAndWhatIsNoDateIsRefused) {
    Given("LU_EMP_TRAINING", {{"F_DSGN", "Messtechnik"}});
    Given("LU_EMP_INSTRUCTION_KIND", {{"F_DSGN", "Erstmals"}});
    GivenEmployee("Erika", "Muster");
    struct CEntry {
        const char* Page;
        const char* Item;
        const char* Chooser;
        const char* Label;
        const char* Table;
        const char* Column;
    };
    const CEntry entries[] = {
        {"Weiterbildung", "Messtechnik", "fCB_Item", "Datum", "TE_TRAINING", "F_DATE"},
        {"Einweisung", "Erstmals", "Einweisungsart", "Ersteinweisung", "TE_INSTRUCTION", "F_FIRST"},
        {"Einweisung", "Erstmals", "Einweisungsart", "Letzte Einweisung", "TE_INSTRUCTION", "F_DATE"},
        {"Einweisung", "Erstmals", "Einweisungsart", "Nächste Einweisung", "TE_INSTRUCTION", "F_NEXT"},
    };
    Form list = ShowList(VXRO::kEmployee);
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const CEntry& entry : entries) {
            for (const QString typed : {"03.03.2025", "3.3.25", "030325", "31.02.2025"}) {
                SCOPED_TRACE(locale.name().toStdString() + " " + entry.Label + " " + typed.toStdString());
                const bool isDay = typed != "31.02.2025";
                Connection.Execute(QString("delete from %1").arg(entry.Table));
                TakeMessages();
                InDialog(
                    list, "Bearbeiten",
                    [&](Form& dialog) {
                        dialog.Page(entry.Page);
                        dialog.Press("Insert");
                        ChooseNext(entry.Item);
                        PressChoose(dialog, entry.Chooser);
                        dialog.Type(entry.Label, typed);
                        dialog.Press("Post");
                        if (isDay)
                            return;
                        EXPECT_THAT(TakeMessages(), Contains(HasSubstr("31.02.2025")));
                        if (locale.language() == QLocale::English && std::string_view(entry.Column) == "F_NEXT")
                            dialog.Screenshot("EmployeeRefusesADate_en_GB");
                        AnswerNext(kMR_Yes);
                    },
                    isDay ? "OK" : "Abbrechen");
                TakeMessages();
                EXPECT_EQ(Value(QString("%1 from %2").arg(entry.Column, entry.Table)).ToDate(),
                          isDay ? QDate(2025, 3, 3) : QDate());
                EXPECT_EQ(Count(entry.Table), isDay ? 1 : 0);
            }
        }
    }
    QLocale::setDefault(before);
}

TEST_F(Employees, FormsArePrintedAndWrittenOnlyOnceTheEmployeeIsStored) {
    const auto id = GivenEmployee("Erika", "Muster");
    GivenFormReport(id, "F1", "Bestellung", QDate(2024, 2, 1));
    Form list = ShowList(VXRO::kEmployee);
    InDialog(
        list, "Bearbeiten",
        [](Form& dialog) {
            dialog.Type("Nachname", "");
            dialog.Page("Formulare");
            dialog.Screenshot("Employee_Forms");
            dialog.Press("Seitenansicht");
            dialog.Page("Formulare"); // The focus went to the name.
            dialog.Press("Neu");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Nachname"), HasSubstr("Nachname")));

            dialog.Page("Adresse");
            dialog.Type("Nachname", "Neu");
            dialog.Page("Formulare");
            InNextDialog([](Form& preview) { preview.Close(); });
            dialog.Press("Seitenansicht");
            AnswerNext(kMR_Yes);
        },
        "Abbrechen");
    EXPECT_EQ(Count("TE_EMPLOYEE where F_LAST_NAME = 'Muster'"), 1);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("nicht gespeichert")));
}

/// An employee with the form report F1, beside another who writes reports.
class EmployeesForms : public Employees {
protected:
    void SetUp() override {
        Employees::SetUp();
        VX::COptions::Values.EmpFormNoFormat = "\"P-\"000";
        GivenEmployee("Lena", "Lehrer");
        Id = GivenEmployee("Erika", "Muster");
        GivenFormReport(Id, "F1", "Bestellung", QDate(2024, 2, 1));
        List = ShowList(VXRO::kEmployee);
        List.SelectRow("Muster");
    }

    QString Reports() {
        QStringList all;
        for (auto rows = Connection.Select("select F_REPORT_NO || ' ' || F_DSGN || ' ' || F_AUTHOR_NAME from "
                                           "TE_FORM_REPORT where K_EMPLOYEE_ID = ? order by 1",
                                           Id);
             rows.Next();)
            all << rows[0].ToString();
        return all.join(", ");
    }

    /// Writes a report, changes F1 and leaves a change of it with Cancel, in between changing the employee.
    static void WriteReports(Form& dialog) {
        dialog.Type("Vorname", "Erika Maria");
        dialog.Page("Formulare");
        InNextDialog([employee = dialog.Window()](Form& report) {
            EXPECT_FALSE(employee->isVisible());
            EXPECT_THAT(report.Text("Formular-Nr.").toStdString(), StartsWith("P-00"));
            report.Type("Bezeichnung", "Leitern");
            ChooseNext("Lehrer");
            report.Press("Verfasser aus dem Personal wählen");
            report.Screenshot("Employee_FormReportDialog");
            report.Press("OK");
        });
        dialog.Press("Neu");
        EXPECT_TRUE(dialog.Window()->isVisible());
        InNextDialog([](Form& report) {
            EXPECT_EQ(report.Text("Bezeichnung"), "Bestellung");
            report.Type("Bezeichnung", "Bestellung 2");
            report.Press("OK");
        });
        dialog.DoubleClickRow("F1");
        InNextDialog([](Form& report) {
            report.Type("Bezeichnung", "Verworfen");
            AnswerNext(kMR_Yes);
            report.Press("Abbrechen");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("nicht gespeichert")));
        });
        dialog.SelectRow("F1");
        dialog.Key("F2");
        EXPECT_THAT(dialog.Rows(), UnorderedElementsAre(Contains("Bestellung 2"), Contains("Leitern")));
        dialog.Screenshot("Employee_FormReports");

        dialog.Page("Adresse");
        EXPECT_EQ(dialog.Text("Vorname"), "Erika Maria");
        dialog.Type("Nachname", "Muster-Neu");
    }

    DB::TID Id = 0;
    Form List{nullptr};
};

TEST_F(EmployeesForms, AreWrittenInTheFormsDialogAndStoredWithTheEmployee) {
    InDialog(
        List, "Bearbeiten",
        [](Form& dialog) {
            WriteReports(dialog);
            AnswerNext(kMR_Yes);
        },
        "Abbrechen");
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("abbrechen")));
    EXPECT_EQ(Reports(), "F1 Bestellung Chef");
    EXPECT_EQ(Count("TE_EMPLOYEE where F_FIRST_NAME = 'Erika' and F_LAST_NAME = 'Muster'"), 1);

    InDialog(List, "Bearbeiten", WriteReports);
    // The cancelled report has used up its number.
    EXPECT_EQ(Reports(), "F1 Bestellung 2 Chef, P-002 Leitern Lena Lehrer");
    EXPECT_EQ(Count("TE_EMPLOYEE where F_FIRST_NAME = 'Erika Maria' and F_LAST_NAME = 'Muster-Neu'"), 1);
    EXPECT_EQ(TBase_DB::Of(VXRO::kEmployee)->GetCurrID(), Id);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(EmployeesForms, AFailureLeavesTheEmployeeCurrentAndInEdit) {
    GivenFormReport(Id, "F2", "Begehung", QDate(2024, 3, 1));
    InDialog(List, "Bearbeiten", [this](Form& dialog) {
        dialog.Type("Nachname", "Muster-Neu");
        dialog.Page("Formulare");
        Connection.Execute("delete from TE_FORM_REPORT where F_REPORT_NO = 'F1'");
        dialog.DoubleClickRow("F1");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("gelöscht")));

        // Delete alone deletes nothing; Ctrl+Delete asks.
        dialog.SelectRow("F2");
        dialog.Key("Entf");
        AnswerNext(kMR_Yes);
        dialog.Key("Strg+Entf");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("löschen")));
        InNextDialog([](Form& report) { report.Press("Abbrechen"); });
        dialog.Key("Einfg");
        EXPECT_THAT(dialog.Rows(), IsEmpty());

        dialog.Page("Adresse");
        dialog.Type("Vorname", "Erika Maria");
    });
    EXPECT_EQ(Count("TE_EMPLOYEE where F_FIRST_NAME = 'Erika Maria' and F_LAST_NAME = 'Muster-Neu'"), 1);
    EXPECT_EQ(Reports(), "");
    EXPECT_EQ(TBase_DB::Of(VXRO::kEmployee)->GetCurrID(), Id);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(EmployeesForms, StayAsTheyAreWhileTheEmployeeIsOnlyShown) {
    List.Close();
    const CReader reader(Database.Def(), VXRO::kEmployee);
    List = ShowList(VXRO::kEmployee);
    List.SelectRow("Muster");
    InDialog(
        List, "Bearbeiten",
        [](Form& dialog) {
            dialog.Page("Formulare");
            EXPECT_FALSE(dialog.IsEnabled("Neu"));
            EXPECT_FALSE(dialog.IsEnabled("Bearbeiten"));
            dialog.SelectRow("F1");
            for (const char* key : {"Einfg", "F2", "Strg+Entf", "Eingabe"})
                dialog.Key(key);
            dialog.DoubleClickRow("F1");
        },
        "Abbrechen");
    EXPECT_EQ(Reports(), "F1 Bestellung Chef");
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Employees, TheChooserAnswersNameAndNumber) {
    const auto id = GivenEmployee("Erika", "Muster", {{"F_TITEL", "Dr."}, {"F_NO", "7"}});
    QString name = "alt", no = "alt";
    InNextDialog([](Form& chooser) { chooser.Close(); });
    EXPECT_EQ(VX::AService::GetService()->ChooseEmployeeName(name, no), 0);
    EXPECT_EQ(name + no, "altalt");
    ChooseNext("Muster");
    EXPECT_EQ(VX::AService::GetService()->ChooseEmployeeName(name, no), id);
    EXPECT_EQ(name + '|' + no, "Dr. Erika Muster|7");
}

} // namespace
