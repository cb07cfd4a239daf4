#include "Base/Forms/Base_DbLST.h"

#include "Base/Services/FormService.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Filter/FilterManager.h"

#include <QMenu>

TBase_DbLST_CustOwner::TBase_DbLST_CustOwner(QObject* owner, const CDBFormInitData& init) : TBase_DbLST(owner, init) {
    QAction* separator = FMainMenuFilter->addSeparator();
    QAction* choose = AddCommand(
        FMainMenuFilter, "fMenuCustFilter", "Auf einen &Kunden beschränken...", [this] { ChooseCustomer(); },
        "user-identity", "Ctrl+K");
    QAction* current = AddCommand(FMainMenuFilter, "fMenuGlobalCustFilter", "Auf den ak&tuellen Kunden beschränken",
                                  [this] { SetPrimaryFilter(VX::AFormService::Get().GetCurCustID()); });
    // Add-ins look for this item by a part of its name, in both spellings.
    fMenuDelCustFilter = AddCommand(
        FMainMenuFilter, "fMenuDelCustFilter_FMenuDelCustFilter", "Alle K&unden zeigen",
        [this] { SetPrimaryFilter(0); }, "resource-group", "Ctrl+Shift+K");
    fCustomerItems = {separator, choose, current, fMenuDelCustFilter};
}

TBase_DB_CustOwner* TBase_DbLST_CustOwner::OwnerModule() const {
    return &dynamic_cast<TBase_DB_CustOwner&>(*DataModule());
}

QString TBase_DbLST_CustOwner::ConditionOf(DB::TID customer) const {
    return customer == 0 ? QString() : OwnerModule()->GetOwnerFieldName() + " = " + QString::number(customer);
}

void TBase_DbLST_CustOwner::SetPrimaryFilter(DB::TID customer, bool refresh) {
    getFilterManager()->SetPrimaryFilter(ConditionOf(customer), refresh);
    if (!refresh)
        getFilterManager()->ApplyFilter(false);
}

// Read from the filter, which others may set and clear directly.
DB::TID TBase_DbLST_CustOwner::GetCurrCustID() const {
    const QString condition = getFilterManager()->GetPrimaryFilter();
    const DB::TID customer = condition.section(' ', -1).toLongLong();
    return condition == ConditionOf(customer) ? customer : 0;
}

DB::TID TBase_DbLST_CustOwner::ChooseRecordID2(DB::TID preselection, DB::TID customer) {
    return Choose(preselection, ConditionOf(customer));
}

void TBase_DbLST_CustOwner::ChooseCustomer() {
    VX::AFormService& service = VX::AFormService::Get();
    const DB::TID current = GetCurrCustID();
    if (const DB::TID customer = service.ChooseCustomerID(current != 0 ? current : service.GetCurCustID())) {
        SetPrimaryFilter(customer);
        service.LocateCustID(customer);
    }
}

void TBase_DbLST_CustOwner::EnableCustomerMenu(bool enable) {
    for (QAction* item : fCustomerItems) {
        item->setVisible(enable);
        item->setEnabled(enable);
    }
}

void TBase_DbLST_CustOwner::UpdateControls() {
    TBase_DbLST::UpdateControls();
    fMenuDelCustFilter->setEnabled(fMenuDelCustFilter->isVisible() && GetCurrCustID() != 0);
}

// A new record belongs to the current customer, who must be the one whose records the list shows.
void TBase_DbLST_CustOwner::InsertRecord() {
    VX::AFormService& service = VX::AFormService::Get();
    if (const DB::TID customer = GetCurrCustID(); customer != 0 && customer != service.GetCurCustID())
        service.LocateCustID(customer);
    TBase_DbLST::InsertRecord();
}

QString TBase_DbLST_CustOwner::FilterText() const {
    const QString conditions = TBase_DbLST::FilterText();
    const DB::TID customer = GetCurrCustID();
    if (customer == 0)
        return conditions;
    const QString restriction = "Kunde: " + OwnerModule()->GetCustAddress(customer).section('\n', 0, 0).trimmed();
    return conditions.isEmpty() ? restriction : restriction + "  ·  " + conditions;
}
