#include "modules/Installations/Facilities/Facilities.h"

#include "Base/Forms/DetailPanel.h"
#include "Base/Forms/DueDateMarks.h"
#include "Base/Options/Options.h"
#include "Base/Services/Numbers.h"
#include "Base/Tables/TableManager.h"
#include "VXRO/Classes.h"
#include "ui_DLG_Facility.h"

BTL::GAuto_FormCreator<TDB_EI_Facility> gDB_EI_Facility;
BTL::GAuto_FormCreator<TEI_LST_Facility> gEI_LST_Facility;
BTL::GAuto_FormCreator<TEI_DLG_Facility> gEI_DLG_Facility;

namespace {

/// A new installation, a duplicate too, gets the next free number among those of its customer.
class CFacilityTabMgr : public VX::ACustOwnerTabMgr {
public:
    CFacilityTabMgr() : ACustOwnerTabMgr(VXRO::kEI_Facility, "K_ID", "F_NO", "K_CUSTOMER_ID") {}

    void InitRecordAfterInsert(TDataSet* dataSet) override {
        ACustOwnerTabMgr::InitRecordAfterInsert(dataSet);
        Number(dataSet);
    }

    void InitRecordAfterDup(TDataSet* dataSet) override {
        ACustOwnerTabMgr::InitRecordAfterDup(dataSet);
        Number(dataSet);
    }

private:
    void Number(TDataSet* dataSet) { dataSet->SetFieldValue("F_NO", VX::GenEI_FacilityNo(GetOwnerID(dataSet))); }
};

CFacilityTabMgr gManager;

} // namespace

TDB_EI_Facility::TDB_EI_Facility(QObject* owner)
    : TBase_DB_CustOwner(owner, &gManager, VXRO::kEI_Facility),
      FTrees(AddDetail(VXRO::kEI_FacilityTree, "K_FACILITY_ID")) {
    SetListForm(gEI_LST_Facility);
    SetDialogForm(gEI_DLG_Facility);
}

TEI_LST_Facility::TEI_LST_Facility(QObject* owner) : TBase_DbLST_CustOwner(owner, {gDB_EI_Facility.CreateForm()}) {
    setObjectName("EI_LST_Facility");
    VX::MarkDueDates(FDBGrid, "F_NEXT_DATE");
    AddListLink("Installations&berichte", VX::kMD_VDE0100Reports, "Ctrl+1");
}

TEI_DLG_Facility::TEI_DLG_Facility(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_EI_Facility.CreateForm(), 0), fUi(std::make_unique<Ui::EI_DLG_Facility>()) {
    SetupContent(*fUi);
    const auto customer = [this] {
        return VX::COptions::Values.CustomerCostCentres ? DB::GetID(getDataSet(), "K_CUSTOMER_ID") : 0;
    };
    BindLookup(fUi->fLU_CostCentre, {.Customer = customer});
    AddDetailPage(gDB_EI_Facility->FTrees)->setObjectName("fTS_Trees");
    QStringList numbers;
    for (int kind = 0; kind < VX::kEINumberKindCount; ++kind)
        numbers << "F_" + VX::GetEINumberKindName(kind) + "_NO_FORMAT";
    for (int kind = 0; kind < VX::kEINumberKindCount; ++kind)
        numbers << "F_" + VX::GetEINumberKindName(kind) + "_NO_GEN";
    AddFieldsPage("&Nummern", numbers)->setObjectName("fTS_Numbers");
    AddMemoPage("F_MEMO");
    AddDocLinkPage(VXRO::kEI_FacilityDocLink);
}

TEI_DLG_Facility::~TEI_DLG_Facility() = default;
