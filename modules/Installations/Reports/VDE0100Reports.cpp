#include "modules/Installations/Reports/VDE0100Reports.h"

#include "Base/Forms/DueDateMarks.h"
#include "Base/Services/Numbers.h"
#include "Base/Tables/TableManager.h"
#include "VXRO/Classes.h"
#include "ui_DLG_VDE0100Report.h"

#include <QDate>

BTL::GAuto_FormCreator<TDB_VDE0100Report> gDB_VDE0100Report;
BTL::GAuto_FormCreator<TEI_LST_VDE0100Report> gEI_LST_VDE0100Report;
BTL::GAuto_FormCreator<TEI_DLG_VDE0100Report> gEI_DLG_VDE0100Report;

namespace {

/// A new report, a duplicate too, gets the next number and today's date.
class CReportTabMgr : public VX::ACustOwnerTabMgr {
public:
    CReportTabMgr() : ACustOwnerTabMgr(VXRO::kVDE0100_Report, "K_ID", "F_BERICHTS_NR", "K_CUSTOMER_ID") {}

    void InitRecord(TDataSet* dataSet) override {
        ACustOwnerTabMgr::InitRecord(dataSet);
        dataSet->SetFieldValue("F_BERICHTS_NR", VX::GenVDE0100No());
        dataSet->SetFieldValue("F_DATE", QDate::currentDate());
    }
};

CReportTabMgr gManager;

} // namespace

TDB_VDE0100Report::TDB_VDE0100Report(QObject* owner) : TBase_DB_CustOwner(owner, &gManager, VXRO::kVDE0100_Report) {
    SetListForm(gEI_LST_VDE0100Report);
    SetDialogForm(gEI_DLG_VDE0100Report);
}

TEI_LST_VDE0100Report::TEI_LST_VDE0100Report(QObject* owner)
    : TBase_DbLST_CustOwner(owner, {gDB_VDE0100Report.CreateForm()}) {
    setObjectName("EI_LST_VDE0100Report");
    VX::MarkDueDates(FDBGrid, "F_N_PRUEFUNG");
    AddListLink("I&nstallationen", VX::kMD_Facilities, "Ctrl+N");
}

TEI_DLG_VDE0100Report::TEI_DLG_VDE0100Report(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_VDE0100Report.CreateForm(), 0) {
    Ui::EI_DLG_VDE0100Report ui;
    SetupContent(ui);
    AddMemoPage("F_MEMO");
}
