#include "tests/addins/rundo/Fixture.h"

#include "BTL/Controls/CTL_Label.h"
#include "BTL/Controls/ProgressDLG.h"
#include "addins/rundo/DM_Device.h"
#include "addins/rundo/DM_Query.h"
#include "addins/rundo/Refresher.h"
#include "addins/rundo/Texts.h"
#include "tests/support/Dialogs.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace {

using Refresher = RundoUnit;
using testing::ElementsAre;
using testing::UnorderedElementsAre;

QDate D(int year, int month, int day) {
    return {year, month, day};
}

/// Recalculates the devices, as the menu command does for a filter.
bool Recalculate(const QString& filter) {
    P_RU::CRefresher refresher(filter, nullptr);
    return refresher.Execute();
}

TEST_F(Refresher, LooksEachDeviceUpThroughItsOwnKey) {
    Connection.Execute("update TD_TASK set F_INTERVAL_2 = 6, F_INTERVAL_UNIT_2 = 2 where K_ID = 1");
    const DB::TID type = GivenType("Bohrer", 12, {{"F_INTERVAL_2", 1}, {"F_INTERVAL_UNIT_2", 1}});
    Given("TD_TASK_LIST", {{"F_ITEM_NO", 1}, {"K_DEV_TYPE_ID", type}, {"K_TASK_ID", 1}, {"F_ENABLED", 1}});
    for (int number = 0; number < 4; ++number) {
        const DB::TID device =
            GivenDevice("P" + QString::number(number),
                        {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}, {"LAST_SAFETY_TEST", D(2024, 1, 1)}});
        const DB::TID due = Given("TD_DUE_DATE", {{"K_OWNER_ID", device},
                                                  {"F_LAST_DATE", D(2025, 8, 31)},
                                                  {"F_TASK_KIND_ACTIVE", 1},
                                                  {"K_TASK_KIND_ID", 1}});
        GivenReport(device, D(2025, 8, 31), {{"K_DUE_DATE_ID", due}, {"K_TASK_ID", 1}});
        GivenReport(device, D(2024, 8, 31));
    }
    ::Test::CPlanWatch watch(TUDAC_Database::Named("_VX"));
    EXPECT_TRUE(Recalculate(QString("TYPE_ID = %1").arg(type)));
    // Nor the reports or due dates of all devices, nor an index of all of them in its order: only the device's own.
    EXPECT_GT(watch.ExpectPlansByKey({"TEST_REPORT", "TD_DUE_DATE", "DEVICE"}), 3);
}

TEST_F(Refresher, StampsTheDevicesAndReportsWhoseDatesItChangesAndNoOthers) {
    const DB::TID type = GivenType("Bohrer", 12, {{"F_INTERVAL_2", 6}, {"F_INTERVAL_UNIT_2", 2}});
    const DB::TID stale = GivenDevice("S1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}});
    const DB::TID report = GivenReport(stale, D(2025, 3, 1));
    EXPECT_TRUE(Recalculate(QString("TYPE_ID = %1").arg(type)));
    const QString stamped = "RA_UPDATE_TIMESTAMP is not null and RL_UPD_COMPUTER is not null";
    EXPECT_EQ(Count("DEVICE where DEV_ID = ? and " + stamped, stale), 1);
    EXPECT_EQ(Count("TEST_REPORT where REPORT_ID = ? and " + stamped, report), 1);
    // Recalculated again, nothing changes, and nothing is written.
    Connection.Execute("update DEVICE set RA_UPDATE_TIMESTAMP = null where DEV_ID = ?", stale);
    EXPECT_TRUE(Recalculate(QString("TYPE_ID = %1").arg(type)));
    EXPECT_EQ(Count("DEVICE where DEV_ID = ? and RA_UPDATE_TIMESTAMP is null", stale), 1);
}

TEST_F(Refresher, TakesTheIntervalOfTheHazardClassFromTheDeviceTypeAndFallsBackToItsMonths) {
    // Class 3: 6 months; class 2: 2 years; class 6: 3 weeks; class 1: 45 days; class 4 has an interval without a
    // unit; the others none: 12 months.
    const DB::TID type = GivenType("Bohrmaschine", 12,
                                   {{"F_INTERVAL_3", 6},
                                    {"F_INTERVAL_UNIT_3", 2},
                                    {"F_INTERVAL_2", 2},
                                    {"F_INTERVAL_UNIT_2", 1},
                                    {"F_INTERVAL_6", 3},
                                    {"F_INTERVAL_UNIT_6", 3},
                                    {"F_INTERVAL_1", 45},
                                    {"F_INTERVAL_UNIT_1", 4},
                                    {"F_INTERVAL_4", 3},
                                    {"F_INTERVAL_UNIT_4", -1}});
    struct CCase {
        int HazardClass;
        QDate Tested;
        QDate Next;
        Variant Interval, Unit;
    };
    const std::vector<CCase> cases = {
        // The end of a month that the next one lacks gives that month's last day.
        {3, D(2025, 8, 31), D(2026, 2, 28), 6, 2},
        {2, D(2024, 2, 29), D(2026, 2, 28), 2, 1},
        // Weeks and days run over the leap day and the turn of the year.
        {6, D(2024, 2, 20), D(2024, 3, 12), 3, 3},
        {1, D(2023, 12, 31), D(2024, 2, 14), 45, 4},
        // A unit that is not set, and a class without an interval, fall back to the type's months.
        {4, D(2025, 1, 15), D(2026, 1, 15), 3, -1},
        {5, D(2025, 3, 10), D(2026, 3, 10), Variant(nullptr), Variant(nullptr)},
    };
    std::vector<std::pair<DB::TID, DB::TID>> devices;
    for (const CCase& c : cases) {
        const DB::TID device =
            GivenDevice(QString("R%1").arg(c.HazardClass), {{"TYPE_ID", type}, {"F_HAZARD_CLASS", c.HazardClass}});
        GivenReport(device, c.Tested.addYears(-1));
        devices.emplace_back(device, GivenReport(device, c.Tested, {{"F_INTERVAL", 99}}));
    }
    // A failed test that a passed one followed counts for nothing; a protected report stays as it is.
    GivenReport(devices[0].first, D(2025, 8, 30), {{"FINAL_RSLT", 1}});
    const DB::TID kept = GivenReport(devices[0].first, D(2025, 8, 31), {{"F_PROTECTED", 1}, {"F_INTERVAL", 99}});

    EXPECT_TRUE(Recalculate(QString("TYPE_ID = %1").arg(type)));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].HazardClass);
        const auto [device, report] = devices[i];
        EXPECT_EQ(Value("F_LAST_STANDARD_TEST from DEVICE where DEV_ID = ?", device).ToDate(), cases[i].Tested);
        EXPECT_EQ(Value("F_NEXT_STANDARD_TEST from DEVICE where DEV_ID = ?", device).ToDate(), cases[i].Next);
        // Without due dates the safety test is the standard test.
        EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), cases[i].Tested);
        EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), cases[i].Next);
        EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", report).ToDate(), cases[i].Next);
        EXPECT_EQ(Value("F_INTERVAL from TEST_REPORT where REPORT_ID = ?", report), cases[i].Interval);
        EXPECT_EQ(Value("F_INTERVAL_UNIT from TEST_REPORT where REPORT_ID = ?", report), cases[i].Unit);
    }
    EXPECT_EQ(Value("F_INTERVAL from TEST_REPORT where REPORT_ID = ?", kept).ToInt(), 99);
    EXPECT_TRUE(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", kept).IsNull());
}

