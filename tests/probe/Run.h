#pragma once

#include <QVariantMap>

#include <functional>
#include <string>
#include <vector>

namespace Probe {

/// One run of a scenario: what the test hands in and gets back.
struct CRun {
    struct CFailure {
        const char* File;
        int Line;
        std::string Text;
    };

    /// The scenario's arguments, and its results.
    QVariantMap Values;
    /// Lets the test look or act in the middle of the scenario.
    std::function<void(const QString& step)> InHost;
    std::vector<CFailure> Failures;
};

} // namespace Probe
