#include "addins/rundo/Refresher.h"

#include "BTL/Assert.h"
#include "BTL/Controls/ProgressDialog.h"
#include "BTL/Cursor.h"
#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "Base/Tables/Base_DB.h"
#include "DB/Database.h"
#include "Platform/Application.h"
#include "Platform/Events.h"
#include "Platform/Exception.h"
#include "Platform/MessageBox.h"
#include "addins/rundo/DLG_DatePicker.h"
#include "addins/rundo/DM_ATable.h"
#include "addins/rundo/DM_Query.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Texts.h"

#include <QScopeGuard>

namespace P_RU {
namespace {

/// Devices out of service take part in no batch.
const QString kInService = "(STATUS is NULL or STATUS <> 14)";
/// From this many devices on a batch shows its progress.
constexpr int kProgressFrom = 26;

// The steps look a device's reports and due dates up by the device's key alone. A column written with "+ 0" keeps the
// engine from also walking an index over those of all devices (the reports by date, the many without a due date, the
// due dates in the order of their keys), which would make each device's lookup the slower the more devices there are.

bool IsKey(DB::TID id) {
    return id != -1 && id != 0;
}

/// The hazard classes that have columns of intervals.
bool HasColumns(int hazardClass) {
    return hazardClass >= 0 && hazardClass <= 7;
}

/// The answers to the recalculation's questions in message boxes, and its mends in the host's record dialogs.
class CDateDialogs final : public IDateQuestions {
public:
    bool KeepCheckedPart() override {
        return Platform::MessageBox(Text(600000606), {}, kMB_YesNo | kMB_IconWarning) == kMR_Yes;
    }
    EAnswer DueDateWithoutTask(bool deviceDialogEditing) override {
        if (deviceDialogEditing) {
            Platform::MessageBox(Text(600000499), {}, kMB_Ok | kMB_IconError);
            return kA_Ignore;
        }
        return Answer(Platform::MessageBox(Text(600000500), {}, kMB_OkCancelIgnore | kMB_IconError));
    }
    EAnswer KindWithoutTask(const QString& kind, const QString& type) override {
        return Answer(Platform::MessageBox(Host().IDS(600000501, kind, type), {}, kMB_OkCancelIgnore | kMB_IconError));
    }
    bool TaskWithoutUnit(const QString& task, const QString& hazardClass) override {
        return Platform::MessageBox(Host().IDS(600000519, task, hazardClass), {}, kMB_OkCancel | kMB_IconError) ==
               kMR_Ok;
    }
    bool TypeWithoutInterval(const QString& type, const QString& hazardClass, bool unit) override {
        return Platform::MessageBox(Host().IDS(unit ? 600000518 : 600000517, type, hazardClass), {},
                                    kMB_OkCancel | kMB_IconError) == kMR_Ok;
    }
    DB::TID ChooseTask() override {
        const DB::TID task = Host().ChooseRecord(KW::kTD_Task);
        return IsKey(task) ? task : -1;
    }
    bool EditTask(DB::TID task) override { return Edit(KW::kTD_Task, task); }
    bool EditDeviceType(DB::TID type) override { return Edit(KW::kTD_DevType, type); }
    void EditDevice(DB::TID device) override {
        if (Host().LocateRecord(KW::kTD_Device, device))
            Host().EditRecord(KW::kTD_Device, "");
    }

private:
    /// Retry mends, Ignore goes on, Abort cancels the run.
    static EAnswer Answer(EModalResult result) {
        switch (result) {
        case kMR_Ok:
            return kA_Mend;
        case kMR_Ignore:
            return kA_Ignore;
        default:
            return kA_Cancel;
        }
    }
    static bool Edit(KW::ETableDialog table, DB::TID id) {
        return Host().LocateRecord(table, id) && Host().EditRecord(table, "fTS_Interval");
    }
};

} // namespace

IDateQuestions& DateDialogs() {
    static CDateDialogs dialogs;
    return dialogs;
}

int ToDateIntervalUnit(int stored) {
    return stored == -1 || (stored >= 1 && stored <= 6) ? stored : 0;
}

CRefresher::CRefresher(QString filter, TDM_Query* query, IDateQuestions* questions)
    : fQuery(query),
      fOwnsQuery(query == nullptr),
      fRules{VX::COptions::Values.ForceCalcNextTestDateInDev},
      fFilter(std::move(filter)),
      fQuestions(questions ? *questions : DateDialogs()) {}

CRefresher::~CRefresher() {
    Platform::Guard([this] { fPhase.reset(); });
    if (fOwnsQuery)
        delete std::exchange(fQuery, nullptr);
}

void CRefresher::SetProgressDialog(BTL::CProgressDialog* progress) {
    fProgress = progress;
    if (fProgress)
        fProgress->setOnUserCancel([this](QObject*) { fCancelled = true; });
}

QString CRefresher::BatchCondition() const {
    return fFilter.isEmpty() ? kInService : "(" + fFilter + ") AND " + kInService;
}

QString CRefresher::ClassColumn(const char* prefix, int hazardClass) {
    return HasColumns(hazardClass) ? QString(prefix) + QString::number(hazardClass) : QString();
}

std::pair<int, DB::TID> CRefresher::ClassAndType(DB::TID device) {
    if (fDevice && fDevice->Id == device)
        return {fDevice->HazardClass, fDevice->Type};
    auto rows =
        fQuery->OpenCursor("select F_HAZARD_CLASS, TYPE_ID from DEVICE where DEV_ID = ?", std::array{Variant(device)});
    if (!rows.Next())
        return {0, -1};
    return {rows[0].ToInt(), rows[1].IsNull() ? -1 : rows[1].ToInt64()};
}

QString CRefresher::IntervalColumns(const char* alias, int hazardClass) {
    if (!HasColumns(hazardClass))
        return "cast(null as integer), cast(null as integer)";
    return QString("%1.%2, %1.%3")
        .arg(alias, ClassColumn("F_INTERVAL_", hazardClass), ClassColumn("F_INTERVAL_UNIT_", hazardClass));
}

std::pair<Variant, Variant> CRefresher::IntervalOf(const char* table, const char* key, DB::TID id, int hazardClass) {
    if (!HasColumns(hazardClass))
        return {};
    auto rows = fQuery->OpenCursor(
        QString("select %1 from %2 R where R.%3 = ?").arg(IntervalColumns("R", hazardClass), table, key),
        std::array{Variant(id)});
    if (!rows.Next())
        return {};
    return {rows[0], rows[1]};
}

std::optional<CRefresher::CDevice> CRefresher::ReadDevice(DB::TID device) {
    // The type's interval of the device's class, in one text for all classes.
    const auto ofClass = [](const char* prefix) {
        QString cases;
        for (int hazardClass = 0; hazardClass <= 7; ++hazardClass)
            cases += QString(", %1, T.%2").arg(hazardClass).arg(ClassColumn(prefix, hazardClass));
        return QString("decode(coalesce(D.F_HAZARD_CLASS, 0)%1)").arg(cases);
    };
    // The latest passed test of its due dates and of its standard tests, and the latest report of each where it failed.
    const auto passed = [](const char* ofKind) {
        return QString("(select max(TEST_DATE + 0) from TEST_REPORT where DEV_ID = D.DEV_ID and K_DUE_DATE_ID + 0 %1 "
                       "and FINAL_RSLT = 0)")
            .arg(ofKind);
    };
    const auto failed = [](const char* ofKind) {
        return QString("(select first 1 iif(FINAL_RSLT is distinct from 0, TEST_DATE, null) from TEST_REPORT where "
                       "DEV_ID = D.DEV_ID and K_DUE_DATE_ID + 0 %1 order by TEST_DATE + 0 desc, REPORT_ID + 0 desc)")
            .arg(ofKind);
    };
    static const QString select =
        QString("select D.F_HAZARD_CLASS, D.TYPE_ID, D.LAST_SAFETY_TEST, D.NEXT_SAFETY_TEST, D.F_LAST_STANDARD_TEST, "
                "D.F_NEXT_STANDARD_TEST, D.F_STATUS_OF_STANDARD_TEST, iif(exists (select * from TD_DUE_DATE where "
                "K_OWNER_ID = D.DEV_ID), 1, 0), %1, %2, T.TEST_INTERVAL, %3, %4, iif(exists (select * from "
                "TD_TASK_LIST where K_DEV_TYPE_ID = coalesce(D.TYPE_ID, -1) and F_ENABLED = 1), 1, 0), %5, %6 from "
                "DEVICE D left join DEV_TYPE T on T.TYPE_ID = coalesce(D.TYPE_ID, -1) where D.DEV_ID = ?")
            .arg(passed("is not NULL"), passed("is NULL"), ofClass("F_INTERVAL_"), ofClass("F_INTERVAL_UNIT_"),
                 failed("is not NULL"), failed("is NULL"));
    auto rows = fQuery->OpenCursor(select, std::array{Variant(device)});
    if (!rows.Next())
        return std::nullopt;
    CDevice read{.Id = device,
                 .HazardClass = rows[0].ToInt(),
                 .Type = rows[1].IsNull() ? -1 : rows[1].ToInt64(),
                 .TypeKey = rows[1],
                 .Stored = {rows[2].ToDate(), rows[3].ToDate(), rows[4].ToDate(), rows[5].ToDate()},
                 .Dates = {},
                 .StandardStatus = rows[6].ToInt(),
                 .HasDueDates = rows[7].ToInt() != 0,
                 .PassedDueDateTest = rows[8].ToDate(),
                 .PassedStandardTest = rows[9].ToDate(),
                 .TypeInterval = rows[11],
                 .TypeUnit = rows[12],
                 .TestInterval = rows[10].ToInt(),
                 .TypeHasEnabledTask = rows[13].ToInt() != 0,
                 .FailedDueDateTest = rows[14].ToDate(),
                 .FailedStandardTest = rows[15].ToDate(),
                 .DueDates = std::nullopt};
    read.Dates = read.Stored;
    return read;
}

void CRefresher::WriteDevice(const CDevice& device) {
    std::vector<std::pair<const char*, Variant>> changed;
    const auto compare = [&](const char* column, QDate stored, QDate date) {
        if (date != stored)
            changed.emplace_back(column, Variant(date));
    };
    compare("LAST_SAFETY_TEST", device.Stored.LastSafety, device.Dates.LastSafety);
    compare("NEXT_SAFETY_TEST", device.Stored.NextSafety, device.Dates.NextSafety);
    compare("F_LAST_STANDARD_TEST", device.Stored.LastStandard, device.Dates.LastStandard);
    compare("F_NEXT_STANDARD_TEST", device.Stored.NextStandard, device.Dates.NextStandard);
    Write("DEVICE", "DEV_ID", device.Id, changed);
}

void CRefresher::OnDevice(DB::TID device, const std::function<void(CDevice&)>& step) {
    if (fDevice && fDevice->Id == device) {
        step(*fDevice);
        return;
    }
    std::optional<CDevice> outer = std::exchange(fDevice, ReadDevice(device));
    const auto restore = qScopeGuard([&] { fDevice = std::move(outer); });
    if (!fDevice)
        return;
    step(*fDevice);
    WriteDevice(*fDevice);
}

std::vector<CRefresher::CDueDate>& CRefresher::DueDatesOf(CDevice& device) {
    if (!device.DueDates) {
        device.DueDates.emplace();
        const auto* sql = R"(
            select U.K_ID, U.F_DATE, U.F_LAST_DATE, U.F_STATUS, U.F_TASK_KIND_ACTIVE, U.K_TASK_ID, U.K_TASK_KIND_ID,
                   (select max(TEST_DATE) from TEST_REPORT where K_DUE_DATE_ID = U.K_ID and FINAL_RSLT = 0
                    group by K_DUE_DATE_ID),
                   (select first 1 iif(FINAL_RSLT is distinct from 0, TEST_DATE, null) from TEST_REPORT where
                    K_DUE_DATE_ID = U.K_ID order by TEST_DATE + 0 desc, REPORT_ID + 0 desc)
            from TD_DUE_DATE U where U.K_OWNER_ID = ?)";
        for (auto rows = fQuery->OpenCursor(sql, std::array{Variant(device.Id)}); rows.Next();)
            device.DueDates->push_back({rows[0].ToInt64(), rows[1].ToDate(), rows[2].ToDate(), rows[3], rows[4],
                                        rows[5], rows[6], rows[7].ToDate(), rows[8].ToDate()});
    }
    return *device.DueDates;
}

