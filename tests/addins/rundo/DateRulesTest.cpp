#include "tests/addins/rundo/Fixture.h"

#include "Base/Options/Options.h"
#include "Model/TestDates.h"
#include "addins/rundo/Refresher.h"

namespace {

using DateRules = RundoUnit;

QDate D(int year, int month, int day) {
    return {year, month, day};
}

/// Lets the recalculation go on past what a device lacks, without mending it.
class CGoingOn : public P_RU::IDateQuestions {
public:
    bool KeepCheckedPart() override { return false; }
    EAnswer DueDateWithoutTask(bool) override { return kA_Ignore; }
    EAnswer KindWithoutTask(const QString&, const QString&) override { return kA_Ignore; }
    bool TaskWithoutUnit(const QString&, const QString&) override { return true; }
    bool TypeWithoutInterval(const QString&, const QString&, bool) override { return true; }
    DB::TID ChooseTask() override { return -1; }
    bool EditTask(DB::TID) override { return false; }
    bool EditDeviceType(DB::TID) override { return false; }
    void EditDevice(DB::TID) override {}
};

struct CReport {
    QDate Date;
    bool Passed = true;
    bool Protected = false;
};

struct CCase {
    const char* Name;
    int HazardClass;
    /// Of the type with intervals, else of the one without.
    bool WithInterval;
    QDate StoredLast, StoredNext;
    std::vector<CReport> Reports;
    /// Without and with the option that failed tests count.
    QDate Last, Next, NextCountingFailed;
    int Status = 0;
    /// A due date of the task of the hazard classes, in this status, to which the reports belong; none below 0.
    int DueStatus = -1;
    QDate DueStored;
};

// Both the program's "Alle Termine aktualisieren" and the hazard assessment's recalculation date the devices; whichever
// runs, and in whichever order, the dates are the same.
TEST_F(DateRules, TheProgramAndTheHazardAssessmentDateEveryDeviceAlike) {
    // Class 3: 6 months, 5: a year, 7: 2 weeks, 0: a day; the others the type's 12 months.
    const DB::TID type = GivenType("Bohrmaschine", 12,
                                   {{"F_INTERVAL_3", 6},
                                    {"F_INTERVAL_UNIT_3", 2},
                                    {"F_INTERVAL_5", 1},
                                    {"F_INTERVAL_UNIT_5", 1},
                                    {"F_INTERVAL_7", 2},
                                    {"F_INTERVAL_UNIT_7", 3},
                                    {"F_INTERVAL_0", 1},
                                    {"F_INTERVAL_UNIT_0", 4}});
    const DB::TID none = GivenType("Ohne Intervall", 0);
    // The task of the hazard classes every 6 months for class 2, in the list of a type of its own.
    Connection.Execute("update TD_TASK set F_INTERVAL_2 = 6, F_INTERVAL_UNIT_2 = 2 where K_ID = 1");
    const DB::TID tasked = GivenType("Leiter", 24);
    Given("TD_TASK_LIST", {{"F_ITEM_NO", 1}, {"K_DEV_TYPE_ID", tasked}, {"K_TASK_ID", 1}, {"F_ENABLED", 1}});
    const QDate no;
    const std::vector<CCase> cases = {
        {"passed, then failed",
         5,
         true,
         no,
         no,
         {{D(2024, 9, 1)}, {D(2024, 10, 5), false}},
         D(2024, 9, 1),
         D(2024, 10, 5),
         D(2025, 10, 5)},
        {"failed, then passed again",
         5,
         true,
         no,
         no,
         {{D(2024, 10, 4), false}, {D(2024, 10, 5)}},
         D(2024, 10, 5),
         D(2025, 10, 5),
         D(2025, 10, 5)},
        {"failed without earlier dates",
         2,
         true,
         no,
         no,
         {{D(2025, 11, 10), false}},
         no,
         D(2025, 11, 10),
         D(2026, 11, 10)},
        {"a month's end", 3, true, no, no, {{D(2025, 8, 31)}}, D(2025, 8, 31), D(2026, 2, 28), D(2026, 2, 28)},
        {"a leap day", 5, true, no, no, {{D(2024, 2, 29)}}, D(2024, 2, 29), D(2025, 2, 28), D(2025, 2, 28)},
        {"weeks over the new year",
         7,
         true,
         no,
         no,
         {{D(2025, 12, 22)}},
         D(2025, 12, 22),
         D(2026, 1, 5),
         D(2026, 1, 5)},
        {"class 0, a day into the new year",
         0,
         true,
         no,
         no,
         {{D(2024, 12, 31)}},
         D(2024, 12, 31),
         D(2025, 1, 1),
         D(2025, 1, 1)},
        {"a last test typed later than the reports",
         4,
         true,
         D(2025, 3, 3),
         D(2026, 3, 3),
         {{D(2024, 11, 10)}},
         D(2025, 3, 3),
         D(2026, 3, 3),
         D(2026, 3, 3)},
        {"no interval, a date that no test has reached",
         2,
         false,
         no,
         D(2030, 1, 1),
         {{D(2025, 3, 10)}},
         D(2025, 3, 10),
         D(2030, 1, 1),
         D(2030, 1, 1)},
        {"no interval, a date that a test has passed",
         2,
         false,
         no,
         D(2025, 1, 1),
         {{D(2025, 3, 10)}},
         D(2025, 3, 10),
         no,
         no},
        {"no interval, a test on the stored date",
         2,
         false,
         no,
         D(2025, 3, 10),
         {{D(2025, 3, 10)}},
         D(2025, 3, 10),
         no,
         no},
        {"a protected report",
         3,
         true,
         no,
         no,
         {{D(2025, 1, 31), true, true}},
         D(2025, 1, 31),
         D(2025, 7, 31),
         D(2025, 7, 31)},
        {"a due date, passed at a month's end",
         2,
         true,
         no,
         no,
         {{D(2025, 8, 31)}},
         D(2025, 8, 31),
         D(2026, 2, 28),
         D(2026, 2, 28),
         0,
         0,
         {}},
        {"a due date, passed, then failed",
         2,
         true,
         no,
         no,
         {{D(2025, 9, 1)}, {D(2025, 10, 5), false}},
         D(2025, 9, 1),
         D(2025, 10, 5),
         D(2026, 4, 5),
         0,
         0,
         {}},
        {"a fixed due date",
         2,
         true,
         no,
         no,
         {{D(2026, 1, 10)}},
         D(2026, 1, 10),
         D(2026, 5, 1),
         D(2026, 5, 1),
         0,
         VXRO::kDS_Fixed,
         D(2026, 5, 1)},
        {"retired",
         3,
         true,
         D(2020, 1, 1),
         D(2021, 1, 1),
         {{D(2025, 1, 31)}},
         D(2020, 1, 1),
         D(2021, 1, 1),
         D(2021, 1, 1),
         VXRO::kDeviceStatus_Retired},
    };
    std::vector<DB::TID> devices;
    for (const CCase& c : cases) {
        const bool withTask = c.DueStatus >= 0;
        TValues values = {{"TYPE_ID", withTask         ? tasked
                                      : c.WithInterval ? type
                                                       : none},
                          {"F_HAZARD_CLASS", c.HazardClass}};
        if (c.Status != 0)
            values.emplace_back("STATUS", c.Status);
        const DB::TID device = GivenDevice(QString("T%1").arg(devices.size()), values);
        Variant due, task;
        if (withTask) {
            due = Given(
                "TD_DUE_DATE",
                {{"K_OWNER_ID", device}, {"F_STATUS", c.DueStatus}, {"F_TASK_KIND_ACTIVE", 1}, {"K_TASK_KIND_ID", 1}});
            task = 1;
        }
        for (const CReport& report : c.Reports)
            GivenReport(device, report.Date,
                        {{"FINAL_RSLT", report.Passed ? 0 : 1},
                         {"F_PROTECTED", int{report.Protected}},
                         {"K_DUE_DATE_ID", due},
                         {"K_TASK_ID", task}});
        devices.push_back(device);
    }
    const auto reset = [&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            Connection.Execute("update DEVICE set LAST_SAFETY_TEST = ?, NEXT_SAFETY_TEST = ?, F_LAST_STANDARD_TEST = "
                               "null, F_NEXT_STANDARD_TEST = null where DEV_ID = ?",
                               cases[i].StoredLast, cases[i].StoredNext, devices[i]);
            Connection.Execute("update TD_DUE_DATE set F_LAST_DATE = null, F_DATE = ? where K_OWNER_ID = ?",
                               cases[i].DueStored, devices[i]);
        }
    };
    const auto byTheProgram = [&](bool countFailed) {
        EXPECT_TRUE(VXRO::CTestDates(Database, countFailed).UpdateAll([](int, int) { return true; }));
    };
    const auto byTheHazardAssessment = [&](bool) {
        CGoingOn user;
        P_RU::CRefresher refresher(QString("TYPE_ID in (%1, %2, %3)").arg(type).arg(none).arg(tasked), nullptr, &user);
        EXPECT_TRUE(refresher.Execute());
    };
    using CRun = std::function<void(bool)>;
    const std::pair<const char*, std::vector<CRun>> orders[] = {
        {"program, then hazard assessment", {byTheProgram, byTheHazardAssessment}},
        {"hazard assessment, then program", {byTheHazardAssessment, byTheProgram}},
    };
    for (const bool countFailed : {false, true}) {
        VX::COptions::Values.ForceCalcNextTestDateInDev = countFailed;
        for (const auto& [order, runs] : orders) {
            reset();
            for (int step = 0; const CRun& run : runs) {
                run(countFailed);
                for (std::size_t i = 0; i < cases.size(); ++i) {
                    const CCase& c = cases[i];
                    SCOPED_TRACE(testing::Message() << c.Name << ", " << order << ", step " << step
                                                    << (countFailed ? ", failed tests count" : ""));
                    EXPECT_EQ(Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", devices[i]).ToDate(), c.Last);
                    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", devices[i]).ToDate(),
                              countFailed ? c.NextCountingFailed : c.Next);
                    // The device's one due date has its dates.
                    if (c.DueStatus >= 0) {
                        EXPECT_EQ(Value("F_LAST_DATE from TD_DUE_DATE where K_OWNER_ID = ?", devices[i]).ToDate(),
                                  c.Last);
                        EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_OWNER_ID = ?", devices[i]).ToDate(),
                                  countFailed ? c.NextCountingFailed : c.Next);
                    }
                }
                ++step;
            }
        }
    }
    VX::COptions::Values.ForceCalcNextTestDateInDev = false;
    // A protected report keeps what it says.
    EXPECT_EQ(Count("TEST_REPORT where F_PROTECTED = 1 and F_NEXT_TEST_DATE is null"), 1);
}

} // namespace
