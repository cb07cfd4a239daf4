#include "vx/Shell/Options/VX_DLG_Options.h"

#include "BTL/ControlUtilities.h"
#include "BTL/Convert.h"
#include "Base/Options/ApplicationIni.h"
#include "Base/Services/FormService.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "ui_VX_DLG_Options.h"
#include "vx/MasterData/Generators/VX_DLG_Generator.h"
#include "vx/Shell/Modules.h"

#include <QColorDialog>

BTL::GAuto_FormCreator<TVX_DLG_Options> gVX_DLG_Options;

namespace {

constexpr int kHelpContext = 12000;
/// By the items of the device interval's list.
const QList<int> kIntervalMonths = {1, 2, 3, 4, 5, 6, 12, 18, 24, 36, 48, 60};

/// Shows options in their controls.
struct CToControls {
    void operator()(QCheckBox* box, bool value) const { box->setChecked(value); }
    void operator()(QLineEdit* edit, const QString& value) const { edit->setText(value); }
    void operator()(QLineEdit* edit, int value, int /*fallback*/) const { edit->setText(QString::number(value)); }
    void operator()(QComboBox* list, int index) const { BTL::SetComboBoxItemIndex(list, index, 0); }
};

/// Takes options from their controls; the fallback stands in for a text that is no number.
struct CFromControls {
    void operator()(const QCheckBox* box, bool& value) const { value = box->isChecked(); }
    void operator()(const QLineEdit* edit, QString& value) const { value = edit->text(); }
    void operator()(const QLineEdit* edit, int& value, int fallback) const {
        value = BTL::StrToIntDef(edit->text(), fallback);
    }
    void operator()(const QComboBox* list, int& index) const { index = list->currentIndex(); }
};

} // namespace

TVX_DLG_Options::TVX_DLG_Options()
    : TBase_DLG(nullptr, {.FormNo = kHelpContext}), fUi(std::make_unique<Ui::VX_DLG_Options>()) {
    SetupContent(*fUi);
    for (auto* unused : std::initializer_list<QWidget*>{
             fUi->fCB_SchemaCache, fUi->fL_MachineNoFormat, fUi->fE_MachineNoFormat, fUi->fL_TestPoint,
             fUi->fG_E_F_TEST_POINT_NO_GEN, fUi->fG_E_F_TEST_POINT_NO_FORMAT})
        unused->hide();
    SetTabSheetVisibility(fUi->fCB_EI_Generator, VXB::CApplicationIni::Get().ElecInstModule);
    Platform::Connect(fUi->FPageControl, &QTabWidget::currentChanged, this, [this] { FPageControlChange(); });
    // The testing company goes into every test report, whose columns must take it whole.
    const RO::CObjectDef& reports = VX::AFormService::Get().GetRoDB()->Def().getItem(VXRO::kTestReport);
    for (const auto& [column, edits] :
         {std::pair{"RL_INS_NAME", std::array{fUi->fLicensee_NameEdit, fUi->fServiceProvider_NameEdit}},
          {"RL_INS_STREET", {fUi->fLicensee_StreetEdit, fUi->fServiceProvider_StreetEdit}},
          {"RL_INS_ZIP", {fUi->fLicensee_ZipCodeEdit, fUi->fServiceProvider_ZipCodeEdit}},
          {"RL_INS_CITY", {fUi->fLicensee_CityEdit, fUi->fServiceProvider_CityEdit}}})
        for (QLineEdit* edit : edits)
            edit->setMaxLength(reports.Fields.Find(column)->Size);

    fMarks = {{"DueDate", &VX::COptions::DueDate_FontColor, &VX::COptions::DueDate_BrushColor},
              {"BeforeDueDate", &VX::COptions::BeforeDueDate_FontColor, &VX::COptions::BeforeDueDate_BrushColor},
              {"Rejected", &VX::COptions::Rejected_FontColor, &VX::COptions::Rejected_BrushColor},
              {"DbConflict", &VX::COptions::DbConflict_FontColor, &VX::COptions::DbConflict_BrushColor}};
    for (const auto& mark : fMarks) {
        Platform::SetOnClick(findChild<QPushButton*>("fBtn_" + mark.Name + "_FontColor"),
                             [this, mark] { ChooseColor(fEdited.*mark.FontColor); });
        Platform::SetOnClick(findChild<QPushButton*>("fBtn_" + mark.Name + "_BrushColor"),
                             [this, mark] { ChooseColor(fEdited.*mark.BrushColor); });
    }

    ConnectGenerator(fUi->fBtn_CustNoGen, "G_CUSTOMER_NO", 12301);
    ConnectGenerator(fUi->fBtn_FacilityNoGen, "G_FACILITY_NO", 12302);
    ConnectGenerator(fUi->fBtn_0100NoGen, "G_100_NO", 12303);
    ConnectGenerator(fUi->fBtn_TestReportNoGen, "G_TEST_REPORT_NO", 12304);
    ConnectGenerator(fUi->fBtn_RepairNoGen, "G_REPAIR_ORDER_NO", 12305);
    ConnectGenerator(fUi->fBtn_EmployeeNoGen, "G_EMPLOYEE_NO", 12306);
    ConnectGenerator(fUi->fBtn_EventNoGen, "G_EVENT_NO", 12307);
    ConnectGenerator(fUi->fBtn_ArticleTypeNoGen, "G_ARTICLE_TYPE_NO", 12308);
    ConnectGenerator(fUi->fBtn_CustFormNoGen, "G_C_FORM_NO", 12309);
    ConnectGenerator(fUi->fBtn_EmpFormNoGen, "G_E_FORM_NO", 12310);
    ConnectGenerator(fUi->fBtn_ReplicationScheduleNoGen, "G_RM_SCHEDULE_NO_GEN", 0);
}

