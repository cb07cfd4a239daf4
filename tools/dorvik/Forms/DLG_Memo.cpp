#include "tools/dorvik/Forms/DLG_Memo.h"

#include "tools/dorvik/Texts.h"

BTL::GAuto_FormCreator<TDLG_Memo> gDLG_Memo(true);

TDLG_Memo::TDLG_Memo() {
    SetupUi(fUi);
    setWindowTitle(DVK::Text(DVK::kIDS_Title));
}

void TDLG_Memo::Start() {
    fUi.fMemo->clear();
    Show();
}

void TDLG_Memo::AddLine(const QString& line) {
    fUi.fMemo->appendPlainText(line);
    // No input: a second action must not start inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
