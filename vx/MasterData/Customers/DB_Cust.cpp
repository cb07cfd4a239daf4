#include "vx/MasterData/Customers/DB_Cust.h"

#include "Platform/Events.h"
#include "RO/Database.h"
#include "VXRO/Classes.h"
#include "vx/MasterData/Customers/VX_DLG_Customer.h"
#include "vx/MasterData/Customers/VX_LST_Customer.h"
#include "vx/MasterData/TableManagers.h"

BTL::GAuto_FormCreator<TDB_Cust> gDB_Cust;

TDB_Cust::TDB_Cust(QObject* owner)
    : TBase_DB(owner, &VX::CCustTabMgr::Mgr, VXRO::kCustomer),
      FCustomer(getRoDB()->CreateDataSet(VXRO::kCustomer, {.Writable = false, .Owner = this})) {
    SetListForm(gVX_LST_Customer);
    SetDialogForm(gVX_DLG_Customer);
}

void TDB_Cust::AfterConstruction() {
    TBase_DB::AfterConstruction();
    for (const auto signal : {&TDataSet::StateChanged, &TDataSet::RowsChanged})
        Platform::Connect(GetMainDataSet(), signal, this, [this] { fChanged = true; });
    FCustomer->Open();
}

void TDB_Cust::SyncTables(DB::TID /*at*/) {
    if (!FCustomer->IsActive())
        FCustomer->Open();
    else if (fChanged)
        FCustomer->Refresh();
    fChanged = false;
}

DB::TID TDB_Cust::GetCurCustID() {
    SyncTables();
    return GetRecordID(FCustomer);
}

TDataSet* TDB_Cust::LocateCustID(DB::TID id) {
    SyncTables();
    if (id == 0)
        return nullptr;
    if (!FCustomer->LocateID(id)) {
        FCustomer->Refresh(); // An import or another workstation may have added the customer.
        if (!FCustomer->LocateID(id))
            return nullptr;
    }
    if (!GetMainDataSet()->IsEditing()) // Moving would store what the user has typed so far.
        getIQuery()->LocateID(id);
    return FCustomer;
}

QString TDB_Cust::TextOfCurrent(const QString& field) {
    SyncTables();
    return FCustomer->FieldByName(field)->AsString();
}

QString TDB_Cust::TextOfListRow(const QString& field) {
    return GetMainDataSet()->FieldByName(field)->AsString();
}
