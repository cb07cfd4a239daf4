#pragma once

#include <QString>

#include <cstdint>

namespace VX {

/// The patterns (those of `FormatFloat`) that turn counters into numbers; a new object holds the defaults.
struct CNoGeneratorFormats {
    QString CustNoFormat = "0000";
    QString DevNoFormat = "000000";
    QString MachineNoFormat = "000000";
    QString TestOrderNoFormat = "000000";
    QString TestReportNoFormat = "000000";
    QString RepairNoFormat = "000000";
    QString EmployeeNoFormat = "0000";
    QString EventNoFormat = "000000";
    QString ArticleTypeNoFormat = "000000";
    QString CustFormNoFormat = "000000";
    QString EmpFormNoFormat = "000000";
    QString FacilityNoFormat = "0000";
    QString VDE0100NoFormat = "000000";
    QString ReplicationScheduleNoFormat = "0000";
};

/// A counter's value in a pattern. A pattern without a place for digits gets them appended, so that no two values give
/// the same number.
QString FormatNo(const QString& format, std::int64_t value);

} // namespace VX