void CRefresher::Write(const char* table, const char* key, DB::TID id,
                       const std::vector<std::pair<const char*, Variant>>& columns) {
    if (columns.empty())
        return;
    QString assigned;
    QString changed;
    std::vector<Variant> params;
    params.reserve(2 * columns.size() + 1);
    for (const auto& [column, value] : columns) {
        assigned += QString(assigned.isEmpty() ? "%1 = ?" : ", %1 = ?").arg(column);
        changed += QString(changed.isEmpty() ? "%1 is distinct from ?" : " or %1 is distinct from ?").arg(column);
        params.push_back(value);
    }
    params.emplace_back(id);
    for (const auto& column : columns)
        params.push_back(column.second);
    // Only a row that changes is written, and stamped as a record's save stamps it.
    fQuery->ExecSQL(QString("update %1 set %2%3 where %4 = ? and (%5)")
                        .arg(table, assigned, ::TDM_ATable::StampsOf(table), key, changed),
                    params);
}

void CRefresher::BeginPhase() {
    if (fOwnsQuery)
        fQuery->Begin();
    else
        fPhase = std::make_unique<DB::CTransaction>(fQuery->Connection());
}

void CRefresher::CommitPhase() {
    if (fOwnsQuery)
        fQuery->Commit();
    else if (fPhase)
        std::exchange(fPhase, nullptr)->Commit();
}

