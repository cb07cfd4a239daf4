#include "Report/Manager.h"

#include "Platform/Exception.h"
#include "Platform/Menu.h"
#include "Report/Environment.h"
#include "Report/Forms/LogoDialog.h"
#include "Report/Forms/ManagerDialog.h"

#include <QMenu>

namespace FR {

namespace {

/// Never freed, so that a manager in static storage may go at any time.
QList<CManager*>& Managers() {
    static auto* managers = new QList<CManager*>;
    return *managers;
}

} // namespace

CManager::CManager(std::unique_ptr<AJob> first, std::unique_ptr<AJob> second, std::unique_ptr<AJob> third) {
    Managers() << this;
    AddJobW(std::move(first));
    AddJobW(std::move(second));
    AddJobW(std::move(third));
}

CManager::~CManager() {
    Managers().removeOne(this);
}

AJob* CManager::AddJobW(std::unique_ptr<AJob> job) {
    return job ? fJobs.emplace_back(std::move(job)).get() : nullptr;
}

std::vector<CReportName> CManager::GetReportNames2() const {
    std::vector<CReportName> reports;
    for (const auto& job : fJobs) {
        for (const QString& name : job->GetReportNames()) {
            if (std::ranges::find(reports, name, &CReportName::Name) == reports.end())
                reports.push_back({name, job.get()});
        }
    }
    return reports;
}

AJob* CManager::GetJobW(const QString& report) const {
    for (const auto& [name, job] : GetReportNames2()) {
        if (report.isEmpty() || name == report)
            return job;
    }
    return nullptr;
}

AJob& CManager::JobOf(const QString& report) const {
    AJob* job = GetJobW(report);
    if (!job)
        throw Exception(QString("Die Berichtsvorlage „%1“ gibt es nicht.").arg(report));
    return *job;
}

void CManager::SetMenus(QAction* manager, QAction* preview, QAction* print, QAction* exportPdf) {
    if (manager) {
        Platform::SetOnClick(manager, [self = QPointer(this)] {
            if (self)
                self->ExecuteManagerDialog();
        });
    }
    OfferReports(preview, [](AJob& job, const QString& report) { job.PrintReport(report, true); });
    OfferReports(print, [](AJob& job, const QString& report) { job.PrintReport(report, false); });
    OfferReports(exportPdf, [](AJob& job, const QString& report) { job.ExportReport(report); });
}

void CManager::OfferReports(QAction* item, std::function<void(AJob&, const QString&)> run) {
    if (!item)
        return;
    QMenu* menu = Platform::SubMenu(item);
    const auto fill = [this, menu, run] {
        menu->clear();
        for (const CReportName& report : GetReportNames2()) {
            const QAction* entry = menu->addAction(QString(report.Name).replace('&', "&&"));
            Platform::Connect(entry, &QAction::triggered, this, [this, run, name = report.Name] {
                if (ExecuteExtraDialog(name))
                    run(JobOf(name), name);
            });
        }
    };
    // The menu may have belonged to another manager.
    for (const CManager* manager : Managers())
        disconnect(menu, &QMenu::aboutToShow, manager, nullptr);
    Platform::Connect(menu, &QMenu::aboutToShow, this, fill);
    fill();
}

bool CManager::PrintReport(const QString& report, bool preview) {
    return JobOf(report).PrintReport(report, preview);
}

void CManager::ExportReport(const QString& report, QIODevice& pdf) {
    JobOf(report).ExportReport(report, pdf);
}

bool CManager::ExecuteExtraDialog(const QString& report) {
    return JobOf(report).ExecuteExtraDialog();
}

void CManager::ExecuteManagerDialog() {
    Platform::Create<TManagerDialog>(*this)->ShowModal();
}

void CManager::ExecuteLogoDLG() {
    ExecuteLogoDialog();
}

bool CManager::IsBusy() {
    return CBusyScope::IsActive();
}

void CManager::ReleaseJobs() {
    for (CManager* manager : Managers())
        manager->fJobs.clear();
}

} // namespace FR
