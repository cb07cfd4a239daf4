#pragma once

#include "Data/DataSetUtilities.h"

#include <QWidget>

class TBase_DbDLG;

/// The buttons with which the dialog of a customer-owned table changes its record's customer.
class TCustomerButtons : public QWidget {
public:
    /// Only where the link is `optional` can it be removed, and do the buttons follow the table's option.
    TCustomerButtons(TBase_DbDLG* dialog, bool optional);

private:
    void UpdateButtons();
    void ChooseCustomer();
    void SetOwner(DB::TID customer);

    TBase_DbDLG* fDialog;
    bool fOptional;
};
