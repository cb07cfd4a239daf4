#pragma once

#include "AddIn/Interface/Function.h"
#include "AddIn/Interface/Functions/DataSet.h"
#include "AddIn/Interface/Records.h"

/// A host table as an add-in's own query, read as records. It moves and reads fields with the functions of
/// "ADataSet". The records that it answers are its own and are filled again by the next call.
namespace Fn::ATable {

inline constexpr KW::CLinkClass kClass{"ATable"};

enum ETableSelection : std::int32_t {
    kTS_All = 0,
    /// The rows that the host's list shows.
    kTS_Filtered = 1,
    /// The host list's current row.
    kTS_Current = 2,
};

// False when the query could not be opened, with the host's error.
VX_HOST_FUNCTION(bool, Open_1, ETableSelection selection);
VX_HOST_FUNCTION(bool, Open_2, std::int64_t id);
/// By device number, test-specification name or customer number.
VX_HOST_FUNCTION(bool, Open_3, const QString& key);

} // namespace Fn::ATable

/// The devices, with the master records of the current one. A master record that is not there answers null.
namespace Fn::CTableInventory {

inline constexpr KW::CLinkClass kClass{"CTableInventory"};

VX_HOST_FUNCTION(bool, OpenOfCustomer, std::int64_t customer);
VX_HOST_FUNCTION(AW::CInventory*, GetInventory);
VX_HOST_FUNCTION(AW::CDeviceType*, GetDeviceType);
VX_HOST_FUNCTION(AW::CDeviceKind*, GetDeviceKind);
/// The steps that apply to the current device, published, under the name of its test-specification group.
VX_HOST_FUNCTION(AW::CTestSpec*, GetTestSpec);
VX_HOST_FUNCTION(AW::CManufacture*, GetManufacture);
VX_HOST_FUNCTION(AW::CCostCentre*, GetCostCentre);
VX_HOST_FUNCTION(AW::CLocation*, GetLocation);
VX_HOST_FUNCTION(AW::CCustomer*, GetCustomer);

} // namespace Fn::CTableInventory

namespace Fn::CTableTestSpec {
inline constexpr KW::CLinkClass kClass{"CTableTestSpec"};
/// With its stored steps, not published.
VX_HOST_FUNCTION(AW::CTestSpec*, GetRecord);
} // namespace Fn::CTableTestSpec

namespace Fn::CTableCustomer {
inline constexpr KW::CLinkClass kClass{"CTableCustomer"};
VX_HOST_FUNCTION(AW::CCustomer*, GetRecord);
} // namespace Fn::CTableCustomer
