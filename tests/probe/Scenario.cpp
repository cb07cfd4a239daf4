#include "tests/probe/Scenario.h"

#include <QScopedValueRollback>

namespace Probe {
namespace {

CRun* gRun = nullptr;

QMap<QString, TScenario>& Scenarios() {
    static QMap<QString, TScenario> scenarios;
    return scenarios;
}

} // namespace

bool AddScenario(const char* name, TScenario scenario) {
    if (Scenarios().contains(name))
        qFatal("Two scenarios are named %s", name);
    Scenarios()[name] = scenario;
    return true;
}

bool RunScenario(const QString& name, CRun& run) {
    const TScenario scenario = Scenarios().value(name);
    if (!scenario)
        return false;
    const QScopedValueRollback running(gRun, &run);
    scenario(run);
    return true;
}

bool Check(bool condition, const QString& text, std::source_location where) {
    if (condition)
        return true;
    if (!gRun)
        qFatal("%s:%u: %s", where.file_name(), where.line(), qPrintable(text));
    gRun->Failures.push_back({where.file_name(), static_cast<int>(where.line()), text.toStdString()});
    return false;
}

} // namespace Probe
