#include "tools/zelmor/Base_Forms.h"

#include "BTL/VersionInfo.h"
#include "Platform/Events.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPushButton>

TZLM_Base_Form::TZLM_Base_Form(QObject* owner)
    : TForm(owner), fExtension(std::make_unique<BTL::CFormExtension>(*this)) {}

TZLM_Base_Form::~TZLM_Base_Form() = default;

void TZLM_Base_Form::AddHelp(QObject* buttonOrMenuItem) {
    const auto help = [this] { Platform::ShowHelp(HelpContext); };
    if (auto* item = qobject_cast<QAction*>(buttonOrMenuItem))
        Platform::SetOnClick(item, help);
    else if (auto* button = qobject_cast<QAbstractButton*>(buttonOrMenuItem))
        Platform::SetOnClick(button, help);
}

void TZLM_Base_Form::SetOnEnter(QWidget* control, std::function<void()> work) {
    fOnEnter[control] = std::move(work);
}

void TZLM_Base_Form::keyPressEvent(QKeyEvent* event) {
    const bool plain = !(event->modifiers() & ~Qt::KeypadModifier);
    const auto onEnter = fOnEnter.find(focusWidget());
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && onEnter != fOnEnter.end())
        Platform::Guard(onEnter->second);
    else
        TForm::keyPressEvent(event);
}

void TZLM_Base_Form::FormShow() {
    if (!std::exchange(fPlaced, true))
        fExtension->LoadPlacement(true);
    UpdateControls();
}

void TZLM_Base_Form::FormHide() {
    if (!IsResuming())
        fExtension->SavePlacement(true);
}

TZLM_Base_FormM::TZLM_Base_FormM(QObject* owner) : TZLM_Base_Form(owner) {
    fHelpMenu = menuBar()->addMenu("&?");
    auto* help = fHelpMenu->addAction("Hilfe");
    fHelpMenu->setDefaultAction(help);
    AddHelp(help);
    Platform::SetOnClick(fHelpMenu->addAction("Info"), [] { ShowProgramInfo(); });
}

TZLM_Base_DLG::TZLM_Base_DLG(QObject* owner) : TZLM_Base_Form(owner) {
    auto* client = new QWidget;
    fLayout = new QVBoxLayout(client);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    fBtn_Ok = new QPushButton("OK");
    fBtn_Cancel = new QPushButton("Abbrechen");
    fBtn_Help = new QPushButton("Hilfe");
    for (auto* button : {fBtn_Ok, fBtn_Cancel, fBtn_Help})
        buttons->addWidget(button);
    fLayout->addLayout(buttons);
    setCentralWidget(client);
    SetButtonResult(fBtn_Ok, kMR_Ok);
    SetButtonResult(fBtn_Cancel, kMR_Cancel);
    AddHelp(fBtn_Help);
}

void TZLM_Base_DLG::SetContent(QWidget* content) {
    fLayout->insertWidget(0, content, 1);
    setObjectName(content->objectName());
    setWindowTitle(content->windowTitle());
    resize(content->size());
}

void ShowProgramInfo() {
    BTL::CVersionInfo info;
    BTL::ReadVersionInfo(Platform::ExeName(), info);
    Platform::ShowInformation(
        QString("%1\nVersion %2\n%3").arg(info.ProductName, info.FileVersion, info.LegalCopyright).replace("&&", "&"));
}
