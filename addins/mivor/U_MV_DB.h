#pragma once

#include "Data/MemTable.h"
#include "Platform/Form.h"
#include "VXRO/AwClasses.h"

#include <map>

class TDataSource;

/// The data of the visual inspection of one device's test reports: the device's reports, the work steps of the chosen
/// test specification with their expected answers, and the answers that the current report holds or is given. Nothing
/// reaches the host before `Save`.
class TMV_DB : public TDataModule {
    Q_OBJECT
public:
    explicit TMV_DB(QObject* owner = nullptr);
    ~TMV_DB() override;

    /// The module of the run of the device dialog; null outside it.
    static TMV_DB* Current();
    static void SetCurrent(TMV_DB* module);

    /// Takes the host's device list and reads the current device's reports.
    void Open();
    void Close();
    /// The reports of the current device; none without one.
    void LoadReports();
    /// The work steps of the standard's test specification, and the current report's answers to them.
    void LoadTestSpec(const QString& standardKey);
    void BuildReportItems();
    /// Every given answer becomes the expected one.
    void SetAllOk();
    /// Writes the report row and its answers in one transaction. On a failure nothing is kept, the reason is shown,
    /// and false comes back with the tables as they were, the report row still in its edit.
    bool Save();
    void CancelReport();
    /// Whether the user may write the answers into a report; if not, and `tell`, the host says which right is missing.
    bool MayAnswer(bool tell);
    /// The memo of the current answer's work step; empty when it has none.
    QByteArray GetWorkStepMemo();

    TMemTable& Report() { return fReport; }
    TMemTable& ReportItems() { return fReportItem; }
    TMemTable& TestSpec() { return fTestSpec; }
    TMemTable& Results() { return fLU_Results; }
    TDataSet* Devices() const { return fDevices; }
    TDataSet* FinalResults() const { return fFinalResults; }
    TDataSource* DeviceDataSource() const { return fDeviceDataSource; }

    /// The result code of an answer: 1 where an answer does not apply, else 2 when it is the expected one, else 3.
    static int TestResult(int expected, int given);

private:
    void FindReportItem();
    /// The report row and its answers, written inside the open transaction; the message to show after a refusal.
    QString WriteReport(AW::CAddedItems& added);
    /// The report items and their results; false after a refusal.
    bool WriteItems(QString& reason, AW::CAddedItems& added);

    VXRO::AwCDatabase fDatabase;
    TMemTable fLU_Results;
    TMemTable fTestSpec;
    TMemTable fReportItem;
    TMemTable fReport;
    TDataSource* fDeviceDataSource;
    /// The host's, borrowed while open.
    TDataSet* fDevices = nullptr;
    TDataSet* fFinalResults = nullptr;
    VXRO::AwCTestReportItemList* fItems = nullptr;
    /// The work step and question of each row of the specification, by its K_ID.
    std::map<std::int64_t, std::pair<QString, QString>> fSteps;
};