TVX_DLG_Options::~TVX_DLG_Options() = default;

bool TVX_DLG_Options::Execute(VX::COptions& options) {
    fEdited = options;
    DataToDialog();
    // Another user may have logged in since the page was opened.
    if (fUi->FPageControl->currentWidget() == fUi->fTS_NoGenerator)
        fUi->FPageControl->setCurrentIndex(fLastPageIndex);
    if (ShowModal() != kMR_Ok)
        return false;
    DialogToData();
    options = fEdited;
    VX::CModules::GetModules().SetInstantLoad();
    options.Save();
    return true;
}

template <class Exchange>
void TVX_DLG_Options::ExchangeValues(Exchange exchange) {
    auto& options = fEdited;
    exchange(fUi->FCB_ShowHints, options.ShowHints);
    exchange(fUi->FCB_SaveGrids, options.SaveGrids);
    exchange(fUi->fCB_ShowWarningAfterCancel, options.ShowWarningAfterCancel);
    exchange(fUi->fE_TestSession, options.TestSession);
    exchange(fUi->FCB_AutoDetection, options.AutoDetection);
    exchange(fUi->fCB_RememberLastTestEquipments, options.RememberLastTestEquipments);
    exchange(fUi->FCB_GetTestKindFormTestSpec, options.GetTestKindFormTestSpec);
    exchange(fUi->fCB_CopyTaskMemo, options.CopyTaskMemo);
    exchange(fUi->FCB_PE, options.PE);
    exchange(fUi->fCB_ShowOnlyEvaluatedCriterion, options.ShowOnlyEvaluatedCriterion);
    exchange(fUi->FCB_StopAfterNegativeEval, options.StopAfterNegativeEval);
    exchange(fUi->fCB_MeasureStopAfterNegativeEval, options.MeasureStopAfterNegativeEval);
    exchange(fUi->fCB_CalcTestDatesAfterTestInTr, options.CalcTestDatesAfterTestInTr);
    exchange(fUi->fCB_ForceCalcNextTestDateInDev, options.ForceCalcNextTestDateInDev);
    exchange(fUi->FCB_MeasureSequenceEnabled, options.MeasureSequenceEnabled);
    exchange(fUi->fCB_RapidMeasurement, options.RapidMeasurement);
    exchange(fUi->fCB_DevTreeTest, options.DevTreeTest);
    exchange(fUi->fCB_DefaultReportProtection, options.DefaultReportProtection);
    exchange(fUi->fCB_SaveSnapshotDefault, options.SaveSnapshotDefault);
    exchange(fUi->fE_SnapshotBlobMemLimit, options.SnapshotBlobMemLimit, 100);
    exchange(fUi->FE_TesterName, options.TesterName);
    exchange(fUi->fCB_LoginNameAsTesterName, options.LoginNameAsTesterName);
    exchange(fUi->fCB_AutoSetTesterName, options.AutoSetTesterName);
    exchange(fUi->FCB_RecordLocking, options.RecordLocking);
    exchange(fUi->fCB_CustomerLocations, options.CustomerLocations);
    exchange(fUi->fCB_CustomerCostCentres, options.CustomerCostCentres);
    exchange(fUi->fCB_CustomerDepartments, options.CustomerDepartments);
    exchange(fUi->fCB_FilterKeepCursor, options.FilterKeepCursor);
    exchange(fUi->fCB_SortingKeepCursor, options.SortingKeepCursor);
    exchange(fUi->fCB_GlobalCaseSensitiveSearch, options.GlobalCaseSensitiveSearch);
    exchange(fUi->fCB_DefaultEntriesForUnknownDataCanBeChanged, options.DefaultEntriesForUnknownDataCanBeChanged);
    exchange(fUi->fCB_SchemaCache, options.SchemaCache);
    exchange(fUi->fRowCountLimit_Edit, options.RowCountLimit, 0);
    exchange(fUi->fLicensee_NameEdit, options.Licensee_Name);
    exchange(fUi->fLicensee_StreetEdit, options.Licensee_Street);
    exchange(fUi->fLicensee_ZipCodeEdit, options.Licensee_ZipCode);
    exchange(fUi->fLicensee_CityEdit, options.Licensee_City);
    exchange(fUi->fServiceProvider_NameEdit, options.ServiceProvider_Name);
    exchange(fUi->fServiceProvider_StreetEdit, options.ServiceProvider_Street);
    exchange(fUi->fServiceProvider_ZipCodeEdit, options.ServiceProvider_ZipCode);
    exchange(fUi->fServiceProvider_CityEdit, options.ServiceProvider_City);
    exchange(fUi->fServiceProvider_NoEdit, options.ServiceProvider_No);
    exchange(fUi->fServiceProvider_ActiveCB, options.ServiceProvider_Active);
    exchange(fUi->fE_CustNoFormat, options.CustNoFormat);
    exchange(fUi->fE_DevNoFormat, options.DevNoFormat);
    exchange(fUi->fE_MachineNoFormat, options.MachineNoFormat);
    exchange(fUi->fE_TestReportNoFormat, options.TestReportNoFormat);
    exchange(fUi->fE_RepairNoFormat, options.RepairNoFormat);
    exchange(fUi->fE_EmployeeNoFormat, options.EmployeeNoFormat);
    exchange(fUi->fE_EventNoFormat, options.EventNoFormat);
    exchange(fUi->fE_ArticleTypeNoFormat, options.ArticleTypeNoFormat);
    exchange(fUi->fE_CustFormtNoFormat, options.CustFormNoFormat);
    exchange(fUi->fE_EmpFormtNoFormat, options.EmpFormNoFormat);
    exchange(fUi->fE_FacilityNoFormat, options.FacilityNoFormat);
    exchange(fUi->fE_VDE0100NoFormat, options.VDE0100NoFormat);
    exchange(fUi->fCB_AutoFilterOfTestEquipment, options.AutoFilterOfTestEquipment);
    exchange(fUi->fCB_UseCustNoFormats, options.UseCustNoFormats);
    exchange(fUi->fCB_UseTestReportGenerator, options.UseTestReportGenerator);
    exchange(fUi->fCB_DueDate_Active, options.DueDate_Active);
    exchange(fUi->fCB_BeforeDueDate_ColorActive, options.BeforeDueDate_Active);
    exchange(fUi->fE_BeforeDueDate_Days, options.BeforeDueDate_Days, 30);
    exchange(fUi->fCB_Rejected_Active, options.Rejected_Active);
    exchange(fUi->fCB_DbConflict_Enabled, options.DbConflict_Active);
    exchange(fUi->fE_ReplicationScheduleNoFormat, options.ReplicationScheduleNoFormat);
    exchange(fUi->fAutoUpdateAddInFunctions, options.AutoUpdateAddInFunctions);
    exchange(fUi->fAutoLoadTestSpecs, options.AutoLoadTestSpecs);
    exchange(fUi->fAutoLoadDeviceTypes, options.AutoLoadDeviceTypes);
    for (int kind = 0; kind < VX::kEINumberKindCount; ++kind) {
        const auto prefix = "fG_E_F_" + VX::GetEINumberKindName(kind);
        exchange(findChild<QLineEdit*>(prefix + "_NO_GEN"), options.EIGeneratorStart[kind], 0);
        exchange(findChild<QLineEdit*>(prefix + "_NO_FORMAT"), options.EIGeneratorFormat[kind]);
    }
    for (std::size_t hazardClass = 0; hazardClass < options.Interval.size(); ++hazardClass) {
        const auto suffix = QString::number(hazardClass);
        exchange(findChild<QLineEdit*>("fE_F_INTERVAL_" + suffix), options.Interval[hazardClass], 0);
        exchange(findChild<QComboBox*>("fCB_F_INTERVAL_" + suffix), options.IntervalUnit[hazardClass]);
    }
}

