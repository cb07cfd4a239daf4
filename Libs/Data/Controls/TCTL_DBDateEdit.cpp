#include "Data/Controls/TCTL_DBDateEdit.h"

#include "Platform/Events.h"
#include "Platform/Format.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QWidgetAction>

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
    const bool opens = event->key() == Qt::Key_F4 || event->keyCombination() == (Qt::ALT | Qt::Key_Down);
    if (opens && CanModify())
        ShowCalendar();
    else
        TCTL_DBEdit::keyPressEvent(event);
}

void TCTL_DBDateEdit::ShowCalendar() {
    auto* popup = new QMenu(this);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    if (const auto typed = Platform::ParseDateTime(text()))
        calendar->setSelectedDate(typed->Date());
    for (const auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
        Platform::Connect(calendar, signal, this, [this, popup](QDate date) {
            popup->close();
            Pick(date);
        });
    }

    auto* page = new QWidgetAction(popup);
    page->setDefaultWidget(calendar);
    popup->addAction(page);
    Platform::SetOnClick(popup->addAction("&Heute"), [this] { Pick(QDate::currentDate()); });
    Platform::SetOnClick(popup->addAction("&Kein Datum"), [this] { Pick({}); });
    popup->popup(mapToGlobal(rect().bottomLeft()));
    calendar->setFocus();
}