TEST_F(Refresher, DatesDevicesWithoutTestsFromWhatTheyHaveAndLeavesAFinishedStandardTest) {
    // Class 2: 6 months; 3: 3 months; 7: 2 weeks; 1: a day; 6: a year. The second type has no interval at all.
    const DB::TID type = GivenType("Prüfgerät", 12,
                                   {{"F_INTERVAL_2", 6},
                                    {"F_INTERVAL_UNIT_2", 2},
                                    {"F_INTERVAL_3", 3},
                                    {"F_INTERVAL_UNIT_3", 2},
                                    {"F_INTERVAL_7", 2},
                                    {"F_INTERVAL_UNIT_7", 3},
                                    {"F_INTERVAL_1", 1},
                                    {"F_INTERVAL_UNIT_1", 4},
                                    {"F_INTERVAL_6", 1},
                                    {"F_INTERVAL_UNIT_6", 1}});
    const DB::TID none = GivenType("Ohne Intervall", 0);
    const QDate no;
    struct CCase {
        const char* Name;
        DB::TID Type;
        int HazardClass;
        TValues Stored;
        /// The date of a passed standard test; none without.
        QDate Tested;
        QDate LastStandard, NextStandard, LastSafety, NextSafety;
    };
    const std::vector<CCase> cases = {
        {"no test, no date", type, 2, {}, no, no, no, no, no},
        // Without tests the dates follow from those that the device has.
        {"no test, a last safety test",
         type,
         2,
         {{"LAST_SAFETY_TEST", D(2025, 1, 15)}},
         no,
         no,
         no,
         D(2025, 1, 15),
         D(2025, 7, 15)},
        {"no test, a last standard test, weeks over the new year",
         type,
         7,
         {{"F_LAST_STANDARD_TEST", D(2024, 12, 20)}},
         no,
         D(2024, 12, 20),
         D(2025, 1, 3),
         D(2024, 12, 20),
         D(2025, 1, 3)},
        {"months onto a leap day",
         type,
         3,
         {},
         D(2023, 11, 30),
         D(2023, 11, 30),
         D(2024, 2, 29),
         D(2023, 11, 30),
         D(2024, 2, 29)},
        {"a day into the new year",
         type,
         1,
         {},
         D(2024, 12, 31),
         D(2024, 12, 31),
         D(2025, 1, 1),
         D(2024, 12, 31),
         D(2025, 1, 1)},
        {"a year from a leap day",
         type,
         6,
         {},
         D(2024, 2, 29),
         D(2024, 2, 29),
         D(2025, 2, 28),
         D(2024, 2, 29),
         D(2025, 2, 28)},
        // A finished standard test keeps its next date; the safety test still follows.
        {"finished standard test",
         type,
         2,
         {{"F_STATUS_OF_STANDARD_TEST", 4}, {"F_NEXT_STANDARD_TEST", D(2030, 1, 1)}},
         D(2025, 5, 31),
         D(2025, 5, 31),
         D(2030, 1, 1),
         D(2025, 5, 31),
         D(2025, 11, 30)},
        // Where no interval gives a next date, a stored one holds until a test reaches it.
        {"no interval",
         none,
         2,
         {{"F_NEXT_STANDARD_TEST", D(2030, 1, 1)}, {"NEXT_SAFETY_TEST", D(2030, 1, 1)}},
         D(2025, 3, 10),
         D(2025, 3, 10),
         D(2030, 1, 1),
         D(2025, 3, 10),
         D(2030, 1, 1)},
        {"no interval, a test after the stored date",
         none,
         2,
         {{"F_NEXT_STANDARD_TEST", D(2025, 1, 1)}, {"NEXT_SAFETY_TEST", D(2025, 1, 1)}},
         D(2025, 3, 10),
         D(2025, 3, 10),
         no,
         D(2025, 3, 10),
         no},
    };
    std::vector<std::pair<DB::TID, DB::TID>> devices;
    for (const CCase& c : cases) {
        TValues values = {{"TYPE_ID", c.Type}, {"F_HAZARD_CLASS", c.HazardClass}};
        values.insert(values.end(), c.Stored.begin(), c.Stored.end());
        const DB::TID device = GivenDevice(QString("N%1").arg(devices.size()), values);
        devices.emplace_back(device, c.Tested.isValid() ? GivenReport(device, c.Tested) : 0);
    }

    EXPECT_TRUE(Recalculate(QString("TYPE_ID in (%1, %2)").arg(type).arg(none)));

    for (std::size_t i = 0; i < cases.size(); ++i) {
        const CCase& c = cases[i];
        SCOPED_TRACE(c.Name);
        const auto [device, report] = devices[i];
        EXPECT_EQ(Value("F_LAST_STANDARD_TEST from DEVICE where DEV_ID = ?", device).ToDate(), c.LastStandard);
        EXPECT_EQ(Value("F_NEXT_STANDARD_TEST from DEVICE where DEV_ID = ?", device).ToDate(), c.NextStandard);
        EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), c.LastSafety);
        EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), c.NextSafety);
        // A report is dated by the interval alone.
        if (report != 0) {
            EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", report).ToDate(),
                      c.Type == none ? no : c.NextSafety);
        }
    }
}

