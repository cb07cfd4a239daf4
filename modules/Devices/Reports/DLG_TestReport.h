#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"

namespace Ui {
class DEV_DLG_TestReport;
}

/// A stored report with its results. Only what describes it can be changed.
class TDEV_DLG_TestReport : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TDEV_DLG_TestReport(QObject* owner);
    ~TDEV_DLG_TestReport() override;

protected:
    void FormShow() override;
    void DoBeforeCommit() override;

private:
    void ShowResults();
    void ShowEquipment();

    std::unique_ptr<Ui::DEV_DLG_TestReport> fUi;
};

extern BTL::GAuto_FormCreator<TDEV_DLG_TestReport> gDLG_TestReport;