void CRefresher::RollbackPhase() {
    if (fOwnsQuery)
        fQuery->Rollback();
    else if (fPhase)
        std::exchange(fPhase, nullptr)->Rollback();
}

void CRefresher::SetProgressText(const QString& text) {
    if (fProgress)
        fProgress->setText2(text);
}

void CRefresher::SetProgressTitle(const QString& text) {
    if (fProgress)
        fProgress->setText1(text);
}

bool CRefresher::UserCancelled() {
    if (fProgress && fProgress->getUserCancel())
        fCancelled = true;
    return fCancelled;
}

template <class F>
auto CRefresher::Asking(F ask) {
    const bool shown = fProgress && fProgress->Form().isVisible();
    if (shown)
        fProgress->Form().hide();
    const auto show = qScopeGuard([&] {
        if (shown)
            fProgress->Form().show();
    });
    return ask();
}

void CRefresher::ReloadHostLists() const {
    for (const KW::ETableDialog list : {KW::kTD_DevType, KW::kTD_DueDate, KW::kTD_TestReport})
        Host().Refresh(list);
    if (!fDeviceDialogEditing)
        Host().Refresh(KW::kTD_Device);
}

bool CRefresher::RefreshCurrentDevice(DB::TID deviceID) {
    UTL::Assert(IsKey(deviceID), "CRefresher (Z.45): Fehlender Primärschlüssel des Arbeitsmittels!");
    TDataSet* devices = Host().GetDataSet(KW::kTD_Device);
    UTL::Assert(!devices || devices->State() == kDS_Browse,
                "CRefresher (Z.45): Datenmenge \"Arbeitsmittel\" im falschen Status!");
    fCancelled = false;
    fKept = false;
    fDeviceDialogEditing = Module().DeviceDLG_Open();
    if (fOwnsQuery)
        fQuery = new TDM_Query;
    const auto end = qScopeGuard([&] {
        Platform::Guard([&] { CommitPhase(); });
        if (fOwnsQuery)
            delete std::exchange(fQuery, nullptr);
        ReloadHostLists();
    });
    {
        const DB::CDisableControls quiet(devices);
        BeginPhase();
        SetProgressTitle(Text(800000100));
        SetProgressText({});
        Log(Text(800000100));
        RecalculateDevice(deviceID);
    }
    return !fCancelled;
}

