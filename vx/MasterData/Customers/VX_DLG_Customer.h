#pragma once

#include "BTL/FormCreator.h"
#include "Base/Forms/Base_DbDLG.h"

class TCTL_DBComboBox;

namespace Ui {
class VX_DLG_Customer;
}

/// The dialog of one customer.
class TVX_DLG_Customer : public TBase_DbDLG_PageControl {
    Q_OBJECT

public:
    explicit TVX_DLG_Customer(QObject* owner = nullptr);
    ~TVX_DLG_Customer() override;

protected:
    void FormShow() override;
    void DoSetReadOnly(bool readOnly) override;

private:
    std::unique_ptr<Ui::VX_DLG_Customer> fUi;
};

extern BTL::GAuto_FormCreator<TVX_DLG_Customer> gVX_DLG_Customer;

namespace VX {

/// Has the two boxes of a person's dialog suggest the known salutations and titles.
void SuggestSalutations(TCTL_DBComboBox* salutation, TCTL_DBComboBox* title);

} // namespace VX
