#pragma once

#include "BTL/FormCreator.h"
#include "ui_DLG_Memo.h"

/// Shows the service's output while it comes, and stays open afterwards.
class TDLG_Memo : public TForm {
    Q_OBJECT
public:
    TDLG_Memo();

    void Start();
    void AddLine(const QString& line);

private:
    Ui::DLG_Memo fUi;
};

extern BTL::GAuto_FormCreator<TDLG_Memo> gDLG_Memo;