bool CRefresher::Execute() {
    fCancelled = false;
    fKept = false;
    TDataSet* devices = Host().GetDataSet(KW::kTD_Device);
    const bool editing = devices && devices->IsEditing();
    const DB::TID current = devices && devices->IsActive() && !devices->IsEmpty() ? DB::GetID(devices, "DEV_ID") : 0;
    fDeviceDialogEditing = Module().DeviceDLG_Open();
    {
        const DB::CDisableControls quiet(devices);
        if (editing)
            devices->Post();
        if (fOwnsQuery)
            fQuery = new TDM_Query;
        const auto end = qScopeGuard([&] {
            if (fOwnsQuery) {
                Platform::Guard([&] { fQuery->Finish(); });
                delete std::exchange(fQuery, nullptr);
            }
        });
        SetProgressTitle(Text(800000100));
        SetProgressText({});
        RefreshDevices();
    }
    ReloadHostLists();
    // The list stands where it stood; when it cannot, the user finds the row again.
    Platform::Guard([&] {
        if (devices && current != 0 && devices->IsActive() && devices->Locate("DEV_ID", current) && editing)
            devices->Edit();
    });
    return !fCancelled;
}

void CRefresher::RefreshDevices() {
    const BTL::CHourGlassCursorSQLWait wait;
    int count = 0;
    if (fQuery->GetDeviceCount() > 0) {
        fQuery->First();
        count = fQuery->GetDeviceCount();
    } else {
        count = fQuery->LoadDeviceKeys(BatchCondition());
    }
    if (count >= kProgressFrom) {
        fProgressStep = count <= 1000 ? 10 : 100;
        if (!fProgress) {
            fOwnProgress = std::make_unique<BTL::CProgressDialog>();
            SetProgressDialog(fOwnProgress.get());
        }
        fProgress->Prepare(count, false, true, Text(400000001), Text(800000100), QString::number(count));
        fProgress->Start();
    }
    const auto stop = qScopeGuard([&] {
        if (fProgress)
            fProgress->Stop();
    });
    try {
        BeginPhase();
        Log(Text(800000101));
        SetProgressTitle(Text(800000101));
        for (int left = count; !fQuery->Eof() && !UserCancelled(); fQuery->Next()) {
            CheckDevice(fQuery->GetDeviceKey().toLongLong());
            if (fProgress && --left % fProgressStep == 0) {
                SetProgressText(QString::number(left));
                fProgress->IncPosition(fProgressStep);
            }
        }
        if (UserCancelled()) {
            if (Asking([&] { return fQuestions.KeepCheckedPart(); })) {
                fKept = true;
                Log(Text(800000102));
                SetProgressTitle(Text(800000102));
                SetProgressText(Text(800000107));
                CommitPhase();
                Log(Text(800000107));
                SetProgressText(Text(800000100));
                Log(Text(800000100));
                Host().UpdateAllDevDueDates(false);
            } else {
                SetProgressTitle(Text(800000104));
                SetProgressText({});
                Log(Text(800000104));
                RollbackPhase();
            }
            fQuery->ClearDeviceKeys();
            return;
        }
        SetProgressText(Text(800000107));
        Log(Text(800000107));
        CommitPhase();
        if (fProgress) {
            SetProgressTitle(Text(800000103));
            fProgress->setPosition(0);
            fProgress->setMax(count);
            SetProgressText(QString::number(count));
        }
        Log(Text(800000103));

        fQuery->First();
        BeginPhase();
        for (int left = count; !fQuery->Eof() && !UserCancelled(); fQuery->Next()) {
            RecalculateSteps(fQuery->GetDeviceKey().toLongLong());
            if (fProgress && --left % 10 == 0) {
                SetProgressText(QString::number(left));
                fProgress->IncPosition(10);
            }
        }
        fQuery->ClearDeviceKeys();
        if (UserCancelled()) {
            SetProgressTitle(Text(800000104));
            SetProgressText({});
            Log(Text(800000104));
            RollbackPhase();
        } else {
            SetProgressText(Text(800000107));
            Log(Text(800000107));
            CommitPhase();
        }
    } catch (...) {
        SetProgressTitle(Text(800000104));
        SetProgressText({});
        Log(Text(800000104));
        Platform::Guard([&] { RollbackPhase(); });
        fQuery->ClearDeviceKeys();
        throw;
    }
}

bool CRefresher::RecalculateDevice(DB::TID device) {
    const BTL::CHourGlassCursorSQLWait wait;
    const auto close = qScopeGuard([&] { fQuery->CloseDeviceQuery(); });
    try {
        if (CheckDevice(device) && !fCancelled) {
            RecalculateSteps(device);
            Log(" Saved.");
        }
    } catch (...) {
        Log(" Rollback.");
        Platform::Guard([&] { RollbackPhase(); });
        throw;
    }
    return !fCancelled;
}

void CRefresher::RecalculateSteps(DB::TID device) {
    OnDevice(device, [&](CDevice&) {
        UpdateLastSafetyTest(device);
        UpdateDueDates(device);
        UpdateLastStandardTest(device);
        UpdateSafetyTestFromStandardTest(device);
        UpdateStandardTestReport(device);
        UpdateTaskTestReports(device);
        UpdateNextSafetyTest(device);
    });
}

bool CRefresher::CheckDevice(DB::TID device) {
    int hazardClass = 0;
    DB::TID type = -1;
    bool hasDueDates = false;
    {
        auto rows = fQuery->OpenCursor("select LAST_SAFETY_TEST, F_HAZARD_CLASS, TYPE_ID, iif(exists (select * from "
                                       "TD_DUE_DATE where K_OWNER_ID = DEV_ID), 1, 0) from DEVICE where DEV_ID = ?",
                                       std::array{Variant(device)});
        if (!rows.Next() || rows[0].IsNull())
            return true;
        hazardClass = rows[1].ToInt();
        type = rows[2].IsNull() ? -1 : rows[2].ToInt64();
        hasDueDates = rows[3].ToInt() != 0;
    }
    if (!IsKey(type))
        return true;
    if (!hasDueDates)
        return GetDeviceTypeIntervalUnit(type, hazardClass) > 0;
    return SyncTaskList(device);
}

