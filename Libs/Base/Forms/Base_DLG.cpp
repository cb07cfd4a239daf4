#include "Base/Forms/Base_DLG.h"

#include <QBoxLayout>
#include <QPushButton>

namespace {

QPushButton* AddButton(QBoxLayout* row, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption);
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
    FBtnOK = AddButton(row, "FBtnOK", "OK");
    FBtnCancel = AddButton(row, "FBtnCancel", "Abbrechen");
    FBtnHelp = AddButton(row, "FBtnHelp", "Hilfe");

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
}

// The buttons are older than the content, and belong behind it in the tab order.
void TBase_DLG::showEvent(QShowEvent* event) {
    QWidget* first = nullptr;
    QWidget* last = nullptr;
    for (QWidget* control = nextInFocusChain(); control != this; control = control->nextInFocusChain()) {
        const bool isButton = control == FBtnOK || control == FBtnCancel || control == FBtnHelp;
        if (isButton || !(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() || control->window() != this)
            continue;
        last = control;
        if (!first && control->isEnabled() && control->isVisibleTo(this))
            first = control;
    }
    if (last) {
        setTabOrder(last, FBtnOK);
        setTabOrder(FBtnOK, FBtnCancel);
        setTabOrder(FBtnCancel, FBtnHelp);
    }
    if (first && !focusWidget())
        first->setFocus();
    TBase_Form::showEvent(event);
}

QBoxLayout* TBase_DLG::ButtonPanel() const {
    return fButtonPanel;
}
