#include "Model/DeviceTest.h"

#include "Model/Device.h"
#include "Model/Employee.h"
#include "Model/TestChoices.h"
#include "Model/TestDates.h"
#include "Model/TestReport.h"
#include "VXRO/Classes.h"
#include "tests/support/Database.h"
#include "tests/support/Test.h"

using namespace VXRO;

namespace {

CTestStep Question(std::optional<double> answer) {
    CTestStep step;
    step.Value = answer;
    return step;
}

CTestStep Measurement(std::optional<double> value, bool evaluated = true) {
    CTestStep step = Question(value);
    step.IsMeasurement = true;
    step.IsEvaluated = evaluated;
    step.Min = 0.1;
    step.Max = 0.3;
    return step;
}

class DeviceTest : public CDatabaseTest {
protected:
    DB::TID Store(const char* date, bool passed = true, DB::TID dueDate = 0) {
        CDeviceTest test;
        test.DeviceId = fDevice;
        test.DueDateId = dueDate;
        test.Date = Variant(date).ToDate();
        test.Tester = "Erika Muster";
        test.Plan.Steps = {Question(passed ? kAN_Yes : kAN_No), Measurement(0.2)};
        return test.Store(Database, date, fRules);
    }

    /// "last > next".
    QString Dates() {
        return Value("LAST_SAFETY_TEST from DEVICE where DEV_ID = ?", fDevice).ToString() + " > " +
               Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", fDevice).ToString();
    }

    QString NextOf(DB::TID report) {
        return Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", report).ToString();
    }

    void SetDates(const Variant& last, const Variant& next) {
        Connection.Execute("update DEVICE set LAST_SAFETY_TEST = ?, NEXT_SAFETY_TEST = ? where DEV_ID = ?", last, next,
                           fDevice);
    }

    void GivenTask(DB::TID kind, int months) {
        const DB::TID task = Given(
            "TD_TASK", {{"K_KIND_ID", kind}, {"F_DSGN", "Task"}, {"F_INTERVAL_0", months}, {"F_INTERVAL_UNIT_0", 2}});
        Given("TD_TASK_LIST", {{"K_DEV_TYPE_ID", fType}, {"K_TASK_ID", task}});
    }

    CReportRules fRules;
    const DB::TID fType = GivenType("Bohrer", 12);
    DB::TID fDevice = GivenDevice("D1", {{"TYPE_ID", fType}});
};

} // namespace

TEST(TestPlan, PassesOnlyWhenEveryStepIsAnsweredAndNoneHasFailed) {
    const std::pair<std::vector<CTestStep>, ETestResult> cases[] = {
        {{}, kTR_Open},
        {{Question(kAN_Yes), Question({})}, kTR_Open},
        {{Question(kAN_Yes), Measurement({})}, kTR_Open},
        {{Question(kAN_NotApplicable)}, kTR_Open},
        {{Question(kAN_NotApplicable), Measurement(0.3), Measurement(0.1)}, kTR_Passed},
        {{Question(kAN_Yes), Measurement({}, false), Measurement(9, false)}, kTR_Passed},
        {{Question(kAN_No), Measurement({})}, kTR_Failed},
        {{Measurement(0.301)}, kTR_Failed},
        {{Measurement(0.09)}, kTR_Failed},
        {{Measurement(2)}, kTR_Failed},
    };
    for (int number = 0; const auto& [steps, expected] : cases)
        EXPECT_EQ((CTestPlan{"", 0, steps}.Result()), expected) << "case " << number++;
}

TEST_F(DeviceTest, ATestIsOfferedTheDevicesDueDatesTheOtherSpecsAndTheKindThatItsHistoryGives) {
    const auto keys = [](const std::vector<CChoice>& choices) {
        std::vector<DB::TID> keys;
        for (const CChoice& choice : choices)
            keys.push_back(choice.Key);
        return keys;
    };
    CTestChoices choices = CTestChoices::Of(Database, fDevice);
    EXPECT_EQ(choices.Device.value(0), "D1");
    EXPECT_THAT(choices.Device.filter("Serien-Nr."), IsEmpty());
    EXPECT_THAT(choices.Device, Not(Contains(QString("-"))));
    EXPECT_THAT(choices.DueDates, IsEmpty());
    EXPECT_EQ(choices.OwnSpec, "");
    EXPECT_EQ(choices.TestKind, 1);
    EXPECT_EQ(keys(choices.TestKinds).front(), 1);

    Connection.Execute("update DEVICE set SERIAL_NO = 'S-7' where DEV_ID = ?", fDevice);
    const DB::TID own = Given("TEST_SPEC", {{"NAME", "Lang"}}), other = Given("TEST_SPEC", {{"NAME", "Kurz"}});
    Given("DEV_TEST_SPEC", {{"DEV_ID", fDevice}, {"ITEM_NO", 1}, {"TEST_SPEC_ID", own}});
    Store("01.02.2024");
    GivenTask(1, 24);
    CTestDates(Database).Update(fDevice);

    choices = CTestChoices::Of(Database, fDevice);
    EXPECT_EQ(choices.Device.last(), "Serien-Nr. S-7");
    EXPECT_EQ(keys(choices.DueDates), std::vector{Value("K_ID from TD_DUE_DATE").ToInt64()});
    EXPECT_EQ(choices.OwnSpec, "Lang");
    // Beside those that a new database brings.
    EXPECT_THAT(keys(choices.OtherSpecs), testing::AllOf(Contains(other), Not(Contains(own))));
    EXPECT_EQ(choices.TestKind, 2);
}

