#include "Base/Forms/Base_DLG.h"

#include "Platform/Application.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

QPushButton* AddButton(QBoxLayout* row, const QString& name, const QString& caption, const QString& icon) {
    auto* button = new QPushButton(Platform::Icon(icon), caption);
    button->setObjectName(name);
    row->addWidget(button);
    return button;
}

} // namespace

TBase_DLG::TBase_DLG(QObject* owner, const CFormInitData& init)
    : TBase_Form(owner, init), fButtonPanel(new QHBoxLayout) {
    setCentralWidget(new QWidget);
    fContentLayout = new QVBoxLayout(centralWidget());
    auto* row = new QHBoxLayout;
    fContentLayout->addLayout(row);
    row->addLayout(fButtonPanel);
    row->addStretch();
    FBtnOK = AddButton(row, "FBtnOK", "OK", "dialog-ok");
    FBtnCancel = AddButton(row, "FBtnCancel", "Abbrechen", "dialog-cancel");
    FBtnHelp = AddButton(row, "FBtnHelp", "Hilfe", "help-contents");

    // The buttons end the dialog also with another handler; with these, `DoOK` and `DoESC` decide.
    SetButtonResult(FBtnOK, kMR_Ok);
    SetButtonResult(FBtnCancel, kMR_Cancel);
    Platform::SetOnClick(FBtnOK, [this] {
        SetModalResult(kMR_None);
        DoOK();
    });
    Platform::SetOnClick(FBtnCancel, [this] {
        SetModalResult(kMR_None);
        DoESC();
    });
    Platform::SetOnClick(FBtnHelp, [this] { DoHelp(); });
}

void TBase_DLG::SetContent(QWidget* content) {
    if (!content->objectName().isEmpty())
        setObjectName(content->objectName());
    content->setObjectName({});
    if (!content->windowTitle().isEmpty())
        setWindowTitle(content->windowTitle());
    if (content->testAttribute(Qt::WA_Resized))
        resize(content->size());
    if (content->layout())
        content->layout()->setContentsMargins({});
    fContentLayout->insertWidget(fContentLayout->count() - 1, content, 1);

    // A new parent puts a control last in the tab order, and the buttons belong behind the content.
    for (QPushButton* button : {FBtnOK, FBtnCancel, FBtnHelp}) {
        QWidget* last = previousInFocusChain();
        while (last != this && (last->focusPolicy() == Qt::NoFocus || last->focusProxy()))
            last = last->previousInFocusChain();
        if (last != this && last != button)
            setTabOrder(last, button);
    }
}

QBoxLayout* TBase_DLG::ButtonPanel() const {
    return fButtonPanel;
}
