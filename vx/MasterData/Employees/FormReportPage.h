#pragma once

#include "Report/Manager.h"
#include "ui_FormReportPage.h"

class TCTL_Query;
class TField;
class TVX_DLG_Employee;

/// The forms that were filled in for an employee, with the reports that print them. A form is written in the forms
/// module's dialog; Insert, F2 and Ctrl+Delete in the list stand for new, edit and delete.
class TFormReportPage : public QWidget {
public:
    TFormReportPage(TVX_DLG_Employee* dialog, TCTL_Query* formReports);
    /// Offers the reports, starting with the one that was used last.
    void LoadReportNames();
    /// The column that the user stands in; may be null.
    TField* SelectedField() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FR::CManager& Reports() const;
    void Print(bool preview);

    Ui::FormReportPage fUi;
    TVX_DLG_Employee* fDialog;
    TCTL_Query* fFormReports;
};
