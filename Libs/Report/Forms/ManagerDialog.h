#pragma once

#include "Platform/Form.h"
#include "Report/Manager.h"

namespace Ui {
class ManagerDialog;
}

namespace FR {

/// Lists a manager's templates, to print, copy, edit and delete them. Shipped ones are never touched: editing one
/// makes a file of the user's that stands in its place until it is deleted.
class TManagerDialog : public TForm {
public:
    explicit TManagerDialog(CManager& manager);
    ~TManagerDialog() override;

private:
    /// Makes a button act on the chosen template.
    void SetCommand(QPushButton* button, const QString& icon, std::function<void(AJob&, const QString&)> command);
    void SetUpLanguages();
    void ListTemplates(const QString& chosen);
    void UpdateControls();
    const CReportName* Chosen() const;
    void Copy(AJob& job, const QString& report);
    void Delete(const AJob& job, const QString& report);

    std::unique_ptr<Ui::ManagerDialog> fUi;
    CManager& fManager;
    std::vector<CReportName> fReports;
};

} // namespace FR
