#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

/// The employees, with the lists of their files and their form reports.
class TDB_Emp : public TBase_DB_CustOwner {
    Q_OBJECT

public:
    explicit TDB_Emp(QObject* owner = nullptr);
    void CompleteAction(bool ok) override;

    // The forms module writes the employee's form reports in its own dialog, on `fFormReport`. The employee is
    // stored first, so that the report sees what the user has entered; afterwards, also when the forms module raises,
    // the employee is current and edited again. The text is what a new report's number starts with.
    /// True when a report was stored.
    bool InsertFormReport(const QString& text);
    /// The report's dialog starts at `field`, which may be null; true when the report was stored.
    bool EditFormReport(TField* field, const QString& text);

    // Open while the dialog is.
    TCTL_Query* const fApprenticeship;
    TCTL_Query* const fTraining;
    TCTL_Query* const fInstruction;
    TCTL_Query* const fQualification;
    TCTL_Query* const fFunction;
    TCTL_Query* const fJob;
    TCTL_Query* const fFormReport;

private:
    bool WithFormReports(const std::function<bool(TBase_DB& reports)>& work);

    /// Set once the forms module has written a report during the action; the list then shows the employee anew.
    bool fRefreshMark = false;
};

extern BTL::GAuto_FormCreator<TDB_Emp> gDB_Emp;
