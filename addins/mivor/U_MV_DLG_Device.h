#pragma once

#include "Platform/Form.h"

#include <memory>

class QComboBox;
class TDataSource;

namespace Ui {
class MV_DLG_Device;
}

/// The visual inspection of the host's current device: its test reports, the standard to inspect against, and the
/// way into an unprotected report.
class TMV_DLG_Device : public TForm {
    Q_OBJECT
public:
    explicit TMV_DLG_Device(QObject* owner = nullptr);
    ~TMV_DLG_Device() override;

    /// One run for the host's current device; the chosen standard is kept for the next.
    void Execute();
    /// True when there is a current report and it is not protected.
    bool CanInspect() const;
    void UpdateState();
    /// Opens the current report, unless it cannot be inspected.
    void InspectReport();

    /// Selects the index where it lies in -1 .. count - 1, else the fallback where that does, else nothing.
    static void SelectComboItem(QComboBox* box, std::int64_t index, int fallback);

protected:
    void FormShow() override;
    void FormHide() override;
    /// Escape closes the window as "Schließen" does.
    void keyPressEvent(QKeyEvent* event) override;
    /// F2 in the grid opens the report, as Insert does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<Ui::MV_DLG_Device> fUi;
    TDataSource* fDS_Device;
    TDataSource* fDS_Report;
};
