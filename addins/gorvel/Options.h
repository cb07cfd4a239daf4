#pragma once

#include "Platform/Form.h"

#include <memory>

namespace Ui {
class DLG_Options;
}

/// The switches of the add-in: which assistants it offers, and how the filter assistant opens.
class TDLG_Options : public TForm {
    Q_OBJECT
public:
    explicit TDLG_Options(QObject* owner = nullptr);
    ~TDLG_Options() override;

    /// True when the user has confirmed, and the settings are written.
    bool Execute();

private:
    void Load();
    void Save();
    void EnableFilterGroup(bool on);

    std::unique_ptr<Ui::DLG_Options> fUi;
};