bool CRefresher::SyncTaskList(DB::TID device) {
    struct CDue {
        bool KindActive;
        Variant Kind, Task;
    };
    std::vector<CDue> dues;
    for (auto rows = fQuery->OpenCursor("select F_TASK_KIND_ACTIVE, K_TASK_KIND_ID, K_TASK_ID from TD_DUE_DATE where "
                                        "K_OWNER_ID = ? order by K_ID + 0",
                                        std::array{Variant(device)});
         rows.Next();)
        dues.push_back({rows[0].ToInt() != 0, rows[1], rows[2]});
    const auto [hazardClass, type] = ClassAndType(device);
    for (const CDue& due : dues) {
        if (fCancelled)
            return false;
        DB::TID kind = -1;
        DB::TID task = -1;
        if (due.KindActive && !due.Kind.IsNull()) {
            kind = due.Kind.ToInt64();
            task =
                fQuery
                    ->GetValue("select first 1 TL.K_TASK_ID from TD_TASK_LIST TL where TL.K_DEV_TYPE_ID = ? and "
                               "exists (select T.K_ID from TD_TASK T where T.K_ID = TL.K_TASK_ID and T.K_KIND_ID = ?) "
                               "order by TL.F_ITEM_NO, TL.K_ID",
                               std::array{Variant(type), Variant(kind)})
                    .ToInt64();
        } else if (!due.KindActive && !due.Task.IsNull()) {
            task = due.Task.ToInt64();
            const Variant taskKind =
                fQuery->GetValue("select K_KIND_ID from TD_TASK where K_ID = ?", std::array{Variant(task)});
            kind = taskKind.IsNull() ? -1 : taskKind.ToInt64();
        }
        if (IsKey(task)) {
            if (ReportMissingTaskInterval(task, hazardClass) > 0)
                return true;
            continue;
        }
        IDateQuestions::EAnswer answer = IDateQuestions::kA_Ignore;
        if (IsKey(kind)) {
            const QString kindName =
                fQuery->GetValue("select F_DSGN from TD_TASK_KIND where K_ID = ?", std::array{Variant(kind)})
                    .ToString();
            const QString typeName =
                fQuery->GetValue("select TYPE_NAME from DEV_TYPE where TYPE_ID = ?", std::array{Variant(type)})
                    .ToString();
            // Ignored once, a kind that a type lacks is not asked about again for that type in this run.
            if (!fIgnoredKinds.contains({type, kind})) {
                answer = Asking([&] { return fQuestions.KindWithoutTask(kindName, typeName); });
                if (answer == IDateQuestions::kA_Ignore)
                    fIgnoredKinds.insert({type, kind});
            }
            if (answer == IDateQuestions::kA_Mend)
                AddTaskToDeviceType(device);
        } else {
            answer = Asking([&] { return fQuestions.DueDateWithoutTask(fDeviceDialogEditing); });
            if (answer == IDateQuestions::kA_Mend)
                fQuestions.EditDevice(device);
        }
        if (answer == IDateQuestions::kA_Cancel) {
            fCancelled = true;
            return false;
        }
        if (answer == IDateQuestions::kA_Mend && SyncTaskList(device))
            return true;
    }
    return false;
}

int CRefresher::UntilMended(const QString& lack, const std::function<int()>& read, const std::function<bool()>& ask,
                            const std::function<bool()>& mend) {
    for (;;) {
        const int value = read();
        // What the user has left unmended once is not asked about again in this run.
        if (value > 0 || fUnmended.contains(lack))
            return value;
        if (!Asking(ask)) {
            fCancelled = true;
            return value;
        }
        if (!mend()) {
            fUnmended.insert(lack);
            return value;
        }
    }
}

int CRefresher::ReportMissingTaskInterval(DB::TID task, int hazardClass) {
    return UntilMended(
        QString("task %1 class %2").arg(task).arg(hazardClass), [&] { return GetTaskIntervalUnit(task, hazardClass); },
        [&] {
            const QString name =
                fQuery->GetValue("select F_DSGN from TD_TASK where K_ID = ?", std::array{Variant(task)}).ToString();
            return fQuestions.TaskWithoutUnit(name, QString::number(hazardClass));
        },
        [&] { return fQuestions.EditTask(task); });
}

int CRefresher::GetDeviceTypeIntervalOrUnit(DB::TID type, int hazardClass, bool unit) {
    return UntilMended(
        QString("type %1 class %2 %3").arg(type).arg(hazardClass).arg(unit ? "unit" : "interval"),
        [&] {
            const auto [interval, intervalUnit] = IntervalOf("DEV_TYPE", "TYPE_ID", type, hazardClass);
            return (unit ? intervalUnit : interval).ToInt();
        },
        [&] {
            const QString name =
                fQuery->GetValue("select TYPE_NAME from DEV_TYPE where TYPE_ID = ?", std::array{Variant(type)})
                    .ToString();
            return fQuestions.TypeWithoutInterval(name, QString::number(hazardClass), unit);
        },
        [&] { return fQuestions.EditDeviceType(type); });
}

int CRefresher::GetDeviceTypeInterval(DB::TID type, int hazardClass) {
    return GetDeviceTypeIntervalOrUnit(type, hazardClass, false);
}

int CRefresher::GetDeviceTypeIntervalUnit(DB::TID type, int hazardClass) {
    return GetDeviceTypeIntervalOrUnit(type, hazardClass, true);
}

