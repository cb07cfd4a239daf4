#pragma once

#include "Platform/Form.h"

#include <memory>

class QLineEdit;

namespace Ui {
class DLG_DeviceParams;
class DLG_InstRepParams;
} // namespace Ui

namespace KL {

/// Edits the periods of the device filters and whether they leave out retired devices. OK writes them.
class TDLG_DeviceParams : public TForm {
    Q_OBJECT
public:
    explicit TDLG_DeviceParams(QObject* owner = nullptr);
    ~TDLG_DeviceParams() override;

protected:
    void FormShow() override;

private:
    void Accept();

    std::unique_ptr<Ui::DLG_DeviceParams> fUi;
};

/// Edits the period of the installation-report filter. OK writes it.
class TDLG_InstRepParams : public TForm {
    Q_OBJECT
public:
    explicit TDLG_InstRepParams(QObject* owner = nullptr);
    ~TDLG_InstRepParams() override;

protected:
    void FormShow() override;

private:
    void Accept();

    std::unique_ptr<Ui::DLG_InstRepParams> fUi;
};

/// Shows the dialog of that kind modally, made by its form creator; true after OK.
bool ExecuteDeviceParams();
bool ExecuteInstRepParams();

} // namespace KL
