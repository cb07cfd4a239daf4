#pragma once

#include "Data/DataSetUtilities.h"

class TCTL_DBLookupCombo;

namespace VX {

/// How a lookup combo departs from what the definition suggests.
struct CLookupOptions {
    /// The customer to whom the chooser is restricted; 0 is all.
    std::function<DB::TID()> Customer;
    /// A drop-down list although the table is no code table.
    bool DropDown = false;
};

/// Sets up a combo whose data field is a reference of that record class: a drop-down list for a code table, else the
/// record's name with buttons to choose and open it. A field that may be empty gets a button to clear it. False when
/// the field is no reference.
bool BindLookup(TCTL_DBLookupCombo* combo, int classNo, const CLookupOptions& options = {});

/// Lets the user choose a record in its list, which leaves open dialogs alone; 0 when cancelled.
DB::TID ChooseRecordOf(int classNo, DB::TID preselection, DB::TID customer = 0);

} // namespace VX
