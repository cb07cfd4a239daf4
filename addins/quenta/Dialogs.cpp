#include "addins/quenta/Dialogs.h"

#include "AddIn/Framework/FormCreator.h"
#include "AddIn/Framework/Utility/AddIn.h"
#include "addins/quenta/Cardo.h"
#include "addins/quenta/Texts.h"
#include "ui_DLG_Config.h"
#include "ui_DLG_TesKindEdit.h"

namespace Quenta {
namespace {

constexpr int kHelpContext = 10009;

AWE::GAuto_FormCreator<TDLG_Config> gDLG_Config;
AWE::GAuto_FormCreator<TDLG_TesKindEdit> gDLG_TesKindEdit;

/// Frees the form of a creator however the scope ends, so that the next use builds it afresh.
template <class T>
class CFreeAfterUse {
public:
    explicit CFreeAfterUse(AWE::GAuto_FormCreator<T>& creator) : fCreator(creator) {}
    CFreeAfterUse(const CFreeAfterUse&) = delete;
    ~CFreeAfterUse() { fCreator.FreeForm(); }

    T& operator*() { return *fCreator.CreateForm(); }

private:
    AWE::GAuto_FormCreator<T>& fCreator;
};

} // namespace

TDLG_Config::TDLG_Config(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::DLG_Config>()) {
    SetupUi(*fUi);
    setWindowFlag(Qt::Dialog);
    setWindowTitle(Text(kIDS_SettingsCaption));
    setWindowIcon(AWU::AAddIn::LoadAddInIcon());
    HelpContext = kHelpContext;
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    SetDefaultButton(fUi->fBtn_Ok);
    Platform::SetOnClick(fUi->fBtn_Help, [this] { AWU::AAddIn::Get().ExecuteHelp(this); });
    for (QRadioButton* button : {fUi->fRB_Repeat, fUi->fRB_Repair})
        Platform::Connect(button, &QRadioButton::toggled, this, [this] { EnableLabels(); });
}

TDLG_Config::~TDLG_Config() = default;

void TDLG_Config::EnableLabels() {
    fUi->fE_Repeat->setEnabled(fUi->fRB_Repeat->isChecked());
    fUi->fE_Repair->setEnabled(fUi->fRB_Repair->isChecked());
}

bool TDLG_Config::Execute(bool full) {
    for (QCheckBox* box : {fUi->fCB_Active, fUi->fCB_ShowAfterTest, fUi->fCB_WithoutTestKind})
        box->setVisible(full);
    CCardo settings;
    fUi->fCB_Active->setChecked(settings.GetActive());
    fUi->fCB_ShowAfterTest->setChecked(settings.GetShowDialogAfterTest());
    fUi->fCB_WithoutTestKind->setChecked(settings.GetWithoutTestKind());
    (settings.GetChoice() == CCardo::kRepairTest ? fUi->fRB_Repair : fUi->fRB_Repeat)->setChecked(true);
    fUi->fE_Repeat->setText(settings.GetRepeatLabel());
    fUi->fE_Repair->setText(settings.GetRepairLabel());
    EnableLabels();
    adjustSize();
    setFixedSize(sizeHint());
    FocusControl(full ? static_cast<QWidget*>(fUi->fCB_Active) : fUi->fRB_Repeat);

    if (ShowModal() != kMR_Ok)
        return false;
    settings.SetActive(fUi->fCB_Active->isChecked());
    settings.SetShowDialogAfterTest(fUi->fCB_ShowAfterTest->isChecked());
    settings.SetChoice(fUi->fRB_Repair->isChecked() ? CCardo::kRepairTest : CCardo::kRepeatTest);
    settings.SetRepeatLabel(fUi->fE_Repeat->text());
    settings.SetRepairLabel(fUi->fE_Repair->text());
    settings.SetWithoutTestKind(fUi->fCB_WithoutTestKind->isChecked());
    settings.Save();
    return true;
}

bool TDLG_Config::Run(bool full) {
    CFreeAfterUse form(gDLG_Config);
    return (*form).Execute(full);
}

TDLG_TesKindEdit::TDLG_TesKindEdit(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::DLG_TesKindEdit>()) {
    SetupUi(*fUi);
    setWindowFlag(Qt::Dialog);
    setWindowIcon(AWU::AAddIn::LoadAddInIcon());
    Platform::OfferCompletions(*fUi->fCB_TestKind);
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    SetDefaultButton(fUi->fBtn_Ok);
    Platform::SetOnClick(fUi->fBtn_Ok, [this] {
        if (fUi->fCB_TestKind->currentText().size() <= kMaxLength)
            return;
        AW::AAddIn::Get().MessageBox(Text(kIDS_TestKindTooLong), kMB_Ok | kMB_IconWarning);
        SetModalResult(kMR_None);
    });
}

TDLG_TesKindEdit::~TDLG_TesKindEdit() = default;

QString TDLG_TesKindEdit::Execute() {
    const CCardo settings;
    fUi->fCB_TestKind->clear();
    fUi->fCB_TestKind->addItems({settings.GetRepairLabel(), settings.GetRepeatLabel()});
    FocusControl(fUi->fCB_TestKind);
    return ShowModal() == kMR_Ok ? fUi->fCB_TestKind->currentText() : QString();
}

QString TDLG_TesKindEdit::Run() {
    CFreeAfterUse form(gDLG_TesKindEdit);
    return (*form).Execute();
}

} // namespace Quenta
