#include "Base/Services/Service.h"
#include "Data/Controls/TCTL_DBImage.h"
#include "tests/vx/MasterData/Fixture.h"

namespace {

class Employees : public MasterData {
protected:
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

    InDialog(list, "Neu", FillIn, "Abbrechen");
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

TEST_F(Employees, FormsArePrintedOnlyOnceTheEmployeeIsStored) {
    const auto id = GivenEmployee("Erika", "Muster");
    Given("TE_FORM_REPORT", {{"K_EMPLOYEE_ID", id},
                             {"F_REPORT_NO", "F1"},
                             {"F_DSGN", "Bestellung"},
                             {"F_DATE", QDate(2024, 2, 1)},
                             {"F_AUTHOR_NAME", "Chef"}});
    Form list = ShowList(VXRO::kEmployee);
    InDialog(
        list, "Bearbeiten",
        [](Form& dialog) {
            dialog.Type("Nachname", "");
            dialog.Page("Formulare");
            dialog.Screenshot("Employee_Forms");
            dialog.Press("Seitenansicht");
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Nachname")));

            dialog.Page("Adresse");
            dialog.Type("Nachname", "Neu");
            dialog.Page("Formulare");
            InNextDialog([](Form& preview) { preview.Close(); });
            dialog.Press("Seitenansicht");
        },
        "Abbrechen");
    EXPECT_EQ(Count("TE_EMPLOYEE where F_LAST_NAME = 'Muster'"), 1);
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