void TVX_DLG_Options::DataToDialog() {
    ExchangeValues(CToControls());
    BTL::SetComboBoxItemIndex(fUi->fE_FontSize, QString::number(fEdited.FontSize), 0);
    const int powerMode = fEdited.CompletePowerMode;
    (powerMode < 0 ? fUi->fRB_PowerUnchanged : powerMode == 0 ? fUi->fRB_PowerOff : fUi->fRB_PowerOn)->setChecked(true);
    fUi->fE_FCB_DevTypeInterval->setCurrentIndex(static_cast<int>(kIntervalMonths.indexOf(fEdited.DevTypeInterval)));

    fUi->fCLB_Modules->clear();
    for (const auto* stub : VX::CModules::GetModules().GetInstantLoadModules()) {
        auto* item = new QListWidgetItem(stub->getCaption(), fUi->fCLB_Modules);
        item->setCheckState(stub->InstantLoad ? Qt::Checked : Qt::Unchecked);
    }
}

void TVX_DLG_Options::DialogToData() {
    ExchangeValues(CFromControls());
    fEdited.FontSize = fUi->fE_FontSize->currentText().toInt();
    fEdited.CompletePowerMode = fUi->fRB_PowerUnchanged->isChecked() ? -1 : fUi->fRB_PowerOn->isChecked();
    fEdited.DevTypeInterval = kIntervalMonths.value(fUi->fE_FCB_DevTypeInterval->currentIndex(), 12);

    int row = 0;
    for (auto* stub : VX::CModules::GetModules().GetInstantLoadModules())
        stub->InstantLoad = fUi->fCLB_Modules->item(row++)->checkState() == Qt::Checked;
}

