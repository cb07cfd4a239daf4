#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

/// The employees, with the lists of their files and their form reports.
class TDB_Emp : public TBase_DB_CustOwner {
    Q_OBJECT

public:
    explicit TDB_Emp(QObject* owner = nullptr);
    TBase_DbLST* GetLSTForm() override;
    TBase_DbDLG* GetDLGForm() override;

    // Open while the dialog is.
    TCTL_Query* const fApprenticeship;
    TCTL_Query* const fTraining;
    TCTL_Query* const fInstruction;
    TCTL_Query* const fQualification;
    TCTL_Query* const fFunction;
    TCTL_Query* const fJob;
    TCTL_Query* const fFormReport;
};

extern BTL::GAuto_FormCreator<TDB_Emp> gDB_Emp;
