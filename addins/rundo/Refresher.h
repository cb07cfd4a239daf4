#pragma once

#include "DB/Calender.h"
#include "Data/DataSetUtilities.h"
#include "Model/DateRules.h"
#include "Platform/Variant.h"

#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

class TDataSet;
class TDM_Query;
namespace BTL {
class CProgressDialog;
}
namespace DB {
class CTransaction;
}

namespace P_RU {

/// What a recalculation of test dates asks the user, and the host's windows in which the user mends what a device
/// lacks. The recalculation shows nothing itself; `DateDialogs` answers in message boxes and the host's dialogs.
class IDateQuestions {
public:
    enum EAnswer { kA_Mend, kA_Ignore, kA_Cancel };

    virtual ~IDateQuestions() = default;

    /// The check was cancelled: whether what it has changed so far is kept.
    virtual bool KeepCheckedPart() = 0;
    /// A due date names neither a task nor a task kind. While the device dialog edits, the user can only be told.
    virtual EAnswer DueDateWithoutTask(bool deviceDialogEditing) = 0;
    /// The list of the device type holds no task of the kind.
    virtual EAnswer KindWithoutTask(const QString& kind, const QString& type) = 0;
    /// The task has no interval unit for the hazard class; true when the user will mend it.
    virtual bool TaskWithoutUnit(const QString& task, const QString& hazardClass) = 0;
    /// The device type has no interval, or no unit, for the hazard class; true when the user will mend it.
    virtual bool TypeWithoutInterval(const QString& type, const QString& hazardClass, bool unit) = 0;

    /// A task that the user chooses; -1 for none.
    virtual DB::TID ChooseTask() = 0;
    // Each opens the record on its page of intervals; true when the user stored it.
    virtual bool EditTask(DB::TID task) = 0;
    virtual bool EditDeviceType(DB::TID type) = 0;
    virtual void EditDevice(DB::TID device) = 0;
};

/// The questions in message boxes, the mends in the host's record dialogs.
IDateQuestions& DateDialogs();

/// The unit code of an interval as the calendar takes it: -1 and 1 to 6 stay, anything else is 0.
int ToDateIntervalUnit(int stored);

/// Recomputes a device's test dates from its hazard class: its last and next safety and standard tests, its due
/// dates and the intervals and next dates of its test reports. The interval of a class comes from the device type or
/// the task, in the columns of that class.
///
/// A batch over many devices checks them first and offers to mend what they lack, then recalculates all. With a query
/// of its own each phase is a transaction; a query handed in belongs to a batch that commits, and then each phase is
/// a savepoint in it. A cancel rolls the phase back; after a cancelled check the user may keep what it changed.
class CRefresher {
public:
    /// The devices of C_DEVICE that meet the filter (all for an empty one), or those already loaded in the query.
    CRefresher(QString filter, TDM_Query* query, IDateQuestions* questions = nullptr);
    CRefresher(const CRefresher&) = delete;
    virtual ~CRefresher();

    /// One that the caller shows and frees; its cancel button cancels the run.
    void SetProgressDialog(BTL::CProgressDialog* progress);
    /// False when the user cancelled.
    bool RefreshCurrentDevice(DB::TID deviceID);
    /// All devices; false when the user cancelled.
    bool Execute();
    /// After a cancelled check, the user answered that its changes stay.
    bool KeptAfterCancel() const { return fKept; }
    bool Cancelled() const { return fCancelled; }

    /// The next safety test after the date, by the interval of the device type for the device's class, else by the
    /// type's interval in months; invalid when there is none.
    QDate NextDateForDevice(DB::TID device, QDate from);

    // The steps of one device, always in this order.
    void UpdateLastSafetyTest(DB::TID device);
    void UpdateDueDates(DB::TID device);
    void UpdateLastStandardTest(DB::TID device);
    void UpdateSafetyTestFromStandardTest(DB::TID device);
    void UpdateStandardTestReport(DB::TID device);
    void UpdateTaskTestReports(DB::TID device);
    void UpdateNextSafetyTest(DB::TID device);

protected:
    /// Whether the device may be recalculated; offers to mend what it lacks.
    bool CheckDevice(DB::TID device);
    bool SyncTaskList(DB::TID device);
    /// The task's unit for the class; asks for a mend while it is none.
    int ReportMissingTaskInterval(DB::TID task, int hazardClass);
    int GetDeviceTypeInterval(DB::TID type, int hazardClass);
    int GetDeviceTypeIntervalOrUnit(DB::TID type, int hazardClass, bool unit);
    /// A value read again while it is none and the user mends its record; a cancel ends the run.
    /// `lack` names what is missing, so that what the user has left unmended once is not asked about again.
    int UntilMended(const QString& lack, const std::function<int()>& read, const std::function<bool()>& ask,
                    const std::function<bool()>& mend);
    int GetDeviceTypeIntervalUnit(DB::TID type, int hazardClass);
    int GetTaskInterval(DB::TID task, int hazardClass);
    int GetTaskIntervalUnit(DB::TID task, int hazardClass);
    void AddTaskToDeviceType(DB::TID device);

    /// The check and the seven steps; the caller commits.
    bool RecalculateDevice(DB::TID device);
    void RecalculateSteps(DB::TID device);
    void RefreshDevices();

