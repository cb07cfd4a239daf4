#include "AddIn/Framework/Utility/Display.h"

#include "AddIn/Framework/Utility/Texts.h"
#include "BTL/Controls/FormExtension.h"
#include "ui_DLG_Measure.h"

namespace AWU {
namespace {

/// Below this a measurement is too short for the progress window, and so is its first moment.
constexpr int kLongMeasurementMs = 2000;
constexpr int kFirstMomentMs = 400;
constexpr int kProgressWidth = 500;

QString FormatSeconds(int textId, int seconds) {
    return Ci18n().FormatText(EIDS(textId), seconds);
}

} // namespace

int RemainingSeconds(int total, int elapsed) {
    const int left = total - elapsed;
    if (left <= 0)
        return 0;
    return left <= 1000 ? 1 : left / 1000 + 1;
}

// The window

TAWU_DLG_Measure::TAWU_DLG_Measure(QObject* owner)
    : TForm(owner),
      fUi(std::make_unique<Ui::AWU_DLG_Measure>()),
      fExtension(std::make_unique<BTL::CFormExtension>(*this)) {
    SetupUi(*fUi);
    setWindowFlag(Qt::Dialog);
    QFont large = fUi->fL_Result->font();
    large.setPointSize(24);
    fUi->fL_Result->setFont(large);
    Platform::SetOnClick(fUi->fBtn_Cancel, [this] { fCancelled = true; });
}

TAWU_DLG_Measure::~TAWU_DLG_Measure() = default;

void TAWU_DLG_Measure::FormShow() {
    fExtension->LoadPlacement(false);
}

void TAWU_DLG_Measure::FormHide() {
    fExtension->SavePlacement(false);
}

void TAWU_DLG_Measure::SetMeasurement(const CMeasurement* measurement) {
    fMeasurement = measurement;
    fCancelled = false;
    setWindowTitle(measurement ? measurement->Title() : QString());
    fUi->fL_Result->setText(measurement ? measurement->Name() : QString());
}

void TAWU_DLG_Measure::Start(int total, int textId) {
    fUi->fProgressBar->setRange(0, total);
    fUi->fProgressBar->setValue(0);
    fTemplate = textId;
}

void TAWU_DLG_Measure::SetTime(int elapsed) {
    fUi->fProgressBar->setValue(std::clamp(elapsed, 0, fUi->fProgressBar->maximum()));
    fUi->fL_ProgressBar->setText(FormatSeconds(fTemplate, RemainingSeconds(fUi->fProgressBar->maximum(), elapsed)));
    Platform::ProcessMessages();
}

void TAWU_DLG_Measure::SetValue(const QString& value, int elapsed) {
    if (fMeasurement)
        fUi->fL_Result->setText(fMeasurement->Name() + ":   " + value + ' ' + fMeasurement->Unit);
    SetTime(elapsed);
}

// In the small window

CDisplay::CDisplay() = default;
CDisplay::~CDisplay() = default;

TAWU_DLG_Measure& CDisplay::Dialog() {
    if (!fDialog)
        fDialog = Platform::Create<TAWU_DLG_Measure>();
    return *fDialog;
}

void CDisplay::Show() {
    Dialog().Show();
}

void CDisplay::Hide() {
    if (fDialog)
        fDialog->Hide();
}

bool CDisplay::IsCancelled() {
    return fDialog && fDialog->IsCancelled();
}

void CDisplay::SetMeasurement(const CMeasurement* measurement) {
    Dialog().SetMeasurement(measurement);
}

void CDisplay::StartWait(int total) {
    Dialog().Start(total, kIDS_WaitSeconds);
}

void CDisplay::StartMeasure(int total) {
    Dialog().Start(total, kIDS_MeasureSeconds);
}

void CDisplay::SetWaitTime(int elapsed) {
    Dialog().SetTime(elapsed);
}

void CDisplay::SetMeasureTime(int elapsed) {
    Dialog().SetTime(elapsed);
}

void CDisplay::SetValue(const QString& value, int elapsed) {
    Dialog().SetValue(value, elapsed);
}

// In the progress window

CAddInDisplay::CAddInDisplay() = default;
CAddInDisplay::~CAddInDisplay() = default;

TProgressDLG& CAddInDisplay::Progress() {
    if (!fProgress)
        fProgress = Platform::Create<TProgressDLG>();
    return *fProgress;
}

void CAddInDisplay::Show() {
    Progress().SetWidth(kProgressWidth);
}

void CAddInDisplay::Hide() {
    if (fProgress)
        fProgress->Stop();
}

bool CAddInDisplay::IsCancelled() {
    return fProgress && fProgress->IsCancelled();
}

void CAddInDisplay::Prepare(int total, int textId, const QString& text2) {
    const QString caption = fMeasurement ? fMeasurement->Name() + ": " + fMeasurement->Title() : QString();
    Progress().Prepare(total, false, true, caption, FormatSeconds(textId, RemainingSeconds(total, 0)), text2);
}

void CAddInDisplay::StartWait(int total) {
    Prepare(total, kIDS_WaitSeconds, {});
}

void CAddInDisplay::StartMeasure(int total) {
    Prepare(total, kIDS_MeasureSeconds, " ");
}

bool CAddInDisplay::IsLong(int elapsed) {
    if (Progress().GetMax() <= kLongMeasurementMs || elapsed <= kFirstMomentMs)
        return false;
    if (!fProgress->IsVisible() && fProgress->GetMax() != elapsed)
        fProgress->Start(0);
    return true;
}

void CAddInDisplay::SetWaitTime(int elapsed) {
    if (!IsLong(elapsed))
        return;
    const int seconds = RemainingSeconds(fProgress->GetMax(), elapsed);
    // The bar moves in whole seconds, as the text does.
    fProgress->SetPosition(fProgress->GetMax() - seconds * 1000 + 1000);
    fProgress->SetText1(FormatSeconds(kIDS_WaitSeconds, seconds));
}

void CAddInDisplay::SetMeasureTime(int elapsed) {
    if (!IsLong(elapsed))
        return;
    fProgress->SetPosition(elapsed);
    fProgress->SetText1(FormatSeconds(kIDS_MeasureSeconds, RemainingSeconds(fProgress->GetMax(), elapsed)));
}

void CAddInDisplay::SetValue(const QString& value, int elapsed) {
    SetMeasureTime(elapsed);
    if (fProgress && fProgress->IsVisible())
        fProgress->SetText2(value + ' ' + (fMeasurement ? fMeasurement->Unit : QString()));
}

} // namespace AWU
