#include "vx/Shell/PrintModule.h"

#include "Data/DataSet.h"
#include "Report/BarcodeJob.h"

namespace VX {
namespace {

/// The manager with the jobs "<name>_JOB" and "<name>_SQL_JOB".
FR::CManager& ManagerOf(TDataSet* dataSet, const QString& name, const QString& title) {
    if (auto* existing = dataSet->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return *static_cast<FR::CManager*>(existing);
    auto* manager = new FR::CManager(std::make_unique<FR::AJob>(name + "_JOB", dataSet, title),
                                     std::make_unique<FR::CSQLJob>(name + "_SQL_JOB", dataSet, title));
    manager->setObjectName(name);
    manager->setParent(dataSet);
    return *manager;
}

} // namespace

FR::CManager& CPrintModule::GetEmpFormManager(TDataSet* formReports) {
    auto& manager = ManagerOf(formReports, "AF_EMPLOYEE_FORM_REPORT", "Formularberichte");
    for (const auto& job : manager.Jobs())
        job->CurrentRecordOnly = true;
    return manager;
}

void CPrintModule::InitConflictPage(EConflictPage page, TDataSet* dataSet, const CMenus& menus) {
    static constexpr std::pair<const char*, const char*> kJobs[] = {{"DB_CONFLICT_LOG", "Datenbankkonflikte"},
                                                                    {"RPLI_CONFLICT_LOG", "Replikationskonflikte"},
                                                                    {"RPLI_DEL", "Gelöschte Datensätze"}};
    ManagerOf(dataSet, kJobs[page].first, kJobs[page].second).SetMenus(menus.Manager, menus.Preview, menus.Print);
}

void CPrintModule::InitBarcodeMenus(const CMenus& menus) {
    FR::CBarcodeJob::GetOrCreateManager().SetMenus(menus.Manager, menus.Preview, menus.Print);
}

} // namespace VX
