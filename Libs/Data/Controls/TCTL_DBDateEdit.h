#pragma once

#include "Data/Controls/TCTL_DBEdit.h"

/// A date that is typed or picked from a calendar (F4 or Alt+Down), and that may be empty.
class TCTL_DBDateEdit : public TCTL_DBEdit {
    Q_OBJECT
public:
    explicit TCTL_DBDateEdit(QWidget* parent = nullptr);

    /// Sets the date as if the user had picked it; the invalid date clears the field.
    void Pick(QDate date);

protected:
    void ShowModifiable(bool modifiable) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowCalendar();

    QAction* fCalendarButton;
};
