#include "addins/rundo/DLG_WaitForDataSplash.h"

#include "Platform/Application.h"
#include "addins/rundo/Texts.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

TWaitForDataSplashDLG* gShownSplash = nullptr;

} // namespace

TWaitForDataSplashDLG::TWaitForDataSplashDLG() : QDialog(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("WaitForDataSplashDLG");
    setFixedSize(379, 69);
    setCursor(Qt::WaitCursor);
    fLabel = new QLabel(P_RU::Text(700000605));
    fLabel->setObjectName("fLabel");
    fLabel->setAlignment(Qt::AlignCenter);
    fLabel->setAutoFillBackground(true);
    QPalette palette = fLabel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    fLabel->setPalette(palette);
    QFont font("Arial");
    font.setPixelSize(19);
    fLabel->setFont(font);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fLabel);
}

CWaitForDataSplash::CWaitForDataSplash(bool show, int textId) {
    if (!show || gShownSplash)
        return;
    fSplash = gShownSplash = new TWaitForDataSplashDLG;
    if (textId != -1)
        fSplash->fLabel->setText(P_RU::Text(textId));
    fSplash->show();
    fSplash->repaint();
    Platform::ProcessMessages();
}

CWaitForDataSplash::~CWaitForDataSplash() {
    if (!fSplash)
        return;
    gShownSplash = nullptr;
    fSplash->hide();
    delete fSplash;
}

TWaitForDataSplashDLG* CWaitForDataSplash::Shown() {
    return gShownSplash;
}