    void SetProgressText(const QString& text);
    void SetProgressTitle(const QString& text);
    /// Whether the user has cancelled, by the flag or the progress window.
    bool UserCancelled();
    /// Hides the progress window while a question is up.
    template <class F>
    auto Asking(F ask);

    /// Writes the columns of a row only where they change, so that a recalculation that finds what is stored leaves
    /// the rows, their pages and their versions alone. Nothing without columns.
    void Write(const char* table, const char* key, DB::TID id,
               const std::vector<std::pair<const char*, Variant>>& columns);

    // A phase of work: a transaction with a query of its own, else a savepoint in the batch's transaction.
    void BeginPhase();
    void CommitPhase();
    void RollbackPhase();

    /// The condition of the devices of a batch: the filter, without those that are out of service.
    QString BatchCondition() const;
    /// Reloads the host's lists of types, due dates, test reports and, unless its dialog edits, devices.
    void ReloadHostLists() const;
    /// The device's class and type.
    std::pair<int, DB::TID> ClassAndType(DB::TID device);
    /// One of the columns of a hazard class, such as F_INTERVAL_3; empty for a class without columns.
    static QString ClassColumn(const char* prefix, int hazardClass);
    /// The interval and unit columns of the class of a row of DEV_TYPE or TD_TASK under the alias, or two nulls for a
    /// class without columns.
    static QString IntervalColumns(const char* alias, int hazardClass);
    /// An interval and its unit of a row of DEV_TYPE or TD_TASK for the class; null values without a row.
    std::pair<Variant, Variant> IntervalOf(const char* table, const char* key, DB::TID id, int hazardClass);

    struct CDueDate {
        DB::TID Id;
        /// As the steps have dated it.
        QDate Date;
        QDate Last;
        Variant Status, KindActive, Task, Kind;
        /// The latest passed test of its reports, and the latest report where it failed.
        QDate Passed, Failed;
    };
    struct CDates {
        QDate LastSafety, NextSafety, LastStandard, NextStandard;
    };
    /// A device as its steps see it: its row and what they look up for it, read once when they begin, and the dates
    /// that they give it, written in one statement when they end. Its due dates and reports are written as the steps
    /// date them.
    struct CDevice {
        DB::TID Id;
        int HazardClass;
        /// -1 for none; the stored key, which may be null, apart.
        DB::TID Type;
        Variant TypeKey;
        CDates Stored, Dates;
        int StandardStatus;
        bool HasDueDates;
        /// The latest passed test of its due dates, and of its standard tests.
        QDate PassedDueDateTest, PassedStandardTest;
        /// The interval and unit of its type for its class, and the type's interval in months.
        Variant TypeInterval, TypeUnit;
        int TestInterval;
        bool TypeHasEnabledTask;
        /// The latest report of its due dates, and of its standard tests, where that failed.
        QDate FailedDueDateTest, FailedStandardTest;
        /// All its due dates; read when a step first needs them.
        std::optional<std::vector<CDueDate>> DueDates;
    };
    /// Runs a step on the device as the steps see it. A step that runs alone reads the device before and writes it
    /// after; nothing for a device that is not there.
    void OnDevice(DB::TID device, const std::function<void(CDevice&)>& step);
    std::optional<CDevice> ReadDevice(DB::TID device);
    void WriteDevice(const CDevice& device);
    std::vector<CDueDate>& DueDatesOf(CDevice& device);
    /// The earliest date of its due dates; invalid for none.
    QDate FirstDueDate(CDevice& device);
    /// The interval of the device's type for its class, else the type's interval in months.
    static VXRO::CInterval TypeInterval(const CDevice& device);
    /// The next safety test after the date by the interval of the device's type for its class, else by the type's
    /// interval in months.
    QDate NextDate(const CDevice& device, QDate from);
    /// While the steps of a device run.
    std::optional<CDevice> fDevice;

    TDM_Query* fQuery;
    bool fOwnsQuery;
    /// The installation's rules, as every command that dates a device follows them.
    VXRO::CDateRules fRules;
    BCL::CCalender fCalender;
    bool fCancelled = false;
    /// The device types and task kinds for which the user has ignored that the type lacks a task of the kind.
    std::set<std::pair<DB::TID, DB::TID>> fIgnoredKinds;
    QSet<QString> fUnmended;
    bool fKept = false;
    BTL::CProgressDialog* fProgress = nullptr;
    std::unique_ptr<BTL::CProgressDialog> fOwnProgress;
    int fProgressStep = 10;
    QString fFilter;
    bool fDeviceDialogEditing = false;
    IDateQuestions& fQuestions;
    std::unique_ptr<DB::CTransaction> fPhase;
};

/// Carries the test dates of devices forward to a date that the user chooses: it becomes their last safety test, and
/// the next follows from the interval of the device type for the device's class, or is left as it was.
class CUpdater : public CRefresher {
public:
    explicit CUpdater(QString filter, IDateQuestions* questions = nullptr);

    /// Asks for the date; a device key of -1 or 0 carries all devices of the filter forward. False when the user
    /// cancelled a mend or the run; declining the date is no cancel.
    bool Execute(DB::TID device);
    void UpdateDevices(QDate date);
    void UpdateDevice(QDate date, DB::TID device);
    /// By the device type alone, without a fall-back; invalid when it gives none.
    QDate NextDateForDevice(DB::TID device, QDate date);

private:
    void CarryForward(DB::TID device, QDate date);
};

} // namespace P_RU
