#include "Data/Controls/TCTL_DBDateEdit.h"

#include "Data/Controls/TCTL_DateEdit.h"
#include "Platform/Events.h"
#include "Platform/Format.h"

#include <QKeyEvent>

TCTL_DBDateEdit::TCTL_DBDateEdit(QWidget* parent)
    : TCTL_DBEdit(parent), fCalendarButton(addAction(Platform::Icon("view-calendar"), TrailingPosition)) {
    fCalendarButton->setToolTip("Kalender (F4)");
    Platform::SetOnClick(fCalendarButton, [this] { ShowCalendar(); });
}

void TCTL_DBDateEdit::Pick(QDate date) {
    setText(date.toString(Platform::kShortDateFormat));
    InputCompleted();
}

void TCTL_DBDateEdit::ShowModifiable(bool modifiable) {
    TCTL_DBEdit::ShowModifiable(modifiable);
    fCalendarButton->setVisible(modifiable);
}

void TCTL_DBDateEdit::keyPressEvent(QKeyEvent* event) {
    if (TCTL_DateEdit::OpensCalendar(*event) && CanModify())
        ShowCalendar();
    else
        TCTL_DBEdit::keyPressEvent(event);
}

void TCTL_DBDateEdit::ShowCalendar() {
    TCTL_DateEdit::ShowCalendar(
        *this, [this](QDate date) { Pick(date); }, true);
}
