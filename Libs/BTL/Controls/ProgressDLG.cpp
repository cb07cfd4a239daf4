#include "BTL/Controls/ProgressDLG.h"

#include "BTL/Cursor.h"
#include "ui_ProgressDLG.h"

#include <QScreen>
#include <QWindow>

using namespace std::chrono_literals;

namespace {

constexpr auto kRefreshInterval = 40ms;
constexpr int kRefreshBurst = 8;
constexpr auto kTimerInterval = 100ms;
constexpr int kMaxTextWidth = 900;

void Notify(const TNotifyEvent& handler, QObject* sender) {
    if (handler)
        handler(sender);
}

} // namespace

BTL::GAuto_FormCreator<TProgressDLG> gProgressDLG;
int TProgressDLG::smTop = 0;

bool TProgressDLG::CThrottle::Allows() {
    const auto now = std::chrono::steady_clock::now();
    if (fBusyUntil > now + kRefreshBurst * kRefreshInterval)
        return false;
    fBusyUntil = std::max(fBusyUntil, now) + kRefreshInterval;
    return true;
}

TProgressDLG::TProgressDLG(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::ProgressDLG>()) {
    SetupUi(*fUi);
    setWindowFlag(Qt::Dialog);
    fWidth = width();
    fUi->fMemo->viewport()->setAutoFillBackground(false);
    fUi->fBtn_Ok->hide();
    SetShowPanel(fUi->fPanel4, false);

    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    Platform::SetOnClick(fUi->fBtn_Cancel, [this] { fBtn_CancelClick(); });
    Platform::SetOnClick(fUi->fBtn_Ok, [this] {
        Cancel();
        Notify(OnUserOk, this);
    });
    fTimer.setInterval(kTimerInterval);
    Platform::Connect(&fTimer, &QTimer::timeout, this, [this] { fTimerTimer(); });
}

TProgressDLG::~TProgressDLG() {
    SuppressCursors(false);
}

void TProgressDLG::Prepare(int max, bool raiseOnCancel, bool showCancel, const QString& caption, const QString& text1,
                           const QString& text2, const QStringList* lines, int width) {
    SetMax(max);
    fUi->fProgressBar->setValue(0);
    fCancelled = false;
    fRaiseOnCancel = raiseOnCancel;
    if (width != 0)
        fWidth = width;

    setWindowTitle(caption);
    fUi->fLabel1->setText(text1);
    fUi->fLabel2->setText(text2);
    fUi->fMemo->setPlainText(lines ? lines->join(u'\n') : QString());

    fUi->fPanel1->setVisible(max != 0);
    fUi->fPanel2->setVisible(!text1.isEmpty());
    fUi->fPanel3->setVisible(!text2.isEmpty());
    fUi->fPanel4->setVisible(lines != nullptr);
    SetShowCancel(showCancel);
    PlaceOnScreen();
}

void TProgressDLG::Start(int max) {
    fCancelled = false;
    fStepThrottle = fText1Throttle = fText2Throttle = {};
    if (max != 0) {
        SetMax(max);
        SetProgressBar(true);
    }
    fUi->fProgressBar->setValue(0);
    Show();
    Refresh();
}

void TProgressDLG::Stop() {
    fTimer.stop();
    fUi->fProgressBar->setValue(GetMax());
    Platform::ProcessMessages();
    Hide();
}

void TProgressDLG::Show() {
    // As a dialog of the form that is at work, the window manager keeps it above that one.
    if (const TForm* below = Platform::ActiveForm(); below && !IsVisible()) {
        winId();
        windowHandle()->setTransientParent(below->windowHandle());
    }
    TForm::Show();
}

int TProgressDLG::GetMax() const {
    return fUi->fProgressBar->maximum();
}

void TProgressDLG::SetMax(int max) {
    const int position = GetPosition();
    fUi->fProgressBar->setRange(0, max);
    fUi->fProgressBar->setValue(std::min(position, GetMax()));
}

int TProgressDLG::GetPosition() const {
    return std::max(fUi->fProgressBar->value(), 0);
}

void TProgressDLG::SetPosition(int position) {
    fUi->fProgressBar->setValue(std::clamp(position, 0, GetMax()));
    Poll();
}

void TProgressDLG::IncPosition(int count) {
    SetPosition(GetPosition() + std::min(count, GetMax() - GetPosition()));
}

