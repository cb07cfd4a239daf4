#include "addins/mivor/U_MV_DLG_Device.h"

#include "AddIn/Framework/FormCreator.h"
#include "BTL/ControlUtilities.h"
#include "Data/Controls/DataControls.h"
#include "addins/mivor/Cardo.h"
#include "addins/mivor/U_MV_DB.h"
#include "addins/mivor/U_MV_DLG_Report.h"
#include "addins/mivor/U_MV_DLG_VisualTest.h"
#include "ui_DLG_Device.h"

#include <QKeyEvent>
#include <QScopeGuard>

namespace {

constexpr int kHelpContext = 2000000;

AWE::GAuto_FormCreator<TMV_DB> gModule;
AWE::GAuto_FormCreator<TMV_DLG_Report> gReport;

} // namespace

TMV_DLG_Device::TMV_DLG_Device(QObject* owner)
    : TForm(owner),
      fUi(std::make_unique<Ui::MV_DLG_Device>()),
      fDS_Device(new TDataSource(this)),
      fDS_Report(new TDataSource(this)) {
    SetupUi(*fUi);
    HelpContext = kHelpContext;
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    fUi->fCB_Standard->addItems(MV::CCardo::Get().StandardValues);
    for (TCTL_DBEdit* edit : {fUi->fE_DevNo, fUi->fE_SerialNo, fUi->fE_Type, fUi->fE_Manufacturer})
        edit->SetDataSource(fDS_Device);
    fUi->DBNavigator1->SetDataSource(fDS_Device);
    fUi->fNavigator->SetDataSource(fDS_Report);
    fUi->fDBGrid->SetDataSource(fDS_Report);
    fUi->fDBGrid->OnDblClick = [this] { InspectReport(); };
    fUi->fDBGrid->OnInsert = [this] { InspectReport(); };
    fUi->fDBGrid->installEventFilter(this);
    fUi->DBNavigator1->AfterClick = [this](ENavigateButton) {
        if (TMV_DB* module = TMV_DB::Current())
            module->LoadReports();
        UpdateState();
    };
    fUi->fNavigator->OnClickExt = [this](ENavigateButton button, bool& handled) {
        if (button == kNB_Edit) {
            handled = true;
            InspectReport();
        }
    };
    Platform::Connect(fDS_Report, &TDataSource::RowsChanged, this, [this] { UpdateState(); });
    Platform::Connect(fDS_Report, &TDataSource::DataChanged, this, [this](TField* field) {
        if (!field)
            UpdateState();
    });
    Platform::SetOnClick(fUi->fBtn_Report, [this] { InspectReport(); });
    Platform::SetOnClick(fUi->fBtn_Help, [this] { BTL::ExecHelp(this); });
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    SetDefaultButton(fUi->fBtn_Ok);
}

TMV_DLG_Device::~TMV_DLG_Device() = default;

void TMV_DLG_Device::Execute() {
    TMV_DB* module = gModule.CreateForm();
    const auto end = qScopeGuard([this, module] {
        module->Close();
        TMV_DB::SetCurrent(nullptr);
        MV::CCardo& settings = MV::CCardo::Get();
        settings.LastStandard = fUi->fCB_Standard->currentIndex();
        settings.Save();
        gModule.FreeForm();
    });
    TMV_DB::SetCurrent(module);
    module->Open();
    CentreOnScreen();
    ShowModal();
}

void TMV_DLG_Device::keyPressEvent(QKeyEvent* event) {
    if (MV::IsPlainEscape(*event))
        return fUi->fBtn_Ok->click();
    TForm::keyPressEvent(event);
}

bool TMV_DLG_Device::eventFilter(QObject* watched, QEvent* event) {
    if (watched == fUi->fDBGrid && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_F2) {
        InspectReport();
        return true;
    }
    return TForm::eventFilter(watched, event);
}

void TMV_DLG_Device::SelectComboItem(QComboBox* box, std::int64_t index, int fallback) {
    const int count = box->count();
    if (index >= -1 && index < count)
        box->setCurrentIndex(int(index));
    else if (fallback >= -1 && fallback < count)
        box->setCurrentIndex(fallback);
    else
        box->setCurrentIndex(-1);
}

void TMV_DLG_Device::FormShow() {
    SelectComboItem(fUi->fCB_Standard, MV::CCardo::Get().LastStandard, 0);
    TMV_DB& module = *TMV_DB::Current();
    fDS_Device->SetDataSet(module.Devices());
    if (fDS_Report->DataSet() != &module.Report())
        fDS_Report->SetDataSet(&module.Report());
    if (TDataSet* devices = module.Devices()) {
        const std::pair<QLabel*, const char*> labels[] = {{fUi->fL_InventoryNo, "DEV_NO"},
                                                          {fUi->fL_SerialNo, "SERIAL_NO"},
                                                          {fUi->fL_Type, "LT_TYPE_NAME"},
                                                          {fUi->fL_MANUFACTURER, "LT_MANUFACTURER"}};
        for (const auto& [label, name] : labels)
            if (const TField* field = devices->FindField(name))
                label->setText(field->Label() + ':');
    }
    fDS_Device->SetEnabled(true);
    fDS_Report->SetEnabled(true);
    UpdateState();
}

void TMV_DLG_Device::FormHide() {
    fDS_Device->SetEnabled(false);
    fDS_Report->SetEnabled(false);
}

bool TMV_DLG_Device::CanInspect() const {
    const TMV_DB* module = TMV_DB::Current();
    if (!module)
        return false;
    TMemTable& reports = const_cast<TMV_DB*>(module)->Report();
    return reports.IsActive() && !reports.IsEmpty() && reports.FieldByName("F_PROTECTED")->AsInteger() == 0;
}

void TMV_DLG_Device::UpdateState() {
    const bool can = CanInspect() && TMV_DB::Current()->MayAnswer(false);
    fUi->fBtn_Report->setEnabled(can);
    fUi->fNavigator->SetButtonVisible(kNB_Edit, can);
    if (const TMV_DB* module = TMV_DB::Current(); module && module->Devices()) {
        const TField* customer = module->Devices()->FindField("C_CUSTOMER");
        setWindowTitle(MV::CCardo::Get().DeviceCaption + " [" + (customer ? customer->AsString() : QString()) + ']');
    }
}

void TMV_DLG_Device::InspectReport() {
    if (!CanInspect() || !TMV_DB::Current()->MayAnswer(true))
        return;
    const QString key = MV::CCardo::Get().GetStandardKey(fUi->fCB_Standard->currentIndex());
    TMV_DLG_Report* dialog = gReport.CreateForm();
    const auto free = qScopeGuard([] { gReport.FreeForm(); });
    dialog->Execute(key);
    UpdateState();
}
