#pragma once

#include "AddIn/Framework/Proxy.h"
#include "AddIn/Interface/Functions/ReportManager.h"

namespace AW {

/// The templates of one of the host's report managers.
class AReportManager : public AProxy {
public:
    int GetTemplateCount() const { return Call<Fn::AReportManager::GetTemplateCount>(); }
    QString GetTemplateName(int index) const { return Call<Fn::AReportManager::GetTemplateName>(index); }
    bool TemplateExists(const QString& name) const { return Call<Fn::AReportManager::TemplateExists>(name); }
    bool PrintReport(const QString& name, bool preview) const {
        return Call<Fn::AReportManager::PrintReport>(name, preview);
    }
    /// The number of files written; -1 on failure, with the host's error.
    int ExportReport(const QString& name, const CExportSettings& settings, CExportResult* result = nullptr) const {
        return Call<Fn::AReportManager::ExportReport>(name, &settings, result);
    }

protected:
    using AProxy::AProxy;
};

/// The reports of test reports.
class CDeviceTestReportManager : public AReportManager {
public:
    CDeviceTestReportManager() : AReportManager(Fn::CDeviceTestReportManager::kClass, nullptr) {}

    /// Chooses the report of that key; 0 lets the user pick one.
    bool Prepare(std::int64_t report) const { return Call<Fn::CDeviceTestReportManager::Prepare2>(report); }
};

} // namespace AW
