#pragma once

#include "Platform/Form.h"

#include <memory>

class TDataSource;

namespace Ui {
class MV_DLG_Report;
}

/// One report of the device with its visual-inspection answers, written back on OK.
class TMV_DLG_Report : public TForm {
    Q_OBJECT
public:
    explicit TMV_DLG_Report(QObject* owner = nullptr);
    ~TMV_DLG_Report() override;

    /// Inspects the current report with the standard's test specification; true when it was confirmed and saved.
    bool Execute(const QString& standardKey);

protected:
    void FormShow() override;
    void FormHide() override;

private:
    void UpdateMemoButton();
    void Start();
    void ShowReportPage();
    void AskCurrent();
    void ClearMaintenance();
    void Confirm();

    std::unique_ptr<Ui::MV_DLG_Report> fUi;
    TDataSource* fDS_Report;
    TDataSource* fDS_ReportItem;
    TDataSource* fDS_FinalResult;
};
