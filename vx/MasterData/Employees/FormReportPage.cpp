#include "vx/MasterData/Employees/FormReportPage.h"

#include "BTL/ControlUtilities.h"
#include "BTL/Scopes.h"
#include "Base/Forms/DetailPanel.h"
#include "Base/Options/Options.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Query.h"
#include "Platform/Events.h"
#include "vx/MasterData/Employees/DossierPage.h"
#include "vx/MasterData/Employees/VX_DLG_Employee.h"
#include "vx/Shell/PrintModule.h"

#include <QKeyEvent>
#include <QPushButton>

TFormReportPage::TFormReportPage(TVX_DLG_Employee* dialog, TCTL_Query* formReports)
    : fDialog(dialog), fFormReports(formReports) {
    fUi.setupUi(this);
    TDetailPanel* panel = fUi.fG_FormReport;
    panel->SetDataSet(formReports);
    Platform::SetOnClick(panel->FBtnNew, [dialog] { dialog->InsertFormReport(); });
    Platform::SetOnClick(panel->FBtnEdit, [dialog] { dialog->EditFormReport(); });
    panel->SetNeeds(panel->FBtnEdit, TGridPanel::kNeedsRow | TGridPanel::kNeedsWriting);
    // The keys are handled here, so that Delete alone deletes nothing.
    panel->Grid()->OnInsert = nullptr;
    panel->Grid()->OnDelete = nullptr;
    panel->Grid()->installEventFilter(this);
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

TField* TFormReportPage::SelectedField() const {
    return fUi.fG_FormReport->Grid()->SelectedField();
}

bool TFormReportPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const TDetailPanel* panel = fUi.fG_FormReport;
    QPushButton* button = nullptr;
    if (key->key() == Qt::Key_Insert)
        button = panel->FBtnNew;
    else if (key->key() == Qt::Key_F2)
        button = panel->FBtnEdit;
    else if (key->key() == Qt::Key_Delete && (key->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier)
        button = panel->FBtnDelete;
    else
        return false;
    if (fDialog->getCanModify() && fFormReports->CanModify() && fDialog->getDataSet()->CanModify())
        button->click();
    return true;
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
