#pragma once

#include <QVariantMap>

#include <functional>

/// The test's end of the probe add-ins "Probe" and "Probe2", which are built from the same sources.
namespace Test {

/// Puts these probes into the private installation's AddIns/, in place of the shipped add-ins.
void InstallProbes(const QStringList& names = {"Probe"});
/// Installs them and has the manager load them afresh.
void LoadProbes(const QStringList& names = {"Probe"});

/// Runs a scenario inside the probe and answers its values. Its failed checks fail the test; its exception passes.
QVariantMap RunScenario(const QString& name, const QVariantMap& values = {},
                        const std::function<void(const QString& step)>& inHost = {});
QVariantMap RunScenarioIn(const QString& probe, const QString& name, const QVariantMap& values = {},
                          const std::function<void(const QString& step)>& inHost = {});

/// What the probe has noted since the last call, such as "OnOpenDialog 3".
std::vector<std::string> TakeProbeEvents(const QString& probe = "Probe");

} // namespace Test
