#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"

/// The customers, and which of them is the program's current one. That is a row of a second dataset, so that it
/// depends neither on the list's filter nor on the user's scrolling.
class TDB_Cust : public TBase_DB {
    Q_OBJECT

public:
    explicit TDB_Cust(QObject* owner = nullptr);
    void AfterConstruction() override;
    void SyncTables(DB::TID at = 0) override;

    /// 0 without customers.
    DB::TID GetCurCustID();
    /// Makes the customer current, also in the list; answers the table that stands on it, or null.
    TDataSet* LocateCustID(DB::TID id);
    TDataSet* SetCurrCustID(DB::TID id) { return LocateCustID(id); }

    // Of the current customer.
    QString GetDevNoFormat() { return TextOfCurrent("DEV_NO_FORMAT"); }
    QString GetReportNoFormat() { return TextOfCurrent("REPORT_NO_FORMAT"); }
    QString GetTestOrderNoFormat() { return TextOfCurrent("TEST_ORDER_NO_FORMAT"); }
    QString GetRepairNoFormat() { return TextOfCurrent("F_REPAIR_NO_FORMAT"); }

    // Of the list's row.
    QString GetCurCustNo() { return TextOfListRow("CUST_NO"); }
    QString GetMachineNoFormat() { return TextOfListRow("F_MACHINE_NO_FORMAT"); }
    QString GetEventNoFormat() { return TextOfListRow("F_EVENT_NO_FORMAT"); }

private:
    QString TextOfCurrent(const QString& field);
    QString TextOfListRow(const QString& field);

    TCTL_Query* FCustomer;
    /// The list has written since `FCustomer` was read.
    bool fChanged = false;
};

extern BTL::GAuto_FormCreator<TDB_Cust> gDB_Cust;
