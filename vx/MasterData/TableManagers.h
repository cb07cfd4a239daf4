#pragma once

#include "Base/Tables/TableManager.h"

/// The rules of the master tables. Each manager exists once, as its `Mgr`.
namespace VX {

/// A new customer gets a number and the default number formats; the customer -1 is protected.
class CCustTabMgr : public ATableManager {
public:
    static CCustTabMgr Mgr;

    CCustTabMgr();
    void InitRecord(TDataSet* dataSet) override;
    void GetUniqueFields(QStringList& fields) override;
    bool IsRecordProtected(TDataSet* dataSet) override;
};

/// Manufacturers are told apart by their acronyms.
class CManufacturerTabMgr : public ATableManager {
public:
    static CManufacturerTabMgr Mgr;

    CManufacturerTabMgr();
    void GetUniqueFields(QStringList& fields) override;
};

/// A table whose records belong to customers only while an option says so; else they all hang on the customer -1.
class ACustLinkedTabMgr : public ACustOwnerTabMgr {
public:
    ACustLinkedTabMgr(int classNo, const QString& idField, const QString& ownerField, const bool& option);
    bool IsLinked() const { return fOption; }
    void InitRecordAfterInsert(TDataSet* dataSet) override;

private:
    const bool& fOption;
};

/// Follows the option `CustomerCostCentres`.
class CCostCentreTabMgr : public ACustLinkedTabMgr {
public:
    static CCostCentreTabMgr Mgr;

    CCostCentreTabMgr();
};

/// Follows the option `CustomerDepartments`.
class CDepartmentTabMgr : public ACustLinkedTabMgr {
public:
    static CDepartmentTabMgr Mgr;

    CDepartmentTabMgr();
};

/// Follows the option `CustomerLocations`.
class CLocationTabMgr : public ACustLinkedTabMgr {
public:
    static CLocationTabMgr Mgr;

    CLocationTabMgr();
};

/// A new test order is numbered by its customer's counter, and dated today.
class CTestOrderTabMgr : public ACustOwnerTabMgr {
public:
    static CTestOrderTabMgr Mgr;

    CTestOrderTabMgr();
    void InitRecord(TDataSet* dataSet) override;
    void DelOrders(DB::TID customer);
};

/// A new employee gets the next personnel number.
class CEmployeeTabMgr : public ACustOwnerTabMgr {
public:
    static CEmployeeTabMgr Mgr;

    CEmployeeTabMgr();
    void InitRecord(TDataSet* dataSet) override;
};

/// A new export filter belongs to no customer.
class CExportFilterTabMgr : public ACustOwnerTabMgr {
public:
    static CExportFilterTabMgr Mgr;

    CExportFilterTabMgr();
    void InitRecordAfterInsert(TDataSet* dataSet) override;
};

/// The workstations and branches that replication serves.
class CReplicationClientTabMgr : public ATableManager {
public:
    static CReplicationClientTabMgr Mgr;

    CReplicationClientTabMgr();
};

/// A new replication schedule gets the next schedule number.
class CReplicationScheduleTabMgr : public ATableManager {
public:
    static CReplicationScheduleTabMgr Mgr;

    CReplicationScheduleTabMgr();
    void InitRecord(TDataSet* dataSet) override;
};

/// The log of the replication runs.
class CReplicationManagementLogTabMgr : public ATableManager {
public:
    static CReplicationManagementLogTabMgr Mgr;

    CReplicationManagementLogTabMgr();
};

/// The type -1 is the protected default.
class CTestEquipmentType : public ATableManager {
public:
    static CTestEquipmentType Mgr;

    CTestEquipmentType();
};

/// A new instrument is of the default type.
class CTestEquipment : public ATableManager {
public:
    static CTestEquipment Mgr;

    CTestEquipment();
    void InitRecordAfterInsert(TDataSet* dataSet) override;
};

/// The dictionary has one entry for each key.
class CDicTabMgr : public ATableManager {
public:
    static CDicTabMgr Mgr;

    CDicTabMgr();
    void GetUniqueFields(QStringList& fields) override;
};

} // namespace VX
