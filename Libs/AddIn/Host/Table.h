#pragma once

#include "AddIn/Host/DataSet.h"
#include "AddIn/Host/Records.h"
#include "AddIn/Interface/Functions/Table.h"

namespace KW {

/// A select of one host table on a query of the link's own, by selection, key or number. Values are bound; only the
/// host list's own filter enters the statement as text.
class ATable : public ADataSet {
public:
    static void RegisterExportFunktions(CFunctionExportMap& map);

    bool Open(Fn::ATable::ETableSelection selection);
    bool Open(std::int64_t id);
    bool Open(const QString& key);

protected:
    /// The statement with its values; an empty one selects nothing.
    struct CSelect {
        QString Sql;
        std::vector<Variant> Params;
    };

    ATable(CAddIn* addIn, AW::AProxy* partner) : ADataSet(addIn, partner, true) {}

    /// The table dialog of the host's list, whose filter and current row the selections follow.
    virtual ETableDialog ListTable() const = 0;
    virtual CSelect GetOpenSql(Fn::ATable::ETableSelection selection);
    /// The rows of the host list's filter; all rows for the empty filter.
    virtual CSelect GetFilteredSql(const QString& filter) = 0;
    virtual CSelect GetOpenSql(std::int64_t id) = 0;
    virtual CSelect GetOpenSql(const QString& key) = 0;

    bool Open(const CSelect& select);
};

/// The devices, each with its master records, of which the link keeps the last of each kind.
class CTableInventory : public ATable {
public:
    CTableInventory(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    bool OpenOfCustomer(std::int64_t customer);
    AW::CInventory* GetInventory();
    AW::CTestSpec* GetTestSpec();
    /// Null for a reference that is not set, or to a row that is not there.
    AW::CDeviceType* GetDeviceType() { return Master(fDeviceType, "TYPE_ID", "V_DEV_TYPE"); }
    AW::CDeviceKind* GetDeviceKind() { return Master(fDeviceKind, "DEV_KIND_ID", "DEV_KIND"); }
    AW::CManufacture* GetManufacture() { return Master(fManufacture, "MANUFACTURER_ID", "MANUFACTURER"); }
    AW::CCostCentre* GetCostCentre() { return Master(fCostCentre, "COST_CENTRE_ID", "COST_CENTRE"); }
    AW::CLocation* GetLocation() { return Master(fLocation, "LOCATION_ID", "LOCATION"); }
    AW::CCustomer* GetCustomer() { return Master(fCustomer, "CUST_ID", "CUSTOMER"); }

private:
    ETableDialog ListTable() const override { return kTD_Device; }
    using ATable::GetOpenSql;
    CSelect GetFilteredSql(const QString& filter) override;
    CSelect GetOpenSql(std::int64_t id) override;
    CSelect GetOpenSql(const QString& key) override;

    /// The record of the current device's reference, read again only when the reference changes.
    template <class Record>
    Record* Master(Record& held, const QString& reference, const QString& table);

    CInventory fInventory;
    CDeviceType fDeviceType;
    CDeviceKind fDeviceKind;
    CTestSpec fTestSpec;
    CManufacture fManufacture;
    CCostCentre fCostCentre;
    CLocation fLocation;
    CCustomer fCustomer;
};

class CTableTestSpec : public ATable {
public:
    CTableTestSpec(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    AW::CTestSpec* GetRecord();

private:
    ETableDialog ListTable() const override { return kTD_TestSpec; }
    using ATable::GetOpenSql;
    CSelect GetFilteredSql(const QString& filter) override;
    CSelect GetOpenSql(std::int64_t id) override;
    CSelect GetOpenSql(const QString& key) override;

    CTestSpec fRecord;
};

class CTableCustomer : public ATable {
public:
    CTableCustomer(CAddIn* addIn, AW::AProxy* partner);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    AW::CCustomer* GetRecord();

private:
    ETableDialog ListTable() const override { return kTD_Customer; }
    using ATable::GetOpenSql;
    CSelect GetFilteredSql(const QString& filter) override;
    CSelect GetOpenSql(std::int64_t id) override;
    CSelect GetOpenSql(const QString& key) override;

    CCustomer fRecord;
};

} // namespace KW