TEST_F(Refresher, DatesTheDueDatesByTheTaskOfTheHazardClassAndLeavesTheFinishedOnes) {
    // The task of the hazard classes: class 2 every 6 months, class 0 every day.
    Connection.Execute("update TD_TASK set F_INTERVAL_2 = 6, F_INTERVAL_UNIT_2 = 2, F_INTERVAL_0 = 1, "
                       "F_INTERVAL_UNIT_0 = 4 where K_ID = 1");
    const DB::TID type = GivenType("Leiter", 24);
    Given("TD_TASK_LIST", {{"F_ITEM_NO", 1}, {"K_DEV_TYPE_ID", type}, {"K_TASK_ID", 1}, {"F_ENABLED", 1}});
    const DB::TID device = GivenDevice("L1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}});
    const DB::TID due = Given(
        "TD_DUE_DATE",
        {{"K_OWNER_ID", device}, {"F_LAST_DATE", D(2025, 3, 10)}, {"F_TASK_KIND_ACTIVE", 1}, {"K_TASK_KIND_ID", 1}});
    // A finished due date keeps its date, and still counts as the device's next one.
    const DB::TID done = Given("TD_DUE_DATE", {{"K_OWNER_ID", device},
                                               {"F_DATE", D(2025, 5, 1)},
                                               {"F_LAST_DATE", D(2024, 5, 1)},
                                               {"F_STATUS", 2},
                                               {"F_TASK_KIND_ACTIVE", 1},
                                               {"K_TASK_KIND_ID", 1}});
    const DB::TID report = GivenReport(device, D(2025, 3, 10), {{"K_DUE_DATE_ID", due}, {"K_TASK_ID", 1}});

    EXPECT_TRUE(Recalculate(QString("DEV_ID = %1").arg(device)));

    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", due).ToDate(), D(2025, 9, 10));
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", done).ToDate(), D(2025, 5, 1));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 3, 10));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 5, 1));
    EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", report).ToDate(), D(2025, 9, 10));
    EXPECT_EQ(Value("F_INTERVAL || '/' || F_INTERVAL_UNIT from TEST_REPORT where REPORT_ID = ?", report).ToString(),
              "6/2");

    // Without a class the task tests every day; a task without an interval leaves the due date its date.
    Connection.Execute("update DEVICE set F_HAZARD_CLASS = 0 where DEV_ID = ?", device);
    EXPECT_TRUE(Recalculate(QString("DEV_ID = %1").arg(device)));
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", due).ToDate(), D(2025, 3, 11));
    Connection.Execute("update DEVICE set F_HAZARD_CLASS = 5 where DEV_ID = ?", device);
    {
        TDM_Query query;
        query.Begin();
        P_RU::CRefresher(QString(), &query).UpdateDueDates(device);
        query.Finish();
    }
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", due).ToDate(), D(2025, 3, 11));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 3, 11));

    // A type without an enabled task dates the next safety test by its own interval, here its 24 months.
    Connection.Execute("update DEVICE set F_HAZARD_CLASS = 2 where DEV_ID = ?", device);
    Connection.Execute("update TD_TASK_LIST set F_ENABLED = 0 where K_DEV_TYPE_ID = ?", type);
    EXPECT_TRUE(Recalculate(QString("DEV_ID = %1").arg(device)));
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", due).ToDate(), D(2025, 9, 10));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2027, 3, 10));
}

TEST_F(Refresher, DatesADueDateByItsOwnTaskOrTheTypesTaskOfItsKindAndItsReportsByTheirTaskOrItsKind) {
    // Class 2: the task of the type's list every 6 months, a task of another kind every 2 weeks, the type every year.
    Connection.Execute("update TD_TASK set F_INTERVAL_2 = 6, F_INTERVAL_UNIT_2 = 2 where K_ID = 1");
    const DB::TID kind = Given("TD_TASK_KIND", {{"F_DSGN", "Funktionsprüfung"}});
    const DB::TID task =
        Given("TD_TASK", {{"K_KIND_ID", kind}, {"F_DSGN", "Lauftest"}, {"F_INTERVAL_2", 2}, {"F_INTERVAL_UNIT_2", 3}});
    const DB::TID type = GivenType("Hubwagen", 12, {{"F_INTERVAL_2", 1}, {"F_INTERVAL_UNIT_2", 1}});
    Given("TD_TASK_LIST", {{"F_ITEM_NO", 1}, {"K_DEV_TYPE_ID", type}, {"K_TASK_ID", 1}, {"F_ENABLED", 1}});
    const DB::TID device = GivenDevice("H1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}});
    const auto due = [&](const TValues& values) {
        TValues all = {{"K_OWNER_ID", device}};
        all.insert(all.end(), values.begin(), values.end());
        return Given("TD_DUE_DATE", all);
    };
    const DB::TID ofKind = due({{"F_LAST_DATE", D(2025, 8, 31)}, {"F_TASK_KIND_ACTIVE", 1}, {"K_TASK_KIND_ID", 1}});
    const DB::TID ofTask = due({{"F_LAST_DATE", D(2024, 12, 20)}, {"F_TASK_KIND_ACTIVE", 0}, {"K_TASK_ID", task}});
    // The type's list has no task of this kind.
    const DB::TID untasked = due({{"F_DATE", D(2026, 6, 1)},
                                  {"F_LAST_DATE", D(2025, 6, 1)},
                                  {"F_TASK_KIND_ACTIVE", 1},
                                  {"K_TASK_KIND_ID", kind}});
    const DB::TID noKind = due({{"F_DATE", D(2025, 3, 1)}, {"F_LAST_DATE", D(2024, 3, 1)}, {"F_TASK_KIND_ACTIVE", 1}});
    const DB::TID neverDone = due({{"F_DATE", D(2025, 4, 1)}, {"F_TASK_KIND_ACTIVE", 1}, {"K_TASK_KIND_ID", 1}});
    const DB::TID finished = due({{"F_DATE", D(2025, 2, 15)},
                                  {"F_LAST_DATE", D(2020, 1, 1)},
                                  {"F_STATUS", 4},
                                  {"F_TASK_KIND_ACTIVE", 1},
                                  {"K_TASK_KIND_ID", 1}});

    const TValues old = {{"F_INTERVAL", 99}, {"F_INTERVAL_UNIT", 2}};
    const auto report = [&](DB::TID of, QDate tested, Variant reportTask, TValues more = {}) {
        more.insert(more.end(), {{"K_DUE_DATE_ID", of}, {"K_TASK_ID", reportTask}});
        more.insert(more.end(), old.begin(), old.end());
        return GivenReport(device, tested, more);
    };
    const DB::TID passed = report(ofKind, D(2025, 8, 31), 1);
    const DB::TID failed = report(ofKind, D(2025, 8, 29), 1, {{"FINAL_RSLT", 1}});
    // The tasks of these reports are gone: the one of the due date's kind in the type's list stands in, if any.
    const DB::TID gone = report(ofKind, D(2025, 8, 30), 888888);
    const DB::TID goneWithoutKin = report(untasked, D(2025, 6, 1), 999999);
    // Only the reports of due dates of a kind are dated.
    const DB::TID ofItsTask = report(ofTask, D(2024, 12, 20), task);
    const DB::TID kept = report(ofKind, D(2025, 8, 1), 1, {{"F_PROTECTED", 1}});

    EXPECT_TRUE(Recalculate(QString("DEV_ID = %1").arg(device)));

    struct CDue {
        const char* Name;
        DB::TID Id;
        QDate Date;
    };
    for (const CDue& c : std::vector<CDue>{{"the type's task of the kind", ofKind, D(2026, 2, 28)},
                                           {"its own task, weeks over the new year", ofTask, D(2025, 1, 3)},
                                           {"no task of the kind", untasked, D(2026, 6, 1)},
                                           {"no kind", noKind, D(2025, 3, 1)},
                                           {"never done", neverDone, D(2025, 4, 1)},
                                           {"finished", finished, D(2025, 2, 15)}})
        EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", c.Id).ToDate(), c.Date) << c.Name;
    // The last passed test of a due date; the earliest due date, as the type's list has an enabled task.
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 8, 31));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 1, 3));
    EXPECT_TRUE(Value("F_LAST_STANDARD_TEST from DEVICE where DEV_ID = ?", device).IsNull());

    struct CReport {
        const char* Name;
        DB::TID Id;
        QDate Next;
        const char* Interval;
    };
    for (const CReport& c : std::vector<CReport>{{"passed", passed, D(2026, 2, 28), "6/2"},
                                                 {"failed", failed, D(2026, 2, 28), "6/2"},
                                                 {"task gone", gone, D(2026, 2, 28), "6/2"},
                                                 {"task gone, none of its kind", goneWithoutKin, D(2026, 6, 1), "99/2"},
                                                 {"due date of a task", ofItsTask, {}, "99/2"},
                                                 {"protected", kept, {}, "99/2"}}) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", c.Id).ToDate(), c.Next);
        EXPECT_EQ(Value("F_INTERVAL || '/' || F_INTERVAL_UNIT from TEST_REPORT where REPORT_ID = ?", c.Id).ToString(),
                  c.Interval);
    }
}