int CRefresher::GetTaskInterval(DB::TID task, int hazardClass) {
    return IntervalOf("TD_TASK", "K_ID", task, hazardClass).first.ToInt();
}

int CRefresher::GetTaskIntervalUnit(DB::TID task, int hazardClass) {
    return IntervalOf("TD_TASK", "K_ID", task, hazardClass).second.ToInt();
}

void CRefresher::AddTaskToDeviceType(DB::TID device) {
    const DB::TID task = fQuestions.ChooseTask();
    if (!IsKey(task))
        return;
    const DB::TID type = ClassAndType(device).second;
    const int item = fQuery
                         ->GetValue("select coalesce(max(F_ITEM_NO), 0) + 1 from TD_TASK_LIST where K_DEV_TYPE_ID = ?",
                                    std::array{Variant(type)})
                         .ToInt();
    fQuery->ExecSQL("insert into TD_TASK_LIST (K_ID, F_ITEM_NO, K_DEV_TYPE_ID, K_TASK_ID, F_ENABLED) "
                    "values (gen_id(G_ID, 1), ?, ?, ?, 1)",
                    std::array{Variant(item), Variant(type), Variant(task)});
}

VXRO::CInterval CRefresher::TypeInterval(const CDevice& device) {
    const VXRO::CInterval interval =
        VXRO::CDateRules::TypeInterval(device.TypeInterval.ToInt(), device.TypeUnit.ToInt(), device.TestInterval);
    return {interval.Count, ToDateIntervalUnit(interval.Unit)};
}

QDate CRefresher::NextDate(const CDevice& device, QDate from) {
    return TypeInterval(device).After(from);
}

QDate CRefresher::NextDateForDevice(DB::TID device, QDate from) {
    QDate next;
    OnDevice(device, [&](CDevice& read) { next = NextDate(read, from); });
    return next;
}

void CRefresher::UpdateLastSafetyTest(DB::TID device) {
    OnDevice(device, [](CDevice& read) {
        read.Dates.LastSafety = VXRO::CDateRules::Last(read.Dates.LastSafety, read.PassedDueDateTest);
    });
}

void CRefresher::UpdateDueDates(DB::TID device) {
    OnDevice(device, [&](CDevice& read) {
        if (!read.HasDueDates)
            return;
        for (CDueDate& due : DueDatesOf(read)) {
            // Every due date was last done when its latest passed test was; finished ones keep their date, and those
            // never done keep theirs by the rules.
            const QDate last = VXRO::CDateRules::Last(due.Last, due.Passed);
            if (last != due.Last)
                Write("TD_DUE_DATE", "K_ID", due.Id, {{"F_LAST_DATE", Variant(last)}});
            due.Last = last;
            const int status = due.Status.ToInt();
            if (due.Status.IsNull() || !VXRO::IsDateComputed(status))
                continue;
            DB::TID task = -1;
            Variant interval, unit;
            if (due.KindActive.ToInt() == 1) {
                if (due.Kind.IsNull())
                    continue;
                auto rows = fQuery->OpenCursor(
                    QString("select first 1 T.K_ID, %1 from TD_TASK T join TD_TASK_LIST TL on T.K_ID = TL.K_TASK_ID "
                            "where T.K_KIND_ID = ? and TL.K_DEV_TYPE_ID = ? order by TL.F_ITEM_NO, TL.K_ID")
                        .arg(IntervalColumns("T", read.HazardClass)),
                    std::array{due.Kind, Variant(read.Type)});
                if (rows.Next()) {
                    task = rows[0].ToInt64();
                    interval = rows[1];
                    unit = rows[2];
                } else {
                    task = 0;
                }
            } else {
                task = due.Task.ToInt64();
                if (IsKey(task))
                    std::tie(interval, unit) = IntervalOf("TD_TASK", "K_ID", task, read.HazardClass);
            }
            if (!IsKey(task))
                continue;
            const QDate next =
                fRules.Next(last, due.Failed, {interval.ToInt(), ToDateIntervalUnit(unit.ToInt())}, due.Date);
            if (next != due.Date)
                Write("TD_DUE_DATE", "K_ID", due.Id, {{"F_DATE", Variant(next)}});
            due.Date = next;
        }
        // The device was last tested when any of its due dates was last done.
        for (const CDueDate& due : DueDatesOf(read))
            read.Dates.LastSafety = VXRO::CDateRules::Last(read.Dates.LastSafety, due.Last);
        read.Dates.NextSafety = FirstDueDate(read);
    });
}

QDate CRefresher::FirstDueDate(CDevice& device) {
    QDate first;
    for (const CDueDate& due : DueDatesOf(device))
        if (due.Date.isValid() && (!first.isValid() || due.Date < first))
            first = due.Date;
    return first;
}

void CRefresher::UpdateLastStandardTest(DB::TID device) {
    OnDevice(device, [&](CDevice& read) {
        read.Dates.LastStandard = VXRO::CDateRules::Last(read.Dates.LastStandard, read.PassedStandardTest);
        if (!VXRO::IsDateComputed(read.StandardStatus))
            return;
        read.Dates.NextStandard =
            fRules.Next(read.Dates.LastStandard, read.FailedStandardTest, TypeInterval(read), read.Dates.NextStandard);
    });
}

void CRefresher::UpdateSafetyTestFromStandardTest(DB::TID device) {
    OnDevice(device, [&](CDevice& read) {
        if (read.HasDueDates)
            return;
        read.Dates.LastSafety = VXRO::CDateRules::Last(read.Dates.LastSafety, read.Dates.LastStandard);
        read.Dates.NextSafety = fRules.NextSafetyTest({}, false, read.Dates.LastSafety, read.FailedStandardTest,
                                                      TypeInterval(read), read.Dates.NextSafety);
    });
}

