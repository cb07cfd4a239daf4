#include "BTL/Folders.h"
#include "BTL/Ini.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"
#include "DB/Query.h"
#include "Rights/Privileges.h"
#include "Rights/UserRights.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QScopeGuard>

namespace {

constexpr char kCommand[] = "Einweisung durchführen";

/// A drill of a maker, two customers with their staff, and the kinds of instruction.
class Instructions : public CProgramTest {
protected:
    void SetUp() override {
        const DB::TID maker = Given("MANUFACTURER", {{"F_ACRONYM", "BOSCH"}});
        const DB::TID kind = Given("DEV_KIND", {{"DSCR", "Bohrmaschine"}});
        fType = GivenType("GBH 2-26", 12, {{"MANUFACTURER_ID", maker}, {"DEV_KIND_ID", kind}});
        Given("MANUFACTURER", {{"F_ACRONYM", "HILTI"}});
        const DB::TID acme = GivenCustomer("ACME");
        const DB::TID beta = GivenCustomer("BETA");
        fErika = GivenEmployee("Erika", "Muster", {{"K_CUSTOMER_ID", acme}, {"F_NO", "10"}, {"F_SALUTATION", "Frau"}});
        fMax = GivenEmployee("", "Roth", {{"K_CUSTOMER_ID", acme}, {"F_NO", "11"}, {"F_TITEL", "Dr."}});
        GivenEmployee("Otto", "Beta", {{"K_CUSTOMER_ID", beta}, {"F_NO", "20"}});
        Given("LU_EMP_INSTRUCTION_KIND", {{"F_DSGN", "Ersteinweisung"}});
        fKind = Given("LU_EMP_INSTRUCTION_KIND", {{"F_DSGN", "Unterweisung"}});
        UseAddIn("Pelvo");
        ASSERT_TRUE(StartProgram());
    }

    static DB::CFilterManager& EmployeeFilter() {
        return *TBase_DB::Of(VXRO::kEmployee)->GetLSTForm()->getFilterManager();
    }

    /// Opens the dialog from the device-type list, runs the script in it and closes the list.
    static void InInstruction(const std::function<void(Form&)>& script) {
        InNextDialog([script](Form& list) {
            InNextDialog(script);
            list.SelectRow("GBH 2-26");
            list.Menu(kCommand);
            list.Close();
        });
        VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_DevTypes, nullptr);
    }

    static void Tick(Form& dialog, const QString& line) {
        const auto items = dialog.Find<QListWidget>("fCLB_Employee")->findItems(line, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << line.toStdString();
        items.front()->setCheckState(Qt::Checked);
    }

    DB::TID fType = 0, fErika = 0, fMax = 0, fKind = 0;
};

TEST_F(Instructions, TickedEmployeesEachGetOneInstructionWithWhatWasTyped) {
    EmployeeFilter().AddExpression({.FieldName = "F_NO", .Compare = "<>", .Type = DB::kFE_Value, .Value = "99"});
    // The user's own filter of the employee list hides Erika, but not from the instruction.
    EmployeeFilter().SetPrimaryFilter("F_NO <> '10'");
    InInstruction([&](Form& dialog) {
        EXPECT_EQ(dialog.Title(), "Arbeitsmitteltyp - Einweisung");
        EXPECT_EQ(dialog.Text("fE_TYPE_NAME"), "GBH 2-26");
        EXPECT_EQ(dialog.Text("fE_L_MANUFACTURER"), "BOSCH");
        EXPECT_EQ(dialog.Items("Kunde"), QStringList({"<Alle Kunden>", "ACME", "BETA"}));
        EXPECT_EQ(dialog.Items("fCLB_Employee"),
                  QStringList({"10, Frau Erika Muster", "11, Dr. Roth", "20, Otto Beta"}));
        dialog.Choose("Kunde", "ACME");
        EXPECT_EQ(dialog.Items("fCLB_Employee"), QStringList({"10, Frau Erika Muster", "11, Dr. Roth"}));
        EXPECT_EQ(int(EmployeeFilter().Expressions().size()), 1);
        dialog.Window()->findChild<QMenu*>("PopMenu_Employee")->actions().front()->trigger();
        dialog.Screenshot("PelvoEmployees");

        dialog.Page("Einweisungsdetails");
        EXPECT_EQ(dialog.Items("Einweisungsart"), QStringList({"Ersteinweisung", "Unterweisung"}));
        dialog.Choose("Einweisungsart", "Unterweisung");
        dialog.Type("Erste Einweisung", "01.02.2024");
        dialog.Type("Letzte Einweisung", "15.03.2025");
        dialog.Choose("Einweisung durch: Hersteller/Lieferant", "HILTI");
        dialog.Type("Externes Dokument", "/nirgends/Einweisung.pdf");
        InNextDialog([](Form& chooser) { chooser.DoubleClickRow("Beta"); });
        dialog.Press("fcxBtn_INSTRUCTOR_Choose");
        EXPECT_EQ(dialog.Text("oder vom Betreiber beauftrage Person"), "(20) Otto Beta");
        dialog.Press("Dokument öffnen.");
        EXPECT_THAT(TakeMessages(), ElementsAre("Die Datei wurde nicht gefunden: /nirgends/Einweisung.pdf"));
        dialog.Screenshot("PelvoDetails");
        AnswerNext(kMR_Yes);
        dialog.Press("Einweisung durchführen");
    });
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("jetzt gespeichert")));
    EXPECT_EQ(int(EmployeeFilter().Expressions().size()), 1);
    EXPECT_EQ(EmployeeFilter().GetPrimaryFilter(), "F_NO <> '10'");
    const QString rows = "TE_INSTRUCTION where K_ITEM_ID = ? and K_INSTRUCTION_KIND_ID = ? and F_FIRST = '2024-02-01' "
                         "and F_DATE = '2025-03-15' and F_NEXT is null and F_FILE = '/nirgends/Einweisung.pdf' and "
                         "K_MANUFACTURER_ID is not null and K_INSTRUCTOR_ID is not null";
    EXPECT_EQ(Count(rows, fType, fKind), 2);
    EXPECT_EQ(Count("TE_INSTRUCTION where K_EMPLOYEE_ID in (?, ?)", fErika, fMax), 2);
}

