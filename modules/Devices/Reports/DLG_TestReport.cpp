#include "modules/Devices/Reports/DLG_TestReport.h"

#include "Model/DeviceTest.h"
#include "modules/Devices/Reports/DB_TestReport.h"
#include "modules/Devices/Reports/TestReportJob.h"
#include "ui_DLG_TestReport.h"

BTL::GAuto_FormCreator<TDEV_DLG_TestReport> gDLG_TestReport;

TDEV_DLG_TestReport::TDEV_DLG_TestReport(QObject* owner)
    : TBase_DbDLG_PageControl(owner, gDB_TestReport.CreateForm(), 0), fUi(std::make_unique<Ui::DEV_DLG_TestReport>()) {
    SetupContent(*fUi);
    AddMemoPage("MEMO");
    fUi->fResults->setHeaderLabels({"Nr.", "Prüfschritt", "Soll", "Ist", "Bewertung"});
    QHeaderView* header = fUi->fResults->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
}

TDEV_DLG_TestReport::~TDEV_DLG_TestReport() = default;

void TDEV_DLG_TestReport::FormShow() {
    TBase_DbDLG_PageControl::FormShow();
    ShowResults();
    ShowEquipment();
}

void TDEV_DLG_TestReport::DoBeforeCommit() {
    const TField* flag = getDataSet()->FieldByName("F_PROTECTED");
    if (flag->IsChanged() &&
        !Platform::Confirm("Ein geschützter Prüfbericht kann nie mehr geändert oder gelöscht werden. Jetzt schützen?"))
        throw EAbort();
}

void TDEV_DLG_TestReport::ShowResults() {
    fUi->fResults->clear();
    for (const DEV::CResultLine& line : DEV::GetResultLines(DB::GetID(getDataSet(), "REPORT_ID")))
        new QTreeWidgetItem(fUi->fResults, {line.ItemNo, line.Step, line.Target, line.Actual, line.Verdict});
}

void TDEV_DLG_TestReport::ShowEquipment() {
    QStringList instruments;
    for (int number = 1; number <= VXRO::kMaxTestEquipment; ++number) {
        QStringList parts;
        for (const char* field : {"F_TE_MANUFACTURER_", "F_TE_TYPE_", "F_TE_SERIAL_NO_"})
            parts << getDataSet()->FieldByName(field + QString::number(number))->AsString();
        if (const QString text = parts.join(' ').simplified(); !text.isEmpty())
            instruments << text;
    }
    fUi->fL_Equipment->setText("Prüfmittel: " + instruments.join("; "));
    fUi->fL_Equipment->setVisible(!instruments.isEmpty());
}
