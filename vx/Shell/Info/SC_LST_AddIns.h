#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DLG.h"

namespace KW {
class CAddIn;
}

namespace Ui {
class SC_LST_AddIns;
}

/// The loaded add-ins, with the way to the options, the help and the folder of each.
class TSC_LST_AddIns : public TBase_DLG {
    Q_OBJECT
public:
    explicit TSC_LST_AddIns(QObject* owner = nullptr);
    ~TSC_LST_AddIns() override;

    void Execute();
    void UpdateControls() override;

private:
    void FillGrid();
    /// Null when no row is selected.
    KW::CAddIn* CurrentAddIn() const;

    std::unique_ptr<Ui::SC_LST_AddIns> fUi;
};

extern BTL::GAuto_FormCreator<TSC_LST_AddIns> gSC_LST_AddIns;
