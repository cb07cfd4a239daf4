#include "AddIn/Framework/Utility/INFO_DLG.h"

#include "AddIn/Framework/Utility/AddIn.h"
#include "AddIn/Framework/Utility/Cardo.h"
#include "AddIn/Framework/Utility/Support.h"
#include "AddIn/Framework/Utility/Texts.h"
#include "BTL/ApplicationIni.h"
#include "BTL/Folders.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/Process.h"
#include "ui_INFO_DLG.h"

#include <QKeyEvent>
#include <QMenu>

using AWU::AAddIn;

namespace {

QString TextOr(const QString& text, AWU::EIDS defaultId) {
    return text.isEmpty() ? AWU::Ci18n().GetText(defaultId) : text;
}

void SetColour(QWidget* widget, QColor colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    palette.setColor(QPalette::WindowText, Qt::black);
    widget->setPalette(palette);
}

QMenu* NewMenu(QWidget* form, const QString& name) {
    auto* menu = new QMenu(form);
    menu->setObjectName(name);
    return menu;
}

QAction* AddItem(QMenu* menu, const QString& name, const QString& caption, std::function<void()> onClick) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    Platform::SetOnClick(item, std::move(onClick));
    return item;
}

void ShowFolderOf(const QString& file) {
    Platform::OpenDocument(BTL::ExtractFilePath(file));
}

} // namespace

TINFO_DLG::TINFO_DLG(QObject* owner) : TForm(owner), fUi(std::make_unique<Ui::INFO_DLG>()) {
    SetupUi(*fUi);
    SetStayOnTop(true);
    BuildContents();
    SetColours();
    BuildMenus();
    Platform::SetOnClick(fUi->fImg_WWW_PR, [] { Platform::OpenDocument(BTL::CApplicationIni::Get().VendorURL); });
}

TINFO_DLG::~TINFO_DLG() = default;

void TINFO_DLG::Execute() {
    ShowModal();
}

void TINFO_DLG::BuildContents() {
    try {
        ShowVersionRecord();
    } catch (const std::exception& error) {
        Platform::ShowError(AWU::Ci18n().GetText(AWU::kIDS_InfoIncomplete) + ' ' + Platform::MessageOf(error));
    }
    fUi->fLbl_Top->setText(AW::HostRecord().HostName + " - AddIn");
    ShowPictures();
    SetCaptionText(AWU::Ci18n().GetText(AWU::kIDS_InfoAbout) + ' ' + AAddIn::Get().GetShortName() + " - AddIn");
    SetMailSubject({});
    SetAddInForText({});
    SetWebHint({});
    SetMailHint({});
}

void TINFO_DLG::ShowVersionRecord() {
    AAddIn& addIn = AAddIn::Get();
    fUi->fLbl_CopyRight->setText(addIn.GetCopyrightText());
    const QString date = QLocale(QLocale::German).toString(addIn.GetFileDate(), "  (MMM, yyyy) ");
    fUi->fLbl_Version->setText(" Version: " + addIn.GetFileVersion() + date);
    fUi->fLbl_KernelVersion->setText(" (VX" + AAddIn::GetAppVersionNo() + ") ");
    fUi->fLbl_TesterName->setText(addIn.GetProductTitle().replace(";", ",\n"));
    fUi->fLbl_Manufacturer->setText(addIn.GetCompanyName());
}

void TINFO_DLG::ShowPictures() {
    if (const QIcon icon = AAddIn::LoadAddInIcon(); !icon.isNull())
        setWindowIcon(icon);

    QPixmap product = AAddIn::LoadPicture("IMG_TESTER");
    if (product.isNull())
        product.load(AAddIn::GetDocsPath(true) + "Image.bmp");
    fUi->fImg_TestDev->setPixmap(product);
    fUi->fImg_TestDev->setVisible(!product.isNull());

    fUi->fImg_Icon_Developer_Initials->setPixmap(AAddIn::LoadPicture("IMG_DEVLOGO"));
    fUi->fImg_Icon_HOLVEN->setText(BTL::CApplicationIni::Get().Vendor);
}

void TINFO_DLG::SetColours() {
    const bool isBlue = AAddIn::GetAppVersionNo() < "8F04";
    const QColor band = isBlue ? QColor(203, 229, 254) : QColor(254, 200, 118);
    SetColour(fUi->fPnl_Top, band);
    SetColour(fUi->fPnl_Bottom, band);
    SetColour(fUi->fLbl_TesterName, isBlue ? QColor(235, 245, 250) : QColor(255, 228, 177));
    fUi->fImg_Icon_HOLVEN->setVisible(isBlue);
}

