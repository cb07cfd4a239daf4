#pragma once

#include "Model/TestStep.h"

#include <QScrollArea>

class QLabel;

/// The steps of a test, one below the other, each with an input "fStep<number>" and its verdict.
class TStepPanel : public QScrollArea {
public:
    explicit TStepPanel(QWidget* parent = nullptr);

    /// In the tab order the inputs follow `previous`.
    void SetPlan(VXRO::CTestPlan plan, QWidget* previous);
    /// With the values entered so far.
    const VXRO::CTestPlan& Plan() const { return fPlan; }
    bool HasInput() const;
    /// Raises, with the focus there, for an input that is not a number.
    void CheckInput();
    void FocusOpenStep();

    static void ShowResult(QLabel& label, VXRO::ETestResult result);

    std::function<void()> OnChanged;

private:
    /// The controls of one step.
    struct CLine {
        QWidget* Input;
        QLabel* Verdict;
        bool IsBad = false;
    };

    QWidget* CreateInput(int index);
    void SetValue(int index, std::optional<double> value, bool isBad);
    void Focus(int index);

    VXRO::CTestPlan fPlan;
    std::vector<CLine> fLines;
};