TEST_F(DeviceTest, AReportNamesItsTesterByFirstAndLastName) {
    const DB::TID employee = GivenEmployee("Erika", "Muster", {{"F_TITEL", "Dr."}, {"F_NO", "0007"}});
    const auto tester = CEmployeeInfo::GetTester(Database, employee);
    ASSERT_TRUE(tester);
    EXPECT_EQ(tester->Name, "Erika Muster");
    EXPECT_EQ(tester->EmployeeNo, "0007");
    EXPECT_FALSE(CEmployeeInfo::GetTester(Database, employee + 1));
}

TEST_F(DeviceTest, TheNewestTestMovesTheDatesAndAFailedOneMakesTheDeviceDueAtOnce) {
    EXPECT_EQ(NextOf(Store("29.02.2024")), "28.02.2025");
    EXPECT_EQ(Dates(), "29.02.2024 > 28.02.2025");

    // A report keeps the date that the device has after it: an older test changes nothing.
    EXPECT_EQ(NextOf(Store("10.01.2023")), "28.02.2025");
    EXPECT_EQ(Dates(), "29.02.2024 > 28.02.2025");
    EXPECT_EQ(NextOf(Store("01.06.2024", false)), "01.06.2024");
    EXPECT_EQ(Dates(), "29.02.2024 > 01.06.2024");

    // Dates that were entered by hand count like those of a report.
    SetDates(QDate(2024, 9, 1), QDate(2024, 12, 1));
    EXPECT_EQ(NextOf(Store("01.07.2024")), "01.12.2024");
    EXPECT_EQ(Dates(), "01.09.2024 > 01.12.2024");

    fRules.CountFailed = true;
    EXPECT_EQ(NextOf(Store("05.10.2024", false)), "05.10.2025");
    EXPECT_EQ(Dates(), "01.09.2024 > 05.10.2025");
}

