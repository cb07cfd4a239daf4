#pragma once

#include "AddIn/Host/Link.h"
#include "AddIn/Interface/Functions/ReportManager.h"

#include <QPointer>
#include <QWidget>

namespace FR {
class CManager;
class CSQLJob;
} // namespace FR

namespace KW {

/// The templates of a report manager of the host, which the derived links choose. Without a manager there are no
/// templates, and what needs one raises.
class AReportManager : public ALink {
public:
    AReportManager(CAddIn* addIn, AW::AProxy* partner, FR::CManager* manager = nullptr);

    static void RegisterExportFunktions(CFunctionExportMap& map);

    void SetPrintModuleManager(FR::CManager* manager);
    int LoadTemplates();
    const QStringList& Templates() const { return fTemplates; }
    /// Raises without one.
    FR::CManager& Manager() const;

    QPointer<QWidget> Window;

private:
    QPointer<FR::CManager> fManager;
    /// Sorted, each once.
    QStringList fTemplates;
};

class CBarcodeReportManager : public AReportManager {
public:
    CBarcodeReportManager(CAddIn* addIn, AW::AProxy* partner);
    static void RegisterExportFunktions(CFunctionExportMap& map);
};

class CDeviceTestReportManager : public AReportManager {
public:
    CDeviceTestReportManager(CAddIn* addIn, AW::AProxy* partner);
    static void RegisterExportFunktions(CFunctionExportMap& map);
};

class CLSTReportManager : public AReportManager {
public:
    CLSTReportManager(CAddIn* addIn, AW::AProxy* partner);
    static void RegisterExportFunktions(CFunctionExportMap& map);

    bool SetTableDialog(ETableDialog table, int index);
};

/// The add-in's own templates in a folder of its choice.
class CSQLReportManager : public AReportManager {
public:
    CSQLReportManager(CAddIn* addIn, AW::AProxy* partner);
    ~CSQLReportManager() override;
    static void RegisterExportFunktions(CFunctionExportMap& map);

    void SetTemplatePath(const QString& path);
    void SetMacroVariable(int kind, const QString& value);

private:
    std::unique_ptr<FR::CManager> fOwnManager;
    FR::CSQLJob* fJob = nullptr;
};

} // namespace KW
