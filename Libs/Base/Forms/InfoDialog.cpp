#include "Base/Forms/InfoDialog.h"

#include "BTL/ApplicationIni.h"
#include "BTL/VersionInfo.h"
#include "Platform/Application.h"
#include "Platform/Form.h"
#include "Platform/Process.h"
#include "ui_InfoDialog.h"

namespace {

/// The product's info window.
class TInfoDialog : public TForm {
public:
    TInfoDialog() {
        SetupUi(fUi);
        const auto& product = BTL::CApplicationIni::Get();
        BTL::CVersionInfo version;
        if (!BTL::ReadVersionInfo(Platform::ExeName(), version))
            version.FileVersion = QString::number(product.AppVersion);

        setWindowTitle("Info über " + product.getTitle());
        const QIcon icon = windowIcon().isNull() ? Platform::Icon("security-high") : windowIcon();
        fUi.fIcon->setPixmap(icon.pixmap(64));
        QFont large = fUi.fProduct->font();
        large.setPointSizeF(large.pointSizeF() * 2);
        fUi.fProduct->setFont(large);
        fUi.fProduct->setText(product.AppName_VerNo);
        fUi.fVersion->setText(version.Dateidatum.isEmpty() ? version.FileVersion
                                                           : version.FileVersion + " vom " + version.Dateidatum);
        fUi.fVendor->setText(product.VendorEx);
        fUi.fHomePage->setText(QString("<a href=\"%1\">%1</a>").arg(product.HomePageURL.toHtmlEscaped()));
        fUi.fCopyright->setText(version.LegalCopyright.replace("&&", "&"));
        Platform::Connect(fUi.fHomePage, &QLabel::linkActivated, this, &Platform::OpenDocument);
        SetButtonResult(fUi.fBtn_Close, kMR_Cancel);
        SetDefaultButton(fUi.fBtn_Close);
    }

private:
    Ui::DLG_Info fUi;
};

} // namespace

void ExecuteInfoDialog() {
    Platform::Create<TInfoDialog>()->ShowModal();
}
