#include "vx/MasterData/Customers/CustomerButtons.h"

#include "BTL/Scopes.h"
#include "Base/Forms/Base_DbDLG.h"
#include "Platform/Events.h"
#include "vx/MasterData/Customers/VX_LST_Customer.h"
#include "vx/MasterData/Organisation/CustomerLink.h"
#include "vx/MasterData/TableManagers.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {

constexpr DB::TID kLinkRemoved = -2;

} // namespace

TCustomerButtons::TCustomerButtons(TBase_DbDLG* dialog, bool optional) : fDialog(dialog), fOptional(optional) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    const auto add = [&](const QString& name, const QString& caption, auto handler) {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        Platform::SetOnClick(button, handler);
        row->addWidget(button);
    };
    add("fBtn_SetCustomer", "Kun&de zuordnen", [this] { ChooseCustomer(); });
    if (optional)
        add("fBtn_ClearCustomer", "Kundenzuordnung &löschen", [this] { SetOwner(kLinkRemoved); });
    Platform::Connect(dialog->FDataSource, &TDataSource::StateChanged, this, [this] { UpdateButtons(); });
}

void TCustomerButtons::UpdateButtons() {
    setHidden(fOptional && !static_cast<TDB_CustLinked*>(fDialog->DataModule())->IsLinked());
    const TDataSet* record = fDialog->FDataSource->ActiveDataSet();
    setEnabled(record && record->IsEditing());
}

void TCustomerButtons::ChooseCustomer() {
    const BTL::CHideForm hidden(fDialog);
    const DB::TID current = fDialog->DataModule()->getTableManager()->GetOwnerID(fDialog->getDataSet());
    if (const DB::TID customer = gVX_LST_Customer->ChooseRecordID(current))
        SetOwner(customer);
}

void TCustomerButtons::SetOwner(DB::TID customer) {
    auto* module = static_cast<TBase_DB_CustOwner*>(fDialog->DataModule());
    DB::SetID(fDialog->getDataSet()->FieldByName(module->GetOwnerFieldName()), customer);
    fDialog->SetInfoCaption(module->getTableManager()->GetOwnerInfoText(fDialog->getDataSet()));
}