TEST_F(Refresher, WritesTheDatesThatANewTestOrIntervalMovesAndLeavesTheRowsThatItDoesNotAlone) {
    // Class 2: the type every 6 months, the task every 4.
    Connection.Execute("update TD_TASK set F_INTERVAL_2 = 4, F_INTERVAL_UNIT_2 = 2 where K_ID = 1");
    const DB::TID type = GivenType("Stehleuchte", 12, {{"F_INTERVAL_2", 6}, {"F_INTERVAL_UNIT_2", 2}});
    const DB::TID tasked = GivenType("Heizlüfter", 12, {{"F_INTERVAL_2", 6}, {"F_INTERVAL_UNIT_2", 2}});
    Given("TD_TASK_LIST", {{"F_ITEM_NO", 1}, {"K_DEV_TYPE_ID", tasked}, {"K_TASK_ID", 1}, {"F_ENABLED", 1}});
    const DB::TID tested = GivenDevice("W1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}});
    const DB::TID first = GivenReport(tested, D(2025, 1, 10));
    const DB::TID same = GivenDevice("W2", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}});
    const DB::TID sameReport = GivenReport(same, D(2025, 2, 1));
    const DB::TID dated = GivenDevice("W3", {{"TYPE_ID", tasked}, {"F_HAZARD_CLASS", 2}});
    const DB::TID due = Given(
        "TD_DUE_DATE",
        {{"K_OWNER_ID", dated}, {"F_LAST_DATE", D(2025, 3, 5)}, {"F_TASK_KIND_ACTIVE", 1}, {"K_TASK_KIND_ID", 1}});
    const DB::TID dueReport = GivenReport(dated, D(2025, 3, 5), {{"K_DUE_DATE_ID", due}, {"K_TASK_ID", 1}});
    const QString filter = QString("TYPE_ID in (%1, %2)").arg(type).arg(tasked);
    EXPECT_TRUE(Recalculate(filter));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", tested).ToDate(), D(2025, 7, 10));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", dated).ToDate(), D(2025, 7, 5));
    const auto version = [this](const char* table, const char* key, DB::TID id) {
        return Value(QString("RDB$RECORD_VERSION from %1 where %2 = ?").arg(table, key), id).ToInt64();
    };
    const std::int64_t sameVersion = version("DEVICE", "DEV_ID", same);
    const std::int64_t sameReportVersion = version("TEST_REPORT", "REPORT_ID", sameReport);

    // A newer test of the first device, and a shorter interval of the task: the classes stay, the dates move.
    const DB::TID newer = GivenReport(tested, D(2025, 6, 3));
    Connection.Execute("update TD_TASK set F_INTERVAL_2 = 2 where K_ID = 1");
    EXPECT_TRUE(Recalculate(filter));

    EXPECT_EQ(Value("F_LAST_STANDARD_TEST from DEVICE where DEV_ID = ?", tested).ToDate(), D(2025, 6, 3));
    EXPECT_EQ(Value("F_NEXT_STANDARD_TEST from DEVICE where DEV_ID = ?", tested).ToDate(), D(2025, 12, 3));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", tested).ToDate(), D(2025, 6, 3));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", tested).ToDate(), D(2025, 12, 3));
    EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", newer).ToDate(), D(2025, 12, 3));
    EXPECT_EQ(Value("F_INTERVAL from TEST_REPORT where REPORT_ID = ?", newer).ToInt(), 6);
    // The earlier report is no longer the last standard test and keeps what it was given.
    EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", first).ToDate(), D(2025, 7, 10));

    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", due).ToDate(), D(2025, 5, 5));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", dated).ToDate(), D(2025, 3, 5));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", dated).ToDate(), D(2025, 5, 5));
    EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", dueReport).ToDate(), D(2025, 5, 5));
    EXPECT_EQ(Value("F_INTERVAL || '/' || F_INTERVAL_UNIT from TEST_REPORT where REPORT_ID = ?", dueReport).ToString(),
              "2/2");

    // The device whose dates stand as they were is not written again, nor is its report.
    EXPECT_EQ(version("DEVICE", "DEV_ID", same), sameVersion);
    EXPECT_EQ(version("TEST_REPORT", "REPORT_ID", sameReport), sameReportVersion);
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", same).ToDate(), D(2025, 8, 1));
}

