#include "tools/cardo/KR_DLG_Main.h"

#include "BTL/ApplicationIni.h"
#include "Platform/FileDialogs.h"

TDLG_Main::TDLG_Main(QObject* owner) : TForm(owner) {
    SetupUi(fUi);
    setWindowTitle(BTL::CApplicationIni::Get().getAppName() + " Cardo");
    // A section or key that is typed is written as typed, never as a longer known one.
    Platform::OfferCompletions(*fUi.fCB_Section);
    Platform::OfferCompletions(*fUi.fCB_Param);
    Platform::Connect(fUi.fE_File, &QLineEdit::textChanged, this, [this] { fE_FileChange(); });
    Platform::Connect(fUi.fCB_Section, &QComboBox::currentTextChanged, this, [this] { ShowKeys(); });
    Platform::Connect(fUi.fCB_Param, &QComboBox::currentTextChanged, this, [this] { ShowValue(); });
    Platform::SetOnClick(fUi.fBtn_File, [this] { fBtn_FileClick(); });
    Platform::SetOnClick(fUi.fBtn_Ok, [this] { fBtn_OkClick(); });
    SetDefaultButton(fUi.fBtn_Ok);
    SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
    Platform::SetOnClick(fUi.fBtn_Cancel, [this] { Close(); });
}

void TDLG_Main::FormShow() {
    fE_FileChange();
}

void TDLG_Main::fE_FileChange() {
    fIni.setFile(fUi.fE_File->text());
    fUi.fCB_Section->clear();
    fUi.fCB_Section->addItems(fIni.ReadSections());
}

void TDLG_Main::ShowKeys() {
    fIni.setSection(fUi.fCB_Section->currentText());
    fUi.fCB_Param->clear();
    fUi.fCB_Param->addItems(fIni.ReadSection(fIni.getSection()));
}

void TDLG_Main::ShowValue() {
    fUi.CTL_Edit1->setText(fIni.ReadString(fUi.fCB_Param->currentText()));
}

void TDLG_Main::fBtn_FileClick() {
    const QString file =
        Platform::ChooseFileToOpen({.Path = fUi.fE_File->text(), .Filter = "Ini-Datei|*.ini|Alle Dateien|*.*"});
    if (!file.isEmpty())
        fUi.fE_File->setText(file);
}

void TDLG_Main::fBtn_OkClick() {
    const QString key = fUi.fCB_Param->currentText();
    const QString value = fUi.CTL_Edit1->text();
    if (!fIni.getFile().isEmpty() && !key.isEmpty() && value != fIni.ReadString(key))
        fIni.WriteString(key, value);
    Close();
}