void CRefresher::UpdateStandardTestReport(DB::TID device) {
    OnDevice(device, [&](CDevice& read) {
        const QDate tested = read.Dates.LastStandard;
        if (!tested.isValid())
            return;
        struct CReport {
            DB::TID Id;
            Variant Interval, Unit;
            QDate Next;
        };
        std::vector<CReport> reports;
        for (auto rows = fQuery->OpenCursor(
                 "select REPORT_ID, F_INTERVAL, F_INTERVAL_UNIT, F_NEXT_TEST_DATE from TEST_REPORT where DEV_ID = ? "
                 "and TEST_DATE + 0 = ? and F_PROTECTED = 0 and K_DUE_DATE_ID + 0 is NULL",
                 std::array{Variant(device), Variant(tested)});
             rows.Next();)
            reports.push_back({rows[0].ToInt64(), rows[1], rows[2], rows[3].ToDate()});
        // All of them were tested on that day.
        const QDate next = reports.empty() ? QDate() : NextDate(read, tested);
        for (const CReport& report : reports) {
            if (UserCancelled())
                return;
            std::vector<std::pair<const char*, Variant>> changed;
            if (!(report.Interval == read.TypeInterval))
                changed.emplace_back("F_INTERVAL", read.TypeInterval);
            if (!(report.Unit == read.TypeUnit))
                changed.emplace_back("F_INTERVAL_UNIT", read.TypeUnit);
            if (report.Next != next)
                changed.emplace_back("F_NEXT_TEST_DATE", Variant(next));
            try {
                Write("TEST_REPORT", "REPORT_ID", report.Id, changed);
            } catch (const std::exception&) {
                SetProgressText("Access error in CRefresher::UpdateStandardTestReport!");
                Log("Access error in CRefresher::UpdateStandardTestReport!");
            }
        }
    });
}

void CRefresher::UpdateTaskTestReports(DB::TID device) {
    OnDevice(device, [&](CDevice& read) {
        if (!read.HasDueDates)
            return;
        for (const CDueDate& due : DueDatesOf(read)) {
            if (!due.Last.isValid() || due.KindActive.IsNull() || due.KindActive.ToInt() != 1 || due.Kind.IsNull())
                continue;
            if (UserCancelled())
                return;
            struct CReport {
                DB::TID Id;
                Variant Task;
                QDate Next;
                Variant Interval, Unit;
                /// The task's row, its interval and unit for the class.
                Variant Found, TaskInterval, TaskUnit;
            };
            std::vector<CReport> reports;
            for (auto rows = fQuery->OpenCursor(
                     QString("select R.REPORT_ID, R.K_TASK_ID, R.F_NEXT_TEST_DATE, R.F_INTERVAL, R.F_INTERVAL_UNIT, "
                             "T.K_ID, %1 from TEST_REPORT R left join TD_TASK T on T.K_ID = R.K_TASK_ID where "
                             "R.K_DUE_DATE_ID = ? and R.F_PROTECTED = 0")
                         .arg(IntervalColumns("T", read.HazardClass)),
                     std::array{Variant(due.Id)});
                 rows.Next();)
                reports.push_back(
                    {rows[0].ToInt64(), rows[1], rows[2].ToDate(), rows[3], rows[4], rows[5], rows[6], rows[7]});
            for (const CReport& report : reports) {
                if (UserCancelled())
                    return;
                std::vector<std::pair<const char*, Variant>> changed;
                if (due.Date.isValid() && report.Next != due.Date)
                    changed.emplace_back("F_NEXT_TEST_DATE", Variant(due.Date));
                const bool dated = !changed.empty();
                try {
                    // The task of the report, or else the one of the same kind in the type's list.
                    const DB::TID task = report.Task.IsNull() ? -1 : report.Task.ToInt64();
                    std::optional<std::pair<Variant, Variant>> interval;
                    if (IsKey(task) && !report.Found.IsNull()) {
                        interval.emplace(report.TaskInterval, report.TaskUnit);
                    } else if (IsKey(task)) {
                        const Variant same = fQuery->GetValue(
                            "select first 1 K_ID from TD_TASK where K_ID in (select K_TASK_ID from TD_TASK_LIST where "
                            "K_DEV_TYPE_ID = ?) and K_KIND_ID = ?",
                            std::array{read.TypeKey, due.Kind});
                        if (!same.IsNull() && IsKey(same.ToInt64()))
                            interval = IntervalOf("TD_TASK", "K_ID", same.ToInt64(), read.HazardClass);
                    }
                    if (interval && !(report.Interval == interval->first))
                        changed.emplace_back("F_INTERVAL", interval->first);
                    if (interval && !(report.Unit == interval->second))
                        changed.emplace_back("F_INTERVAL_UNIT", interval->second);
                } catch (const std::exception&) {
                    SetProgressText("Access error in CRefresher::UpdateTaskTestReports (1)! ");
                    Log("Access error in CRefresher::UpdateTaskTestReports (1)! ");
                }
                try {
                    Write("TEST_REPORT", "REPORT_ID", report.Id, changed);
                } catch (const std::exception&) {
                    // A statement that also dates the report belongs to its step, one of the interval alone to the
                    // task's part.
                    const char* text = dated ? "Access error in CRefresher::UpdateTaskTestReports (2)! "
                                             : "Access error in CRefresher::UpdateTaskTestReports (1)! ";
                    SetProgressText(text);
                    Log(text);
                }
            }
        }
    });
}

