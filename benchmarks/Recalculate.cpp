#include "AddIn/Host/AddIn.h"
#include "AddIn/Host/ModuleAddIn.h"
#include "BTL/Folders.h"
#include "DB/Database.h"
#include "Platform/Application.h"
#include "addins/rundo/Module.h"
#include "addins/rundo/Refresher.h"
#include "benchmarks/support/Benchmark.h"
#include "benchmarks/support/Program.h"

#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>
#include <set>

namespace {

constexpr int kFewDevices = 2'000;
constexpr int kManyDevices = 20'000;

/// The devices are numbered "D0000001" and up; their keys share the counter with their reports.
const QString kNumber = "cast(substring(DEV_NO from 2) as integer)";

/// Half the device types have the task of the hazard classes in their list, and their devices its due date, whose
/// tests are their reports; the other devices have standard tests. All types and the task know every class's
/// interval, and the classes are spread over the devices of both halves.
void GivenDatesToRecalculate(Bench::CProgram& program) {
    program.GivenManyDevices(kManyDevices, 1);
    TUDAC_Database& data = program.Connection;
    QString intervals;
    for (int hazardClass = 0; hazardClass <= 7; ++hazardClass)
        intervals += QString("%1F_INTERVAL_%2 = %3, F_INTERVAL_UNIT_%2 = 2")
                         .arg(hazardClass == 0 ? "" : ", ")
                         .arg(hazardClass)
                         .arg(hazardClass == 0 ? 12 : 3 * hazardClass);
    data.Execute("update DEV_TYPE set " + intervals);
    data.Execute("update TD_TASK set " + intervals + " where K_ID = 1");
    data.Execute("insert into TD_TASK_LIST (K_ID, F_ITEM_NO, K_DEV_TYPE_ID, K_TASK_ID, F_ENABLED) "
                 "select gen_id(G_ID, 1), 1, TYPE_ID, 1, 1 from DEV_TYPE where TYPE_ID > 0 and mod(TYPE_ID, 2) = 0");
    data.Execute("insert into TD_DUE_DATE (K_ID, K_OWNER_ID, F_LAST_DATE, F_STATUS, F_TASK_KIND_ACTIVE, "
                 "K_TASK_KIND_ID) select gen_id(G_ID, 1), DEV_ID, LAST_SAFETY_TEST, 0, 1, 1 from DEVICE D where "
                 "exists (select * from TD_TASK_LIST L where L.K_DEV_TYPE_ID = D.TYPE_ID)");
    data.Execute("update TEST_REPORT R set K_TASK_ID = 1, K_DUE_DATE_ID = (select K_ID from TD_DUE_DATE where "
                 "K_OWNER_ID = R.DEV_ID) where exists (select * from TD_DUE_DATE where K_OWNER_ID = R.DEV_ID)");
    data.Execute("update DEVICE set F_HAZARD_CLASS = mod(" + kNumber + " / 2, 8)");
}

/// Raises unless the recalculation has written what the classes give: every due date its next date, the device and
/// the due date's reports that date and the task's interval; every other device its standard tests' dates, and its
/// reports the type's interval. The installation's calendar keeps to the months, as the engine's date arithmetic does.
void ThenDatesRecalculated(Bench::CProgram& program) {
    TUDAC_Database& data = program.Connection;
    const QString interval = "iif(D.F_HAZARD_CLASS = 0, 12, 3 * D.F_HAZARD_CLASS)";
    const auto after = [&](const QString& date) { return QString("dateadd(month, %1, %2)").arg(interval, date); };
    const int dues = data.SelectValue("select count(*) from TD_DUE_DATE").ToInt();
    const int others = data.SelectValue("select count(*) from DEVICE").ToInt() - dues;
    if (dues < kManyDevices / 3 || others < kManyDevices / 3)
        throw std::runtime_error("The devices are not split between due dates and standard tests.");
    const struct {
        const char* What;
        QString Select;
        int Expected;
    } checks[] = {
        {"due dates with their next date",
         "select count(*) from TD_DUE_DATE U join DEVICE D on D.DEV_ID = U.K_OWNER_ID where U.F_DATE = " +
             after("U.F_LAST_DATE") + " and D.NEXT_SAFETY_TEST = U.F_DATE",
         dues},
        {"reports of due dates with their date and the task's interval",
         "select count(*) from TEST_REPORT R join TD_DUE_DATE U on U.K_ID = R.K_DUE_DATE_ID join DEVICE D on "
         "D.DEV_ID = R.DEV_ID where R.F_NEXT_TEST_DATE = U.F_DATE and R.F_INTERVAL = " +
             interval + " and R.F_INTERVAL_UNIT = 2",
         dues},
        {"devices with their next standard and safety test",
         "select count(*) from DEVICE D where not exists (select * from TD_DUE_DATE where K_OWNER_ID = D.DEV_ID) and "
         "D.F_NEXT_STANDARD_TEST = " +
             after("D.F_LAST_STANDARD_TEST") +
             " and D.LAST_SAFETY_TEST = D.F_LAST_STANDARD_TEST and D.NEXT_SAFETY_TEST = D.F_NEXT_STANDARD_TEST",
         others},
        {"standard reports with the type's interval",
         "select count(*) from TEST_REPORT R join DEVICE D on D.DEV_ID = R.DEV_ID where R.K_DUE_DATE_ID is null and "
         "R.F_INTERVAL = " +
             interval + " and R.F_INTERVAL_UNIT = 2 and R.F_NEXT_TEST_DATE = D.F_NEXT_STANDARD_TEST",
         others},
    };
    for (const auto& check : checks)
        if (const int found = data.SelectValue(check.Select).ToInt(); found != check.Expected)
            throw std::runtime_error(
                QString("%1 of %2 %3.").arg(found).arg(check.Expected).arg(check.What).toStdString());
}

/// The longest time during which the program handled no event.
class CPauseWatch : public QObject {
public:
    CPauseWatch() {
        fTimer.setInterval(5);
        QObject::connect(&fTimer, &QTimer::timeout, this, [this] { fLongest = std::max(fLongest, fSince.restart()); });
        fSince.start();
        fTimer.start();
    }
    qint64 Longest() const { return fLongest; }

private:
    QTimer fTimer;
    QElapsedTimer fSince;
    qint64 fLongest = 0;
};

/// Recalculates the devices of the filter as command 25 does; the statements that it runs, and their texts.
double Recalculate(const QString& filter, const char* name) {
    TUDAC_Database& connection = TUDAC_Database::Named("_VX");
    std::set<QString> texts;
    std::size_t statements = 0;
    qint64 pause = 0;
    const double time = Bench::Milliseconds(
        [&] {
            texts.clear();
            statements = 0;
            connection.OnMonitor = [&](const QString& text) {
                ++statements;
                // The values follow the text in brackets.
                texts.insert(text.section(" [", 0, 0));
            };
            CPauseWatch watch;
            P_RU::CRefresher refresher(filter, nullptr);
            if (!refresher.Execute())
                throw std::runtime_error("The recalculation was cancelled.");
            connection.OnMonitor = nullptr;
            pause = watch.Longest();
        },
        1);
    std::fprintf(stderr, "recalculate %s: %zu statements of %zu texts, longest pause %lld ms\n", name, statements,
                 texts.size(), static_cast<long long>(pause));
    return time;
}

/// Recalculating 20,000 devices, against 2,000 of the same database.
const Bench::CBenchmark kRecalculate("recalculate", 12.0, [] {
    Bench::CProgram program({.Size = std::nullopt, .Module = &P_RU::NewModule, .ModuleLibrary = "AddIn_Rundo.so"});
    GivenDatesToRecalculate(program);
    Bench::CResult result;
    result.Floor = Recalculate(QString("DEV_NO <= 'D%1'").arg(kFewDevices, 7, 10, QChar('0')), "2,000");
    result.Ours = Recalculate({}, "20,000");
    ThenDatesRecalculated(program);
    return result;
});

} // namespace