TEST_F(Refresher, LeavesDevicesOutOfServiceAndUndoesACancelledCheckUnlessTheUserKeepsIt) {
    const DB::TID type = GivenType("Kabeltrommel", 6);
    const DB::TID retired = GivenDevice("K0", {{"TYPE_ID", type}, {"STATUS", 14}, {"LAST_SAFETY_TEST", D(2020, 1, 1)}});
    GivenReport(retired, D(2025, 1, 1));
    // The type has no unit for class 3: the check asks; the user cancels, then declines to keep the check's work.
    const DB::TID device =
        GivenDevice("K1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 3}, {"LAST_SAFETY_TEST", D(2024, 6, 1)}});
    GivenReport(device, D(2025, 6, 1));
    AnswerNext(kMR_Cancel);
    AnswerNext(kMR_No);
    EXPECT_FALSE(Recalculate(QString("TYPE_ID = %1").arg(type)));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2024, 6, 1));
    EXPECT_TRUE(Value("F_LAST_STANDARD_TEST from DEVICE where DEV_ID = ?", device).IsNull());
    EXPECT_THAT(TakeMessages(), Contains(HasSubstr("Gefährdungsklasse 3")));

    // Once the type has a unit for the class, its interval of 0 gives the dates by its months.
    Connection.Execute("update DEV_TYPE set F_INTERVAL_3 = 0, F_INTERVAL_UNIT_3 = 2 where TYPE_ID = ?", type);
    EXPECT_TRUE(Recalculate(QString("TYPE_ID = %1").arg(type)));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 12, 1));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", retired).ToDate(), D(2020, 1, 1));
    EXPECT_TRUE(Value("F_LAST_STANDARD_TEST from DEVICE where DEV_ID = ?", retired).IsNull());
}

TEST_F(Refresher, AsksAboutADueDateWithoutTaskWithOkCancelAndIgnore) {
    const DB::TID type = GivenType("Hebezeug", 12, {{"F_INTERVAL_2", 1}, {"F_INTERVAL_UNIT_2", 1}});
    const DB::TID device =
        GivenDevice("C1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}, {"LAST_SAFETY_TEST", D(2024, 1, 1)}});
    const DB::TID due = Given(
        "TD_DUE_DATE",
        {{"K_OWNER_ID", device}, {"F_DATE", D(2030, 1, 1)}, {"F_LAST_DATE", D(2025, 3, 1)}, {"F_TASK_KIND_ACTIVE", 0}});
    TakeMessages();
    // "Ignorieren" goes on, and the device is dated by its type, a year from when the due date was last done;
    // "Abbrechen" cancels, and the user keeps nothing of the check.
    AnswerNext(kMR_Ignore);
    EXPECT_TRUE(Recalculate(QString("DEV_ID = %1").arg(device)));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2026, 3, 1));
    EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr("„OK“ öffnet das Arbeitsmittel")));
    Connection.Execute("update DEVICE set NEXT_SAFETY_TEST = null where DEV_ID = ?", device);
    AnswerNext(kMR_Cancel);
    AnswerNext(kMR_No);
    EXPECT_FALSE(Recalculate(QString("DEV_ID = %1").arg(device)));
    EXPECT_TRUE(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).IsNull());
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", due).ToDate(), D(2030, 1, 1));
}

