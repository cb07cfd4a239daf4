#pragma once

#include "BTL/FormCreator.h"
#include "Base/Tables/Base_DB.h"
#include "Model/TestDates.h"

#include <QDate>

namespace DEV {
class CTestReportManager;
}

/// The test reports. A new one comes from the test dialog alone. What the device's dates rest on cannot be changed
/// afterwards: such a report is deleted, which takes the dates back, and entered again.
class TDB_TestReport : public TBase_DB_CustOwner {
    Q_OBJECT
public:
    explicit TDB_TestReport(QObject* owner);
    ~TDB_TestReport() override;

    DEV::CTestReportManager& Reports();

    void AfterConstruction() override;
    /// Lets the user choose a device and test it.
    DB::TID DLG_InsertRecord(const QString& text = {}) override;
    bool IsRecordInsertable(TDataSet* dataSet) override;
    void BeforePost(TDataSet* dataSet) override;

private:
    VXRO::CTestDates::CDeletedReport fDeleted;
    std::unique_ptr<DEV::CTestReportManager> fReports;
};

extern BTL::GAuto_FormCreator<TDB_TestReport> gDB_TestReport;
