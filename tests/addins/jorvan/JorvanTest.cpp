#include "AddIn/Host/AddInManager.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Model/TestReport.h"
#include "Platform/Format.h"
#include "Platform/Variant.h"
#include "Report/Environment.h"
#include "Report/Manager.h"
#include "VXRO/Classes.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QProcess>

namespace {

const QString kTimeStamp = "MoAuf.TimeStamp";
const QString kCustomerName = "MoAuf.Kunde.Adresse.Name";

/// A report of a device of a private customer, stamped when it was made and never changed.
class ReportVariables : public CProgramTest {
protected:
    void SetUp() override {
        fCustomer = GivenCustomer("MUSTER", {{"SALUTATION", "Frau"}, {"FIRST_NAME", "Erika"}, {"LAST_NAME", "Muster"}});
        fDevice = GivenDevice("D1", {{"CUST_ID", fCustomer}});
        fReport = GivenReport(fDevice, QDate(2024, 2, 1));
        Stamp(fReport, "01.02.2024 10:30:00", 7, {}, 0);
        if (UsesAddIn())
            UseAddIn("Jorvan");
        ASSERT_TRUE(StartProgram());
    }

    virtual bool UsesAddIn() const { return true; }

    void Stamp(DB::TID report, const QString& inserted, int insertUser, const QString& updated, int updateUser) {
        Connection.Execute("update TEST_REPORT set RA_INSERT_TIMESTAMP = ?, RA_INSERT_USER_NO = ?, "
                           "RA_UPDATE_TIMESTAMP = ?, RA_UPDATE_USER_NO = ? where REPORT_ID = ?",
                           When(inserted), insertUser, When(updated), updateUser, report);
    }

    /// "dd.MM.yyyy HH:mm:ss", or null.
    static Variant When(const QString& text) {
        return text.isEmpty() ? Variant() : Variant(Platform::ParseDateTime(text).value());
    }

    static QString Ask(const QString& name, std::int64_t id) { return FR::GetForeignVariable(name, id); }

    /// The text of the test report that the report list shows first, as printed with that template.
    static QString PrintedReport(const QString& report = "Prüfprotokoll") {
        TBase_DbLST* list = VX::AService::GetService()->DeviceModule().GetLSTForm(VX::kMD_TestReports);
        const QString file = qEnvironmentVariable("VX_SCREENSHOTS", TempPath()) + "/Jorvan.pdf";
        QFile pdf(file);
        EXPECT_TRUE(pdf.open(QIODevice::WriteOnly));
        list->ReportManager()->ExportReport(report, pdf);
        pdf.close();
        QProcess reader;
        reader.start("pdftotext", {"-layout", file, "-"});
        EXPECT_TRUE(reader.waitForFinished());
        return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
    }