void TINFO_DLG::BuildMenus() {
    fFileMenu = NewMenu(this, "fPopMenu_Menu1");
    AddItem(fFileMenu, "fMenuItem_Cardo1", "Ini-File", [] { ShowFolderOf(AAddIn::GetCardoName()); });
    AddItem(fFileMenu, "fMenuItem_LogFile1", "Log-File", [] { ShowFolderOf(AAddIn::GetOwnLogFileName()); });
    AddItem(fFileMenu, "fMenuItem_DatFile1", "Dat-File", [] { ShowFolderOf(AAddIn::GetDataFileName()); });

    const auto sendSupportData = [] { AWU::BuildSupportPackage(AAddIn::Get()); };
    fSupportMenu = NewMenu(this, "fPopMenu_Menu2");
    fSupportModeItem = AddItem(fSupportMenu, "fMenuItem_Supportmode1", "Support mode",
                               [this] { SetSupportMode(fSupportModeItem->isChecked()); });
    fSupportModeItem->setCheckable(true);
    fSupportFileItem = AddItem(fSupportMenu, "fMenuItem_Supportfile1", "E-Mail - Support file", sendSupportData);

    QMenu* mailMenu = NewMenu(this, "fPopMenu_Menu3");
    AddItem(mailMenu, "fMenuItem_MailAddInRequest", "E-Mail - Addin request",
            [this] { Platform::OpenDocument(AWU::MailLink("RequestMail", fMailSubject)); });
    AddItem(mailMenu, "fMenuItem_MailSupportData", "E-Mail - Support data", sendSupportData);
    fUi->fImg_Email_PR->setMenu(mailMenu);
    fUi->fImg_Email_PR->setPopupMode(QToolButton::InstantPopup);
}

void TINFO_DLG::UpdateSupportItems() {
    AWU::CCardo settings;
    settings.Load();
    const bool hasMode = settings.ValueExists("COMMUNICATION", "Support mode on");
    fSupportModeItem->setEnabled(hasMode);
    fSupportModeItem->setChecked(hasMode && settings.GetSupportMode());
    fSupportFileItem->setEnabled(fSupportModeItem->isChecked());
}

void TINFO_DLG::SetSupportMode(bool on) {
    AWU::CCardo settings;
    settings.Load();
    settings.SetSupportMode(on);
    settings.Save();
}

void TINFO_DLG::SetCaptionText(const QString& text) {
    setWindowTitle(TextOr(text, AWU::kIDS_InfoCaption));
}

void TINFO_DLG::SetAddInForText(const QString& text) {
    fUi->fLbl_AddInFor->setText(TextOr(text, AWU::kIDS_AddInFor) + ':');
}

void TINFO_DLG::SetWebHint(const QString& text) {
    fUi->fImg_WWW_PR->setToolTip(TextOr(text, AWU::kIDS_WebHint));
}

void TINFO_DLG::SetMailHint(const QString& text) {
    fUi->fImg_Email_PR->setToolTip(TextOr(text, AWU::kIDS_MailHint));
}

void TINFO_DLG::SetMailSubject(const QString& text) {
    fMailSubject = text.isEmpty() ? MailSubject(AWU::Ci18n().GetText(AWU::kIDS_RequestSubject), AAddIn::Get()) : text;
}

void TINFO_DLG::PressLogo(bool pressed) {
    fIsLogoPressed = pressed;
    // The initials stand in the logo's place while it is held.
    fUi->fImg_Icon_HOLVEN->setVisible(!pressed);
    fUi->fImg_Icon_Developer_Initials->setVisible(pressed);
}

void TINFO_DLG::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Close();
    else if (event->text() == "y")
        fFileMenu->popup({0, 0});
    else
        TForm::keyPressEvent(event);
}

void TINFO_DLG::mousePressEvent(QMouseEvent* event) {
    const QPoint beside = event->globalPosition().toPoint() + QPoint(4, 4);
    if (event->button() == Qt::LeftButton) {
        if (childAt(event->pos()) == fUi->fImg_Icon_HOLVEN)
            PressLogo(true);
    } else if (event->button() == Qt::RightButton && event->modifiers() == Qt::ControlModifier) {
        fFileMenu->popup(beside);
    } else if (event->button() == Qt::RightButton && event->modifiers() == Qt::ShiftModifier) {
        if (Platform::Guard([this] { UpdateSupportItems(); }))
            fSupportMenu->popup(beside);
    }
}

void TINFO_DLG::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    if (fIsLogoPressed)
        PressLogo(false);
    else if (childAt(event->pos()) != fUi->fImg_Email_PR)
        Close();
}
