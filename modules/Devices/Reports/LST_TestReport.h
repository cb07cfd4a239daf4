#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbLST.h"

/// The test reports of all devices, the newest first.
class TLST_DTestReport : public TBase_DbLST_CustOwner {
    Q_OBJECT
public:
    explicit TLST_DTestReport(QObject* owner);

    void AfterConstruction() override;
};

extern BTL::GAuto_FormCreator<TLST_DTestReport> gLST_DTestReport;