    DB::TID fCustomer = 0;
    DB::TID fDevice = 0;
    DB::TID fReport = 0;
};

TEST_F(ReportVariables, TellTheReportsStampsAndTheNameOfItsCustomer) {
    EXPECT_EQ(Ask(kTimeStamp, fReport), "TestReport (No Snapshot): Insert: 01.02.2024 10:30:00, 7");
    EXPECT_EQ(Ask(kCustomerName, fReport), "Frau Erika Muster");

    Stamp(fReport, "01.02.2024 10:30:00", 7, "05.03.2024 08:00:00", 12);
    EXPECT_EQ(Ask(kTimeStamp, fReport),
              "TestReport (No Snapshot): Insert: 01.02.2024 10:30:00, 7 - Update: 05.03.2024 08:00:00, 12");

    // The snapshot keeps the customer as it was when the report was made.
    ASSERT_TRUE(VXRO::CReportSnapshots::InsertSnapshot(Database, fReport, 0));
    Connection.Execute("update CUSTOMER set NAME1 = 'Muster Elektro' where CUST_ID = ?", fCustomer);
    EXPECT_THAT(Ask(kTimeStamp, fReport).toStdString(), testing::StartsWith("TestReport (Snapshot): Insert: "));
    EXPECT_EQ(Ask(kCustomerName, fReport), "Frau Erika Muster");

    struct {
        TValues customer;
        QString name;
    } const cases[] = {
        {{{"NAME1", "Acme GmbH"}, {"NAME2", ""}, {"LAST_NAME", "Roth"}}, "Acme GmbH"},
        {{{"NAME1", "Acme"}, {"NAME2", "Werk Süd"}}, "Acme Werk Süd"},
        {{{"FIRST_NAME", "Max"}, {"LAST_NAME", "Roth"}}, "Max Roth"},
        {{{"TITEL", "Dr."}, {"LAST_NAME", "Roth"}}, "Dr. Roth"},
        {{{"CUST_NO", "4711"}}, "K5 4711"},
    };
    int number = 0;
    for (const auto& test : cases) {
        const QString acronym = "K" + QString::number(++number);
        const DB::TID customer = GivenCustomer(acronym, test.customer);
        const DB::TID report = GivenReport(GivenDevice("D-" + acronym, {{"CUST_ID", customer}}), QDate(2024, 5, 1));
        EXPECT_EQ(Ask(kCustomerName, report), test.name) << acronym.toStdString();
    }

    // A report of a key above 32 bits is found too.
    const DB::TID large = Given(
        "TEST_REPORT",
        {{"REPORT_ID", std::int64_t{5'000'000'000}}, {"DEV_ID", fDevice}, {"REPORT_NO", "GROSS"}, {"FINAL_RSLT", 0}});
    EXPECT_EQ(Ask(kCustomerName, large), "Muster Elektro");

    for (const QString name : {"moauf.TimeStamp", "MoAuf.Timestamp", "MoAuf.Kunde", "Kunde.Adresse.Name"})
        EXPECT_EQ(Ask(name, fReport), "") << name.toStdString();
    EXPECT_EQ(Ask(kTimeStamp, 999'999), "");
    EXPECT_EQ(Ask(kTimeStamp, -1), "");
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(ReportVariables, AnswerEveryNameAndLeaveTheResultEmptyForAParameterThatIsNoNumber) {
    KW::CAddIn* addIn = KW::CAddInManager::Manager->getLoadedAddIns().Find("TRAVOLK::Jorvan");
    ASSERT_TRUE(addIn);
    struct {
        QString name;
        Variant parameters;
        QString result;
    } const cases[] = {
        {kCustomerName, Variant(QString::number(fReport)), "Frau Erika Muster"},
        {kCustomerName, Variant("zwölf"), ""},
        {kCustomerName, Variant(), ""},
        {"Unbekannt", Variant(fReport), ""},
    };
    for (const auto& test : cases) {
        Variant result = "alt";
        EXPECT_EQ(addIn->OnReceiveFromPrintModule(test.name, test.parameters, result), 1);
        EXPECT_EQ(result.ToString(), test.result) << test.name.toStdString();
    }
}

TEST_F(ReportVariables, TheCustomersCopyNamesTheCustomerAndATemplateThatAsksGetsTheStamps) {
    const QString shipped = PrintedReport();
    EXPECT_THAT(shipped.toStdString(), HasSubstr("Frau Erika Muster"));
    EXPECT_THAT(shipped.toStdString(), Not(HasSubstr("TestReport")));

    FR::AJob* job = VX::AService::GetService()
                        ->DeviceModule()
                        .GetLSTForm(VX::kMD_TestReports)
                        ->ReportManager()
                        ->GetJobW("Prüfprotokoll");
    job->WriteTemplate("Intern", "{{#Rows}}<p>{{MoAuf.TimeStamp}}</p>{{/Rows}}");
    EXPECT_THAT(PrintedReport("Intern").toStdString(),
                HasSubstr("TestReport (No Snapshot): Insert: 01.02.2024 10:30:00, 7"));
}

/// The same report, printed by a program that has not loaded the add-in.
class ReportVariablesWithoutAddIn : public ReportVariables {
protected:
    bool UsesAddIn() const override { return false; }
};

TEST_F(ReportVariablesWithoutAddIn, TheReportPrintsWithTheCustomersOwnName) {
    const QString text = PrintedReport();
    EXPECT_THAT(text.toStdString(), HasSubstr("Erika Muster"));
    EXPECT_THAT(text.toStdString(), Not(HasSubstr("Frau Erika Muster")));
    EXPECT_THAT(text.toStdString(), Not(HasSubstr("TestReport")));
    EXPECT_THAT(text.toStdString(), HasSubstr("Prüfprotokoll"));
}

} // namespace
