#include "Base/Forms/Base_DbLST.h"
#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "VXRO/Classes.h"
#include "modules/Forms/Module.h"
#include "tests/support/MainProgram.h"
#include "tests/support/Test.h"

#include <QDate>

namespace {

using Forms = CProgramTest;

QString Today() {
    return QDate::currentDate().toString("dd.MM.yyyy");
}

TEST_F(Forms, EachFormListOpensAndACustomersReportIsNumbered) {
    VX::AService& service = *VX::AService::GetService();
    const std::pair<int, KW::EDialog> lists[] = {{VX::kMD_FormSpecs, KW::kDLG_FormSpec},
                                                 {VX::kMD_FormWorkItems, KW::kDLG_FormWorkItem},
                                                 {VX::kMD_FormReports, KW::kDLG_CustFormReport}};
    for (const auto& [module, dialog] : lists) {
        InNextDialog([&, module, dialog](Form& list) {
            const auto* form = qobject_cast<TBase_DbLST*>(list.Window());
            EXPECT_EQ(form->ModuleDialogNo(), module);
            EXPECT_EQ(form->DialogNo(), dialog);
            list.Close();
        });
        service.ExecModuleDialog(module, nullptr);
    }

    VX::COptions::Values.CustFormNoFormat = "\"F-\"000";
    GivenCustomer("ACME");
    InNextDialog([](Form& list) {
        InNextDialog([](Form& dialog) {
            EXPECT_EQ(dialog.Text("Formular-Nr."), "F-001");
            EXPECT_EQ(dialog.Text("Datum"), Today());
            dialog.Type("Bezeichnung", "Begehung Lager");
            dialog.Type("Verfasser", "Erika Muster");
            dialog.Press("OK");
        });
        list.Menu("FMenuInsert");
        list.Screenshot("CustFormReportList");
        list.Close();
    });
    service.ExecModuleDialog(VX::kMD_FormReports, nullptr);
    EXPECT_EQ(Count("TAF_CUST_FORM_REPORT where F_REPORT_NO = 'F-001' and F_DSGN = 'Begehung Lager'"), 1);
    EXPECT_THAT(Messages(), IsEmpty());
}

TEST_F(Forms, AnEmployeesFormReportIsWrittenInTheEmployeeDialog) {
    EXPECT_EQ(AF::GetAF_EmpFormReport_DB(), TBase_DB::Of(VXRO::kEmpFormReport));
    VX::COptions::Values.EmpFormNoFormat = "\"P-\"000";
    const DB::TID employee = GivenEmployee("Erika", "Muster");
    Given("TAF_FORM_SPEC", {{"F_NAME", "Unterweisung Leiter"}});

    InNextDialog([](Form& dialog) {
        dialog.Page("Formulare");
        InNextDialog([](Form& report) {
            EXPECT_EQ(report.Text("Formular-Nr."), "P-001");
            EXPECT_EQ(report.Text("Datum"), Today());
            EXPECT_FALSE(report.IsEnabled("Mitarbeiter"));
            report.Type("Bezeichnung", "Leitern und Tritte");
            report.Choose("Formularvorlage", "Unterweisung Leiter");
            InNextDialog([](Form& employees) { employees.DoubleClickRow("Muster"); });
            report.Press("Verfasser aus dem Personal wählen");
            EXPECT_EQ(report.Text("Verfasser"), "Erika Muster");
            report.Screenshot("EmpFormReportDialog");
            report.Press("OK");
        });
        dialog.Press("Neu");
        dialog.Screenshot("EmployeeDialogForms");
        dialog.Press("OK");
    });
    EXPECT_TRUE(TBase_DB::Of(VXRO::kEmployee)->DLG_EditRecordWithID(employee));
    EXPECT_EQ(
        Count("TE_FORM_REPORT where K_EMPLOYEE_ID = ? and F_REPORT_NO = 'P-001' and F_AUTHOR_NAME = 'Erika Muster' "
              "and F_FORM_SPEC_NAME = 'Unterweisung Leiter' and F_EMPLOYEE_NO = ?",
              employee, Value("F_NO from TE_EMPLOYEE where K_ID = ?", employee)),
        1);
    EXPECT_THAT(Messages(), IsEmpty());
}

} // namespace
