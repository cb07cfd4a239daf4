#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"

class TFormReportPage;

/// The dialog of one employee: address and roles, the lists of the file, and the forms.
class TVX_DLG_Employee : public TBase_DbDLG_PageControl {
    Q_OBJECT

public:
    explicit TVX_DLG_Employee(QObject* owner = nullptr);

    // The form reports are written in the forms module's dialog, in place of this one. Both do nothing while the
    // employee is only shown.
    void InsertFormReport();
    /// Of the current report, starting at the field that the list stands in.
    void EditFormReport();

protected:
    void FormShow() override;

private:
    void AddCataloguePage(const QString& name, const QString& caption, TCTL_Query* rows);
    void AddInstructionPage(TCTL_Query* rows);

    TFormReportPage* fFormReports;
};

extern BTL::GAuto_FormCreator<TVX_DLG_Employee> gVX_DLG_Employee;
