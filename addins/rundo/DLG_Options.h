#pragma once

#include "Base/Forms/Base_DLG.h"

class QLineEdit;

namespace Ui {
class DLG_Options;
}

/// The module's settings: protective measures in the hazard class, risk indicators, the calendar, and the test
/// intervals of the hazard classes, which OK also writes into the host's task for the hazard classes
/// (`P_RU::StoreClassIntervalsInTask`).
class TDLG_Options : public TBase_DLG {
    Q_OBJECT
public:
    explicit TDLG_Options(QObject* owner = nullptr);
    ~TDLG_Options() override;

protected:
    void FormShow() override;

private:
    void CheckInterval(QLineEdit* edit);
    void Store();

    std::unique_ptr<Ui::DLG_Options> fUi;
};
