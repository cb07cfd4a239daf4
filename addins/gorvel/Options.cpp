#include "addins/gorvel/Options.h"

#include "AddIn/Framework/Utility/AddIn.h"
#include "Platform/Events.h"
#include "addins/gorvel/Cardo.h"
#include "ui_DLG_Options.h"

using Gorvel::Options;

TDLG_Options::TDLG_Options(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::DLG_Options>()) {
    SetupUi(*fUi);
    HelpContext = 12000;
    SetButtonResult(fUi->fcxBtn_OK, kMR_Ok);
    SetButtonResult(fUi->fcxBtn_Cancel, kMR_Cancel);
    SetDefaultButton(fUi->fcxBtn_OK);
    Platform::SetOnClick(fUi->fcxBtn_Help, [this] { AWU::AAddIn::Get().ExecuteHelp(this); });
    Platform::Connect(fUi->fcxCB_Filter, &QCheckBox::toggled, this, [this](bool on) { EnableFilterGroup(on); });
    // As high as its switches need, within its limits: the choice of the filter group must not be squeezed away.
    adjustSize();
}

TDLG_Options::~TDLG_Options() = default;

bool TDLG_Options::Execute() {
    Load();
    if (ShowModal() != kMR_Ok)
        return false;
    Save();
    return true;
}

void TDLG_Options::Load() {
    const Gorvel::CCardo& options = Options();
    fUi->fcxCB_Sort->setChecked(options.GetSortActive());
    fUi->fcxCB_Find->setChecked(options.GetFindActive());
    fUi->fcxCB_Filter->setChecked(options.GetFilterActive());
    fUi->fcxCB_ShowFilterAssi_AtStart->setChecked(options.GetShowFilterAssi_AtStart());
    fUi->fcxCB_ShowTRFilterAssi_AtStart->setChecked(options.GetShowTRFilterAssi_AtStart());
    fUi->fcxCB_FilterAssi_JokerKey->setChecked(options.GetFilterExps_Use_JokerKey());
    fUi->fcxCB_FilterAssi_InvNo->setChecked(options.GetShowFilterAssi_FieldInvNo());
    const bool clear = options.GetClearFilterExps_OnOpenFilterDLG();
    fUi->fRB_ClearFilter->setChecked(clear);
    fUi->fRB_KeepFilter->setChecked(!clear);
    EnableFilterGroup(fUi->fcxCB_Filter->isChecked());
}

void TDLG_Options::Save() {
    Gorvel::CCardo& options = Options();
    options.SetSortActive(fUi->fcxCB_Sort->isChecked());
    options.SetFindActive(fUi->fcxCB_Find->isChecked());
    options.SetFilterActive(fUi->fcxCB_Filter->isChecked());
    options.SetShowFilterAssi_AtStart(fUi->fcxCB_ShowFilterAssi_AtStart->isChecked());
    options.SetShowTRFilterAssi_AtStart(fUi->fcxCB_ShowTRFilterAssi_AtStart->isChecked());
    options.SetFilterExps_Use_JokerKey(fUi->fcxCB_FilterAssi_JokerKey->isChecked());
    options.SetShowFilterAssi_FieldInvNo(fUi->fcxCB_FilterAssi_InvNo->isChecked());
    options.SetClearFilterExps_OnOpenFilterDLG(fUi->fRB_ClearFilter->isChecked());
}

void TDLG_Options::EnableFilterGroup(bool on) {
    fUi->fcxGB_Filter->setEnabled(on);
}
