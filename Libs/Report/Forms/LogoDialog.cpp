#include "Report/Forms/LogoDialog.h"

#include "Platform/Exception.h"
#include "Platform/FileDialogs.h"
#include "Platform/Files.h"
#include "Platform/Form.h"
#include "Report/Environment.h"
#include "ui_LogoDialog.h"

#include <QBuffer>

namespace FR {

namespace {

/// Shows the logo and stores a change with OK.
class TLogoDialog : public TForm {
public:
    TLogoDialog() {
        SetupUi(fUi);
        SetButtonResult(fUi.fBtn_Cancel, kMR_Cancel);
        SetDefaultButton(fUi.fBtn_Ok);
        Platform::SetOnClick(fUi.fBtn_Ok, [this] { Store(); });
        Platform::SetOnClick(fUi.fBtn_Choose, [this] { Choose(); });
        Platform::SetOnClick(fUi.fBtn_Remove, [this] { SetLogo({}); });
        SetLogo(QImage(LogoFile()));
    }

private:
    void SetLogo(const QImage& logo) {
        fLogo = logo;
        fUi.fBtn_Remove->setEnabled(!logo.isNull());
        if (logo.isNull())
            fUi.fL_Logo->setText("Kein Logo");
        else
            fUi.fL_Logo->setPixmap(
                QPixmap::fromImage(logo.scaled(400, 140, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }

    void Choose() {
        const QString file = Platform::ChooseFileToOpen({"Logo wählen", {}, "Bilder (*.png *.jpg *.jpeg *.bmp *.gif)"});
        if (file.isEmpty())
            return;
        const QImage logo(file);
        if (logo.isNull())
            throw EFileError(QString("Die Datei „%1“ enthält kein lesbares Bild.").arg(file));
        SetLogo(logo);
    }

    void Store() {
        QBuffer png;
        if (fLogo.save(&png, "PNG"))
            Platform::WriteFile(LogoFile(), png.data());
        else if (QFile file(LogoFile()); file.exists() && !file.remove())
            throw EFileError("Das Logo kann nicht entfernt werden: " + file.errorString());
        SetModalResult(kMR_Ok);
    }

    Ui::LogoDialog fUi;
    QImage fLogo;
};

} // namespace

void ExecuteLogoDialog() {
    Platform::Create<TLogoDialog>()->ShowModal();
}

} // namespace FR
