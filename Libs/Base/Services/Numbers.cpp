#include "Base/Services/Numbers.h"

#include "BTL/Cursor.h"
#include "Base/Options/Options.h"
#include "Base/Services/Service.h"
#include "DB/Database.h"
#include "RO/Database.h"
#include "RO/ObjectDef.h"
#include "VXRO/Classes.h"

namespace VX {
namespace {

const COptions& kOptions = COptions::Values;

TUDAC_Database& Database() {
    return *AFormService::Get().GetDatabase();
}

/// A source of rising values.
struct CCounter {
    std::function<std::int64_t()> Next;
    /// Passes over that many values.
    std::function<void(std::int64_t count)> Skip;
};

CCounter Generator(const QString& name) {
    return {[name] { return Database().IncGenerator(name); },
            [name](std::int64_t count) { Database().IncGenerator(name, count); }};
}

/// Draws from a counter of the customer's, which another workstation may hold for a moment. The engine waits a few
/// seconds for it, under the wait cursor; then the user hears why no number came, and no number is guessed.
template <class Draw>
auto FromCustomerCounter(Draw draw) {
    const BTL::CHourGlassCursor waiting;
    try {
        return draw();
    } catch (const DB::XDatabase& error) {
        if (!error.IsLockConflict())
            throw;
        throw DB::XDatabase("Eine andere Arbeitsstation vergibt gerade eine Nummer dieses Kunden. Bitte versuchen Sie "
                            "es in einem Augenblick noch einmal.",
                            DB::kErr_LockConflict);
    }
}

CCounter DeviceCounter(DB::TID customer) {
    // In a transaction of its own, or the row would stay locked against the next draw.
    static constexpr char kSkip[] = "execute block (STEP bigint = ?, CUSTOMER bigint = ?) as begin "
                                    "in autonomous transaction do update CUSTOMER_GEN "
                                    "set DEV_NO_GEN = DEV_NO_GEN + :STEP where CUST_ID = :CUSTOMER; end";
    return {[customer] { return FromCustomerCounter([&] { return AService::GetService()->GenDevNo(customer); }); },
            [customer](std::int64_t count) {
                FromCustomerCounter([&] { return Database().Execute(kSkip, count, customer); });
            }};
}

using TIsTaken = std::function<bool(std::int64_t value)>;

/// A free value that directly follows a taken one. An import may have taken many thousands in a row, so this searches
/// in growing steps.
std::int64_t FindFreeAfter(std::int64_t taken, const TIsTaken& isTaken) {
    std::int64_t step = 1;
    for (; step < std::numeric_limits<int>::max() && isTaken(taken + step); step *= 2)
        taken += step;
    for (step /= 2; step > 0; step /= 2)
        if (isTaken(taken + step))
            taken += step;
    return taken + 1;
}

QString DrawFreeNo(const CCounter& counter, const QString& format, const std::function<bool(const QString&)>& exists) {
    const TIsTaken isTaken = [&](std::int64_t value) { return exists(FormatNo(format, value)); };
    for (int attempt = 0; attempt < 100; ++attempt) {
        const auto value = counter.Next();
        if (!isTaken(value))
            return FormatNo(format, value);
        if (const auto count = FindFreeAfter(value, isTaken) - value - 1; count > 0)
            counter.Skip(count);
    }
    throw Exception(QString("Mit dem Nr.-Format \"%1\" ließ sich keine freie Nummer finden. "
                            "Bitte prüfen Sie das Format und den Generatorwert.")
                        .arg(format));
}

template <class... Args>
bool Exists(const QString& rows, const Args&... params) {
    return Database().Select("select first 1 1 from " + rows, params...).Next();
}

QString NextNo(const QString& generator, const QString& format) {
    return FormatNo(format, Database().IncGenerator(generator));
}

/// The customer's format in that column, where the options ask for it and the customer has one.
QString FormatOf(DB::TID customer, const QString& column, const QString& optionsFormat) {
    if (!kOptions.UseCustNoFormats)
        return optionsFormat;
    const auto format =
        Database().SelectValue("select " + column + " from CUSTOMER where CUST_ID = ?", customer).ToString();
    return format.trimmed().isEmpty() ? optionsFormat : format;
}

} // namespace

QString GenCustNo() {
    return DrawFreeNo(Generator("G_CUSTOMER_NO"), kOptions.CustNoFormat,
                      [](const QString& no) { return Exists("CUSTOMER where CUST_NO = ?", no); });
}

QString GenEmployeeNo() {
    return DrawFreeNo(Generator("G_EMPLOYEE_NO"), kOptions.EmployeeNoFormat,
                      [](const QString& no) { return Exists("TE_EMPLOYEE where F_NO = ?", no); });
}

QString GenDevNo(DB::TID customer) {
    return DrawFreeNo(
        DeviceCounter(customer), FormatOf(customer, "DEV_NO_FORMAT", kOptions.DevNoFormat),
        [&](const QString& no) { return Exists("DEVICE where CUST_ID = ? and DEV_NO = ?", customer, no); });
}

QString GenDevReportNo(DB::TID device) {
    const auto customer = Database().SelectValue("select CUST_ID from DEVICE where DEV_ID = ?", device).ToInt64();
    const auto format = FormatOf(customer, "REPORT_NO_FORMAT", kOptions.TestReportNoFormat);
    if (kOptions.UseTestReportGenerator)
        return NextNo("G_TEST_REPORT_NO", format);

    // Another workstation that tests the device waits here until the report it numbers is stored, when the caller
    // draws inside the transaction that stores it; else both would count the same reports.
    Database().Select("select 1 from DEVICE where DEV_ID = ? with lock", device).Next();
    const auto count = Database().SelectValue("select count(*) from TEST_REPORT where DEV_ID = ?", device).ToInt64();
    return FormatNo(format, FindFreeAfter(count, [&](std::int64_t value) {
                        return Exists("TEST_REPORT where DEV_ID = ? and REPORT_NO = ?", device,
                                      FormatNo(format, value));
                    }));
}

QString GenTestOrderNo(DB::TID customer) {
    return FormatNo(FormatOf(customer, "TEST_ORDER_NO_FORMAT", kOptions.TestOrderNoFormat),
                    FromCustomerCounter([&] { return AService::GetService()->GenTestOrderNo(customer); }));
}

QString GenRepairOrderNo(DB::TID customer) {
    return NextNo("G_REPAIR_ORDER_NO", FormatOf(customer, "F_REPAIR_NO_FORMAT", kOptions.RepairNoFormat));
}

QString GenEventNo(DB::TID customer) {
    return NextNo("G_EVENT_NO", FormatOf(customer, "F_EVENT_NO_FORMAT", kOptions.EventNoFormat));
}

QString GenArticleTypeNo() {
    const auto table = AFormService::Get().GetRoDB()->Def().getItem(VXRO::kArticleType).TableName;
    return DrawFreeNo(Generator("G_ARTICLE_TYPE_NO"), kOptions.ArticleTypeNoFormat,
                      [&](const QString& no) { return Exists(table + " where F_NO = ?", no); });
}

QString GenMachineNo(DB::TID customer) {
    return FormatNo(FormatOf(customer, "F_MACHINE_NO_FORMAT", kOptions.MachineNoFormat),
                    FromCustomerCounter([&] { return AService::GetService()->GenMachineNo(customer); }));
}

QString GenMachineReportNo(DB::TID) {
    return NextNo("G_MACHINE_REPORT_NO", kOptions.TestReportNoFormat);
}

QString GenCustFormNo() {
    return NextNo("G_C_FORM_NO", kOptions.CustFormNoFormat);
}

QString GenEmpFormNo() {
    return NextNo("G_E_FORM_NO", kOptions.EmpFormNoFormat);
}

QString GenReplicationScheduleNo() {
    return NextNo("G_RM_SCHEDULE_NO_GEN", kOptions.ReplicationScheduleNoFormat);
}

QString GenEI_FacilityNo(DB::TID customer) {
    return DrawFreeNo(Generator("G_FACILITY_NO"), kOptions.FacilityNoFormat, [&](const QString& no) {
        return Exists("TEI_FACILITY where K_CUSTOMER_ID = ? and F_NO = ?", customer, no);
    });
}

QString GenVDE0100No() {
    return NextNo("G_100_NO", kOptions.VDE0100NoFormat);
}

QString GenEI_NodeNo(DB::TID facility, int kind) {
    const auto sql = QString("update TEI_FACILITY set F_%1_NO_GEN = coalesce(F_%1_NO_GEN, ?) + 1 where K_ID = ? "
                             "returning F_%1_NO_GEN, F_%1_NO_FORMAT")
                         .arg(GetEINumberKindName(kind));
    auto row = Database().Select(sql, kOptions.EIGeneratorStart[kind], facility);
    if (!row.Next() || row[0].IsNull())
        throw Exception("Die elektrische Anlage, für die eine Nummer vergeben werden soll, gibt es nicht.");
    const auto format = row[1].ToString();
    return FormatNo(format.isEmpty() ? kOptions.EIGeneratorFormat[kind] : format, row[0].ToInt64());
}

} // namespace VX
