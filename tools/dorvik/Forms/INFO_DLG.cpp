#include "tools/dorvik/Forms/INFO_DLG.h"

#include "BTL/ApplicationIni.h"
#include "BTL/Folders.h"
#include "BTL/VersionInfo.h"
#include "Platform/Application.h"
#include "Platform/Format.h"
#include "Platform/Process.h"
#include "tools/dorvik/Texts.h"

#include <QKeyEvent>
#include <QUrl>

using namespace DVK;

namespace {

QString MailAddress() {
    return BTL::AIni(BTL::GetProductPath() + "DVK.ini", "Info").ReadString("EMail");
}

} // namespace

TINFO_DLG::TINFO_DLG() {
    SetupUi(fUi);
    SetStayOnTop(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    setPalette(palette);

    SetButtonResult(fUi.fBtn_Picture, kMR_Cancel);
    SetDefaultButton(fUi.fBtn_Picture);
    const auto& product = BTL::CApplicationIni::Get();
    fUi.fImg_Logo->setText(product.Vendor);
    fUi.fImg_Logo->installEventFilter(this);
    Platform::SetOnClick(fUi.fBtn_Web, [] { Platform::OpenDocument(BTL::CApplicationIni::Get().VendorURL); });
    // As in the main program's help menu, a web address that the installation does not name is not offered.
    fUi.fBtn_Web->setVisible(!product.VendorURL.isEmpty());
    FillInfo();
}

void TINFO_DLG::FillInfo() {
    const QString subject = Text(kIDS_MailSubject);
    Platform::SetOnClick(fUi.fBtn_Mail, [subject] {
        Platform::OpenDocument("mailto:" + MailAddress() + "?subject=" + QUrl::toPercentEncoding(subject));
    });
    fUi.fBtn_Web->setToolTip(Text(kIDS_WebHint));
    fUi.fBtn_Mail->setToolTip(Text(kIDS_MailHint));

    BTL::CVersionInfo info;
    if (!BTL::ReadVersionInfo(Platform::ExeName(), info)) {
        Platform::ShowError(Text(kIDS_NoVersion) + ' ' + Platform::ExeName());
        return;
    }
    setWindowTitle(Text(kIDS_InfoCaption) + ' ' + info.ProductName);
    fUi.fLbl_Product->setText(info.ProductName);
    const QIcon icon = qApp->windowIcon().isNull() ? Platform::Icon("drive-harddisk") : qApp->windowIcon();
    fUi.fImg_Icon->setPixmap(icon.pixmap(32));
    fUi.fImg_Icon->setToolTip(info.ProductName);
    fUi.fImg_Icon->setVisible(true);
    fUi.fLbl_Description->setText(info.FileDescription);
    fUi.fLbl_Copyright->setText(info.LegalCopyright);

    QString version = "Version: " + info.FileVersion;
    if (const auto date = Platform::ParseDateTime(info.Dateidatum))
        version += QLocale(QLocale::German).toString(date->Date(), "  (MMMM, yyyy) ");
    fUi.fLbl_Version->setText(version);
}

void TINFO_DLG::Execute() {
    // It stays above every window and so belongs to none: without a place of its own, it would go wherever the window
    // manager finds room, even partly off the screen.
    CentreOnScreen();
    ShowModal();
}

void TINFO_DLG::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Close();
    else
        TForm::keyPressEvent(event);
}

bool TINFO_DLG::eventFilter(QObject* watched, QEvent* event) {
    // While the mouse is pressed on the maker's logo, the maker's address takes its place.
    const auto type = event->type();
    if (watched == fUi.fImg_Logo && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease)) {
        const auto& product = BTL::CApplicationIni::Get();
        const bool showsAddress = type == QEvent::MouseButtonPress && !product.VendorURL.isEmpty();
        fUi.fImg_Logo->setText(showsAddress ? product.VendorURL : product.Vendor);
        return true;
    }
    return TForm::eventFilter(watched, event);
}
