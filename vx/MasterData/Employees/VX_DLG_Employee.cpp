#include "vx/MasterData/Employees/VX_DLG_Employee.h"

#include "BTL/Scopes.h"
#include "Base/Forms/DueDateMarks.h"
#include "DB/Query.h"
#include "VXRO/Classes.h"
#include "ui_DossierEntry.h"
#include "ui_InstructionEntry.h"
#include "ui_VX_DLG_Employee.h"
#include "vx/MasterData/Customers/CustomerButtons.h"
#include "vx/MasterData/Customers/VX_DLG_Customer.h"
#include "vx/MasterData/Employees/DB_Emp.h"
#include "vx/MasterData/Employees/DossierPage.h"
#include "vx/MasterData/Employees/FormReportPage.h"

BTL::GAuto_FormCreator<TVX_DLG_Employee> gVX_DLG_Employee;

TVX_DLG_Employee::TVX_DLG_Employee(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_Emp.CreateForm(), 171000),
      fFormReports(new TFormReportPage(this, gDB_Emp->fFormReport)) {
    Ui::VX_DLG_Employee ui;
    SetupContent(ui);
    VX::SuggestSalutations(ui.fCB_F_SALUTATION, ui.fCB_F_TITEL);
    ButtonPanel()->addWidget(new TCustomerButtons(this, false));

    AddCataloguePage("fTS_Apprenticeship", "Aus&bildung", gDB_Emp->fApprenticeship);
    AddCataloguePage("fTS_Training", "&Weiterbildung", gDB_Emp->fTraining);
    AddInstructionPage(gDB_Emp->fInstruction);
    AddCataloguePage("fTS_Qualification", "Bef&ähigt für", gDB_Emp->fQualification);
    AddCataloguePage("fTS_Function", "&Funktion", gDB_Emp->fFunction);
    AddCataloguePage("fTS_Job", "&Tätigkeit", gDB_Emp->fJob);
    AddPage("Formulare", fFormReports)->setObjectName("fTS_FormReport");
    AddMemoPage("F_MEMO");
    AddExtrasPage();
    AddDocLinkPage(VXRO::kEmployeeDocLink);
}

void TVX_DLG_Employee::AddCataloguePage(const QString& name, const QString& caption, TCTL_Query* rows) {
    auto* entry = new QWidget;
    Ui::DossierEntry ui;
    ui.setupUi(entry);
    ui.fLbl_Item->setText(QString(caption).remove('&') + ':');
    AddPage(caption, new TDossierPage(rows, entry))->setObjectName(name);
}

void TVX_DLG_Employee::AddInstructionPage(TCTL_Query* rows) {
    auto* entry = new QWidget;
    Ui::InstructionEntry().setupUi(entry);
    auto* page = new TDossierPage(rows, entry);
    VX::MarkDueDates(page->Grid, "F_NEXT");
    AddPage("&Einweisung", page)->setObjectName("fTS_Instruction");
}

void TVX_DLG_Employee::InsertFormReport() {
    if (!getCanModify() || !gDB_Emp->fFormReport->CanModify())
        return;
    const BTL::CHideForm hidden(this);
    gDB_Emp->InsertFormReport({});
}

void TVX_DLG_Employee::EditFormReport() {
    TCTL_Query* reports = gDB_Emp->fFormReport;
    if (!getCanModify() || !reports->CanModify() || reports->IsEmpty())
        return;
    const BTL::CHideForm hidden(this);
    gDB_Emp->EditFormReport(fFormReports->SelectedField(), {});
}

void TVX_DLG_Employee::FormShow() {
    TBase_DbDLG_PageControl::FormShow();
    if (!IsResuming())
        fFormReports->LoadReportNames();
}
