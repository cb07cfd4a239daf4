#include "AddIn/Host/ReportManager.h"

#include "AddIn/Host/AddIn.h"
#include "Base/Forms/Base_DbLST.h"
#include "Base/Modules/DeviceModule.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "Platform/Files.h"
#include "Platform/MessageBox.h"
#include "Report/BarcodeJob.h"
#include "Report/Environment.h"

#include <QDir>

namespace KW {
namespace {

bool IsPdf(const QString& filter) {
    return filter.isEmpty() || filter.compare("PDF", Qt::CaseInsensitive) == 0;
}

FR::CBarcodeJob& BarcodeJob(AReportManager& link) {
    const auto& jobs = link.Manager().Jobs();
    auto* job = jobs.size() == 1 ? dynamic_cast<FR::CBarcodeJob*>(jobs.front().get()) : nullptr;
    if (!job)
        throw Exception("Der Etikettendruck ist nicht eingerichtet.");
    return *job;
}

/// The report module's settings as an add-in gives them.
FR::CExportSettings ExportSettings(const AW::CExportSettings& settings) {
    if (!IsPdf(settings.Filter))
        throw Exception(QString("Berichte lassen sich nur als PDF exportieren, nicht als „%1“.").arg(settings.Filter));
    FR::CExportSettings export_{.Format = "PDF",
                                .Path = settings.Path,
                                .Text1 = settings.Text1,
                                .Text2 = settings.Text2,
                                // The first text is the caption too, unless the first field label takes its place.
                                .Caption = settings.FieldLabels[0].isEmpty() ? settings.Text1 : QString(),
                                .FieldLabels = settings.FieldLabels,
                                .Flags = {settings.Flag1, settings.Flag2, settings.Flag3}};
    if (settings.ShowDialog != -1)
        export_.ShowDialog = settings.ShowDialog != 0;
    return export_;
}

} // namespace

// Any manager

AReportManager::AReportManager(CAddIn* addIn, AW::AProxy* partner, FR::CManager* manager)
    : ALink(addIn, partner), fManager(manager) {
    LoadTemplates();
}

FR::CManager& AReportManager::Manager() const {
    if (!fManager)
        throw Exception("Es ist keine Berichtsverwaltung gewählt.");
    return *fManager;
}

void AReportManager::SetPrintModuleManager(FR::CManager* manager) {
    fManager = manager;
    LoadTemplates();
}

int AReportManager::LoadTemplates() {
    fTemplates.clear();
    if (fManager)
        for (const FR::CReportName& report : fManager->GetReportNames2())
            fTemplates << report.Name;
    fTemplates.sort();
    fTemplates.removeDuplicates();
    return fTemplates.size();
}

void AReportManager::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::AReportManager;
    using Link = AReportManager;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::SetWindowHandle, Unguarded<[](Link& link, QWidget* window) { link.Window = window; }>);
    map.Add(F::GetWindowHandle, Unguarded<[](Link& link) { return link.Window.data(); }>);
    map.Add(F::GetMasterDataSetNames, Unguarded<[](Link& link, const QString& name) {
                const FR::AJob* job = link.Templates().contains(name) ? link.Manager().GetJobW(name) : nullptr;
                return job && job->DataSet() ? job->Name() : QString();
            }>);
    map.Add(F::LoadTemplates, Unguarded<&Link::LoadTemplates>);
    map.Add(F::GetTemplateCount, Unguarded<[](Link& link) { return int(link.Templates().size()); }>);
    map.Add(F::GetTemplateName, Guarded<[](Link& link, int index) {
                if (index < 0 || index >= link.Templates().size())
                    throw Exception(QString("Es gibt keine Berichtsvorlage mit der Nummer %1.").arg(index));
                return link.Templates()[index];
            }>);
    map.Add(F::TemplateExists,
            Unguarded<[](Link& link, const QString& name) { return link.Templates().contains(name); }>);
    map.Add(F::IsBusy, Unguarded<[](Link&) { return FR::CManager::IsBusy(); }>);
    map.Add(F::ExecuteManagerDialog, Guarded<[](Link& link) {
                link.Manager().ExecuteManagerDialog();
                link.LoadTemplates();
            }>);
    map.Add(F::ExecuteExtraDialog,
            Guarded<[](Link& link, const QString& name) { return link.Manager().ExecuteExtraDialog(name); }>);
    map.Add(F::PrintReport, Guarded<[](Link& link, const QString& name, bool preview) {
                link.Manager().PrintReport(name, preview);
                return true;
            }>);
    map.Add(
        F::ExportReport,
        Guarded<[](Link& link, const QString& name, const AW::CExportSettings* settings, AW::CExportResult* result) {
            // The file dialog stands above the add-in's window.
            const Platform::CDialogOwner owner(link.Window);
            FR::AJob* job = link.Templates().contains(name) ? link.Manager().GetJobW(name) : nullptr;
            if (!job)
                return 0;
            const QStringList files =
                job->ExportReport(name, settings ? ExportSettings(*settings) : FR::CExportSettings());
            if (result) {
                result->Flag = !files.isEmpty();
                result->FileCount = files.size();
                result->Files = files.join(',');
            }
            return int(files.size());
        },
                -1>);
    map.Add(
        F::ExportReport2,
        GuardedKeepingError<[](Link& link, const QString& name, QIODevice* stream, const AW::CStreamExport* settings) {
            if (!settings || !stream)
                return false;
            if (!IsPdf(settings->Filter))
                throw Exception(
                    QString("Berichte lassen sich nur als PDF exportieren, nicht als „%1“.").arg(settings->Filter));
            link.Manager().ExportReport(name, *stream);
            return true;
        }>);
}

