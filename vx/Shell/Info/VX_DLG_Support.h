#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_Form.h"

namespace Ui {
class VX_DLG_Support;
}

/// What a support technician asks for on the telephone: versions, folders, databases and the user.
class TVX_DLG_Support : public TBase_Form {
    Q_OBJECT
public:
    TVX_DLG_Support();
    ~TVX_DLG_Support() override;

    void UpdateControls() override;

private:
    void ConnectOpenButtons();
    /// The dialog steps aside for the command, and shows afterwards what that has changed.
    void ConnectCommand(QAbstractButton* button, std::function<void()> command);

    const std::unique_ptr<Ui::VX_DLG_Support> fUi;
};

extern BTL::GAuto_FormCreator<TVX_DLG_Support> gVX_DLG_Support;