TEST_F(DeviceTest, DeletingAReportBringsTheDatesBackThatTheDeviceHadBeforeIt) {
    const auto remove = [&](DB::TID report) {
        const auto deleted = CTestDates::BeforeDelete(Database, report);
        Connection.Execute("delete from TEST_REPORT where REPORT_ID = ?", report);
        CTestDates(Database).ReportDeleted(deleted);
    };
    for (const bool snapshot : {true, false}) {
        SCOPED_TRACE(snapshot ? "with snapshot" : "without snapshot");
        fRules.SaveSnapshot = snapshot;
        fDevice = GivenDevice(snapshot ? "D2" : "D3", {{"TYPE_ID", fType}});
        // Typed by hand, and then moved by a test; a typed next date need not follow the interval.
        SetDates(QDate(2025, 3, 3), QDate(2026, 3, 3));
        remove(Store("10.11.2025"));
        EXPECT_EQ(Dates(), "03.03.2025 > 03.03.2026");
        SetDates(QDate(2025, 3, 3), QDate(2026, 2, 1));
        remove(Store("10.11.2025"));
        EXPECT_EQ(Dates(), "03.03.2025 > 01.02.2026");
        const DB::TID failed = Store("11.11.2025", false);
        EXPECT_EQ(Dates(), "03.03.2025 > 11.11.2025");

        // Each report stands on the one before it, also when that one goes first.
        const DB::TID first = Store("01.12.2025"), second = Store("03.12.2025"), third = Store("05.12.2025");
        remove(first);
        EXPECT_EQ(Dates(), "05.12.2025 > 05.12.2026");
        remove(third);
        EXPECT_EQ(Dates(), "03.12.2025 > 03.12.2026");
        remove(second);
        EXPECT_EQ(Dates(), "03.03.2025 > 11.11.2025");
        remove(failed);
        EXPECT_EQ(Dates(), "03.03.2025 > 01.02.2026");

        // A passed test whose failed successor stays leaves the device due at once.
        const DB::TID passedBefore = Store("10.11.2025"), failedAfter = Store("12.11.2025", false);
        remove(passedBefore);
        EXPECT_EQ(Dates(), "03.03.2025 > 12.11.2025");
        remove(failedAfter);
        EXPECT_EQ(Dates(), "03.03.2025 > 01.02.2026");

        // A failed and a passed test of one day count in the order in which they were stored.
        const DB::TID failedFirst = Store("13.11.2025", false), passedThen = Store("13.11.2025");
        remove(failedFirst);
        EXPECT_EQ(Dates(), "13.11.2025 > 13.11.2026");
        remove(passedThen);
        EXPECT_EQ(Dates(), "03.03.2025 > 01.02.2026");

        // A date typed after the report stays.
        const DB::TID typedOver = Store("01.12.2025");
        SetDates(QDate(2025, 12, 1), QDate(2026, 6, 30));
        remove(typedOver);
        EXPECT_EQ(Dates(), "03.03.2025 > 30.06.2026");
    }

    // A report of an older database knows nothing of the dates before it: the other reports give them, and without
    // one the device is due since the report's day.
    fRules.SaveSnapshot = false;
    const DB::TID older = Store("01.12.2025"), newer = Store("03.12.2025");
    Connection.Execute("update TEST_REPORT set F_DATES_BEFORE = 0");
    remove(newer);
    EXPECT_EQ(Dates(), "01.12.2025 > 01.12.2026");
    remove(older);
    EXPECT_EQ(Dates(), " > 01.12.2025");
}

TEST_F(DeviceTest, DeletingTheReportOfADueDateBringsBackTheDueDatesAndTheDevicesDates) {
    const DB::TID kind = Given("TD_TASK_KIND", {{"F_DSGN", "Wartung"}});
    GivenTask(kind, 3);
    GivenTask(Given("TD_TASK_KIND", {{"F_DSGN", "Sichtprüfung"}}), 6);
    CTestDates(Database).Update(fDevice);
    const DB::TID due = Value("min(K_ID) from TD_DUE_DATE").ToInt64();
    const auto dueDates = [&] {
        QStringList dates;
        for (auto row = Connection.Select("select F_LAST_DATE, F_DATE from TD_DUE_DATE order by K_ID"); row.Next();)
            dates << Variant(row[0]).ToString() + " > " + Variant(row[1]).ToString();
        return dates.join(", ") + "; " + Dates();
    };
    // Typed by hand: the first due date is the earlier one, and its next date is not the interval's.
    Connection.Execute("update TD_DUE_DATE set F_LAST_DATE = '2025-03-03', F_DATE = iif(K_ID = ?, '2025-05-01', "
                       "'2025-09-03')",
                       due);
    SetDates(QDate(2025, 3, 3), QDate(2025, 5, 1));
    const QString before = dueDates();
    for (const bool snapshot : {true, false}) {
        SCOPED_TRACE(snapshot ? "with snapshot" : "without snapshot");
        fRules.SaveSnapshot = snapshot;
        const DB::TID report = Store("10.11.2025", true, due);
        EXPECT_EQ(dueDates(), "10.11.2025 > 10.02.2026, 03.03.2025 > 03.09.2025; 10.11.2025 > 03.09.2025");
        const auto deleted = CTestDates::BeforeDelete(Database, report);
        Connection.Execute("delete from TEST_REPORT where REPORT_ID = ?", report);
        CTestDates(Database).ReportDeleted(deleted);
        EXPECT_EQ(dueDates(), before);
    }
}

