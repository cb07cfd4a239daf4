#include "addins/mivor/U_MV_DLG_Report.h"

#include "AddIn/Framework/AddIn.h"
#include "AddIn/Framework/FormCreator.h"
#include "BTL/ControlUtilities.h"
#include "Data/Controls/DataControls.h"
#include "addins/mivor/Cardo.h"
#include "addins/mivor/U_MV_DB.h"
#include "addins/mivor/U_MV_DLG_VisualTest.h"
#include "ui_DLG_Report.h"

#include <QScopeGuard>

namespace {

constexpr int kHelpContext = 2010000;

AWE::GAuto_FormCreator<TMV_DLG_VisualTest> gVisualTest;
AWE::GAuto_FormCreator<TMV_DLG_Memo> gMemo;

TMV_DB& Module() {
    return *TMV_DB::Current();
}

} // namespace

TMV_DLG_Report::TMV_DLG_Report(QObject* owner)
    : TForm(owner),
      fUi(std::make_unique<Ui::MV_DLG_Report>()),
      fDS_Report(new TDataSource(this)),
      fDS_ReportItem(new TDataSource(this)),
      fDS_FinalResult(new TDataSource(this)) {
    SetupUi(*fUi);
    HelpContext = kHelpContext;
    for (TDataSource* source : {fDS_Report, fDS_ReportItem, fDS_FinalResult})
        source->SetEnabled(false);
    DB::BindControls(fUi->fTS_Report, fDS_Report);
    DB::BindControls(fUi->fTS_Memo, fDS_Report);
    fUi->fGrid->SetDataSource(fDS_ReportItem);
    fUi->fGrid->SetOptions(kGO_Editing);
    fUi->fGrid->OnDblClick = [this] { AskCurrent(); };
    Platform::Connect(fDS_ReportItem, &TDataSource::RowsChanged, this, [this] { UpdateMemoButton(); });
    Platform::Connect(fDS_ReportItem, &TDataSource::DataChanged, this, [this](TField* field) {
        if (!field)
            UpdateMemoButton();
    });
    Platform::SetOnClick(fUi->fBtn_SetAllOk, [this] {
        Module().SetAllOk();
        ShowReportPage();
    });
    Platform::SetOnClick(fUi->fBtn_Memo, [] {
        TMV_DLG_Memo* memo = gMemo.CreateForm();
        const auto free = qScopeGuard([] { gMemo.FreeForm(); });
        memo->Execute(Module().GetWorkStepMemo());
    });
    Platform::SetOnClick(fUi->fBtn_Start, [this] { Start(); });
    Platform::SetOnClick(fUi->fBtn_ClearMaintenance, [this] { ClearMaintenance(); });
    Platform::SetOnClick(fUi->fBtn_Help, [this] {
        HelpContext = kHelpContext + 1000 * fUi->fPageControl->currentIndex();
        BTL::ExecHelp(this);
    });
    Platform::SetOnClick(fUi->fBtn_Ok, [this] { Confirm(); });
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    SetDefaultButton(fUi->fBtn_Ok);
}

TMV_DLG_Report::~TMV_DLG_Report() = default;

bool TMV_DLG_Report::Execute(const QString& standardKey) {
    if (standardKey.isEmpty() || !TMV_DB::Current())
        return false;
    TMV_DB& module = Module();
    module.LoadTestSpec(standardKey);
    TMemTable& report = module.Report();
    if (report.FieldByName("TESTER_NAME")->AsString().isEmpty()) {
        report.Edit();
        report.SetFieldValue("TESTER_NAME", AW::AAddIn::GetTesterName());
    }
    CentreOnScreen();
    const bool confirmed = ShowModal() == kMR_Ok;
    if (!confirmed)
        module.CancelReport();
    return confirmed;
}

void TMV_DLG_Report::FormShow() {
    TMV_DB& module = Module();
    fDS_FinalResult->SetDataSet(module.FinalResults());
    fDS_FinalResult->SetEnabled(true);
    if (module.FinalResults())
        fUi->fCB_FinalRsltTxt->SetList(module.FinalResults(), "LU_NO", "TEXT");
    fDS_Report->SetDataSet(&module.Report());
    fDS_ReportItem->SetDataSet(&module.ReportItems());
    fDS_Report->SetEnabled(true);
    fDS_ReportItem->SetEnabled(true);
    fUi->fGrid->SetColumns({{.FieldName = "L_WS", .Width = 32, .ReadOnly = true},
                            {.FieldName = "L_QUESTION", .Width = 64, .ReadOnly = true},
                            {.FieldName = "F_ANSWER",
                             .Title = "Antwort",
                             .Width = 9,
                             .List = &module.Results(),
                             .ListKeyField = "K_ID",
                             .ListField = "F_TEXT"}});
    fUi->fPageControl->setCurrentWidget(fUi->fTS_Items);
    fUi->fCB_TestKind->SetItems([] {
        QStringList kinds = MV::CCardo::Get().StandardValues;
        kinds.sort(Qt::CaseInsensitive);
        return kinds;
    }());
    UpdateMemoButton();
}

void TMV_DLG_Report::FormHide() {
    fDS_Report->SetEnabled(false);
    fDS_ReportItem->SetEnabled(false);
}

void TMV_DLG_Report::UpdateMemoButton() {
    if (TMV_DB::Current() && fDS_ReportItem->IsEnabled())
        fUi->fBtn_Memo->setEnabled(!Module().GetWorkStepMemo().isEmpty());
}

void TMV_DLG_Report::AskCurrent() {
    TMV_DLG_VisualTest* dialog = gVisualTest.CreateForm();
    const auto free = qScopeGuard([] { gVisualTest.FreeForm(); });
    dialog->Execute(&Module().ReportItems());
}

void TMV_DLG_Report::Start() {
    TMemTable& items = Module().ReportItems();
    if (!items.IsEmpty()) {
        TMV_DLG_VisualTest* dialog = gVisualTest.CreateForm();
        const auto free = qScopeGuard([] { gVisualTest.FreeForm(); });
        while (true) {
            if (!dialog->Execute(&items))
                return;
            items.CheckBrowseMode();
            items.Next();
            if (items.Eof())
                break;
        }
    }
    ShowReportPage();
}

void TMV_DLG_Report::ShowReportPage() {
    fUi->fPageControl->setCurrentWidget(fUi->fTS_Report);
    FocusControl(fUi->fE_TesterName);
}

void TMV_DLG_Report::ClearMaintenance() {
    TMemTable& report = Module().Report();
    if (!report.IsEditing())
        report.Edit();
    report.FieldByName("K_REPAIR_ID")->Clear();
}

void TMV_DLG_Report::Confirm() {
    // A refused save keeps the dialog open with all that was entered; the reason has been shown.
    if (Module().Save())
        SetModalResult(kMR_Ok);
}
