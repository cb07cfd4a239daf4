#include "Data/Controls/TCTL_DBEdit.h"

#include "Platform/Events.h"

#include <QKeyEvent>

TCTL_DBEdit::TCTL_DBEdit(QWidget* parent) : GFieldControl(parent) {
    Platform::Connect(this, &QLineEdit::textEdited, this, [this] { InputChanged(); });
    SayWhenFull(this);
}

void TCTL_DBEdit::ShowValue(const TField* field) {
    constexpr int kUnlimited = 32767;
    QString value;
    if (field)
        value = field->IsBlob() || field->Kind != kFK_Data ? field->DisplayText() : field->EditTextOf(field->Value());
    const bool limited = field && field->DataType == kFT_String && field->Size > 0;
    const int limit = std::max<int>(limited ? field->Size : kUnlimited, value.size());
    if (limit != maxLength())
        setMaxLength(limit);
    if (value != text()) {
        setText(value);
        setCursorPosition(0);
    }
}

void TCTL_DBEdit::StoreValue(TField& field) {
    field.SetText(text());
}

void TCTL_DBEdit::ShowModifiable(bool modifiable) {
    QLineEdit::setReadOnly(!modifiable);
    Shade(this, modifiable);
}

void TCTL_DBEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Leave();
    QLineEdit::keyPressEvent(event);
}