TEST_F(Instructions, OffersEveryCustomerInTheOrderOfTheirKeysReadInOneSelect) {
    // More than a screen of customers, whose keys run against their names, one of them differing in case only.
    Connection.Execute(R"(execute block as declare I integer = 0; begin
        while (I < 300) do begin
            I = I + 1;
            insert into CUSTOMER (CUST_ID, F_ACRONYM, CUST_NO)
            values (100000 - :I, iif(:I = 7, 'acme', 'Kunde ' || lpad(mod(:I * 7919, 301), 3, '0')), 'P' || :I);
        end
    end)");
    QStringList expected{"<Alle Kunden>"};
    for (auto rows = Connection.Select("select F_ACRONYM from CUSTOMER where CUST_ID <> -1 order by CUST_ID");
         rows.Next();)
        expected << rows[0].ToString();
    ASSERT_EQ(expected.size(), 303);
    TUDAC_Database& program = *TBase_DB::Of(VXRO::kCustomer)->getIQuery()->Database();
    QStringList statements;
    program.OnMonitor = [&](const QString& text) { statements << text; };
    const auto monitoring = qScopeGuard([&] { program.OnMonitor = nullptr; });
    InInstruction([&](Form& dialog) {
        EXPECT_EQ(dialog.Items("Kunde"), expected);
        dialog.Screenshot("InstructionWithManyCustomers");
        EXPECT_EQ(statements.filter(QRegularExpression(R"(\bfrom "?CUSTOMER\b)")).size(), 1)
            << statements.join("\n").toStdString();
        dialog.Key("Esc");
    });
}

TEST_F(Instructions, TheDatesAreTakenAsGermansTypeThemAndWhatIsNoDateIsRefused) {
    const std::pair<const char*, const char*> fields[] = {
        {"Erste Einweisung", "F_FIRST"}, {"Letzte Einweisung", "F_DATE"}, {"Nächste Einweisung", "F_NEXT"}};
    const auto typeInto = [&](Form& dialog, const char* label, const QString& typed) {
        Tick(dialog, "10, Frau Erika Muster");
        dialog.Page("Einweisungsdetails");
        dialog.Choose("Einweisungsart", "Unterweisung");
        dialog.Type(label, typed);
    };
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const auto& [label, column] : fields) {
            for (const QString typed : {"03.03.2025", "3.3.25", "030325"}) {
                SCOPED_TRACE(locale.name().toStdString() + " " + label + " " + typed.toStdString());
                Connection.Execute("delete from TE_INSTRUCTION");
                InInstruction([&](Form& dialog) {
                    typeInto(dialog, label, typed);
                    AnswerNext(kMR_Yes);
                    dialog.Press("Einweisung durchführen");
                });
                TakeMessages();
                EXPECT_EQ(Value(QString("%1 from TE_INSTRUCTION").arg(column)).ToDate(), QDate(2025, 3, 3));
            }
            SCOPED_TRACE(locale.name().toStdString() + " " + label + " 31.02.2025");
            Connection.Execute("delete from TE_INSTRUCTION");
            InInstruction([&](Form& dialog) {
                typeInto(dialog, label, "31.02.2025");
                AnswerNext(kMR_Yes);
                dialog.Press("Einweisung durchführen");
                EXPECT_THAT(
                    TakeMessages(),
                    ElementsAre(
                        HasSubstr("jetzt gespeichert"),
                        HasSubstr(
                            QString("\"31.02.2025\" ist kein gültiger Wert für \"%1\"").arg(label).toStdString())));
                EXPECT_TRUE(dialog.IsOpen());
                EXPECT_EQ(Count("TE_INSTRUCTION"), 0);
                if (locale.language() == QLocale::English && std::string_view(column) == "F_FIRST")
                    dialog.Screenshot("PelvoRefusesADate_en_GB");
                dialog.Press("Abbrechen");
            });
            TakeMessages();
            EXPECT_EQ(Count("TE_INSTRUCTION"), 0);
        }
    }
    QLocale::setDefault(before);
}

