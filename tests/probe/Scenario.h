#pragma once

// Code that runs inside the probe add-in when a test calls `RunScenario("Name")`:
//
//     SCENARIO(Name) {
//         CHECK_EQ(AW::AAddIn::GetAppVersionNo(), run.Values["version"]);
//     }

#include "tests/probe/ProbeAddIn.h"
#include "tests/probe/Run.h"

#include <QDebug>

#include <source_location>

namespace Probe {

using TScenario = void (*)(CRun& run);

bool AddScenario(const char* name, TScenario scenario);
/// False when there is none of that name.
bool RunScenario(const QString& name, CRun& run);

/// Fails the running test unless the condition holds, and answers the condition.
bool Check(bool condition, const QString& text, std::source_location where = std::source_location::current());

template <class Actual, class Expected>
bool CheckEqual(const Actual& actual, const Expected& expected, const char* expression,
                std::source_location where = std::source_location::current()) {
    const auto show = [](const auto& value) {
        if constexpr (requires(QDebug out) { out << value; })
            return QDebug::toString(value);
        else
            return QString("(not printable)");
    };
    return actual == expected ||
           Check(false, QString("%1 is %2, expected %3").arg(expression, show(actual), show(expected)), where);
}

/// The message of the `Error` that leaves `work`; empty when there is none.
template <class Error = std::exception, class Work>
QString Thrown(Work&& work) {
    try {
        work();
    } catch (const Error& error) {
        return error.what();
    }
    return {};
}

} // namespace Probe

#define SCENARIO(Name)                                                                                                 \
    static void Scenario##Name(Probe::CRun& run);                                                                      \
    [[maybe_unused]] static const bool kAdded##Name = Probe::AddScenario(#Name, Scenario##Name);                       \
    static void Scenario##Name([[maybe_unused]] Probe::CRun& run)

#define CHECK(...) Probe::Check(static_cast<bool>(__VA_ARGS__), "Not true: " #__VA_ARGS__)
#define CHECK_EQ(actual, ...) Probe::CheckEqual(actual, __VA_ARGS__, #actual)
/// Ends the scenario when the check fails.
#define REQUIRE(...)                                                                                                   \
    if (!CHECK(__VA_ARGS__))                                                                                           \
    return
