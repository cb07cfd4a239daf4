#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Base/Tables/Base_DB.h"
#include "Base/Tables/TableManager.h"

namespace Ui {
class AF_DLG_EmpFormReport;
}

namespace AF {

/// The rules of the customers' form reports, which have the generic list and dialog. Like one of an employee, a new
/// report is numbered from its counter, dated today and written by the user who is logged in.
VX::ACustOwnerTabMgr& CustFormReportManager();

} // namespace AF

/// The form reports of the employees. The employee dialog lists an employee's own and edits them with this module.
class TDB_AF_EmpFormReport : public TBase_DB {
    Q_OBJECT
public:
    explicit TDB_AF_EmpFormReport(QObject* owner);

    /// The customer of the report's employee; 0 for none.
    DB::TID EmployeesCustomer(TDataSet* report) const;
    /// The names of the form templates, in their order.
    QStringList FormSpecNames() const;
};

/// The dialog of an employee's form report.
class TAF_DLG_EmpFormReport : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TAF_DLG_EmpFormReport(QObject* owner);
    ~TAF_DLG_EmpFormReport() override;

protected:
    void DoSetReadOnly(bool readOnly) override;

private:
    /// Whose the report is; the choice of sites follows that employee's customer where the options say so.
    DB::TID EmployeesCustomer() const;
    void ChooseAuthor();
    void OfferFormSpecs();

    std::unique_ptr<Ui::AF_DLG_EmpFormReport> fUi;
};

extern BTL::GAuto_FormCreator<TDB_AF_EmpFormReport> gDB_AF_EmpFormReport;
extern BTL::GAuto_FormCreator<TAF_DLG_EmpFormReport> gAF_DLG_EmpFormReport;