TEST_F(DeviceTest, AReportIsDatedByItsDueDateAndTheOptionsAndNeverFromTomorrow) {
    const QDate today = QDate::currentDate();
    const DB::TID kind = Given("TD_TASK_KIND", {{"F_DSGN", "Wartung"}});
    GivenTask(kind, 3);
    CTestDates(Database).Update(fDevice);
    const DB::TID due = Value("K_ID from TD_DUE_DATE").ToInt64();
    const QDate fixed = today.addDays(-10);
    struct CCase {
        const char* Name;
        int Status;
        QDate Tested;
        /// A next date that the report came with, as an import brings it.
        Variant Brought;
        bool AlwaysCalc;
        QDate Next;
    };
    const CCase cases[] = {
        {"a fixed date holds until a test reaches it", kDS_Fixed, fixed.addDays(-1), nullptr, false, fixed},
        {"a test on the fixed day reaches it", kDS_Fixed, fixed, nullptr, false, {}},
        {"the interval of an active due date", kDS_Active, today.addDays(-5), nullptr, false,
         today.addDays(-5).addMonths(3)},
        {"a next date that the report brings stays", kDS_Active, today, QDate(2030, 1, 1), false, QDate(2030, 1, 1)},
        {"unless the option always calculates it", kDS_Active, today, QDate(2030, 1, 1), true, today.addMonths(3)},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Connection.Execute("update TD_DUE_DATE set F_STATUS = ?, F_DATE = ?, F_LAST_DATE = null where K_ID = ?",
                           c.Status, fixed, due);
        const DB::TID report =
            GivenReport(fDevice, c.Tested, {{"K_DUE_DATE_ID", due}, {"F_NEXT_TEST_DATE", c.Brought}});
        fRules.AlwaysCalcNextDate = c.AlwaysCalc;
        // What the test dialog shows before, the report keeps after.
        const auto expected = CDeviceTest::ExpectedNextDate(Database, fDevice, due, c.Tested, true, fRules);
        CDeviceTest::CompleteReport(Database, report, fRules);
        EXPECT_EQ(Value("F_NEXT_TEST_DATE from TEST_REPORT where REPORT_ID = ?", report).ToDate(), c.Next);
        if (c.Brought.IsNull() || c.AlwaysCalc) {
            EXPECT_EQ(expected.Next, c.Next);
        }
        EXPECT_EQ(expected.Note.isEmpty(), c.Next.isValid());
        Connection.Execute("delete from TEST_REPORT where REPORT_ID = ?", report);
    }

    // A test of today is stored, one of tomorrow is refused.
    EXPECT_THAT([&] { Store(Variant(today.addDays(1)).ToString().toUtf8().constData()); },
                testing::ThrowsMessage<Exception>(testing::HasSubstr("nicht in der Zukunft")));
    EXPECT_NO_THROW(Store(Variant(today).ToString().toUtf8().constData()));
}

TEST_F(DeviceTest, TheEarliestTaskDecidesWhenTheDeviceIsDue) {
    SetDates(QDate(2023, 5, 10), QDate(2024, 5, 10));
    const DB::TID maintenanceKind = Given("TD_TASK_KIND", {{"F_DSGN", "Wartung"}});
    GivenTask(1, 24);
    GivenTask(maintenanceKind, 3);
    CTestDates(Database).Update(fDevice);
    CTestDates(Database).Update(fDevice);
    ASSERT_EQ(Count("TD_DUE_DATE"), 2);
    const DB::TID safety = Value("K_ID from TD_DUE_DATE where K_TASK_KIND_ID = 1").ToInt64();
    const DB::TID maintenance = Value("K_ID from TD_DUE_DATE where K_ID <> ?", safety).ToInt64();
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", safety).ToString(), "10.05.2025");
    EXPECT_EQ(Dates(), "10.05.2023 > 10.05.2024");

    EXPECT_EQ(NextOf(Store("31.08.2024", true, maintenance)), "30.11.2024");
    EXPECT_EQ(Dates(), "31.08.2024 > 30.11.2024");

    // Older than the maintenance, but the newest of its own task.
    Store("01.08.2024", true, safety);
    EXPECT_EQ(Value("F_DATE from TD_DUE_DATE where K_ID = ?", safety).ToString(), "01.08.2026");
    Store("01.01.2024", true, maintenance);
    EXPECT_EQ(Dates(), "31.08.2024 > 30.11.2024");
    Store("01.10.2024", false, maintenance);
    EXPECT_EQ(Dates(), "31.08.2024 > 01.10.2024");

    // A fixed due date is the user's: a test moves the last date only.
    Connection.Execute("update TD_DUE_DATE set F_STATUS = ?, F_DATE = '30.11.2024' where K_ID = ?", int{kDS_Fixed},
                       maintenance);
    Store("15.10.2024", true, maintenance);
    EXPECT_EQ(Dates(), "15.10.2024 > 30.11.2024");
}