TEST_F(Instructions, WhenOneFailsNoneIsKeptAndTheDialogStaysWithItsInput) {
    Connection.Execute(
        QString("alter table TE_INSTRUCTION add constraint C_NOT_MAX check (K_EMPLOYEE_ID <> %1)").arg(fMax));
    InInstruction([&](Form& dialog) {
        dialog.Press("Einweisung durchführen");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("mindestens einen Mitarbeiter")));
        Tick(dialog, "10, Frau Erika Muster");
        Tick(dialog, "11, Dr. Roth");
        dialog.Press("Einweisung durchführen");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("Art der Einweisung")));
        dialog.Page("Einweisungsdetails");
        dialog.Choose("Einweisungsart", "Ersteinweisung");

        AnswerNext(kMR_No);
        dialog.Press("Einweisung durchführen");
        EXPECT_EQ(Count("TE_INSTRUCTION"), 0);
        TakeMessages();

        AnswerNext(kMR_Yes);
        dialog.Press("Einweisung durchführen");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("jetzt gespeichert"), HasSubstr("C_NOT_MAX")));
        EXPECT_TRUE(dialog.IsOpen());
        EXPECT_EQ(Count("TE_INSTRUCTION"), 0);

        // An instructor chosen and then cleared is not stored.
        dialog.Page("Einweisungsdetails");
        InNextDialog([](Form& chooser) { chooser.DoubleClickRow("Beta"); });
        dialog.Press("fcxBtn_INSTRUCTOR_Choose");
        EXPECT_EQ(dialog.Text("oder vom Betreiber beauftrage Person"), "(20) Otto Beta");
        dialog.Press("fcxBtn_INSTRUCTOR_Delete");
        EXPECT_EQ(dialog.Text("oder vom Betreiber beauftrage Person"), "");

        dialog.Page("Arbeitsmitteltyp / Personal");
        dialog.Find<QListWidget>("fCLB_Employee")
            ->findItems("11, Dr. Roth", Qt::MatchExactly)
            .front()
            ->setCheckState(Qt::Unchecked);
        AnswerNext(kMR_Yes);
        dialog.Press("Einweisung durchführen");
    });
    EXPECT_EQ(Count("TE_INSTRUCTION where K_EMPLOYEE_ID = ? and F_FIRST is null and F_DATE is null and "
                    "K_INSTRUCTOR_ID is null",
                    fErika),
              1);
    EXPECT_EQ(Count("TE_INSTRUCTION"), 1);
}

TEST_F(Instructions, ARetryAfterARefusalStoresOneInstructionForEachTickedEmployee) {
    Connection.Execute(
        QString("alter table TE_INSTRUCTION add constraint C_NOT_MAX check (K_EMPLOYEE_ID <> %1)").arg(fMax));
    InInstruction([&](Form& dialog) {
        Tick(dialog, "10, Frau Erika Muster");
        Tick(dialog, "11, Dr. Roth");
        dialog.Page("Einweisungsdetails");
        dialog.Choose("Einweisungsart", "Ersteinweisung");
        AnswerNext(kMR_Yes);
        dialog.Press("Einweisung durchführen");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("jetzt gespeichert"), HasSubstr("C_NOT_MAX")));
        Connection.Execute("alter table TE_INSTRUCTION drop constraint C_NOT_MAX");
        AnswerNext(kMR_Yes);
        dialog.Press("Einweisung durchführen");
    });
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("jetzt gespeichert")));
    EXPECT_EQ(Count("TE_INSTRUCTION where K_EMPLOYEE_ID = ?", fErika), 1);
    EXPECT_EQ(Count("TE_INSTRUCTION where K_EMPLOYEE_ID = ?", fMax), 1);
}