TEST_F(Refresher, RecalculatesOneDeviceAlsoOutOfServiceAndSkipsItWithoutAQuestionWhenTheUserCancels) {
    const DB::TID type = GivenType("Kabeltrommel", 6);
    const DB::TID device =
        GivenDevice("K1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 3}, {"LAST_SAFETY_TEST", D(2024, 6, 1)}});
    GivenReport(device, D(2025, 6, 1));
    const auto single = [](DB::TID id) {
        P_RU::CRefresher refresher({}, nullptr);
        return refresher.RefreshCurrentDevice(id);
    };
    // The type has no unit for class 3; cancelling the question leaves the device as it was, without asking more.
    TakeMessages();
    AnswerNext(kMR_Cancel);
    EXPECT_FALSE(single(device));
    EXPECT_EQ(TakeMessages().size(), 1);
    EXPECT_TRUE(Value("F_LAST_STANDARD_TEST from DEVICE where DEV_ID = ?", device).IsNull());
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2024, 6, 1));

    // Six months for class 3: the device and, as one device alone is asked for, also one out of service.
    Connection.Execute("update DEV_TYPE set F_INTERVAL_3 = 6, F_INTERVAL_UNIT_3 = 2 where TYPE_ID = ?", type);
    Connection.Execute("update DEVICE set STATUS = 14 where DEV_ID = ?", device);
    EXPECT_TRUE(single(device));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 6, 1));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 12, 1));
    EXPECT_EQ(Value("F_NEXT_STANDARD_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 12, 1));
}

/// Answers the questions of a recalculation as a user would, and mends what they name as the user would in the
/// host's dialogs. Remembers what was asked.
class CUser : public P_RU::IDateQuestions {
public:
    explicit CUser(std::function<void(const std::string&)> mend) : fMend(std::move(mend)) {}

    std::vector<std::string> Asked;
    std::vector<EAnswer> Answers;
    DB::TID Task = -1;
    bool Keep = false;
    /// Whether the user stores the records that the mends open.
    bool Stores = true;

    bool KeepCheckedPart() override { return Ask("keep"), Keep; }
    EAnswer DueDateWithoutTask(bool) override { return Ask("due date without task"), Answer(); }
    EAnswer KindWithoutTask(const QString& kind, const QString& type) override {
        return Ask("kind " + kind + " for " + type), Answer();
    }
    bool TaskWithoutUnit(const QString& task, const QString& hazardClass) override {
        return Ask("unit of task " + task + " for " + hazardClass), true;
    }
    bool TypeWithoutInterval(const QString& type, const QString& hazardClass, bool unit) override {
        return Ask((unit ? "unit of type " : "interval of type ") + type + " for " + hazardClass), true;
    }
    DB::TID ChooseTask() override { return Task; }
    bool EditTask(DB::TID task) override { return fMend("task " + std::to_string(task)), Stores; }
    bool EditDeviceType(DB::TID type) override { return fMend("type " + std::to_string(type)), Stores; }
    void EditDevice(DB::TID device) override { fMend("device " + std::to_string(device)); }

private:
    void Ask(const QString& question) { Asked.push_back(question.toStdString()); }
    EAnswer Answer() {
        EXPECT_FALSE(Answers.empty()) << "an unexpected question";
        if (Answers.empty())
            return kA_Cancel;
        const EAnswer answer = Answers.front();
        Answers.erase(Answers.begin());
        return answer;
    }
    std::function<void(const std::string&)> fMend;
};

TEST_F(Refresher, TheCheckAsksForWhatDevicesLackAndTheirDatesFollowWhatTheUserMends) {
    // Class 2 everywhere. The task of the hazard classes every 6 months; a task of another kind every 2, but in no
    // unit.
    Connection.Execute("update TD_TASK set F_INTERVAL_2 = 6, F_INTERVAL_UNIT_2 = 2 where K_ID = 1");
    const DB::TID kind = Given("TD_TASK_KIND", {{"F_DSGN", "Funktionsprüfung"}});
    const DB::TID task = Given("TD_TASK", {{"K_KIND_ID", kind}, {"F_DSGN", "Lauftest"}, {"F_INTERVAL_2", 2}});
    // A type without tasks, one with the task of no unit, and one whose interval has no unit.
    const DB::TID untasked = GivenType("Hebezeug", 12, {{"F_INTERVAL_2", 1}, {"F_INTERVAL_UNIT_2", 1}});
    const DB::TID tasked = GivenType("Rüttler", 12, {{"F_INTERVAL_2", 1}, {"F_INTERVAL_UNIT_2", 1}});
    Given("TD_TASK_LIST", {{"F_ITEM_NO", 1}, {"K_DEV_TYPE_ID", tasked}, {"K_TASK_ID", task}, {"F_ENABLED", 1}});
    const DB::TID unitless = GivenType("Flex", 12, {{"F_INTERVAL_2", 6}});
    const auto device = [&](const char* number, DB::TID type) {
        return GivenDevice(number, {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}, {"LAST_SAFETY_TEST", D(2024, 1, 1)}});
    };
    const DB::TID ofKind = device("C1", untasked);
    const DB::TID kindDue = Given(
        "TD_DUE_DATE",
        {{"K_OWNER_ID", ofKind}, {"F_LAST_DATE", D(2025, 8, 31)}, {"F_TASK_KIND_ACTIVE", 1}, {"K_TASK_KIND_ID", 1}});
    const DB::TID withoutTask = device("C2", untasked);
    const DB::TID bare = Given("TD_DUE_DATE", {{"K_OWNER_ID", withoutTask},
                                               {"F_DATE", D(2030, 1, 1)},
                                               {"F_LAST_DATE", D(2025, 3, 1)},
                                               {"F_TASK_KIND_ACTIVE", 0}});
    const DB::TID ofTask = device("C3", tasked);
    const DB::TID taskDue = Given(
        "TD_DUE_DATE",
        {{"K_OWNER_ID", ofTask}, {"F_LAST_DATE", D(2024, 12, 20)}, {"F_TASK_KIND_ACTIVE", 0}, {"K_TASK_ID", task}});
    const DB::TID ofType = device("C4", unitless);
    Connection.Execute("update DEVICE set LAST_SAFETY_TEST = ? where DEV_ID = ?", D(2025, 1, 15), ofType);

    // The user gives the first type the task of the hazard classes, ignores the due date without a task, gives the
    // task its unit of weeks and the type its unit of months.
    CUser user([&](const std::string& record) {
        if (record == "task " + std::to_string(task))
            Connection.Execute("update TD_TASK set F_INTERVAL_UNIT_2 = 3 where K_ID = ?", task);
        else if (record == "type " + std::to_string(unitless))
            Connection.Execute("update DEV_TYPE set F_INTERVAL_UNIT_2 = 2 where TYPE_ID = ?", unitless);
        else
            ADD_FAILURE() << "mends " << record;
    });
    user.Answers = {P_RU::IDateQuestions::kA_Mend, P_RU::IDateQuestions::kA_Ignore};
    user.Task = 1;
    const QString filter = QString("TYPE_ID in (%1, %2, %3)").arg(untasked).arg(tasked).arg(unitless);
    EXPECT_TRUE(P_RU::CRefresher(filter, nullptr, &user).Execute());

    EXPECT_THAT(user.Asked,
                testing::UnorderedElementsAre("kind Sicherheitsprüfung for Hebezeug", "due date without task",
                                              "unit of task Lauftest for 2", "unit of type Flex for 2"));
    EXPECT_EQ(
        Value("F_ITEM_NO || ':' || K_TASK_ID || ':' || F_ENABLED from TD_TASK_LIST where K_DEV_TYPE_ID = ?", untasked)
            .ToString(),
        "1:1:1");
    // Six months by the task now in the type's list; the due date without a task keeps its date, but gives the
    // device its next test; two weeks over the new year; six months by the type's mended unit.
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", kindDue).ToDate(), D(2026, 2, 28));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", ofKind).ToDate(), D(2026, 2, 28));
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", bare).ToDate(), D(2030, 1, 1));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", withoutTask).ToDate(), D(2030, 1, 1));
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", taskDue).ToDate(), D(2025, 1, 3));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", ofTask).ToDate(), D(2025, 1, 3));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", ofType).ToDate(), D(2025, 7, 15));
}

TEST_F(Refresher, IgnoredOnceAKindThatATypeLacksIsNotAskedAgainForThatTypeInTheSameRun) {
    Connection.Execute("update TD_TASK set F_INTERVAL_2 = 6, F_INTERVAL_UNIT_2 = 2 where K_ID = 1");
    const DB::TID maintenance = Given("TD_TASK_KIND", {{"F_DSGN", "Wartung"}});
    const DB::TID drill = GivenType("Bohrer", 12, {{"F_INTERVAL_2", 1}, {"F_INTERVAL_UNIT_2", 1}});
    const DB::TID saw = GivenType("Säge", 12, {{"F_INTERVAL_2", 1}, {"F_INTERVAL_UNIT_2", 1}});
    // Three devices of each type, each due for both kinds, which neither type lists.
    for (int number = 0; number < 6; ++number) {
        const DB::TID device = GivenDevice(
            "G" + QString::number(number),
            {{"TYPE_ID", number < 3 ? drill : saw}, {"F_HAZARD_CLASS", 2}, {"LAST_SAFETY_TEST", D(2024, 1, 1)}});
        for (const DB::TID kind : {DB::TID(1), maintenance})
            Given("TD_DUE_DATE", {{"K_OWNER_ID", device},
                                  {"F_LAST_DATE", D(2025, 8, 31)},
                                  {"F_TASK_KIND_ACTIVE", 1},
                                  {"K_TASK_KIND_ID", kind}});
    }
    CUser user([](const std::string& record) { ADD_FAILURE() << "mends " << record; });
    user.Answers.assign(4, P_RU::IDateQuestions::kA_Ignore);
    const QString filter = QString("TYPE_ID in (%1, %2)").arg(drill).arg(saw);
    EXPECT_TRUE(P_RU::CRefresher(filter, nullptr, &user).Execute());
    EXPECT_THAT(user.Asked,
                testing::UnorderedElementsAre("kind Sicherheitsprüfung for Bohrer", "kind Wartung for Bohrer",
                                              "kind Sicherheitsprüfung for Säge", "kind Wartung for Säge"));

    // The next run asks again.
    user.Asked.clear();
    user.Answers.assign(4, P_RU::IDateQuestions::kA_Ignore);
    EXPECT_TRUE(P_RU::CRefresher(filter, nullptr, &user).Execute());
    EXPECT_EQ(user.Asked.size(), 4u);
}

