#pragma once

#include "Platform/Form.h"
#include "ui_INFO_DLG.h"

/// Name, version and maker of the backup program.
class TINFO_DLG : public TForm {
    Q_OBJECT
public:
    TINFO_DLG();

private:
    void FillInfo();

    Ui::INFO_DLG fUi;
};
