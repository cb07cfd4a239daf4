#pragma once

#include "Base/Forms/Base_DLG.h"

class QLineEdit;

namespace Ui {
class DLG_Options;
}

/// The module's settings: protective measures in the hazard class, risk indicators, the calendar, and the test
/// intervals of the hazard classes, which OK also writes into the host's task for the hazard classes.
class TDLG_Options : public TBase_DLG {
    Q_OBJECT
public:
    explicit TDLG_Options(QObject* owner = nullptr);
    ~TDLG_Options() override;

    /// The interval of a hazard class as the settings hold it, and its unit (`VXRO::EIntervalUnit`).
    static int Interval(int hazardClass);
    static int IntervalUnit(int hazardClass);

protected:
    void FormShow() override;

private:
    void CheckInterval(QLineEdit* edit);
    void Store();
    /// Writes the intervals of the settings into the task for the hazard classes, when the host has one.
    static void StoreTask();

    std::unique_ptr<Ui::DLG_Options> fUi;
};
