#pragma once

#include "AddIn/Framework/DataSet.h"
#include "AddIn/Interface/Functions/Table.h"

namespace AW {

/// A host table read as records. The records belong to the table and are filled again by the next call; the dataset
/// functions move through its rows and read their fields.
class ATable : public ADataSet {
public:
    using ETableSelection = Fn::ATable::ETableSelection;

    // False when the host could not open it; its error is then the add-in's last error.
    bool Open(ETableSelection selection) const { return Call<Fn::ATable::Open_1>(selection); }
    bool OpenByID(std::int64_t id) const { return Call<Fn::ATable::Open_2>(id); }
    /// By device number, test-specification name or customer number.
    bool OpenByKey(const QString& key) const { return Call<Fn::ATable::Open_3>(key); }

    void First() const { Call<Fn::ADataSet::First>(); }

protected:
    using ADataSet::ADataSet;
};

/// The host's devices, each with its master records and the steps of its tests.
class CTableInventory : public ATable {
public:
    CTableInventory() : ATable(Fn::CTableInventory::kClass, nullptr) {}

    bool OpenOfCustomer(std::int64_t customer) const { return Call<Fn::CTableInventory::OpenOfCustomer>(customer); }
    CInventory* GetInventory() const { return Call<Fn::CTableInventory::GetInventory>(); }
    CTestSpec* GetTestSpec() const { return Call<Fn::CTableInventory::GetTestSpec>(); }
    // Null where the device has none.
    CDeviceType* GetDeviceType() const { return Call<Fn::CTableInventory::GetDeviceType>(); }
    CDeviceKind* GetDeviceKind() const { return Call<Fn::CTableInventory::GetDeviceKind>(); }
    CManufacture* GetManufacture() const { return Call<Fn::CTableInventory::GetManufacture>(); }
    CCostCentre* GetCostCentre() const { return Call<Fn::CTableInventory::GetCostCentre>(); }
    CLocation* GetLocation() const { return Call<Fn::CTableInventory::GetLocation>(); }
    CCustomer* GetCustomer() const { return Call<Fn::CTableInventory::GetCustomer>(); }
};

class CTableTestSpec : public ATable {
public:
    CTableTestSpec() : ATable(Fn::CTableTestSpec::kClass, nullptr) {}
    CTestSpec* GetRecord() const { return Call<Fn::CTableTestSpec::GetRecord>(); }
};

class CTableCustomer : public ATable {
public:
    CTableCustomer() : ATable(Fn::CTableCustomer::kClass, nullptr) {}
    CCustomer* GetRecord() const { return Call<Fn::CTableCustomer::GetRecord>(); }
};

} // namespace AW
