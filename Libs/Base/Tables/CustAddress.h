#pragma once

#include "Data/DataSetUtilities.h"

namespace VX {

// The name, the street, and the postcode with the city, of the current row of a dataset of customers.
QString GetCustAddress1(TDataSet* customers);
QString GetCustAddress2(TDataSet* customers);
QString GetCustAddress3(TDataSet* customers);

/// The three lines in one; empty where there is no such customer, and for the default one.
QString GetCustAddress(TDataSet* customers);
QString GetCustAddress(DB::TID customer);

} // namespace VX
