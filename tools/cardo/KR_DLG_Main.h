#pragma once

#include "BTL/Ini.h"
#include "Platform/Form.h"
#include "ui_KR_DLG_Main.h"

/// Cardo's dialog, for a user who has given no command line: choose a file, a section and a key, and edit the value.
class TDLG_Main : public TForm {
    Q_OBJECT
public:
    explicit TDLG_Main(QObject* owner = nullptr);

private:
    void FormShow() override;
    void fE_FileChange();
    void fBtn_FileClick();
    void fBtn_OkClick();
    void ShowKeys();
    void ShowValue();

    Ui::DLG_Main fUi;
    BTL::CCardoEx fIni;
};