TEST_F(Refresher, AnIntervalThatTheUserLeavesUnmendedIsNotAskedForAgainInTheSameRun) {
    // Class 2 of both types has an interval without a unit; the user opens each type, but stores neither.
    const DB::TID drill = GivenType("Bohrer", 12, {{"F_INTERVAL_2", 6}});
    const DB::TID saw = GivenType("Säge", 12, {{"F_INTERVAL_2", 6}});
    for (int number = 0; number < 6; ++number)
        GivenDevice(
            "U" + QString::number(number),
            {{"TYPE_ID", number % 2 ? drill : saw}, {"F_HAZARD_CLASS", 2}, {"LAST_SAFETY_TEST", D(2024, 1, 1)}});
    std::vector<std::string> opened;
    CUser user([&](const std::string& record) { opened.push_back(record); });
    user.Stores = false;
    EXPECT_TRUE(P_RU::CRefresher(QString("TYPE_ID in (%1, %2)").arg(drill).arg(saw), nullptr, &user).Execute());
    EXPECT_THAT(user.Asked, UnorderedElementsAre("unit of type Bohrer for 2", "unit of type Säge for 2"));
    EXPECT_THAT(opened, UnorderedElementsAre("type " + std::to_string(drill), "type " + std::to_string(saw)));
}

TEST_F(Refresher, ACancelledCheckUndoesTheTaskThatTheUserGaveTheTypeUnlessTheUserKeepsIt) {
    const DB::TID kind = Given("TD_TASK_KIND", {{"F_DSGN", "Funktionsprüfung"}});
    const DB::TID task = Given("TD_TASK", {{"K_KIND_ID", kind}, {"F_DSGN", "Lauftest"}});
    const DB::TID type = GivenType("Hebezeug", 12);
    const DB::TID device =
        GivenDevice("C1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}, {"LAST_SAFETY_TEST", D(2024, 1, 1)}});
    Given("TD_DUE_DATE",
          {{"K_OWNER_ID", device}, {"F_LAST_DATE", D(2025, 8, 31)}, {"F_TASK_KIND_ACTIVE", 1}, {"K_TASK_KIND_ID", 1}});
    const auto tasks = [&] { return Count("TD_TASK_LIST where K_DEV_TYPE_ID = ? and K_TASK_ID = ?", type, task); };
    // The user gives the type a task of another kind, is asked again for the kind, and cancels.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        CUser user([](const std::string& record) { ADD_FAILURE() << "mends " << record; });
        user.Answers = {P_RU::IDateQuestions::kA_Mend, P_RU::IDateQuestions::kA_Cancel};
        user.Task = task;
        user.Keep = keep;
        P_RU::CRefresher refresher(QString("DEV_ID = %1").arg(device), nullptr, &user);
        EXPECT_FALSE(refresher.Execute());
        EXPECT_EQ(refresher.KeptAfterCancel(), keep);
        EXPECT_THAT(user.Asked, ElementsAre("kind Sicherheitsprüfung for Hebezeug",
                                            "kind Sicherheitsprüfung for Hebezeug", "keep"));
        EXPECT_EQ(tasks(), keep ? 1 : 0);
    }
    // What is kept goes on with the host's own dating of all due dates.
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 8, 31));
}

TEST_F(Refresher, CarriesTheLastTestForwardToTheChosenDateAndTheNextByTheTypeAlone) {
    // Class 0: every 6 months; class 1 has an interval but no usable unit, so its next test stays.
    const DB::TID type =
        GivenType("Kreissäge", 12,
                  {{"F_INTERVAL_0", 6}, {"F_INTERVAL_UNIT_0", 2}, {"F_INTERVAL_1", 2}, {"F_INTERVAL_UNIT_1", 6}});
    const DB::TID plain = GivenDevice("S1", {{"TYPE_ID", type}, {"NEXT_SAFETY_TEST", D(2024, 1, 1)}});
    const DB::TID kept =
        GivenDevice("S2", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 1}, {"NEXT_SAFETY_TEST", D(2024, 1, 1)}});
    const DB::TID retired = GivenDevice("S3", {{"TYPE_ID", type}, {"STATUS", 14}, {"NEXT_SAFETY_TEST", D(2024, 1, 1)}});

    InNextDialog([](Form& picker) {
        picker.Type("fDateEdit", "31.08.2025");
        picker.Press("OK");
    });
    P_RU::CUpdater updater(QString("TYPE_ID = %1").arg(type));
    EXPECT_TRUE(updater.Execute(-1));

    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", plain).ToDate(), D(2025, 8, 31));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", plain).ToDate(), D(2026, 2, 28));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", kept).ToDate(), D(2025, 8, 31));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", kept).ToDate(), D(2024, 1, 1));
    EXPECT_TRUE(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", retired).IsNull());

    // One device alone: a cancelled question for the missing interval of class 2 keeps the date it was given.
    Connection.Execute("update DEVICE set F_HAZARD_CLASS = 2 where DEV_ID = ?", plain);
    InNextDialog([](Form& picker) {
        picker.Type("fDateEdit", "30.9.25");
        picker.Press("OK");
    });
    AnswerNext(kMR_Cancel);
    EXPECT_FALSE(P_RU::CUpdater({}).Execute(plain));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", plain).ToDate(), D(2025, 9, 30));
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", plain).ToDate(), D(2026, 2, 28));
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", kept).ToDate(), D(2025, 8, 31));

    // A filter that shows no device carries nothing forward.
    InNextDialog([](Form& picker) {
        picker.Type("fDateEdit", "1.10.25");
        picker.Press("OK");
    });
    EXPECT_TRUE(P_RU::CUpdater("DEV_NO = 'keins'").Execute(-1));
    EXPECT_EQ(Count("DEVICE where LAST_SAFETY_TEST = ?", D(2025, 10, 1)), 0);
}

