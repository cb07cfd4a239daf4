#include "tests/probe/Driver.h"

#include "AddIn/Host/AddInManager.h"
#include "tests/probe/Run.h"
#include "tests/support/Installation.h"

#include <QDir>
#include <gtest/gtest.h>

namespace Test {

void InstallProbes(const QStringList& names) {
    QDir folder(InstallationPath("AddIns"));
    for (const QString& file : folder.entryList({"*.so"}, QDir::Files))
        folder.remove(file);
    for (const QString& name : names) {
        const QString file = "AddIn_" + name + ".so";
        if (!QFile::link(VX_PROBES "/" + file, folder.filePath(file)))
            throw Exception("Cannot install " + file);
    }
}

void LoadProbes(const QStringList& names) {
    KW::CAddInManager::FreeAddIns();
    InstallProbes(names);
    KW::CAddInManager::LoadAddIns();
}

QVariantMap RunScenario(const QString& name, const QVariantMap& values,
                        const std::function<void(const QString&)>& inHost) {
    return RunScenarioIn("Probe", name, values, inHost);
}

QVariantMap RunScenarioIn(const QString& probe, const QString& name, const QVariantMap& values,
                          const std::function<void(const QString&)>& inHost) {
    Probe::CRun run{values, inHost};
    const auto report = qScopeGuard([&] {
        for (const auto& failure : run.Failures)
            ADD_FAILURE_AT(failure.File, failure.Line) << failure.Text;
    });
    const auto& manager = KW::CAddInManager::Manager;
    if (!manager || manager->getLoadedAddIns().SendTo({}, "TRAVOLK::" + probe, name, &run) != 1)
        throw Exception(probe + " is not loaded or has no scenario " + name);
    return run.Values;
}

std::vector<std::string> TakeProbeEvents(const QString& probe) {
    std::vector<std::string> events;
    for (const QString& event : RunScenarioIn(probe, "TakeEvents").value("events").toStringList())
        events.push_back(event.toStdString());
    return events;
}

} // namespace Test