void CRefresher::UpdateNextSafetyTest(DB::TID device) {
    OnDevice(device, [&](CDevice& read) {
        // Without due dates the standard test has dated it.
        if (read.HasDueDates)
            read.Dates.NextSafety =
                fRules.NextSafetyTest(FirstDueDate(read), read.TypeHasEnabledTask, read.Dates.LastSafety, {},
                                      TypeInterval(read), read.Stored.NextSafety);
    });
}

CUpdater::CUpdater(QString filter, IDateQuestions* questions) : CRefresher(std::move(filter), nullptr, questions) {}

bool CUpdater::Execute(DB::TID device) {
    fCancelled = false;
    TDateTime date = TDateTime::Now();
    BTL::GAuto_FormPtr<TDLG_DatePicker> picker;
    // The date is that of the devices' last test, which cannot lie ahead.
    const auto check = [](QDate day) {
        if (const char* refusal = VXRO::CDateRules::RefusalOfTestDate(day))
            throw Exception(refusal);
    };
    if (ExecuteDatePicker(picker.CreateForm(), date, Text(500000002), Text(500000001), check)) {
        if (device != -1 && device != 0)
            UpdateDevice(date.Date(), device);
        else
            UpdateDevices(date.Date());
    }
    return !fCancelled;
}

QDate CUpdater::NextDateForDevice(DB::TID device, QDate date) {
    const auto [hazardClass, type] = ClassAndType(device);
    const int interval = GetDeviceTypeInterval(type, hazardClass);
    // After a cancel the run ends; the unit is not asked for as well.
    if (fCancelled)
        return {};
    const int unit = GetDeviceTypeIntervalUnit(type, hazardClass);
    fCalender._setDate(date);
    return fCalender.NextDate(interval, ToDateIntervalUnit(unit));
}

void CUpdater::CarryForward(DB::TID device, QDate date) {
    const QString stamps = ::TDM_ATable::StampsOf("DEVICE");
    fQuery->ExecSQL("update DEVICE set LAST_SAFETY_TEST = ?" + stamps + " where DEV_ID = ?",
                    std::array{Variant(date), Variant(device)});
    // A next date that is not at least a day later leaves the one the device has.
    if (const QDate next = NextDateForDevice(device, date); next.isValid() && date.daysTo(next) >= 1)
        fQuery->ExecSQL("update DEVICE set NEXT_SAFETY_TEST = ?" + stamps + " where DEV_ID = ?",
                        std::array{Variant(next), Variant(device)});
}

void CUpdater::UpdateDevices(QDate date) {
    const BTL::CHourGlassCursorSQLWait wait;
    TDataSet* devices = Host().GetDataSet(KW::kTD_Device);
    const bool editing = devices && devices->IsEditing();
    const DB::TID current = devices && devices->IsActive() && !devices->IsEmpty() ? DB::GetID(devices, "DEV_ID") : 0;
    TDM_Query query;
    fQuery = &query;
    const auto end = qScopeGuard([&] {
        fQuery = nullptr;
        fOwnProgress.reset();
        fProgress = nullptr;
    });
    query.Begin();
    const int count = Host().RecordCount(KW::kTD_Device);
    if (count > 49) {
        fOwnProgress = std::make_unique<BTL::CProgressDialog>();
        SetProgressDialog(fOwnProgress.get());
        fProgress->Prepare(count, false, true, Text(400000001), Text(400000009), QString::number(count));
        fProgress->Start();
    }
    Log(Text(400000009));
    {
        const DB::CDisableControls quiet(devices);
        try {
            if (editing)
                devices->Post();
            // The keys are read first, so that no cursor stays open over the statements.
            query.LoadDeviceKeys(BatchCondition());
            for (int left = count; !query.Eof() && !UserCancelled(); query.Next()) {
                CarryForward(query.GetDeviceKey().toLongLong(), date);
                if (fProgress) {
                    SetProgressText(QString::number(--left));
                    fProgress->IncPosition();
                }
            }
            query.CloseDeviceQuery();
            if (UserCancelled()) {
                SetProgressText(Text(800000104));
                Log(Text(800000104));
                query.Rollback();
            } else {
                Log(Text(800000107));
                query.Commit();
            }
            Log(".");
        } catch (...) {
            Log(Text(800000104));
            Platform::Guard([&] { query.Rollback(); });
            throw;
        }
    }
    Platform::Guard([&] { query.Finish(); });
    Platform::Guard([&] {
        if (!devices || !devices->IsActive())
            return;
        DB::RefreshDataSet(devices);
        if (current != 0 && devices->Locate("DEV_ID", current) && editing)
            devices->Edit();
    });
}

void CUpdater::UpdateDevice(QDate date, DB::TID device) {
    TDataSet* devices = Host().GetDataSet(KW::kTD_Device);
    const bool editing = devices && devices->IsEditing();
    TDM_Query query;
    fQuery = &query;
    const auto end = qScopeGuard([&] {
        fQuery = nullptr;
        Platform::Guard([&] { query.Finish(); });
        Platform::Guard([&] {
            if (!devices || !devices->IsActive())
                return;
            DB::RefreshDataSet(devices);
            if (devices->Locate("DEV_ID", device) && editing)
                devices->Edit();
        });
    });
    const DB::CDisableControls quiet(devices);
    if (editing)
        devices->Post();
    query.Begin();
    try {
        CarryForward(device, date);
        query.Commit();
    } catch (...) {
        query.Rollback();
        throw;
    }
}

} // namespace P_RU
