#pragma once

#include <QDate>
#include <QLineEdit>

#include <functional>
#include <optional>

/// A date that is typed as Germans type it (3.3.25, 03.03.2025, 030325) or picked from a calendar (F4, Alt+Down or
/// the button). What is not a date is never taken for one: `CheckedDate` refuses it with a message.
class TCTL_DateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TCTL_DateEdit(QWidget* parent = nullptr);

    /// Whether the field may be left empty; an empty field then is the invalid date.
    void SetOptional(bool optional) { fOptional = optional; }
    /// Shows the date as dd.MM.yyyy; the invalid date empties the field.
    void SetDate(QDate date);
    /// The date typed; the invalid date for an empty field; none for a text that is no date.
    std::optional<QDate> Date() const;
    /// The date typed, or raises, saying what to type, for what is not a date or is missing. `label` names the field.
    QDate CheckedDate(const QString& label = "Datum") const;

    /// Opens the calendar below an edit; `pick` receives the day chosen, the invalid date for "Kein Datum" when
    /// `offersNone`. Shared by every date field of the system.
    static void ShowCalendar(QLineEdit& edit, const std::function<void(QDate)>& pick, bool offersNone);
    /// Whether the key opens the calendar.
    static bool OpensCalendar(const QKeyEvent& event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool fOptional = false;
};
