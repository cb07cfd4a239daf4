#include "modules/Devices/Inventory/DLG_Device.h"

#include "Base/Forms/DetailPanel.h"
#include "Base/Options/Options.h"
#include "Platform/Events.h"
#include "RO/Database.h"
#include "Rights/Privileges.h"
#include "VXRO/Classes.h"
#include "modules/Devices/Inventory/DB_Device.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Reports/DB_TestReport.h"
#include "modules/Devices/Reports/TestReportJob.h"
#include "ui_DLG_Device.h"

BTL::GAuto_FormCreator<TVX_DLG_Device> gVX_DLG_Device;

namespace {

void ShowColumns(TCTL_DBGrid& grid, const QStringList& fields) {
    std::vector<CGridColumn> columns(fields.size());
    for (int index = 0; index < fields.size(); ++index)
        columns[index].FieldName = fields[index];
    grid.SetColumns(std::move(columns));
}

TDetailPanel* AddPanel(QWidget* page, TCTL_Query* detail) {
    auto* panel = new TDetailPanel;
    page->layout()->addWidget(panel);
    panel->SetDataSet(detail);
    return panel;
}

} // namespace

TVX_DLG_Device::TVX_DLG_Device(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_Device.CreateForm(), 0), fUi(std::make_unique<Ui::VX_DLG_Device>()) {
    SetupContent(*fUi);
    SetUpChoosers();
    SetUpDetails();
    SetUpReports();
    AddDocLinkPage(VXRO::kDevDocLink);
    AddMemoPage("MEMO");
}

TVX_DLG_Device::~TVX_DLG_Device() = default;

void TVX_DLG_Device::SetUpChoosers() {
    const auto customer = [this] { return DB::GetID(getDataSet(), "CUST_ID"); };
    const auto bindOwned = [&](TCTL_DBLookupCombo* combo, bool VX::COptions::*isLinked) {
        BindLookup(combo, {.Customer = [=] { return VX::COptions::Values.*isLinked ? customer() : 0; }});
    };
    bindOwned(fUi->fLU_Location, &VX::COptions::CustomerLocations);
    bindOwned(fUi->fLU_Department, &VX::COptions::CustomerDepartments);
    bindOwned(fUi->fLU_CostCentre, &VX::COptions::CustomerCostCentres);
    BindLookup(fUi->fLU_Owner, {.Customer = customer});
    fUi->fLU_Customer->OnChosen = [] { gDB_Device->CustomerChanged(); };
}

void TVX_DLG_Device::SetUpDetails() {
    TCTL_DBGrid& dueDates = *AddPanel(fUi->fTS_DueDate, gDB_Device->FDueDates)->Grid();
    ShowColumns(dueDates, {"F_DATE", "LK_TASK_KIND", "LT_TASK", "F_LAST_DATE", "L_DUE_STATUS"});
    DEV::MarkDueDates(dueDates, "F_DATE");
    AddPanel(fUi->fTS_TestSpec, gDB_Device->FTestSpecs);
}

void TVX_DLG_Device::SetUpReports() {
    TCTL_Query* reports = gDB_Device->FReports;
    fUi->fGrid_Reports->SetDataSource(new TDataSource(this, reports));
    ShowColumns(*fUi->fGrid_Reports,
                {"TEST_DATE", "L_FINAL_RSLT", "REPORT_NO", "TESTER_NAME", "F_TEST_KIND", "F_NEXT_TEST_DATE"});
    DEV::MarkFailedReports(*fUi->fGrid_Reports);

    const auto show = [reports] { gDB_TestReport->Reports().Preview(reports->GetCurrID()); };
    fUi->fGrid_Reports->OnDblClick = show;
    Platform::SetOnClick(fUi->fBtn_ShowReport, show);
    Platform::Connect(fUi->fGrid_Reports->DataSource(), &TDataSource::RowsChanged, this,
                      [this, reports] { fUi->fBtn_ShowReport->setEnabled(!reports->IsEmpty()); });
    Platform::Connect(FDataSource, &TDataSource::StateChanged, this, [this] {
        SetTabSheetVisibility(fUi->fTS_TestReport, VX::HasPrivilege(VXRO::kTestReport, UR::kTP_Visible));
    });
}