void TProgressDLG::AnimateTo(int target, int step) {
    fTarget = std::min(target, GetMax());
    fStep = step;
    fTimer.start();
}

void TProgressDLG::SetText1(const QString& text) {
    SetText(*fUi->fLabel1, text, fText1Throttle);
}

void TProgressDLG::SetText2(const QString& text) {
    SetText(*fUi->fLabel2, text, fText2Throttle);
}

void TProgressDLG::SetText(TCTL_Label& label, const QString& text, CThrottle& throttle) {
    if (label.text() == text)
        return;
    label.setText(text);
    if (throttle.Allows())
        Refresh();
}

void TProgressDLG::HandleEvents() {
    if (fStepThrottle.Allows())
        Refresh();
}

void TProgressDLG::Poll() {
    HandleEvents();
    CheckCancel();
    if (GetPosition() >= GetMax())
        Notify(OnReachedMax, this);
}

void TProgressDLG::CheckCancel() const {
    if (fRaiseOnCancel && fCancelled)
        throw EProgressException();
}

void TProgressDLG::SetProgressBar(bool show) {
    SetShowPanel(fUi->fPanel1, show);
}

void TProgressDLG::SetShowOk(bool show) {
    fUi->fBtn_Ok->setVisible(show);
    SetShowPanel(fUi->fPanel5, show || !fUi->fBtn_Cancel->isHidden());
}

void TProgressDLG::SetShowCancel(bool show) {
    fUi->fBtn_Cancel->setVisible(show);
    SetShowPanel(fUi->fPanel5, show || !fUi->fBtn_Ok->isHidden());
}

void TProgressDLG::SetShowPanel(QWidget* panel, bool show) {
    panel->setVisible(show);
    ArrangePanels();
}

void TProgressDLG::SetWidth(int width) {
    fWidth = width;
    ArrangePanels();
    PlaceOnScreen();
}

TCTL_Label& TProgressDLG::Label1() const {
    return *fUi->fLabel1;
}

TCTL_Label& TProgressDLG::Label2() const {
    return *fUi->fLabel2;
}

QWidget* TProgressDLG::Panel(int number) const {
    return findChild<QWidget*>("fPanel" + QString::number(number));
}

void TProgressDLG::FormShow() {
    SuppressCursors(true);
}

void TProgressDLG::FormClose(ECloseAction& action) {
    if (action != kCA_None)
        Cancel();
}

void TProgressDLG::FormHide() {
    SuppressCursors(false);
}

void TProgressDLG::fBtn_CancelClick() {
    Cancel();
    Notify(OnUserCancel, this);
}

void TProgressDLG::fTimerTimer() {
    Notify(OnTimer, this);
    if (GetPosition() >= fTarget)
        return;
    fTimer.stop();
    IncPosition(std::min(fStep, fTarget - GetPosition()));
    if (GetPosition() < fTarget && !fCancelled)
        fTimer.start();
}

void TProgressDLG::Cancel() {
    fCancelled = true;
    fTimer.stop();
}

void TProgressDLG::ArrangePanels() {
    setFixedSize(NeededWidth(), centralWidget()->sizeHint().height());
}

int TProgressDLG::NeededWidth() const {
    const QMargins margins = centralWidget()->layout()->contentsMargins();
    const int textWidth = std::max(fUi->fPanel2->sizeHint().width(), fUi->fPanel3->sizeHint().width());
    return std::max(fWidth, std::min(textWidth, kMaxTextWidth) + margins.left() + margins.right());
}

void TProgressDLG::Refresh() {
    if (const int needed = NeededWidth(); needed > width())
        setFixedWidth(needed);
    Platform::ProcessMessages();
}

void TProgressDLG::PlaceOnScreen() {
    const QWidget* neighbour = Platform::ActiveForm();
    const QRect area = (neighbour ? neighbour : this)->screen()->availableGeometry();
    const QPoint centred = area.center() - rect().center();
    move(centred.x(), smTop != 0 ? smTop : centred.y());
}

void TProgressDLG::SuppressCursors(bool suppress) {
    if (std::exchange(fSuppressesCursors, suppress) == suppress)
        return;
    if (suppress)
        BTL::AHourGlassCursor::BeginSuppress();
    else
        BTL::AHourGlassCursor::EndSuppress();
}