TEST_F(Refresher, CarriesForwardToADateTypedAsGermansTypeItAndRefusesWhatIsNoDate) {
    const DB::TID type = GivenType("Kreissäge", 12, {{"F_INTERVAL_2", 1}, {"F_INTERVAL_UNIT_2", 1}});
    const DB::TID device =
        GivenDevice("S1", {{"TYPE_ID", type}, {"F_HAZARD_CLASS", 2}, {"NEXT_SAFETY_TEST", D(2024, 1, 1)}});
    const QLocale before;
    for (const QLocale& locale :
         {QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        QLocale::setDefault(locale);
        for (const QString typed : {"03.03.2025", "3.3.25", "030325", " 03.03.2025 ", "01.02.2025"}) {
            SCOPED_TRACE(locale.name().toStdString() + " " + typed.toStdString());
            Connection.Execute("update DEVICE set LAST_SAFETY_TEST = null where DEV_ID = ?", device);
            InNextDialog([&](Form& picker) {
                picker.Type("fDateEdit", typed);
                picker.Key("Eingabe");
            });
            EXPECT_TRUE(P_RU::CUpdater(QString("TYPE_ID = %1").arg(type)).Execute(-1));
            const QDate expected = typed == "01.02.2025" ? D(2025, 2, 1) : D(2025, 3, 3);
            EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), expected);
            EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), expected.addYears(1));
        }
        // What is no date, a year before any test, and a test after today, is refused with a message, and the dialog
        // stays until the user cancels.
        const std::pair<QString, const char*> refused[] = {
            {"31.02.2025", "„31.02.2025“ ist kein gültiges Datum"},
            {"29.2.25", "„29.2.25“ ist kein gültiges Datum"},
            {"", "Bitte geben Sie ein Datum"},
            {"03.03.0205", "gültiges Prüfdatum"},
            {"31.12.1969", "gültiges Prüfdatum"},
            {Variant(QDate::currentDate().addDays(1)).ToString(), "darf nicht in der Zukunft liegen"}};
        for (const auto& [typed, message] : refused) {
            SCOPED_TRACE(typed.toStdString());
            TakeMessages();
            InNextDialog([&](Form& picker) {
                picker.Type("fDateEdit", typed);
                picker.Press("OK");
                EXPECT_TRUE(picker.Window()->isVisible());
                picker.Screenshot("DatePickerRefuses");
                picker.Press("Abbrechen");
            });
            EXPECT_TRUE(P_RU::CUpdater(QString("TYPE_ID = %1").arg(type)).Execute(-1));
            EXPECT_THAT(TakeMessages(), ElementsAre(HasSubstr(message)));
            EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", device).ToDate(), D(2025, 2, 1));
        }
    }
    QLocale::setDefault(before);
}

/// Presses the cancel button of the progress window as soon as it shows, or once its first line reads the text.
class CCancelProgress : public QObject {
public:
    explicit CCancelProgress(QString firstLine = {}) : fFirstLine(std::move(firstLine)) {
        fTimer.setInterval(1);
        QObject::connect(&fTimer, &QTimer::timeout, this, [this] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* progress = qobject_cast<TProgressDLG*>(window);
                    progress && progress->isVisible() &&
                    (fFirstLine.isEmpty() || progress->Label1().text() == fFirstLine))
                    if (auto* cancel = progress->findChild<QPushButton*>("fBtn_Cancel"); cancel && !fPressed) {
                        fPressed = true;
                        Test::Form(progress).Screenshot("RefresherProgress");
                        cancel->click();
                    }
        });
        fTimer.start();
    }
    bool Pressed() const { return fPressed; }

private:
    QString fFirstLine;
    QTimer fTimer;
    bool fPressed = false;
};

bool ProgressShows() {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (qobject_cast<TProgressDLG*>(window) && window->isVisible())
            return true;
    return false;
}

TEST_F(Refresher, ShowsItsProgressForMoreThan25DevicesAndUndoesTheRunThatTheUserCancelsThere) {
    const DB::TID type = GivenType("Verlängerung", 12, {{"F_INTERVAL_0", 0}, {"F_INTERVAL_UNIT_0", 2}});
    std::vector<DB::TID> devices;
    for (int number = 1; number <= 26; ++number) {
        devices.push_back(
            GivenDevice(QString("V%1").arg(number), {{"TYPE_ID", type}, {"LAST_SAFETY_TEST", D(2024, 5, 2)}}));
        GivenReport(devices.back(), D(2025, 5, 2));
    }
    {
        const CCancelProgress cancel;
        AnswerNext(kMR_No);
        EXPECT_FALSE(Recalculate(QString("TYPE_ID = %1").arg(type)));
        EXPECT_TRUE(cancel.Pressed());
    }
    EXPECT_FALSE(ProgressShows());
    EXPECT_EQ(Count("DEVICE where TYPE_ID = ? and F_LAST_STANDARD_TEST is not null", type), 0);
    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", devices.back()).ToDate(), D(2024, 5, 2));

    // Left alone, the run gives all of them the dates of the type's 12 months.
    EXPECT_TRUE(Recalculate(QString("TYPE_ID = %1").arg(type)));
    EXPECT_FALSE(ProgressShows());
    EXPECT_EQ(Count("DEVICE where TYPE_ID = ? and NEXT_SAFETY_TEST = ?", type, D(2026, 5, 2)), 26);
}

TEST_F(Refresher, ACancelWhileAnAssignmentRecalculatesUndoesTheWholeAssignmentWithoutAQuestion) {
    const DB::TID type = GivenType("Verlängerung", 12, {{"F_INTERVAL_2", 6}, {"F_INTERVAL_UNIT_2", 2}});
    for (int number = 1; number <= 50; ++number)
        GivenReport(GivenDevice(QString("V%1").arg(number), {{"TYPE_ID", type}}), D(2025, 5, 2));
    const DB::TID analysis =
        Given("THA_HAZARD_ANALYSIS", {{"F_NO", "GB-1"}, {"F_TESTER_NAME", "Prüfer, Paul"}, {"K_HAZARD_CLASS_ID", 2}});
    const auto state = [this] {
        return Value("(select count(*) from THA_HAZARD_ANALYSIS_LIST) || ':' || sum(F_HAZARD_CLASS) || ':' || "
                     "count(K_HAZARD_ANALYSIS_ID) || ':' || count(F_LAST_STANDARD_TEST) || ':' || "
                     "(select count(F_NEXT_TEST_DATE) from TEST_REPORT) from DEVICE")
            .ToString();
    };
    const QString before = state();
    {
        // The check has passed and been kept; the user cancels while the dates are computed.
        const CCancelProgress cancel(P_RU::Text(800000103));
        EXPECT_FALSE(gDM_Device->AssignAnalysis(analysis));
        EXPECT_TRUE(cancel.Pressed());
    }
    EXPECT_FALSE(ProgressShows());
    EXPECT_EQ(state(), before);
}

} // namespace