TEST_F(Instructions, WithoutADeviceTypeNothingIsStoredAndTheUserIsTold) {
    const auto tryToStore = [](Form& dialog) {
        Tick(dialog, "10, Frau Erika Muster");
        dialog.Page("Einweisungsdetails");
        dialog.Choose("Einweisungsart", "Ersteinweisung");
        AnswerNext(kMR_Yes);
        dialog.Press("Einweisung durchführen");
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("jetzt gespeichert"), HasSubstr("DEV_TYPE unknown")));
        EXPECT_TRUE(dialog.IsOpen());
        dialog.Press("Abbrechen");
    };
    // Deleted while the dialog is open.
    InInstruction([&](Form& dialog) {
        Connection.Execute("delete from DEV_TYPE where TYPE_ID = ?", fType);
        tryToStore(dialog);
    });
    // From a list without device types.
    InNextDialog([&](Form& list) {
        InNextDialog(tryToStore);
        list.Menu(kCommand);
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_DevTypes, nullptr);
    EXPECT_EQ(Count("TE_INSTRUCTION"), 0);
}

TEST_F(Instructions, AUserWhoMayNotAddInstructionsIsToldSoBeforeTheDialogOpens) {
    const DB::TID group = GivenAdminRecord(ADB::kU_UserGroup, {{"F_USER_GROUP_NAME", "Leser"}});
    for (const int classNo : {VXRO::kDevType, VXRO::kEmployee, VXRO::kEmpInstruction})
        GivenAdminRecord(ADB::kUR_Table,
                         {{"K_CLASS_ID", classNo}, {"K_USER_GROUP_ID", group}, {"F_PRIVILEGE_VISIBLE", 1}});
    ADB_UR::CUserRights rights(Admin(), Database.Def());
    rights.SetUserId(GivenAdminRecord(ADB::kU_User, {{"F_USER_NAME", "ANNA"}, {"K_USER_GROUP_ID", group}}));
    rights.MakeCurrent();
    ASSERT_FALSE(VX::HasPrivilege(VXRO::kEmpInstruction, UR::kTP_Insert));

    InNextDialog([&](Form& list) {
        list.SelectRow("GBH 2-26");
        list.Menu(kCommand);
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("„Einweisungen: Anlegen“")));
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_DevTypes, nullptr);
    EXPECT_EQ(Count("TE_INSTRUCTION"), 0);
}

TEST_F(Instructions, CancelAsksOnlyWhileTheHostWarnsAfterCancel) {
    BTL::AIni options(BTL::GetUserIniPath() + "VX.ini", "OPTIONS");
    options.WriteString("ShowWarningAfterCancel", " true ");
    InInstruction([](Form& dialog) {
        AnswerNext(kMR_No);
        dialog.Press("Abbrechen");
        EXPECT_TRUE(dialog.IsOpen());
        EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("wirklich schließen")));
        // Escape is the same as the button.
        AnswerNext(kMR_No);
        dialog.Key("Esc");
        EXPECT_TRUE(dialog.IsOpen());
        AnswerNext(kMR_Yes);
        dialog.Key("Esc");
    });
    options.DeleteKey("ShowWarningAfterCancel");
    InInstruction([](Form& dialog) { dialog.Key("Esc"); });
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("wirklich schließen"), HasSubstr("wirklich schließen")));
    EXPECT_EQ(Count("TE_INSTRUCTION"), 0);
}

/// An installation whose add-in has lost its texts.
class WithoutLanguageFile : public CProgramTest {
protected:
    void SetUp() override {
        GivenType("GBH 2-26");
        UseAddIn("Pelvo");
        ASSERT_TRUE(QFile::remove(InstallationPath("AddIns/AddIn_Pelvo/Data/IDS/AddIn_Pelvo_German.ids")));
        ASSERT_TRUE(StartProgram());
    }
};

TEST_F(WithoutLanguageFile, TheAddInSaysSoOnceAndShowsMissingStringForEachText) {
    InNextDialog([](Form& list) {
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Items("Kunde").value(0), "Missing String");
            dialog.Press("Abbrechen");
        });
        list.SelectRow("GBH 2-26");
        list.Menu("Missing String");
        list.Close();
    });
    VX::AService::GetService()->DeviceModule().ExecDialog(VX::kMD_DevTypes, nullptr);
    EXPECT_THAT(Messages(), ElementsAre(HasSubstr("could not find the language file")));
}

} // namespace
