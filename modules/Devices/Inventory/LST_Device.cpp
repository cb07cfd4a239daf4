#include "modules/Devices/Inventory/LST_Device.h"

#include "BTL/Controls/DLG_EditString.h"
#include "Platform/Events.h"
#include "Report/BarcodeJob.h"
#include "VXRO/Classes.h"
#include "modules/Devices/DueDates/UpdateDueDates.h"
#include "modules/Devices/Inventory/DB_Device.h"
#include "modules/Devices/Lists.h"
#include "modules/Devices/Reports/DB_TestReport.h"
#include "modules/Devices/Reports/TestReportJob.h"
#include "modules/Devices/Testing/Testing.h"

BTL::GAuto_FormCreator<TVX_LST_Device> gVX_LST_Device;

namespace {

bool AskForTag(const QString& caption, QString& tagNo) {
    const auto dialog = Platform::Create<TDLG_EditString>();
    dialog->FAllowEmpty = true;
    return dialog->Execute(caption, tagNo);
}

} // namespace

TVX_LST_Device::TVX_LST_Device(QObject* owner) : TBase_DbLST_CustOwner(owner, {gDB_Device.CreateForm()}) {
    setObjectName("VX_LST_Device");
    DEV::MarkDueDates(*FDBGrid, "NEXT_SAFETY_TEST", "STATUS");
    DEV::AddListLinks(*this);
    AddTestCommands();
    AddTagCommands();
    AddLabelMenu("fMenu_Label", "Barcode-&Etikett für dieses Arbeitsmittel", false);
    AddLabelMenu("fMenu_AllLabels", "Barcode-Etiketten für die ganze &Liste", true);
}

void TVX_LST_Device::AddTestCommands() {
    const auto test = [] {
        const DB::TID device = gDB_Device->GetCurrID();
        DEV::ExecuteTest(device, DEV::FindDueDate(device));
    };
    QMenu* menu = DEV::AddTestMenu(*this);
    const CCommandNeeds readReports{.Row = true, .Privilege = UR::kTP_Visible, .ClassNo = VXRO::kTestReport};
    const CCommandNeeds changeDevices{.Privilege = UR::kTP_Update, .ClassNo = VXRO::kDevice};
    AddCommand(menu, "fMenu_Test", "&Prüfen...", test, "checkmark", "F9", DEV::kTestNeeds)
        ->setPriority(QAction::NormalPriority);
    AddCommand(
        menu, "fMenu_ShowReport", "Letztes Prüfprotokoll &anzeigen...",
        [this] { gDB_TestReport->Reports().Preview(LastReport()); }, "view-pim-notes", "F11", readReports);
    AddCommand(
        menu, "fMenu_ReportToPdf", "Letztes Prüfprotokoll als P&DF speichern...",
        [this] { gDB_TestReport->Reports().ExportPdf(LastReport()); }, {}, {}, readReports);
    menu->addSeparator();
    AddCommand(menu, "fMenu_UpdateDueDates", "&Termine dieses Arbeitsmittels aktualisieren",
               [] { DEV::UpdateDueDates(gDB_Device->GetCurrID()); }, {}, {},
               {.Row = true, .Privilege = UR::kTP_Update, .ClassNo = VXRO::kDevice});
    AddCommand(
        menu, "fMenu_UpdateAllDueDates", "A&lle Termine aktualisieren...", [] { DEV::UpdateAllDueDates(true); }, {}, {},
        changeDevices);
}

void TVX_LST_Device::AddTagCommands() {
    FMenu_Extras->addSeparator();
    AddCommand(FMenu_Extras, "fMenu_FindTag", "Tag-Nr. &suchen...", [this] { FindTag(); }, {}, {}, {.Row = true});
    AddCommand(FMenu_Extras, "fMenu_EditTag", "Tag-Nr. &zuweisen oder entfernen...", [this] { EditTag(); }, {}, {},
               {.Row = true, .Writable = true, .Privilege = UR::kTP_Update, .PrivilegeOfRow = true});
    FMenu_Extras->addSeparator();
}

void TVX_LST_Device::AddLabelMenu(const QString& name, const QString& caption, bool allDevices) {
    QMenu* menu = FMenu_Extras->addMenu(caption);
    menu->setObjectName(name);
    SetCommandNeeds(menu->menuAction(), {.Row = true});
    const auto fill = [=, this] {
        menu->clear();
        for (const FR::CReportName& report : FR::CBarcodeJob::GetOrCreateManager().GetReportNames2())
            Platform::SetOnClick(menu->addAction(report.Name), [=, this] { PrintLabels(report.Name, allDevices); });
    };
    fill();
    Platform::Connect(menu, &QMenu::aboutToShow, this, fill);
}

DB::TID TVX_LST_Device::LastReport() const {
    const DB::TID report = DEV::GetLastReportID(gDB_Device->GetCurrID());
    if (report == 0)
        throw Exception("Für dieses Arbeitsmittel gibt es noch keinen Prüfbericht.");
    return report;
}

void TVX_LST_Device::FindTag() {
    QString tagNo;
    if (AskForTag("Tag-Nr. suchen", tagNo) && !gDB_Device->ForceLocate(gDB_Device->GetIDFromTagNo(tagNo)))
        Platform::ShowInformation(QString("Kein Arbeitsmittel trägt die Tag-Nr. \"%1\".").arg(tagNo));
}

void TVX_LST_Device::EditTag() {
    QString tagNo = gDB_Device->GetCurrTagNo();
    if (getDataSet()->IsEmpty() || !AskForTag("Tag-Nr. zuweisen (leer: entfernen)", tagNo))
        return;
    const DB::TID carrier = gDB_Device->GetIDFromTagNo(tagNo);
    if (carrier == 0 || carrier == gDB_Device->GetCurrID() ||
        Platform::Confirm("Ein anderes Arbeitsmittel trägt diese Tag-Nr. Soll sie dort entfernt werden?"))
        gDB_Device->SetTagNo(tagNo, true);
}

void TVX_LST_Device::PrintLabels(const QString& report, bool allDevices) {
    TDataSet* devices = getDataSet();
    if (devices->IsEmpty())
        return;
    auto& job = dynamic_cast<FR::CBarcodeJob&>(*FR::CBarcodeJob::GetOrCreateManager().GetJobW(report));
    job.OpenDataSet();
    const int first = allDevices ? 0 : devices->RowIndex();
    const int end = allDevices ? devices->FetchRows(std::numeric_limits<int>::max()) : first + 1;
    for (int row = first; row < end; ++row) {
        const auto text = [&](const char* field) {
            return devices->ValueAt(row, *devices->FieldByName(field)).ToString();
        };
        job.AddRecord(row + 1, text("DEV_NO"), text("LT_TYPE_NAME"));
    }
    job.PrintReport(report, true);
}