// The labels

CBarcodeReportManager::CBarcodeReportManager(CAddIn* addIn, AW::AProxy* partner)
    : AReportManager(addIn, partner, &FR::CBarcodeJob::GetOrCreateManager()) {
    CreatePartner(Fn::CBarcodeReportManager::kClass);
}

void CBarcodeReportManager::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CBarcodeReportManager;
    using Link = CBarcodeReportManager;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::OpenDataSet, Unguarded<[](Link& link) { BarcodeJob(link).OpenDataSet(); }>);
    map.Add(F::AddRecord1, Unguarded<[](Link& link, int number) { BarcodeJob(link).AddRecord(number); }>);
    map.Add(F::AddRecord2,
            Unguarded<[](Link& link, int number, const QString& code) { BarcodeJob(link).AddRecord(number, code); }>);
    map.Add(F::AddRecord3, Unguarded<[](Link& link, int number, const QString& code, const QString& text) {
                BarcodeJob(link).AddRecord(number, code, text);
            }>);
}

// Test reports

CDeviceTestReportManager::CDeviceTestReportManager(CAddIn* addIn, AW::AProxy* partner)
    : AReportManager(addIn, partner, VX::AService::GetService()->DeviceModule().GetTestReportManager()) {
    CreatePartner(Fn::CDeviceTestReportManager::kClass);
}

void CDeviceTestReportManager::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CDeviceTestReportManager;
    using Link = CDeviceTestReportManager;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::Prepare1, Unguarded<[](Link& link, int which, bool choose) {
                return static_cast<VX_FR::ADeviceTestReportManager&>(link.Manager())
                    .Prepare(VX::EDeviceTestReport(which), 0, choose);
            }>);
    map.Add(F::Prepare2, Unguarded<[](Link& link, std::int64_t report) {
                return static_cast<VX_FR::ADeviceTestReportManager&>(link.Manager())
                    .Prepare(VX::kDTR_ByID, report, report == 0);
            }>);
}

// The reports of a list

CLSTReportManager::CLSTReportManager(CAddIn* addIn, AW::AProxy* partner) : AReportManager(addIn, partner) {
    CreatePartner(Fn::CLSTReportManager::kClass);
}

bool CLSTReportManager::SetTableDialog(ETableDialog table, int /*index*/) {
    // The index chooses among the managers of a list with several; an ordinary list has its own one, whatever the
    // index, and no list of the system has several.
    TBase_DB* dataModule = GetDB(table);
    TBase_DbLST* list = dataModule ? dataModule->GetLSTForm() : nullptr;
    SetPrintModuleManager(list ? list->ReportManager() : nullptr);
    return list != nullptr;
}

void CLSTReportManager::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CLSTReportManager;
    AddLinkPair<CLSTReportManager>(map, F::kClass);
    map.Add(F::SetTableDialog, Unguarded<&CLSTReportManager::SetTableDialog>);
}

// The add-in's own templates

CSQLReportManager::CSQLReportManager(CAddIn* addIn, AW::AProxy* partner) : AReportManager(addIn, partner) {
    CreatePartner(Fn::CSQLReportManager::kClass);
}

CSQLReportManager::~CSQLReportManager() = default;

void CSQLReportManager::SetTemplatePath(const QString& path) {
    QString folder = path;
    if (QDir::isRelativePath(folder)) {
        folder = QDir(FR::UserReportFolder()).filePath("FR_AddIns/" + path);
        Platform::MakeFolder(folder);
    }
    if (fOwnManager) {
        fJob->TemplateFolder = folder;
        return;
    }
    auto job = std::make_unique<FR::CSQLJob>("ADD_IN_SQL_JOB", nullptr);
    job->setDatabaseName("_VX");
    job->TemplateFolder = folder;
    fJob = job.get();
    fOwnManager = std::make_unique<FR::CManager>(std::move(job));
    SetPrintModuleManager(fOwnManager.get());
}

void CSQLReportManager::SetMacroVariable(int kind, const QString& value) {
    if (!fJob)
        return;
    switch (kind) {
    case 0:
        fJob->Text1 = value;
        break;
    case 1:
        fJob->Text2 = value;
        break;
    case 2:
        fJob->Filter = value;
        fJob->Filtered = !value.isEmpty();
        break;
    case 3:
        fJob->Sorting = value;
        break;
    }
}

void CSQLReportManager::RegisterExportFunktions(CFunctionExportMap& map) {
    namespace F = Fn::CSQLReportManager;
    using Link = CSQLReportManager;
    AddLinkPair<Link>(map, F::kClass);
    map.Add(F::SetTemplatePath, Unguarded<&Link::SetTemplatePath>);
    map.Add(F::SetMacroVariable, Unguarded<&Link::SetMacroVariable>);
}

} // namespace KW
