#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DLG.h"
#include "Model/DeviceTest.h"

class TMemTable;
namespace Ui {
class DEV_DLG_Test;
}

/// The dialog in which a tester enters the results of a test by hand. It closes with OK only once the report is stored.
class TDEV_DLG_Test : public TBase_DLG {
    Q_OBJECT
public:
    explicit TDEV_DLG_Test(QObject* owner);
    ~TDEV_DLG_Test() override;

    /// The key of the new report, or 0.
    DB::TID Execute(DB::TID device, DB::TID dueDate);

protected:
    void FormCloseQuery(bool& canClose) override;

private:
    /// The device, and what the test can be made for.
    void ShowChoices(DB::TID dueDate);
    void PresetTester();
    void SpecChosen();
    void LoadPlan();
    void ChooseTester();
    void AddEquipment();
    void ShowOutcome();
    VXRO::CDeviceTest ReadTest() const;
    void Store();

    std::unique_ptr<Ui::DEV_DLG_Test> fUi;
    /// One row, for the date's control.
    TMemTable* fDate;
    DB::TID fDevice = 0;
    DB::TID fReport = 0;
    QString fEmployeeNo;
    /// The item of the list of specifications whose steps are shown.
    int fSpecIndex = 0;
};

extern BTL::GAuto_FormCreator<TDEV_DLG_Test> gDLG_Test;
