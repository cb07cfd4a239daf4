#include "addins/kelmi/ParamDialogs.h"

#include "AddIn/Framework/FormCreator.h"
#include "Platform/Exception.h"
#include "addins/kelmi/Cardo.h"
#include "ui_DLG_DeviceParams.h"
#include "ui_DLG_InstRepParams.h"

namespace KL {
namespace {

// The host learns both classes from their creators when the add-in starts.
AWE::GAuto_FormCreator<TDLG_DeviceParams> gDeviceParams;
AWE::GAuto_FormCreator<TDLG_InstRepParams> gInstRepParams;

constexpr int kMinWidth = 197;
constexpr int kMaxWidth = 350;

/// The number that a text field holds; a text that is none counts as 0.
int NumberIn(const QLineEdit* edit) {
    return edit->text().trimmed().toInt();
}

/// Raises, naming the field, when it holds no whole number.
int RequireNumber(const QLineEdit* edit, const QString& fieldName) {
    bool isNumber = false;
    const int number = edit->text().trimmed().toInt(&isNumber);
    if (!isNumber)
        throw EConvertError(QString("„%1“ ist keine ganze Zahl. Bitte geben Sie bei „%2“ eine Anzahl von Tagen ein.")
                                .arg(edit->text(), fieldName));
    return number;
}

/// Shows the period in the field's hint, as the menu item will read.
void FollowInHint(QLineEdit* edit, EIDS text) {
    const auto update = [edit, text] { edit->setToolTip(Caption(text, NumberIn(edit))); };
    Platform::Connect(edit, &QLineEdit::textChanged, edit, update);
}

void PlaceInScreenCentre(TForm& form) {
    form.setMinimumWidth(kMinWidth);
    form.setMaximumWidth(kMaxWidth);
    form.adjustSize();
    form.CentreOnScreen();
}

QString LabelOf(const QLabel* label) {
    return label->text().remove('&').remove(':');
}

} // namespace

TDLG_DeviceParams::TDLG_DeviceParams(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::DLG_DeviceParams>()) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    Platform::SetOnClick(fUi->fBtn_Ok, [this] { Accept(); });
    FollowInHint(fUi->fEd_Param01, kIDS_TestedRecently);
    FollowInHint(fUi->fEd_Param02, kIDS_DueSoon);
}

TDLG_DeviceParams::~TDLG_DeviceParams() = default;

void TDLG_DeviceParams::FormShow() {
    const CCardo& settings = Settings();
    fUi->fEd_Param01->setText(QString::number(settings.GetDevFilter01_Days()));
    fUi->fEd_Param02->setText(QString::number(settings.GetDevFilter02_Days()));
    fUi->fCB_FilterOutSortet->setChecked(settings.GetFilterOutSortet());
    PlaceInScreenCentre(*this);
    FocusControl(fUi->fEd_Param01);
}

void TDLG_DeviceParams::Accept() {
    // Each value is written as soon as it is read, so a wrong one keeps the earlier ones.
    CCardo& settings = Settings();
    settings.SetDevFilter01_Days(RequireNumber(fUi->fEd_Param01, LabelOf(fUi->fLbl_Param01)));
    settings.SetDevFilter02_Days(RequireNumber(fUi->fEd_Param02, LabelOf(fUi->fLbl_Param02)));
    settings.SetFilterOutSortet(fUi->fCB_FilterOutSortet->isChecked());
}

TDLG_InstRepParams::TDLG_InstRepParams(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::DLG_InstRepParams>()) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    Platform::SetOnClick(fUi->fBtn_Ok, [this] { Accept(); });
    FollowInHint(fUi->fEd_Param01, kIDS_InstRepDueSoon);
}

TDLG_InstRepParams::~TDLG_InstRepParams() = default;

void TDLG_InstRepParams::FormShow() {
    fUi->fEd_Param01->setText(QString::number(Settings().GetInstRepFilter01_Days()));
    PlaceInScreenCentre(*this);
    FocusControl(fUi->fEd_Param01);
}

void TDLG_InstRepParams::Accept() {
    Settings().SetInstRepFilter01_Days(RequireNumber(fUi->fEd_Param01, LabelOf(fUi->fLbl_Param01)));
}

bool ExecuteDeviceParams() {
    return gDeviceParams.ShowModal() == kMR_Ok;
}

bool ExecuteInstRepParams() {
    return gInstRepParams.ShowModal() == kMR_Ok;
}

} // namespace KL
