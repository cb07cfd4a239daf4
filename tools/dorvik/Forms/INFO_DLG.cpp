#include "tools/dorvik/Forms/INFO_DLG.h"

#include "BTL/ApplicationIni.h"
#include "BTL/Folders.h"
#include "BTL/VersionInfo.h"
#include "Platform/Format.h"
#include "Platform/Process.h"
#include "tools/dorvik/Texts.h"

#include <QUrl>

using namespace DVK;

namespace {

QString MailAddress() {
    return BTL::AIni(BTL::GetProductPath() + "DVK.ini", "Info").ReadString("EMail");
}

} // namespace

TINFO_DLG::TINFO_DLG() {
    SetupUi(fUi);
    SetButtonResult(fUi.fBtn_Picture, kMR_Cancel);
    SetDefaultButton(fUi.fBtn_Picture);

    fUi.fBtn_Web->setToolTip(Text(kIDS_WebHint));
    Platform::SetOnClick(fUi.fBtn_Web, [] { Platform::OpenDocument(BTL::CApplicationIni::Get().VendorURL); });
    fUi.fBtn_Mail->setToolTip(Text(kIDS_MailHint));
    Platform::SetOnClick(fUi.fBtn_Mail, [] {
        Platform::OpenDocument("mailto:" + MailAddress() +
                               "?subject=" + QUrl::toPercentEncoding(Text(kIDS_MailSubject)));
    });
    FillInfo();
}

void TINFO_DLG::FillInfo() {
    BTL::CVersionInfo info;
    if (!BTL::ReadVersionInfo(Platform::ExeName(), info))
        Platform::ShowError(Text(kIDS_NoVersion) + ' ' + Platform::ExeName());

    setWindowTitle(Text(kIDS_InfoCaption) + ' ' + info.ProductName);
    fUi.fLbl_Product->setText(info.ProductName);
    fUi.fLbl_Description->setText(info.FileDescription);
    fUi.fLbl_Copyright->setText(info.LegalCopyright);

    QString version = "Version: " + info.FileVersion;
    if (const auto date = Platform::ParseDateTime(info.Dateidatum))
        version += QLocale(QLocale::German).toString(date->Date(), "  (MMMM, yyyy) ");
    fUi.fLbl_Version->setText(version);
}