TEST_F(DeviceTest, UpdatingAllFollowsChangedIntervalsUnlessCancelled) {
    Store("15.03.2024");
    const DB::TID withoutInterval =
        GivenDevice("D2", {{"LAST_SAFETY_TEST", QDate(2024, 1, 1)}, {"NEXT_SAFETY_TEST", QDate(2024, 7, 1)}});
    Connection.Execute("update DEV_TYPE set TEST_INTERVAL = 6 where TYPE_ID = ?", fType);

    EXPECT_FALSE(CTestDates(Database).UpdateAll([](int done, int count) { return done < count; }));
    EXPECT_EQ(Dates(), "15.03.2024 > 15.03.2025");
    EXPECT_TRUE(CTestDates(Database).UpdateAll([](int, int) { return true; }));
    EXPECT_EQ(Dates(), "15.03.2024 > 15.09.2024");
    EXPECT_EQ(Value("NEXT_SAFETY_TEST from DEVICE where DEV_ID = ?", withoutInterval).ToString(), "01.07.2024");
}

TEST_F(DeviceTest, AFailureWhileStoringLeavesNothing) {
    Connection.ExecuteScript("alter table SNAPSHOT_DEV_TYPE add check (TYPE_NAME <> 'Bohrer'); commit;");
    EXPECT_THROW(Store("15.03.2024"), Exception);
    EXPECT_THROW(Store("15.03.2999"), Exception);
    EXPECT_EQ(Count("TEST_REPORT") + Count("TEST_RSLT"), 0);
    EXPECT_EQ(Dates(), " > ");
}

TEST_F(DeviceTest, TheDatabaseItselfGuardsAProtectedReport) {
    fRules.Protect = true;
    const DB::TID report = Store("15.03.2024");
    for (const char* sql : {"update TEST_REPORT set F_PROTECTED = 0", "update TEST_REPORT set MEMO = 'x'",
                            "delete from TEST_REPORT", "delete from DEVICE", "delete from TEST_REPORT_ITEM",
                            "update TEST_RSLT set RSLT_VALUE = 7", "delete from SNAPSHOT_DEVICE",
                            "insert into TEST_REPORT_ITEM (REPORT_ID, ITEM_NO) select REPORT_ID, 9 from TEST_REPORT"})
        EXPECT_THROW(Connection.Execute(sql), DB::XDatabase) << sql;
    EXPECT_THAT([&] { Database.GetRecord(kTestReport, report)->Delete(); },
                testing::ThrowsMessage<Exception>(testing::StartsWith("Der Prüfbericht ist geschützt")));
    EXPECT_THROW(CReportSnapshots::SaveSnapshot(Database, report, 100), Exception);

    Connection.Execute("update TEST_REPORT set RA_INSERT_TIMESTAMP = current_timestamp");
    Database.ClearDatabaseContent();
    EXPECT_EQ(Count("TEST_REPORT"), 0);
}

TEST_F(DeviceTest, DeletingAReportAfterTheIntervalChangedLeavesTheDatesThatTheOtherReportsGiveNow) {
    const auto remove = [&](DB::TID report) {
        const auto deleted = CTestDates::BeforeDelete(Database, report);
        Connection.Execute("delete from TEST_REPORT where REPORT_ID = ?", report);
        CTestDates(Database).ReportDeleted(deleted);
    };
    // The next date follows the new interval from the test before; one typed by hand stays as typed.
    Store("01.01.2025");
    const DB::TID latest = Store("10.11.2025");
    const DB::TID byInterval = fDevice;
    fDevice = GivenDevice("D2", {{"TYPE_ID", fType}});
    SetDates(QDate(2025, 3, 3), QDate(2026, 2, 1));
    const DB::TID overTyped = Store("10.11.2025");
    Connection.Execute("update DEV_TYPE set TEST_INTERVAL = 6 where TYPE_ID = ?", fType);
    EXPECT_TRUE(CTestDates(Database).UpdateAll([](int, int) { return true; }));
    EXPECT_EQ(Dates(), "10.11.2025 > 10.05.2026");
    remove(overTyped);
    EXPECT_EQ(Dates(), "03.03.2025 > 01.02.2026");

    // Also where the reports were dated again by the new interval, as the hazard assessment's recalculation does.
    fDevice = byInterval;
    EXPECT_EQ(Dates(), "10.11.2025 > 10.05.2026");
    const DB::TID again = Store("10.12.2025");
    Connection.Execute("update TEST_REPORT set F_INTERVAL = 6, F_NEXT_TEST_DATE = '2026-06-10' where REPORT_ID = ?",
                       again);
    remove(again);
    EXPECT_EQ(Dates(), "10.11.2025 > 10.05.2026");
    remove(latest);
    EXPECT_EQ(Dates(), "01.01.2025 > 01.07.2025");
}
