#pragma once

#include "Platform/Form.h"
#include "ui_LM_MainDailog.h"

/// Lumet's window: the path listing, ready to be copied into a support request.
class TLM_MainDailog : public TForm {
    Q_OBJECT
public:
    explicit TLM_MainDailog(QObject* owner = nullptr);

private:
    void FillPathListing();
    void fCopyToClipboardMenuClick();

    Ui::LM_MainDailog fUi;
};
