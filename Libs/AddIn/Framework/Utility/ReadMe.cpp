#include "AddIn/Framework/Utility/ReadMe.h"

#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/Utility/Texts.h"
#include "Platform/Files.h"
#include "Platform/Process.h"
#include "Platform/Rtf.h"
#include "ui_DLG_FirstUseInfo.h"
#include "ui_DLG_ReadMe.h"

#include <QFileInfo>
#include <QKeyEvent>

namespace AWU {
namespace {

void LoadRichText(QTextEdit& view, const QString& fileName) {
    Platform::ReadRtf(Platform::ReadTextFile(fileName), *view.document());
    view.moveCursor(QTextCursor::Start);
}

} // namespace

TDLG_ReadMe::TDLG_ReadMe(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::DLG_ReadMe>()) {
    SetupUi(*fUi);
    setWindowTitle(AAddIn::Get().GetProductName());
    SetButtonResult(fUi->fBtn_Close, kMR_Cancel);
    SetDefaultButton(fUi->fBtn_Close);
}

TDLG_ReadMe::~TDLG_ReadMe() = default;

bool TDLG_ReadMe::Execute(const QString& fileName) {
    const QFileInfo file(fileName);
    if (!file.exists()) {
        Platform::ShowError(Ci18n().FormatText(kIDS_FileMissing, fileName));
        return false;
    }
    if (!file.fileName().contains(".rtf") && !file.fileName().contains(".RTF")) {
        Platform::OpenDocument(fileName);
        return true;
    }
    LoadRichText(*fUi->F_RichEdit, fileName);
    return ShowModal() == kMR_Ok;
}

TDLG_FirstUseInfo::TDLG_FirstUseInfo(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::DLG_FirstUseInfo>()) {
    SetupUi(*fUi);
    SetStayOnTop(true);
    setWindowTitle(AW::AAddIn::Get().GetCaption());
    if (const AAddIn* addIn = AAddIn::Find())
        setWindowTitle(windowTitle() + "   v" + addIn->GetFileVersion());
    fUi->fBtn_Ok->setText(Ci18n().GetText(kIDS_Ok));
    fUi->fCB_DontShowAgain->setText(Ci18n().GetText(kIDS_DontShowAgain));
    SetButtonResult(fUi->fBtn_Ok, kMR_Ok);
    FocusControl(fUi->fBtn_Ok);
}

TDLG_FirstUseInfo::~TDLG_FirstUseInfo() = default;

bool TDLG_FirstUseInfo::Execute() {
    if (!fUi->fCB_DontShowAgain->isChecked())
        ShowModal();
    return fUi->fCB_DontShowAgain->isChecked();
}

void TDLG_FirstUseInfo::FormShow() {
    if (const QString fileName = AAddIn::GetReadMeFileName(); QFileInfo::exists(fileName))
        LoadRichText(*fUi->fREd_Info, fileName);
    else
        fUi->fREd_Info->setPlainText("\n\n\t\t\tMissing Infofile");
}

void TDLG_FirstUseInfo::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        SetModalResult(kMR_Ok);
    else
        TForm::keyPressEvent(event);
}

} // namespace AWU
