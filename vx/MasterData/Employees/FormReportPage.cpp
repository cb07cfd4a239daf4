#include "vx/MasterData/Employees/FormReportPage.h"

#include "BTL/ControlUtilities.h"
#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Options/Options.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"
#include "Platform/Events.h"
#include "vx/MasterData/Employees/DossierPage.h"
#include "vx/Shell/PrintModule.h"

TFormReportPage::TFormReportPage(TBase_DbDLG* dialog, TCTL_Query* formReports)
    : fDialog(dialog), fFormReports(formReports) {
    fUi.setupUi(this);
    fUi.fG_FormReport->SetDataSet(formReports);
    auto* tools = new TGridTools(fUi.fG_FormReport->Grid());
    tools->Navigator->setButtons("First Prior Next Last Refresh");
    fUi.fTools->insertWidget(0, tools, 1);

    Platform::SetOnClick(fUi.fBtn_FormPreview, [this] { Print(true); });
    Platform::SetOnClick(fUi.fBtn_FormPrint, [this] { Print(false); });
    Platform::SetOnClick(fUi.fBtn_FormDesigner, [this] {
        Reports().ExecuteManagerDialog();
        LoadReportNames();
    });
    Platform::Connect(fUi.fCB_FormReports, &QComboBox::textActivated, this,
                      [](const QString& name) { VX::COptions::Values.LastEmpFormReport = name; });
}

FR::CManager& TFormReportPage::Reports() const {
    return VX::CPrintModule::GetEmpFormManager(fFormReports);
}

void TFormReportPage::LoadReportNames() {
    fUi.fCB_FormReports->clear();
    for (const FR::CReportName& report : Reports().GetReportNames2())
        fUi.fCB_FormReports->addItem(report.Name);
    BTL::SetComboBoxItemIndex(fUi.fCB_FormReports, VX::COptions::Values.LastEmpFormReport, 0);
}

void TFormReportPage::Print(bool preview) {
    const BTL::CDisableControl busy(this);
    if (fDialog->getCanModify())
        fDialog->DataModule()->DLG_Commit(); // A report shows what is stored.
    Reports().PrintReport(fUi.fCB_FormReports->currentText(), preview);
}
