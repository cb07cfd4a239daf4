#include "tools/dorvik/Forms/DLG_Options.h"

#include "tools/dorvik/Settings.h"

TDLG_Options::TDLG_Options() {
    SetupUi(fUi);
    HelpContext = 19060001;
    SetButtonResult(fUi.fBtn_Ok, kMR_Ok);
    SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
}

void TDLG_Options::FormShow() {
    fUi.fCB_Confirmation->setChecked(DVK::CCardo().GetConfirmation());
}

void TDLG_Options::FormCloseQuery(bool& canClose) {
    if (ModalResult() == kMR_Ok)
        canClose = Platform::Guard([this] { DVK::CCardo().SetConfirmation(fUi.fCB_Confirmation->isChecked()); });
}
