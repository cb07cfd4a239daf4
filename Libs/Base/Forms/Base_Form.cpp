#include "Base/Forms/Base_Form.h"

#include "BTL/Controls/FormIni.h"
#include "Base/Forms/InfoDialog.h"
#include "Base/Services/FormService.h"
#include "Platform/Application.h"
#include "Platform/Menu.h"

#include <QLabel>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QToolBar>

TBase_Form::TBase_Form(QObject* owner, const CFormInitData& init) : TForm(owner), fDialogNo(init.DialogNo) {
    HelpContext = init.FormNo;
    OnShow = [this](QObject*) { Shown(); };
    OnHide = [this](QObject*) { Hidden(); };
}

TBase_Form::~TBase_Form() = default;

void TBase_Form::AfterConstruction() {
    TForm::AfterConstruction();
    if (objectName().isEmpty())
        setObjectName(QString(metaObject()->className()).section("::", -1).mid(1));
    BTL::CFormIni(*this, false).Load();
    if (auto* service = VX::AFormService::Find())
        service->NotifyOfFormConstruction(this);
}

void TBase_Form::BeforeDestruction() {
    if (auto* service = VX::AFormService::Find())
        service->NotifyOfFormDestruction(this);
    TForm::BeforeDestruction();
}

KW::EDialog TBase_Form::DialogNo() const {
    return fDialogNo;
}

// Showing and closing

void TBase_Form::FormShow() {}

void TBase_Form::FormHide() {}

VX::AFormService* TBase_Form::Announcer() const {
    auto* service = VX::AFormService::Find();
    return service && fDialogNo != KW::kDLG_None && !fSilent && IsVisible() && !fAnnounced ? service : nullptr;
}

void TBase_Form::Shown() {
    if (!IsResuming()) {
        FollowUpDialog = -1;
        // What the add-ins give the form before it reads its rows, it reads them with.
        if (auto* service = Announcer())
            service->OnPrepareDialog(fDialogNo);
    }
    FormShow();
    UpdateControls();
    if (auto* service = Announcer()) {
        fAnnounced = true;
        service->OnOpenDialog(fDialogNo);
    }
}

void TBase_Form::Hidden() {
    // A place that cannot be stored must not keep the form from closing.
    if (isVisible() && !objectName().isEmpty())
        Platform::Guard([this] { BTL::CFormIni(*this, false).Save(); });
    FormHide();
    if (!IsResuming())
        AnnounceClosing();
}

void TBase_Form::AnnounceClosing() {
    auto* service = VX::AFormService::Find();
    if (std::exchange(fAnnounced, false) && service)
        service->OnCloseDialog(fDialogNo);
}

EModalResult TBase_Form::ShowModal() {
    const QPointer alive(this);
    const EModalResult result = TForm::ShowModal();
    if (alive && !IsVisible()) // It may have ended while it stood aside.
        AnnounceClosing();
    return result;
}

EModalResult TBase_Form::ShowNested(bool announce) {
    // Whoever waits for the form to hide means the outer showing.
    const QScopedValueRollback<TNotifyEvent> onHide(OnHide, [this](QObject*) { Hidden(); });
    const QScopedValueRollback announced(fAnnounced, false);
    const QScopedValueRollback silent(fSilent, !announce);
    const QScopedValueRollback followUp(FollowUpDialog);
    const EModalResult result = ShowModalAgain();
    AnnounceClosing();
    return result;
}

EModalResult TBase_Form::ShowModalEx(int& nextDialog) {
    FollowUpDialog = -1;
    const EModalResult result = ShowModal();
    nextDialog = std::exchange(FollowUpDialog, -1);
    return result;
}

void TBase_Form::CloseEx(int nextDialog) {
    FollowUpDialog = nextDialog;
    Close();
}

void TBase_Form::DoOK() {
    if (IsModal())
        SetModalResult(kMR_Ok);
    else
        Close();
}

void TBase_Form::DoESC() {
    Close();
}

// Help and information

void TBase_Form::DoHelpContents() {
    Platform::ShowHelp();
}

void TBase_Form::DoOpenInfo() {
    ExecuteInfoDialog();
}

void TBase_Form::SetInfoCaption(const QString& text) {
    if (!fInfoCaption) {
        if (text.isEmpty())
            return;
        fInfoCaption = new QLabel;
        fInfoCaption->setObjectName("FInfoCaption");
        fInfoCaption->setTextFormat(Qt::PlainText);
        fInfoCaption->setContentsMargins(8, 4, 8, 4);
        fInfoCaption->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        fInfoCaption->setMinimumWidth(1); // A long text is cut; it does not widen the form.
        QFont bold = fInfoCaption->font();
        bold.setBold(true);
        fInfoCaption->setFont(bold);
        // As a bar of its own it stands above whatever the form's content is.
        addToolBarBreak();
        QToolBar* bar = addToolBar("Information");
        bar->setMovable(false);
        bar->addWidget(fInfoCaption);
    }
    fInfoCaption->setText(text);
    fInfoCaption->parentWidget()->setHidden(text.isEmpty());
}

// What add-ins bring

bool TBase_Form::InsertMenuItemW(QAction*, KW::EMenuGroup) {
    return false;
}

void TBase_Form::RemoveMenuItem(QAction* item) {
    if (QWidget* menu = Platform::MenuOf(item))
        menu->removeAction(item);
}

QMenuBar* TBase_Form::GetMainMenu() const {
    return MainMenu();
}

QTabWidget* TBase_Form::PageControl() const {
    return nullptr;
}

QWidget* TBase_Form::AddTabSheet(const QString& caption, int position) {
    QTabWidget* pages = PageControl();
    if (!pages)
        return nullptr;
    auto* page = new QWidget;
    pages->insertTab(position, page, caption);
    return page;
}

bool TBase_Form::DeleteTabSheet(QWidget* page) {
    if (!PageControl() || PageControl()->indexOf(page) < 0)
        return false;
    delete page;
    return true;
}

bool TBase_Form::SetTabSheetVisibility(QWidget* page, bool visible) {
    const int index = PageControl() ? PageControl()->indexOf(page) : -1;
    if (index >= 0)
        PageControl()->setTabVisible(index, visible);
    return index >= 0;
}
