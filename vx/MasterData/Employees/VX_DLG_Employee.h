#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"

class TFormReportPage;

/// The dialog of one employee: address and roles, the lists of the file, and the forms.
class TVX_DLG_Employee : public TBase_DbDLG_PageControl {
    Q_OBJECT

public:
    explicit TVX_DLG_Employee(QObject* owner = nullptr);

protected:
    void FormShow() override;

private:
    void AddCataloguePage(const QString& name, const QString& caption, TCTL_Query* rows);
    void AddInstructionPage(TCTL_Query* rows);

    TFormReportPage* fFormReports;
};

extern BTL::GAuto_FormCreator<TVX_DLG_Employee> gVX_DLG_Employee;
