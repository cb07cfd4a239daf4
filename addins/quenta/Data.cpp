#include "addins/quenta/Data.h"

#include "AddIn/Framework/UserRights.h"
#include "AddIn/Framework/Utility/AddIn.h"
#include "Data/DataSet.h"
#include "Data/Field.h"
#include "Platform/Exception.h"
#include "Platform/Files.h"
#include "Platform/Form.h"
#include "Platform/Format.h"
#include "VXRO/AwClasses.h"
#include "addins/quenta/Dialogs.h"
#include "addins/quenta/Texts.h"

namespace Quenta {
namespace {

constexpr int kTestReport = 25;
constexpr int kTestReportTable = 7;
constexpr int kMaxTestKindLength = 50;
constexpr int kMaxComputerLength = 31;

const QString kPairCondition = "((F_TEST_KIND LIKE '%0701%' AND F_TEST_KIND LIKE '%0702%') OR "
                               "(F_TEST_KIND LIKE '%50678%' AND F_TEST_KIND LIKE '%50699%'))";
const QString kPairOrNoKindCondition = "((F_TEST_KIND LIKE '%0701%' AND F_TEST_KIND LIKE '%0702%') OR "
                                       "(F_TEST_KIND LIKE '%50678%' AND F_TEST_KIND LIKE '%50699%') OR "
                                       "(F_TEST_KIND IS NULL))";

QString LogTime() {
    return Platform::DateToStr(TDateTime::Now()) + ' ' + Platform::TimeToStr(TDateTime::Now());
}

QString Flag(bool value) {
    return value ? "TRUE" : "FALSE";
}

bool NamesAPair(const QString& testKind) {
    return (testKind.contains("0701") && testKind.contains("0702")) ||
           (testKind.contains("50678") && testKind.contains("50699"));
}

bool IsValidDate(double days) {
    if (days <= 0)
        return false;
    const TDateTime value(days);
    return Platform::ParseDateTime(Platform::DateToStr(value) + ' ' + Platform::TimeToStr(value)).has_value();
}

EModalResult Ask(const QString& text, unsigned icon) {
    return AW::AAddIn::Get().MessageBox(text, kMB_YesNo | icon);
}

void Warn(const QString& text) {
    AW::AAddIn::Get().MessageBox(text, kMB_Ok | kMB_IconWarning);
}

/// Enables the controls of a dataset again however the scope ends.
class CControlsDisabled {
public:
    explicit CControlsDisabled(TDataSet* dataSet) : fDataSet(dataSet) {
        if (fDataSet)
            fDataSet->DisableControls();
    }
    CControlsDisabled(const CControlsDisabled&) = delete;
    ~CControlsDisabled() {
        if (fDataSet)
            fDataSet->EnableControls();
    }

private:
    TDataSet* fDataSet;
};

} // namespace

const QString CData::kWithoutTimeStamp = "((RA_INSERT_TIMESTAMP IS NULL) AND " + kPairOrNoKindCondition + ")";

CData::CData(std::function<void(bool)> showChangeItem)
    : fLog(std::make_unique<AWU::CFileLogStream>()), fShowChangeItem(std::move(showChangeItem)) {}

CData::~CData() = default;

QString CData::NowStamp() {
    return QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
}

void CData::ReloadSettings() {
    fSettings.Load();
}

void CData::WriteLogLine(const QString& text) {
    fLog->Write('[' + LogTime() + "] " + text + "\r\n");
}

void CData::WriteStartMarker() {
    fLog->Write("---------------START----------------\r\n");
}

void CData::ShowChangeItem(bool show) const {
    if (fShowChangeItem)
        fShowChangeItem(show);
}

AW::CLST& CData::List() const {
    if (!fList)
        fList = std::make_unique<AW::CLST>(KW::kTD_TestReport);
    return *fList;
}

TDataSet* CData::ListDataSet() {
    TDataSet* dataSet = List().GetDataSet();
    return dataSet ? dataSet : GetMainDataSet(kTestReport);
}

bool CData::CheckRights() {
    QString missing;
    if (!HasPrivilege(kTestReport, 2))
        missing += Text(kIDS_NoUpdateRight);
    if (!AW::CUserRights().HasPrivilege("GLOBAL", "TESTING", 6, -1))
        missing += Text(kIDS_NoTestingRight);
    if (!HasPrivilege(kTestReport, 0))
        missing += Text(kIDS_NoVisibleRight);
    if (missing.isEmpty())
        return true;
    Warn(Text(kIDS_RightsHead) + missing + Text(kIDS_RightsTail));
    return false;
}

QString CData::BuildSeparationFilter(const QString& stamp) const {
    const QString reports = CCardo().GetWithoutTestKind() ? kPairOrNoKindCondition : kPairCondition;
    return "(" + reports + " AND (RA_INSERT_TIMESTAMP > '" + stamp + "' OR RA_INSERT_TIMESTAMP IS NULL))";
}

int CData::CountReportsWithoutTimeStamp() {
    // Asked first through the index of the stamps alone: where every report has its stamp, as after the first start,
    // the count is 0 without comparing a text, which would make the engine set up its collation for the start.
    const int count = GetDataCount("(RA_INSERT_TIMESTAMP IS NULL)") == 0 ? 0 : GetDataCount(kWithoutTimeStamp);
    WriteLogLine("count of TR without time stamp: " + QString::number(count));
    return count;
}

int CData::GetDataCount(const QString& filter) {
    try {
        return GetRecordCount2(kTestReport, filter);
    } catch (const Exception& error) {
        WriteLogLine("GetDataCount: Exception: " + Platform::MessageOf(error));
    } catch (...) {
        WriteLogLine("GetDataCount: Exception");
    }
    return 0;
}

int CData::CountReportsAfterImport(const QString& stamp) {
    RefreshKWTable(kTestReportTable);
    Refresh(kTestReport);
    RefreshList();
    const QString filter = BuildSeparationFilter(stamp);
    int count = GetDataCount(filter);
    for (int again = 0; again < 2 && count == 0; ++again) {
        RefreshKWTable(kTestReportTable);
        count = GetDataCount(filter);
    }
    // The cursor needs no reset here: the host's wait cursors end with their scopes.
    WriteLogLine("report count after import: " + QString::number(count));
    return count;
}

void CData::RefreshTimeStamp(const QString& stamp, const QString& filter) {
    const QString statement = "UPDATE TEST_REPORT SET RA_INSERT_TIMESTAMP = '" + stamp + "' WHERE " + filter;
    try {
        // Imports stamp every report they insert, so a filter other than that of the reports without a stamp is
        // asked for its own reports: otherwise the user's "leave them" would be forgotten.
        if ((filter == kWithoutTimeStamp ? CountReportsWithoutTimeStamp() : GetDataCount(filter)) == 0)
            return;
        ClearCaches();
        bool ok = false;
        if (StartTransaction()) {
            ok = ExecSQL(statement, true);
            ok = Commit() && ok;
        }
        WriteLogLine("refresh time stamp: " + Flag(ok));
        RefreshKWTable(kTestReportTable);
    } catch (const Exception& error) {
        Rollback();
        WriteLogLine("refresh time stamp Exception: " + Platform::MessageOf(error));
    } catch (...) {
        // Stamping is bookkeeping: a failure must not stop the user's work, and the log tells of it.
        Rollback();
        WriteLogLine("refresh time stamp: FALSE");
    }
}

CData::ERunResult CData::RunStandardsSeparation(const QString& stamp, bool ask, int answer) {
    ERunResult result = kRR_Nothing;
    fListForm = nullptr;
    ReloadSettings();
    try {
        WriteLogLine("value of TestReport-close: " + Flag(fListIdle));
        if (CountReportsAfterImport(stamp) > 0 && fListIdle) {
            WriteLogLine("test kind checked with success");
            const bool yes = ask ? Ask(Text(kIDS_RelabelNow), kMB_IconInformation) == kMR_Yes : answer == kMR_Yes;
            if (yes) {
                ShowChangeItem(true);
                fSeparationFilter = BuildSeparationFilter(stamp);
                SetSQLFilterOf(ListDataSet(), fSeparationFilter);
                fListIdle = false;
                fListForm = AW::AAddIn::GetFormOf(KW::kDLG_TestReport);
                fImportStamp = stamp;
                if (fListForm) {
                    const auto previous = fListForm->OnClose;
                    fListForm->OnClose = [this, previous](QObject* sender, ECloseAction& action) {
                        if (previous)
                            previous(sender, action);
                        if (action != kCA_None)
                            CheckOnListClose(fImportStamp, action);
                    };
                    const auto restore = qScopeGuard([this, previous] {
                        if (fListForm)
                            fListForm->OnClose = previous;
                    });
                    List().Refresh();
                    List().ShowModal();
                }
                ShowChangeItem(false);
                fListIdle = true;
                result = kRR_Narrowed;
            } else {
                result = kRR_Stamped;
                RefreshTimeStamp(stamp, BuildSeparationFilter(stamp));
            }
            RefreshList();
        }
    } catch (const Exception& error) {
        QString message = Platform::MessageOf(error);
        if (message.isEmpty())
            message = Text(kIDS_ErrorWithoutText);
        result = kRR_Failed;
        fListIdle = true;
        WriteLogLine("EXCEPTION: " + message);
        Warn("Quenta:\n" + message);
    }
    return result;
}

void CData::CheckOnListClose(const QString& stamp, ECloseAction& action) {
    const int count = CountReportsAfterImport(stamp);
    if (count >= 1 && !fListIdle) {
        if (Ask(Text(kIDS_ReportsLeft), kMB_IconInformation) == kMR_Yes) {
            RefreshTimeStamp(stamp, BuildSeparationFilter(stamp));
        } else {
            ChangeFilter();
            action = kCA_None; // The list stays open with the reports that are still concerned.
            return;
        }
    }
    fListIdle = true;
    SetSQLFilterOf(ListDataSet(), fFilterToRestore);
}

QString CData::GetCurrentListFilter() const {
    return !fListIdle ? List().GetSQLFilter() : QString();
}

void CData::ChangeFilter() {
    QString filter = GetCurrentListFilter();
    if (!filter.isEmpty()) {
        if (!fCustomerFilter.isEmpty())
            filter.replace(filter.indexOf(fCustomerFilter), fCustomerFilter.size(), QString());
        filter = filter.trimmed();
        if (filter.toUpper().startsWith("AND"))
            filter = filter.mid(3).trimmed();
        // In brackets, so that an OR of the user's keeps the reports outside the separation out.
        if (!filter.isEmpty() && !filter.contains(fSeparationFilter))
            filter = '(' + filter + ") AND " + fSeparationFilter;
    }
    if (filter.isEmpty())
        filter = fSeparationFilter;
    WriteLogLine("ChangeFilter: " + filter);
    SetListFilter(filter);
}

void CData::SetListFilter(const QString& filter) {
    SetSQLFilterOf(ListDataSet(), filter);
    RefreshList();
    RefreshKWTable(kTestReportTable);
}

void CData::RefreshList() {
    List().Refresh();
}

VXRO::AwCTestReport* CData::LoadTestReport(std::int64_t id) {
    try {
        AW::CRoKey key;
        key.AddInt64(id);
        return AW::As<VXRO::AwCTestReport>(LoadRecord(kTestReport, key, {0}));
    } catch (...) {
        // A report that cannot be read is one that is not there for the separation.
        return nullptr;
    }
}

void CData::CheckReportTestKind(std::int64_t id) {
    ReloadSettings();
    try {
        // The host names the stored report by its key; its list need not stand on that report, and may be closed.
        if (VXRO::AwCTestReport* report = LoadTestReport(id)) {
            const QString testKind = report->_GetTestKind();
            bool matched = NamesAPair(testKind);
            if (fSettings.GetWithoutTestKind() && !matched)
                matched = testKind.isEmpty();
            if (matched) {
                if (fSettings.GetShowDialogAfterTest() && !TDLG_Config::Run(false))
                    return;
                ReloadSettings();
                if (const QString label = fSettings.GetChosenLabel(); !label.isEmpty())
                    report->_SetTestKind(label);
                if (!report->Save(false)) {
                    const QString message = AW::AAddIn::GetLastErrorMessage();
                    WriteLogLine("ERROR: " + message);
                    Warn("Quenta:\n" + message);
                }
                fLog->Write('[' + LogTime() + "] " + "REMOTE\r\n" + QString::number(report->_GetReportId()) + " -> " +
                            report->_GetTestKind() + "\r\n");
            }
        }
    } catch (const std::exception& error) {
        // The test is stored; its label can still be changed in the list, so the user's work goes on.
        WriteLogLine("EXCEPTION: " + Platform::MessageOf(error));
    }
    RefreshKWTable(kTestReportTable);
}

void CData::ConfirmTestKindChange(QString text) {
    try {
        if (Ask(Text(kIDS_ConfirmBulkChange), kMB_IconWarning) != kMR_Yes)
            return;
        if (!text.isEmpty())
            CommitTestKindChange(text.left(kMaxTestKindLength));
    } catch (const std::exception&) {
        Warn("Die Art der Prüfung kann nicht geändert werden!");
    }
}

TDLG_PROGBAR& CData::Progress() {
    if (!fProgress)
        fProgress = std::make_unique<AWE::GAuto_FormCreator<TDLG_PROGBAR>>();
    return *fProgress->CreateForm();
}

void CData::CommitTestKindChange(const QString& text) {
    Commit();
    ClearCaches();
    if (!StartTransaction()) {
        Rollback();
        Warn(Text(kIDS_ErrorWithoutText));
        return;
    }
    const TDateTime now = TDateTime::Now();
    AW::CUserInfo user;
    AW::CUserRights().GetUserInfo(user);
    const QString computer = Platform::ComputerName().left(kMaxComputerLength);

    const AW::CLST list(KW::kTD_TestReport);
    int remaining = list.RecordCount();
    TDLG_PROGBAR& progress = Progress();
    TDataSet* rows = list.GetDataSet();
    try {
        const CControlsDisabled disabled(rows);
        progress.PrepareReportCount(remaining);
        progress.StartWithCursor();
        if (rows) {
            TField* idField = rows->FieldByName("REPORT_ID");
            for (rows->First(); !rows->Eof();) {
                if (VXRO::AwCTestReport* report = LoadTestReport(idField->AsLargeInt())) {
                    report->_SetTestKind(text);
                    report->_SetUpdateTimestamp(now.Days());
                    report->_SetUpdUser(user.UserName);
                    report->_SetUpdComputer(computer);
                    if (!IsValidDate(report->_GetInsertTimestamp()))
                        report->_SetInsertTimestamp(now.Days());
                    if (!report->Save(false))
                        Warn(AW::AAddIn::GetLastErrorMessage());
                }
                rows->Next();
                progress.StepReport(remaining);
                --remaining;
            }
        }
    } catch (const EProgressException&) {
        progress.Finish();
        Rollback();
        Warn(Text(kIDS_BulkChangeCancelled));
        return;
    } catch (const Exception& error) {
        progress.Finish();
        Rollback();
        WriteLogLine("ERROR: " + Platform::MessageOf(error));
        Warn(Text(kIDS_ErrorWithoutText));
        return;
    } catch (...) {
        // Passes on, but never leaves half a change for the next commit.
        progress.Finish();
        Rollback();
        throw;
    }
    const bool ok = Commit();
    if (!ok)
        Rollback();
    RefreshLookupDS(kTestReport);
    RefreshKWTable(kTestReportTable);
    WriteLogLine("COMMIT: " + Flag(ok));
    progress.Finish();
    if (!ok)
        Warn(Text(kIDS_ErrorWithoutText));
    RefreshList();
}

} // namespace Quenta
