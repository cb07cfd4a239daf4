#pragma once

#include "Platform/Form.h"
#include "ui_INFO_DLG.h"

/// Name, version and maker of the backup program.
class TINFO_DLG : public TForm {
    Q_OBJECT
public:
    TINFO_DLG();

    virtual void FillInfo();
    virtual void Execute();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Ui::INFO_DLG fUi;
};
