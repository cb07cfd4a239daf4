#pragma once

#include "Report/Manager.h"
#include "ui_FormReportPage.h"

class TBase_DbDLG;
class TCTL_Query;

/// The forms that were filled in for an employee, with the reports that print them.
class TFormReportPage : public QWidget {
public:
    TFormReportPage(TBase_DbDLG* dialog, TCTL_Query* formReports);
    /// Offers the reports, starting with the one that was used last.
    void LoadReportNames();

private:
    FR::CManager& Reports() const;
    void Print(bool preview);

    Ui::FormReportPage fUi;
    TBase_DbDLG* fDialog;
    TCTL_Query* fFormReports;
};
