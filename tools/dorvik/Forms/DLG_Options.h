#pragma once

#include "Platform/Form.h"
#include "ui_DLG_Options.h"

/// The backup program's one option.
class TDLG_Options : public TForm {
    Q_OBJECT
public:
    TDLG_Options();

protected:
    void FormShow() override;
    void FormCloseQuery(bool& canClose) override;

private:
    Ui::DLG_Options fUi;
};
