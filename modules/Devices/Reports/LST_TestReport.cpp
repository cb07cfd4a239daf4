#include "modules/Devices/Reports/LST_TestReport.h"

#include "VXRO/Classes.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Reports/DB_TestReport.h"
#include "modules/Devices/Reports/TestReportJob.h"

BTL::GAuto_FormCreator<TLST_DTestReport> gLST_DTestReport;

TLST_DTestReport::TLST_DTestReport(QObject* owner) : TBase_DbLST_CustOwner(owner, {gDB_TestReport.CreateForm()}) {
    setObjectName("LST_DTestReport");
    fOpensOnFirstRow = true;
    DEV::MarkFailedReports(*FDBGrid);
    DEV::AddListLinks(*this);
    findChild<QAction*>("FMenuDup")->setVisible(false);

    QMenu* menu = DEV::AddTestMenu(*this);
    const CCommandNeeds readReport{.Row = true, .Privilege = UR::kTP_Visible};
    AddCommand(
        menu, "fMenu_ShowReport", "Prüfprotokoll &anzeigen...",
        [] { gDB_TestReport->Reports().Preview(gDB_TestReport->GetCurrID()); }, "view-pim-notes", "F11", readReport);
    AddCommand(
        menu, "fMenu_ReportToPdf", "Prüfprotokoll als &PDF speichern...",
        [] { gDB_TestReport->Reports().ExportPdf(gDB_TestReport->GetCurrID()); }, "application-pdf", {}, readReport);
}

void TLST_DTestReport::AfterConstruction() {
    TBase_DbLST_CustOwner::AfterConstruction();
    for (const auto& job : ReportManager()->Jobs())
        if (job->DataSet() == getDataSet())
            DEV::AddTestReportSections(*job);
}
