#pragma once

#include "BTL/FormCreator.h"
#include "modules/Devices/Types/PagesDLG.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;

/// The dialog of a test specification and its steps.
class TSC_DLG_TestSpec : public TDEV_PagesDLG {
    Q_OBJECT
public:
    explicit TSC_DLG_TestSpec(QObject* owner);
};

extern BTL::GAuto_FormCreator<TSC_DLG_TestSpec> gSC_DLG_TestSpec;

/// The dialog of one step: the work step, whether it is judged, its limits, and how the tester meets it.
class TSC_DLG_TestSpecItem : public TBase_DbDLG {
    Q_OBJECT
public:
    explicit TSC_DLG_TestSpecItem(QObject* owner);

protected:
    void DoSetReadOnly(bool readOnly) override;
    void DoBeforeCommit() override;

private:
    void FillWorkSteps();
    void ShowStep();
    void WorkStepChosen();
    /// Makes a function of that kind in its own dialog, and takes it as this step's work step.
    void MakeFunction(int kind);
    /// Raises, with the focus there, when the text is no number.
    std::optional<double> ReadLimit(QLineEdit* edit) const;

    QTreeWidget* fWorkSteps;
    std::vector<QPushButton*> fNewButtons;
    QCheckBox* fEvaluated;
    QLineEdit* fMin;
    QLineEdit* fMax;
    QLabel* fUnit;
    QCheckBox* fStopPoint;
    QCheckBox* fManualInput;
};

extern BTL::GAuto_FormCreator<TSC_DLG_TestSpecItem> gSC_DLG_TestSpecItem;
