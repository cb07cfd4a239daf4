#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"
#include "ui_VX_DLG_Dictionary.h"

/// One entry of the dictionary, with two languages of the user's choice side by side.
class TVX_DLG_Dictionary : public TBase_DbDLG_PageControl {
    Q_OBJECT

public:
    explicit TVX_DLG_Dictionary(QObject* owner = nullptr);

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void BindLanguage(QComboBox* languages, TCTL_DBEdit* text);

    Ui::VX_DLG_Dictionary fUi;
};

extern BTL::GAuto_FormCreator<TVX_DLG_Dictionary> gVX_DLG_Dictionary;
