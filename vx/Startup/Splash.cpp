#include "vx/Startup/Splash.h"

#include "BTL/FormCreator.h"
#include "Base/Options/ApplicationIni.h"
#include "Platform/Application.h"
#include "Platform/Form.h"
#include "ui_SplashDLG.h"

namespace {

/// The product's name, version and date.
class TSplashDLG : public TForm {
public:
    TSplashDLG() {
        SetupUi(fUi);
        SetButtonResult(fUi.fBtn_OK, kMR_Ok);
        QFont large = fUi.fL_AppName->font();
        large.setPointSizeF(large.pointSizeF() * 3);
        fUi.fL_AppName->setFont(large);
        fUi.fL_AppName->setText(VXB::CApplicationIni::Get().getAppName());
        fUi.fL_Version->setText("Version 11F04");
        fUi.fL_Date->setText(VX_RELEASE_DATE);
    }

    void ShowSplash() {
        setWindowFlag(Qt::SplashScreen);
        fUi.fBtn_OK->hide();
        Show();
    }

    void SetStatus(const QString& text) { fUi.fL_Status->setText(text); }

private:
    Ui::SplashDLG fUi;
};

BTL::GAuto_FormCreator<TSplashDLG> gSplashDLG(true);

} // namespace

void InitSplash() {
    gSplashDLG->ShowSplash();
    Platform::ProcessMessages();
}

void SetSplashStatus(const QString& text) {
    if (auto* splash = gSplashDLG.Peek()) {
        splash->SetStatus(text);
        Platform::ProcessMessages();
    }
}

void CloseSplash() {
    gSplashDLG.FreeForm();
}

void OpenSplash() {
    Platform::Create<TSplashDLG>()->ShowModal();
}
