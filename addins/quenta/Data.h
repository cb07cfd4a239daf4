#pragma once

#include "AddIn/Framework/FormCreator.h"
#include "AddIn/Framework/List.h"
#include "AddIn/Framework/RoDatabase.h"
#include "AddIn/Framework/Utility/FileLogStream.h"
#include "addins/quenta/Cardo.h"
#include "addins/quenta/DLG_PROGBAR.h"

#include <functional>
#include <memory>

namespace VXRO {
class AwCTestReport;
}

namespace Quenta {

/// The separation of the standards in test reports: which reports name both halves of a pair, since when they
/// count as imported, the narrowing of the host's test-report list to them, and the change of their test kind, one
/// after a test or all of the list at once. Every step leaves a line in the add-in's log.
///
/// A stamp is a moment in whole seconds, written as "yyyy-MM-dd HH:mm:ss", the form that the database reads
/// whatever the locale.
class CData : public VXRO::AwCDatabase {
public:
    /// A run of the separation: nothing done, list narrowed, reports stamped instead, failed.
    enum ERunResult { kRR_Nothing = -1, kRR_Narrowed = 0, kRR_Stamped = 1, kRR_Failed = 2 };

    /// Every report that names a pair, or has no test kind, and has no insert stamp.
    static const QString kWithoutTimeStamp;

    /// `showChangeItem` shows or hides the add-in's menu item on the test-report list.
    explicit CData(std::function<void(bool)> showChangeItem);
    ~CData() override;

    /// Now, as a stamp.
    static QString NowStamp();

    void ReloadSettings();
    const CCardo& Settings() const { return fSettings; }

    /// "[now] text", and a line end.
    void WriteLogLine(const QString& text);
    void WriteStartMarker();

    /// Warns and answers false when the user may not see or change test reports, or may not test.
    bool CheckRights();

    QString BuildSeparationFilter(const QString& stamp) const;
    int CountReportsWithoutTimeStamp();
    /// 0 also when the host fails; the failure is logged.
    int GetDataCount(const QString& filter);
    /// Asks up to three times, since the host may still be storing the import.
    int CountReportsAfterImport(const QString& stamp);
    /// Marks the reports of the filter as old with the stamp, but only while there are reports without a stamp at
    /// all. A failure is only logged.
    void RefreshTimeStamp(const QString& stamp, const QString& filter);

    /// Asks whether the reports of the import are to be relabelled now (unless the answer was given: 6 is Yes),
    /// and shows the test-report list narrowed to them, or stamps them as old.
    ERunResult RunStandardsSeparation(const QString& stamp, bool ask, int answer);

    QString GetCurrentListFilter() const;
    /// Narrows what the list shows now to the reports concerned.
    void ChangeFilter();
    void SetListFilter(const QString& filter);
    void RefreshList();
    /// The device list's customer condition, to be taken out of the list's filter.
    void SetCustomerFilter(const QString& condition) { fCustomerFilter = condition; }
    QString GetSeparationFilter() const { return fSeparationFilter; }

    /// Null when there is none, or the host fails.
    VXRO::AwCTestReport* LoadTestReport(std::int64_t id);
    /// Relabels the report that a test has just stored, when it names a pair.
    void CheckReportTestKind(std::int64_t id);
    /// Asks, and gives every report of the test-report list this test kind, all in one transaction.
    void ConfirmTestKindChange(QString text);
    void CommitTestKindChange(const QString& text);

    bool IsListIdle() const { return fListIdle; }
    void SetListIdle(bool idle) { fListIdle = idle; }

private:
    void CheckOnListClose(const QString& stamp, ECloseAction& action);
    void ShowChangeItem(bool show) const;
    /// The dataset that the test-report list shows.
    TDataSet* ListDataSet();
    /// The proxy of the test-report list, made on the first call: binding it has the host build the list.
    AW::CLST& List() const;
    TDLG_PROGBAR& Progress();

    CCardo fSettings;
    std::unique_ptr<AWU::CFileLogStream> fLog;
    QString fSeparationFilter = "0";
    bool fListIdle = true;
    mutable std::unique_ptr<AW::CLST> fList;
    QString fFilterToRestore;
    TForm* fListForm = nullptr;
    QString fImportStamp;
    QString fCustomerFilter;
    std::unique_ptr<AWE::GAuto_FormCreator<TDLG_PROGBAR>> fProgress;
    std::function<void(bool)> fShowChangeItem;
};

} // namespace Quenta
