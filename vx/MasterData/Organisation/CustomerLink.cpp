#include "vx/MasterData/Organisation/CustomerLink.h"

#include "vx/MasterData/TableManagers.h"

bool TDB_CustLinked::IsLinked() const {
    return static_cast<VX::ACustLinkedTabMgr*>(getTableManager())->IsLinked();
}

DB::TID TVX_LST_CustLinked::ChooseRecordID2(DB::TID preselection, DB::TID customer) {
    return TBase_DbLST_CustOwner::ChooseRecordID2(preselection, Module()->IsLinked() ? customer : 0);
}

void TVX_LST_CustLinked::FormShow() {
    TBase_DbLST_CustOwner::FormShow();
    const bool linked = Module()->IsLinked();
    EnableCustomerMenu(linked);
    if (!linked && GetCurrCustID() != 0)
        SetPrimaryFilter(0);
    if (Module()->HideCustFileds(!linked))
        SetVisibleColumnsInDBGrid();
}