void TVX_DLG_Options::UpdateControls() {
    for (const auto& mark : fMarks) {
        auto* sample = findChild<QLabel*>("fL_" + mark.Name);
        auto colors = sample->palette();
        colors.setColor(QPalette::WindowText, fEdited.*mark.FontColor);
        colors.setColor(QPalette::Window, fEdited.*mark.BrushColor);
        sample->setPalette(colors);
        sample->setBackgroundRole(QPalette::Window);
    }
}

QTabWidget* TVX_DLG_Options::PageControl() const {
    return fUi->FPageControl;
}

void TVX_DLG_Options::DoHelp() {
    HelpContext = kHelpContext + 100 * fUi->FPageControl->currentIndex();
    TBase_DLG::DoHelp();
}

void TVX_DLG_Options::FPageControlChange() {
    if (fUi->FPageControl->currentWidget() != fUi->fTS_NoGenerator)
        fLastPageIndex = fUi->FPageControl->currentIndex();
    else if (!VX::OptionsRefusalDialog(VX::kOP_NumberGenerators))
        fUi->FPageControl->setCurrentIndex(fLastPageIndex);
}

void TVX_DLG_Options::ConnectGenerator(QPushButton* button, const QString& generator, int helpContext) {
    Platform::SetOnClick(button, [=] {
        if (VX::OptionsRefusalDialog(VX::kOP_NumberGenerators))
            gVX_DLG_Generator->Execute(generator, helpContext);
    });
}

void TVX_DLG_Options::ChooseColor(QColor& color) {
    QColorDialog dialog(color);
    if (!Platform::RunDialog(dialog))
        return;
    color = dialog.currentColor();
    UpdateControls();
}
