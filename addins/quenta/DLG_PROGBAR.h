#pragma once

#include "BTL/Controls/ProgressDLG.h"

class QLabel;

namespace Quenta {

/// The progress of a change of many test reports: a bar, what is done, and how many reports are left.
class TDLG_PROGBAR : public TProgressDLG {
    Q_OBJECT
public:
    explicit TDLG_PROGBAR(QObject* owner = nullptr);

    /// Readies the window for `count` reports, with the cancel button.
    void PrepareReportCount(int count);
    void StartWithCursor();
    /// One report is done and `remaining` are left. Raises `EProgressException` once the user has cancelled.
    void StepReport(int remaining);
    void Finish() { Stop(); }

protected:
    void fBtn_CancelClick() override;
    void fTimerTimer() override;

private:
    QLabel* FLabel0;
    QLabel* FLabel3;
};

} // namespace Quenta
