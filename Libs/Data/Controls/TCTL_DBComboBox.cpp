#include "Data/Controls/TCTL_DBComboBox.h"

#include "Data/Controls/DropDownModel.h"
#include "Platform/Events.h"
#include "Platform/Form.h"

#include <QCompleter>
#include <QKeyEvent>

TCTL_DBComboBox::TCTL_DBComboBox(QWidget* parent) : GFieldControl(parent) {
    setEditable(true);
    setInsertPolicy(NoInsert);
    setSizeAdjustPolicy(AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(10);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::StrongFocus);
    Platform::OfferCompletions(*this);
    SayWhenFull(lineEdit());
    Platform::Connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        completer()->setCaseSensitivity(CDropDownModel::smSearchCase);
        InputChanged();
    });
    Platform::Connect(this, &QComboBox::activated, this, [this] { InputCompleted(); });
    // Qt shows the first item of a list that is being filled.
    Platform::Connect(model(), &QAbstractItemModel::rowsInserted, this, [this] { Load(); });
    Platform::Connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] { Load(); });
}

void TCTL_DBComboBox::SetItems(const QStringList& items) {
    const QString text = currentText();
    clear();
    addItems(items);
    setCurrentIndex(findText(text));
    setEditText(text);
}

void TCTL_DBComboBox::showPopup() {
    if (CanModify() && (!OnDropDown || Platform::Guard(OnDropDown)))
        QComboBox::showPopup();
}

void TCTL_DBComboBox::ShowValue(const TField* field) {
    const QString text = field ? field->EditTextOf(field->Value()) : QString();
    setCurrentIndex(findText(text));
    if (!isEditable())
        return;
    if (field && field->Size > 0)
        lineEdit()->setMaxLength(std::max<int>(field->Size, text.size()));
    setEditText(text);
    lineEdit()->setCursorPosition(0);
}

void TCTL_DBComboBox::StoreValue(TField& field) {
    field.SetText(currentText());
}

void TCTL_DBComboBox::ShowModifiable(bool modifiable) {
    if (isEditable())
        lineEdit()->setReadOnly(!modifiable);
    Shade(this, modifiable);
}

void TCTL_DBComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Leave();
    QComboBox::keyPressEvent(event);
}

void TCTL_DBComboBox::wheelEvent(QWheelEvent* event) {
    event->ignore(); // Scrolling a page must not change a record.
}
