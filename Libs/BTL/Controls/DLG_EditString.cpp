#include "BTL/Controls/DLG_EditString.h"

#include "BTL/ControlUtilities.h"
#include "ui_DLG_EditString.h"

TDLG_EditString::TDLG_EditString(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::DLG_EditString>()) {
    SetupUi(*fUi);
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    SetButtonResult(fUi->fBtn_Cancel, kMR_Cancel);
    Platform::SetOnClick(fUi->fBtn_Help, [this] { BTL::ExecHelp(this); });
    Platform::Connect(fUi->fEdit, &TCTL_Edit::Changed, this, [this] { fEdit_StringChange(); });
}

TDLG_EditString::~TDLG_EditString() = default;

bool TDLG_EditString::Execute(QString& text) {
    FOriginalText = text;
    fUi->fEdit->setText(text);
    if (ShowModal() != kMR_Ok)
        return false;
    text = fUi->fEdit->text();
    return true;
}

bool TDLG_EditString::Execute(const QString& caption, QString& text) {
    setWindowTitle(caption);
    return Execute(text);
}

void TDLG_EditString::FormShow() {
    fUi->fBtn_Help->setVisible(HelpContext != 0);
    fUi->fEdit->selectAll();
    FocusControl(fUi->fEdit);
    fEdit_StringChange();
}

void TDLG_EditString::fEdit_StringChange() {
    const QString text = fUi->fEdit->text();
    const bool changed = text.compare(FOriginalText, FCaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) != 0;
    fUi->fBtn_Ok->setEnabled((FAllowEmpty || !text.isEmpty()) && (FAllowUnchanged || changed));
}
