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

/// The labels with barcodes. The host's label job takes the records, which it numbers as the add-in says.
class CBarcodeReportManager : public AReportManager {
public:
    CBarcodeReportManager() : AReportManager(Fn::CBarcodeReportManager::kClass, nullptr) {}

    void OpenDataSet() const { Call<Fn::CBarcodeReportManager::OpenDataSet>(); }
    void AddRecord(int number) const { Call<Fn::CBarcodeReportManager::AddRecord1>(number); }
    void AddRecord(int number, const QString& code) const { Call<Fn::CBarcodeReportManager::AddRecord2>(number, code); }
    void AddRecord(int number, const QString& code, const QString& text) const {
        Call<Fn::CBarcodeReportManager::AddRecord3>(number, code, text);
    }
};

/// The reports of a host list.
class CLSTReportManager : public AReportManager {
public:
    CLSTReportManager() : AReportManager(Fn::CLSTReportManager::kClass, nullptr) {}

    /// False, without templates, for a table that has no list.
    bool SetTableDialog(KW::ETableDialog table, int index = 0) const {
        return Call<Fn::CLSTReportManager::SetTableDialog>(table, index);
    }
};

/// The add-in's own SQL report templates, in a folder of their own.
class CSQLReportManager : public AReportManager {
public:
    enum EMacroVariable { kMV_Text1 = 0, kMV_Text2 = 1, kMV_Filter = 2, kMV_Sorting = 3 };

    CSQLReportManager() : AReportManager(Fn::CSQLReportManager::kClass, nullptr) {}

    /// A relative path is a folder below the user's report folder's "FR_AddIns", made when missing. The templates are
    /// read from the first folder only.
    void SetTemplatePath(const QString& path) const { Call<Fn::CSQLReportManager::SetTemplatePath>(path); }
    /// Changes nothing before `SetTemplatePath`.
    void SetMacroVariable(int kind, const QString& value) const {
        Call<Fn::CSQLReportManager::SetMacroVariable>(kind, value);
    }
};

} // namespace AW
