#include "BTL/Controls/TextValidator.h"

#include "BTL/Controls/TextVerifier.h"
#include "BTL/Scopes.h"

#include <QLineEdit>

namespace BTL {

void ATextValidator::OnKeyDown(QLineEdit& edit) {
    Attach(&edit);
    SaveState(edit);
}

void ATextValidator::OnChange(QLineEdit& edit) {
    if (!fActive)
        return;
    const UTL::CToggle ignoreOwnChanges(fActive);
    Attach(&edit);
    if (!IsValid(edit.text()))
        RestoreState(edit);
    fSaved.reset();
}

void ATextValidator::Attach(const QLineEdit* edit) {
    if (std::exchange(fEdit, edit) != edit)
        fSaved.reset();
}

void ATextValidator::CorrectWith(QLineEdit& edit, const ATextVerifier& verifier) {
    Attach(&edit);
    if (QString text = edit.text(); verifier.Correct(text))
        edit.setText(text);
}

void ATextValidator::SaveState(const QLineEdit& edit) {
    fSaved.reset();
    if (!IsValid(edit.text()))
        return;
    const int caret = edit.cursorPosition();
    const int anchor = edit.hasSelectedText() ? edit.selectionStart() + edit.selectionEnd() - caret : caret;
    fSaved = CState{edit.text(), anchor, caret};
}

void ATextValidator::RestoreState(QLineEdit& edit) const {
    const CState state = fSaved.value_or(CState{});
    edit.setText(state.Text);
    edit.setSelection(state.Anchor, state.Caret - state.Anchor);
}

void CNumberTextValidator::OnExit(QLineEdit& edit) {
    CorrectWith(edit, CFloatTextVerifier(Minimum, Maximum));
}

bool CNumberTextValidator::IsValid(const QString& text) const {
    return (text.isEmpty() && !Required) || CNumberTextVerifier(Minimum, Maximum).IsValid(text);
}

bool CFloatTextValidator::IsValid(const QString& text) const {
    return (text.isEmpty() && !Required) || CFloatTextVerifier(Minimum, Maximum).IsValid(text);
}

bool CCurrencyTextValidator::IsValid(const QString& text) const {
    return CCurrencyTextVerifier().IsValid(text);
}

bool CTimeTextValidator::IsValid(const QString& text) const {
    return CTimeTextVerifier().IsValid(text);
}

void CDateTextValidator::OnExit(QLineEdit& edit) {
    CorrectWith(edit, CDateTextVerifier());
}

bool CDateTextValidator::IsValid(const QString& text) const {
    return CDateTextVerifier().IsValid(text);
}

} // namespace BTL
