#include "BTL/Scopes.h"

#include "Platform/Form.h"
#include "Platform/Format.h"

namespace BTL {

CSetDecimalSeparator::CSetDecimalSeparator(QChar separator) : fPrevious(Platform::DecimalSeparator()) {
    Platform::SetDecimalSeparator(separator);
}

CSetDecimalSeparator::~CSetDecimalSeparator() {
    Platform::SetDecimalSeparator(fPrevious);
}

CHideForm::CHideForm(TForm* form) {
    if (!form || !form->IsVisible())
        return;
    form->Hide();
    fForm = form;
}

CHideForm::~CHideForm() {
    if (TForm* form = GetFormW())
        Platform::Guard([form] { form->Show(); });
}

TForm* CHideForm::GetFormW() const {
    return static_cast<TForm*>(fForm.data());
}

CDisableControl::CDisableControl(QWidget* control) {
    if (!control || control->testAttribute(Qt::WA_ForceDisabled))
        return;
    fControl = control;
    QWidget* focused = control->window()->focusWidget();
    if (control == focused || control->isAncestorOf(focused))
        fFocused = focused;
    control->setEnabled(false);
}

CDisableControl::~CDisableControl() {
    if (fControl)
        fControl->setEnabled(true);
    if (fFocused)
        fFocused->setFocus();
}

CShowControl::CShowControl(QWidget* control, bool visible)
    : fControl(control), fWasHidden(control && control->isHidden()) {
    if (control)
        control->setVisible(visible);
}

CShowControl::~CShowControl() {
    if (fControl)
        fControl->setHidden(fWasHidden);
}

} // namespace BTL
