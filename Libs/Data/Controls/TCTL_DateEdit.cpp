#include "Data/Controls/TCTL_DateEdit.h"

#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/Format.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QMenu>
#include <QWidgetAction>

TCTL_DateEdit::TCTL_DateEdit(QWidget* parent) : QLineEdit(parent) {
    setPlaceholderText("TT.MM.JJJJ");
    QAction* button = addAction(Platform::Icon("view-calendar"), TrailingPosition);
    button->setToolTip("Kalender (F4)");
    Platform::SetOnClick(button, [this] {
        ShowCalendar(
            *this, [this](QDate date) { SetDate(date); }, fOptional);
    });
}

void TCTL_DateEdit::SetDate(QDate date) {
    setText(date.isValid() ? date.toString(Platform::kShortDateFormat) : QString());
}

std::optional<QDate> TCTL_DateEdit::Date() const {
    if (text().trimmed().isEmpty())
        return QDate();
    return Platform::ParseDate(text());
}

QDate TCTL_DateEdit::CheckedDate(const QString& label) const {
    const std::optional<QDate> date = Date();
    if (!date)
        throw Exception(QString("„%1“ ist kein gültiges Datum für „%2“. Bitte geben Sie ein Datum in der Form "
                                "TT.MM.JJJJ ein, zum Beispiel 03.03.2025.")
                            .arg(text().trimmed(), label));
    if (!date->isValid() && !fOptional)
        throw Exception(QString("Bitte geben Sie ein Datum für „%1“ an, zum Beispiel 03.03.2025.").arg(label));
    return *date;
}

bool TCTL_DateEdit::OpensCalendar(const QKeyEvent& event) {
    return event.key() == Qt::Key_F4 || event.keyCombination() == (Qt::ALT | Qt::Key_Down);
}

void TCTL_DateEdit::keyPressEvent(QKeyEvent* event) {
    if (OpensCalendar(*event) && !isReadOnly())
        ShowCalendar(
            *this, [this](QDate date) { SetDate(date); }, fOptional);
    else
        QLineEdit::keyPressEvent(event);
}

void TCTL_DateEdit::focusOutEvent(QFocusEvent* event) {
    // Shows what was understood; a text that is no date stays as typed, for the message to name it.
    if (const auto date = Date(); date && date->isValid())
        SetDate(*date);
    QLineEdit::focusOutEvent(event);
}

void TCTL_DateEdit::ShowCalendar(QLineEdit& edit, const std::function<void(QDate)>& pick, bool offersNone) {
    auto* popup = new QMenu(&edit);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    auto* calendar = new QCalendarWidget;
    calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    if (const auto typed = Platform::ParseDate(edit.text()))
        calendar->setSelectedDate(*typed);
    for (const auto signal : {&QCalendarWidget::clicked, &QCalendarWidget::activated}) {
        Platform::Connect(calendar, signal, &edit, [pick, popup](QDate date) {
            popup->close();
            pick(date);
        });
    }

    auto* page = new QWidgetAction(popup);
    page->setDefaultWidget(calendar);
    popup->addAction(page);
    Platform::SetOnClick(popup->addAction("&Heute"), [pick] { pick(QDate::currentDate()); });
    if (offersNone)
        Platform::SetOnClick(popup->addAction("&Kein Datum"), [pick] { pick({}); });
    popup->popup(edit.mapToGlobal(edit.rect().bottomLeft()));
    calendar->setFocus();
}
