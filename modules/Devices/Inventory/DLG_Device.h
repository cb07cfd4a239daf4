#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"

namespace Ui {
class VX_DLG_Device;
}

/// The dialog of a device. Its reports are only shown: one made in here would be lost with a Cancel.
class TVX_DLG_Device : public TBase_DbDLG_PageControl {
    Q_OBJECT
public:
    explicit TVX_DLG_Device(QObject* owner);
    ~TVX_DLG_Device() override;

private:
    void SetUpChoosers();
    void SetUpDetails();
    void SetUpReports();

    std::unique_ptr<Ui::VX_DLG_Device> fUi;
};

extern BTL::GAuto_FormCreator<TVX_DLG_Device> gVX_DLG_Device;
