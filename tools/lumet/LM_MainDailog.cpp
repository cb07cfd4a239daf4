#include "tools/lumet/LM_MainDailog.h"

#include "tools/lumet/PathListing.h"

#include <QClipboard>

TLM_MainDailog::TLM_MainDailog(QObject* owner) : TForm(owner) {
    SetupUi(fUi);
    Platform::SetOnClick(fUi.fCopyToClipboardMenu, [this] { fCopyToClipboardMenuClick(); });
    FillPathListing();
}

void TLM_MainDailog::FillPathListing() {
    fUi.fMemo->setPlainText(PathListing());
}

void TLM_MainDailog::fCopyToClipboardMenuClick() {
    QGuiApplication::clipboard()->setText(fUi.fMemo->toPlainText());
}
