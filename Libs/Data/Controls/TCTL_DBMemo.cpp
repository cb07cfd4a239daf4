#include "Data/Controls/TCTL_DBMemo.h"

#include "Platform/Events.h"

TCTL_DBMemo::TCTL_DBMemo(QWidget* parent) : GFieldControl(parent) {
    fLoadsWhenShown = true;
    setTabChangesFocus(true);
    Platform::Connect(this, &QPlainTextEdit::textChanged, this, [this] { InputChanged(); });
}

void TCTL_DBMemo::ShowValue(const TField* field) {
    const QString text = field ? field->DisplayText() : QString();
    if (text != toPlainText())
        setPlainText(text);
}

void TCTL_DBMemo::StoreValue(TField& field) {
    field.SetText(toPlainText());
}

void TCTL_DBMemo::ShowModifiable(bool modifiable) {
    QPlainTextEdit::setReadOnly(!modifiable);
    Shade(this, modifiable);
}
