#include "vx/MasterData/Customers/VX_DLG_Customer.h"

#include "Base/Services/FormService.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "VXRO/Classes.h"
#include "ui_VX_DLG_Customer.h"
#include "vx/MasterData/Customers/DB_Cust.h"
#include "vx/MasterData/Generators/VX_DLG_Generator.h"

#include <QTabBar>

BTL::GAuto_FormCreator<TVX_DLG_Customer> gVX_DLG_Customer;

TVX_DLG_Customer::TVX_DLG_Customer(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_Cust.CreateForm(), 101000), fUi(std::make_unique<Ui::VX_DLG_Customer>()) {
    SetupContent(*fUi);
    AddMemoPage("MEMO");
    AddExtrasPage();
    AddDocLinkPage(VXRO::kCustomerDocLink);
    VX::SuggestSalutations(fUi->fCB_SALUTATION, fUi->fCB_TITEL);
    Platform::SetOnClick(fUi->fBtn_DevGen, [] { gVX_DLG_DevGenerator->Execute(gDB_Cust->GetCurrID()); });

    // Machines have no module of their own, and the costs are not used yet: both stay in the record, unshown.
    fUi->fLayout4->setRowVisible(fUi->fLbl_F_MACHINE_NO_FORMAT, false);
    PageControl()->tabBar()->moveTab(PageControl()->indexOf(fUi->FTS_Costs), PageControl()->count() - 1);
    SetTabSheetVisibility(fUi->FTS_Costs, false);
}

TVX_DLG_Customer::~TVX_DLG_Customer() = default;

void TVX_DLG_Customer::FormShow() {
    TBase_DbDLG_PageControl::FormShow();
    // A new customer has no counter yet.
    fUi->fBtn_DevGen->setEnabled(Mode() == kDM_Edit);
    fUi->fBtn_MachineGen->setEnabled(Mode() == kDM_Edit);
}

void TVX_DLG_Customer::DoSetReadOnly(bool readOnly) {
    TBase_DbDLG_PageControl::DoSetReadOnly(readOnly);
    SetTabSheetVisibility(fUi->FTS_NoGenerator, !readOnly);
}

void VX::SuggestSalutations(TCTL_DBComboBox* salutation, TCTL_DBComboBox* title) {
    RO::ADatabase& database = *AFormService::Get().GetRoDB();
    salutation->SetItems(DB::GetDataSetValues(database.getLookupTable(VXRO::kLuSalutation), "SALUTATION"));
    title->SetItems(DB::GetDataSetValues(database.getLookupTable(VXRO::kLuTitel), "TITEL"));
}
